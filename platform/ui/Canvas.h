#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {

class Camera;
class Engine;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

template <class E>
struct EnumNames;
template <>
struct EnumNames<RenderMode> {
    static constexpr const char* names[] = {"ScreenSpaceOverlay", "WorldSpace"};
};

// The root of a tree of interface elements. A screen-space canvas covers the screen: its
// RectTransform is driven to the screen size divided by the scale factor and scaled back up, so
// the world space of its elements is screen pixels. A world-space canvas (health bars above units)
// is placed by its own transform and its RectTransform's sizeDelta is its size in its own units.
// Canvases draw in order of sortingOrder, then scene order; world-space canvases draw with the
// world, below every screen-space one. A canvas inside another canvas is part of the outer one.
class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // The camera that shows a world-space canvas; the main camera when empty.
    Ref<Camera> worldCamera;

    // The CanvasScaler's factor on this object when there is an enabled one, else 1.
    float scaleFactor() const;
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;
    Camera* eventCamera() const;  // world-space: the camera that projects it; overlay: nullptr

    // Active, enabled root canvases of the engine in draw order (drawn first comes first). The
    // order is kept between calls and worked out again only when the hierarchy, the set of live
    // canvases or a root's renderMode or sortingOrder changed.
    static std::vector<Canvas*> RootCanvasesInDrawOrder(Engine& engine);
    // Resolves the layout of every canvas of the current engine now (layout groups included).
    static void ForceUpdateCanvases();
    static void UpdateCanvases(Engine& engine);
    // The frame's passes: once a frame the layout is resolved in full (EndFrame); the passes at the
    // start of a frame (events) and for drawing are left out when nothing that layout reads changed
    // since the last pass: no transform moved, no object gained or lost a component or a child,
    // the screen kept its size. Direct writes to an element's public fields between frames are
    // still seen by every read of that element's rectangle, which resolves its chain first.
    static void UpdateCanvasesIfChanged(Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

private:
    // The live root canvases of the engine sorted into draw order, worked out from scratch.
    static std::vector<Canvas*> SortRootCanvases(Engine& engine);
    mutable std::uint64_t rootVersion_ = ~std::uint64_t{0};
    mutable bool isRoot_ = true;
    mutable Canvas* root_ = nullptr;
    void RefreshRoot() const;
};

}  // namespace platform
