#pragma once
#include "platform/Vector3.h"

namespace platform {

// A half-line in world space: what a camera casts through a screen point and what physics tests
// against colliders. The direction is kept normalised so distances along it are world units.
struct Ray {
    Vector3 origin{};
    Vector3 direction{0, 0, 1};

    constexpr Ray() = default;
    Ray(Vector3 o, Vector3 d) : origin(o), direction(d.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
