#pragma once
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Component.h"

namespace platform {

// dynamic_cast on this toolchain compares type names as strings for every class it walks past,
// and component lookups run it over every component of every interface object several times a
// frame. Whether a component's dynamic type converts to T never changes, so the answer is
// remembered per (dynamic type, T); only a cast that succeeds still runs (and for a T derived from
// Component it is a plain static_cast). One table per T and per thread; it stays tiny (one entry
// per component type ever asked about).
template <class T>
T* ComponentCast(Component* c) {
    if (!c) return nullptr;
    if constexpr (std::is_same_v<T, Component>) return c;
    thread_local std::vector<std::pair<const std::type_info*, bool>> known;
    const std::type_info* dynamicType = &typeid(*c);
    for (const auto& [type, converts] : known)
        if (type == dynamicType) {
            if (!converts) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>) return static_cast<T*>(c);
            else return dynamic_cast<T*>(c);
        }
    T* cast = dynamic_cast<T*>(c);
    known.emplace_back(dynamicType, cast != nullptr);
    return cast;
}

}  // namespace platform
