#include "platform/render/Mesh.h"

#include <algorithm>
#include <atomic>

namespace platform {
namespace {
std::atomic<std::uint64_t> g_nextMeshId{1};
}

Mesh::Mesh(std::string n) : name(std::move(n)), id_(g_nextMeshId++) {}

void Mesh::AddPolygon(const std::vector<Vector3>& corners, const std::vector<Vector2>& uvs, Vector3 outward) {
    const std::size_t n = corners.size();
    if (n < 3) return;
    // Newell's method: robust when some edges have collapsed (sphere poles).
    Vector3 normal{};
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& a = corners[i];
        const Vector3& b = corners[(i + 1) % n];
        normal.x += (a.y - b.y) * (a.z + b.z);
        normal.y += (a.z - b.z) * (a.x + b.x);
        normal.z += (a.x - b.x) * (a.y + b.y);
    }
    normal = normal.normalized();
    // Newell's normal follows the right-hand rule of the corner order; flip the order if that
    // disagrees with the outward hint.
    bool reverse = Vector3::Dot(normal, outward) < 0;
    if (reverse) normal = -normal;
    const auto base = static_cast<std::uint16_t>(vertices.size());
    for (std::size_t i = 0; i < n; ++i)
        vertices.push_back({corners[i], normal, i < uvs.size() ? uvs[i] : Vector2{}});
    for (std::size_t i = 1; i + 1 < n; ++i) {
        auto a = base, b = static_cast<std::uint16_t>(base + i), c = static_cast<std::uint16_t>(base + i + 1);
        // Newell (right-handed formula) gives cross(b-a, c-a) along `normal` for this order.
        if (reverse) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        min_ = max_ = {};
        return;
    }
    min_ = max_ = vertices[0].position;
    for (auto& v : vertices) {
        min_ = {std::min(min_.x, v.position.x), std::min(min_.y, v.position.y), std::min(min_.z, v.position.z)};
        max_ = {std::max(max_.x, v.position.x), std::max(max_.y, v.position.y), std::max(max_.z, v.position.z)};
    }
}

}  // namespace platform
