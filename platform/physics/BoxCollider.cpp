#include "platform/physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(BoxCollider, Collider) { type.Field("size", &BoxCollider::size); }

BoxCollider::Oriented BoxCollider::worldBox() const {
    // The columns of the world matrix are the box's scaled axes, so any parent chain of rotations
    // and scales lands here (a sheared chain is approximated by its column lengths).
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Oriented o{};
    o.center = m.MultiplyPoint3x4(center);
    static const Vector3 basis[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int i = 0; i < 3; ++i) {
        Vector3 col{m.m[i][0], m.m[i][1], m.m[i][2]};
        float len = col.magnitude();
        o.axis[i] = len > 1e-8f ? col / len : basis[i];
        o.half[i] = std::fabs(size[i]) * len * 0.5f;
    }
    return o;
}

bool BoxCollider::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
    {
        // Cheap rejection against the ball around the box, from the matrix without square roots.
        const Matrix4x4& m = transform()->localToWorldMatrix();
        float r2 = 0;
        for (int i = 0; i < 3; ++i) r2 += 0.25f * size[i] * size[i] * (m.m[i][0] * m.m[i][0] + m.m[i][1] * m.m[i][1] + m.m[i][2] * m.m[i][2]);
        Vector3 oc = ray.origin - m.MultiplyPoint3x4(center);
        float b = Vector3::Dot(oc, ray.direction);
        float c = Vector3::Dot(oc, oc) - r2;
        if (c > 0 && (b > 0 || b * b < c)) return false;
    }
    Oriented o = worldBox();
    Vector3 rel = ray.origin - o.center;
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 1;
    for (int i = 0; i < 3; ++i) {
        float p = Vector3::Dot(rel, o.axis[i]);
        float d = Vector3::Dot(ray.direction, o.axis[i]);
        if (std::fabs(d) < 1e-9f) {
            if (std::fabs(p) > o.half[i]) return false;  // parallel to this slab and outside it
            continue;
        }
        float t1 = (-o.half[i] - p) / d;
        float t2 = (o.half[i] - p) / d;
        float sign = -1;  // entering through the negative face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        if (t2 < tExit) tExit = t2;
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0) return false;  // origin inside (or the box behind the ray)
    distance = tEnter;
    normal = o.axis[enterAxis] * enterSign;
    return true;
}

Vector3 BoxCollider::ClosestPoint(Vector3 worldPoint) const {
    Oriented o = worldBox();
    Vector3 rel = worldPoint - o.center;
    Vector3 out = o.center;
    for (int i = 0; i < 3; ++i) {
        float p = Vector3::Dot(rel, o.axis[i]);
        if (p > o.half[i]) p = o.half[i];
        if (p < -o.half[i]) p = -o.half[i];
        out += o.axis[i] * p;
    }
    return out;
}

ShapeBounds BoxCollider::worldBounds() const {
    Oriented o = worldBox();
    Vector3 ext{};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i) ext[k] += std::fabs(o.axis[i][k]) * o.half[i];
    return ShapeBounds::Around(o.center, ext);
}

float BoxCollider::horizontalRadius() const {
    // The larger horizontal half-side: turning the box about y does not change its circle.
    Vector3 s = transform()->lossyScale();
    return std::max(std::fabs(size.x * s.x), std::fabs(size.z * s.z)) * 0.5f;
}

}  // namespace platform
