#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A ball around `center`. Under a non-uniform scale it stays round, with the radius scaled by the
// largest axis of the object's world scale.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    float worldRadius() const;

    Vector3 ClosestPoint(Vector3 worldPoint) const override;
    ShapeBounds worldBounds() const override;
    float horizontalRadius() const override { return worldRadius(); }

protected:
    bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const override;
};

}  // namespace platform
