#pragma once
#include <algorithm>

#include "platform/Vector3.h"

namespace platform {

// A world-space axis-aligned box around a collider: the cheap first test of queries and the
// vertical span the crowd separation compares.
struct ShapeBounds {
    Vector3 min{}, max{};

    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 extents() const { return (max - min) * 0.5f; }
    bool Intersects(const ShapeBounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z && max.z >= o.min.z;
    }
    static ShapeBounds Around(Vector3 c, Vector3 extents) { return {c - extents, c + extents}; }
};

}  // namespace platform
