/*
 * Answers ray, nearest-point and bounds queries for a scaled ball, each working out world centre
 * and radius afresh, so a moved or rescaled object needs no update call here.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/Matrix4x4.h"
#include "platform/Transform.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(SphereCollider, Collider) { type.Field("radius", &SphereCollider::radius); }

float SphereCollider::worldRadius() const {
    // The longest axis of the world matrix is the largest world scale.
    const Matrix4x4& m = transform()->localToWorldMatrix();
    // Squared lengths are compared, so one root is enough: radius 0.5 with axes 1, 2 and 3 long
    // gives 0.5 * sqrt(9) = 1.5.
    float longest = 0;
    for (int i = 0; i < 3; ++i) longest = std::max(longest, m.m[i][0] * m.m[i][0] + m.m[i][1] * m.m[i][1] + m.m[i][2] * m.m[i][2]);
    return std::fabs(radius) * std::sqrt(longest);
}

bool SphereCollider::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    Vector3 oc = ray.origin - c;
    float cterm = Vector3::Dot(oc, oc) - r * r;
    if (cterm < 0) return false;  // starts inside
    // The quadratic leaves out the direction's length, so ray.direction must be a unit vector.
    // From (0, 0, -5) along +z at a unit ball: cterm 24, b -5, h 1, t 4.
    float b = Vector3::Dot(oc, ray.direction);
    float h = b * b - cterm;
    if (h < 0) return false;
    float t = -b - std::sqrt(h);
    if (t < 0) return false;
    distance = t;
    normal = (ray.GetPoint(t) - c).normalized();
    return true;
}

Vector3 SphereCollider::ClosestPoint(Vector3 p) const {
    Vector3 c = worldCenter();
    float r = worldRadius();
    Vector3 d = p - c;
    float m = d.magnitude();
    // A point at the centre takes the first case, as r is not negative, so nothing divides by
    // zero.
    return m <= r ? p : c + d / m * r;
}

ShapeBounds SphereCollider::worldBounds() const {
    float r = worldRadius();
    return ShapeBounds::Around(worldCenter(), {r, r, r});
}

}  // namespace platform
