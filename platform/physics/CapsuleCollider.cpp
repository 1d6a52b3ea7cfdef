#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ComponentRegistry.h"
#include "platform/Matrix4x4.h"
#include "platform/Transform.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(CapsuleCollider, Collider) {
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
    type.Field("direction", &CapsuleCollider::direction);
}

namespace {

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    if (len2 < 1e-12f) return a;
    float t = Vector3::Dot(p - a, ab) / len2;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return a + ab * t;
}

// Entry distance of a ray into a ball, if it enters in front of the origin.
bool EnterBall(const Ray& ray, Vector3 c, float r, float& t) {
    Vector3 oc = ray.origin - c;
    float b = Vector3::Dot(oc, ray.direction);
    float h = b * b - (Vector3::Dot(oc, oc) - r * r);
    if (h < 0) return false;
    t = -b - std::sqrt(h);
    return t >= 0;
}

}  // namespace

CapsuleCollider::Segment CapsuleCollider::worldSegment() const {
    // Straight from the cached world matrix: its columns are the object's axes scaled by the
    // world scale, which is all a capsule needs (rays are cast far more often than units move).
    const Matrix4x4& m = transform()->localToWorldMatrix();
    int axis = static_cast<int>(direction);
    if (axis < 0 || axis > 2) axis = 1;
    Vector3 cols[3];
    float lens[3];
    for (int i = 0; i < 3; ++i) {
        cols[i] = {m.m[i][0], m.m[i][1], m.m[i][2]};
        lens[i] = cols[i].magnitude();
    }
    float other = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axis) other = std::max(other, lens[i]);
    float r = std::fabs(radius) * other;
    float halfLength = std::fabs(height) * lens[axis] * 0.5f;
    float halfSegment = std::max(0.0f, halfLength - r);
    Vector3 dir = lens[axis] > 1e-8f ? cols[axis] / lens[axis] : Vector3::zero();
    Vector3 c = m.MultiplyPoint3x4(center);
    return {c - dir * halfSegment, c + dir * halfSegment, r};
}

bool CapsuleCollider::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
    {
        // Most rays miss most units: reject them against a ball around the capsule, straight
        // from the matrix and without square roots, before building the capsule itself.
        const Matrix4x4& m = transform()->localToWorldMatrix();
        float longest2 = 0;
        for (int i = 0; i < 3; ++i) longest2 = std::max(longest2, m.m[i][0] * m.m[i][0] + m.m[i][1] * m.m[i][1] + m.m[i][2] * m.m[i][2]);
        float reach = std::max(std::fabs(height) * 0.5f, std::fabs(radius));
        Vector3 oc = ray.origin - m.MultiplyPoint3x4(center);
        float b = Vector3::Dot(oc, ray.direction);
        float c = Vector3::Dot(oc, oc) - reach * reach * longest2;
        if (c > 0 && (b > 0 || b * b < c)) return false;
    }
    Segment seg = worldSegment();
    Vector3 q = ClosestOnSegment(seg.a, seg.b, ray.origin);
    if ((ray.origin - q).sqrMagnitude() < seg.radius * seg.radius) return false;  // starts inside

    // The first entry is the earliest of: the side of the cylinder between the caps, either cap.
    float best = std::numeric_limits<float>::infinity();
    Vector3 ba = seg.b - seg.a;
    float baba = Vector3::Dot(ba, ba);
    if (baba > 1e-12f) {
        Vector3 oa = ray.origin - seg.a;
        float bard = Vector3::Dot(ba, ray.direction);
        float baoa = Vector3::Dot(ba, oa);
        float rdoa = Vector3::Dot(ray.direction, oa);
        float oaoa = Vector3::Dot(oa, oa);
        float qa = baba - bard * bard;
        if (qa > 1e-9f * baba) {
            float qb = baba * rdoa - baoa * bard;
            float qc = baba * oaoa - baoa * baoa - seg.radius * seg.radius * baba;
            float h = qb * qb - qa * qc;
            if (h >= 0) {
                float t = (-qb - std::sqrt(h)) / qa;
                float y = baoa + t * bard;
                if (t >= 0 && y > 0 && y < baba) best = t;
            }
        }
    }
    float t = 0;
    if (EnterBall(ray, seg.a, seg.radius, t) && t < best) best = t;
    if (EnterBall(ray, seg.b, seg.radius, t) && t < best) best = t;
    if (!std::isfinite(best)) return false;
    distance = best;
    Vector3 p = ray.GetPoint(best);
    normal = (p - ClosestOnSegment(seg.a, seg.b, p)).normalized();
    return true;
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 p) const {
    Segment seg = worldSegment();
    Vector3 q = ClosestOnSegment(seg.a, seg.b, p);
    Vector3 d = p - q;
    float m = d.magnitude();
    return m <= seg.radius ? p : q + d / m * seg.radius;
}

namespace {

ShapeBounds BoundsOf(const CapsuleCollider::Segment& seg) {
    Vector3 r{seg.radius, seg.radius, seg.radius};
    Vector3 lo{std::min(seg.a.x, seg.b.x), std::min(seg.a.y, seg.b.y), std::min(seg.a.z, seg.b.z)};
    Vector3 hi{std::max(seg.a.x, seg.b.x), std::max(seg.a.y, seg.b.y), std::max(seg.a.z, seg.b.z)};
    return {lo - r, hi + r};
}

float HorizontalRadiusOf(const CapsuleCollider::Segment& seg) {
    // Upright capsules stand on their radius; lying ones reach as far as their half length.
    Vector3 half = (seg.b - seg.a) * 0.5f;
    return seg.radius + std::sqrt(half.x * half.x + half.z * half.z);
}

}  // namespace

ShapeBounds CapsuleCollider::worldBounds() const { return BoundsOf(worldSegment()); }

float CapsuleCollider::horizontalRadius() const { return HorizontalRadiusOf(worldSegment()); }

void CapsuleCollider::GroundFootprint(ShapeBounds& bounds, float& radius) const {
    Segment seg = worldSegment();
    bounds = BoundsOf(seg);
    radius = HorizontalRadiusOf(seg);
}

}  // namespace platform
