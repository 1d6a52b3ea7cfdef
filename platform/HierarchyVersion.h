#pragma once
#include <cstdint>

namespace platform {

// Counters of hierarchy changes, for caches of the hierarchy to know they still hold.
// `structure` counts every change of what sits where: an object gaining or losing a component, a
// child or a place among a scene's roots, or dying (the interface's canvas order and an element's
// canvas are cached against it). `elementMoves` counts the moves, turns and scalings made through
// the transform of interface elements (RectTransforms), which layout reads; layout's own writes do
// not count. `components` counts only components gained or lost; each object keeps the value of its own
// last such change (GameObject::componentsStamp), against which an element caches its lookups.
struct HierarchyVersion {
    static inline std::uint64_t structure = 0;
    static inline std::uint64_t components = 0;
    static inline std::uint64_t elementMoves = 0;
};

}  // namespace platform
