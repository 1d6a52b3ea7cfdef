#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangle geometry in the CPU's memory, uploaded once by the renderer. Faces are flat: every
// polygon gets its own vertices and one normal, which gives the faceted toy-plastic look and lets
// a face be lit as one colour. Triangles are wound so that cross(b - a, c - a) points out of the
// surface (the renderer treats that as the front in this left-handed world).
class Mesh {
public:
    explicit Mesh(std::string name = "Mesh");

    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;

    // A unique number for the renderer's caches (never reused within a run).
    std::uint64_t id() const { return id_; }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    Vector3 boundsMin() const { return min_; }
    Vector3 boundsMax() const { return max_; }

    // Adds a convex planar polygon (fan-triangulated) with one normal. `outward` is any direction
    // pointing away from the solid; the winding is chosen from it, so callers need not care about
    // the order of the corners.
    void AddPolygon(const std::vector<Vector3>& corners, const std::vector<Vector2>& uvs, Vector3 outward);
    void RecalculateBounds();

private:
    std::uint64_t id_;
    Vector3 min_{}, max_{};
};

}  // namespace platform
