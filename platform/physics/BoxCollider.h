#pragma once
#include "platform/physics/Collider.h"

namespace platform {

// A box around `center`, `size` in the object's local space; it turns and scales with the object.
// Board nodes and the floor (a thin box) are boxes.
class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    // The box in world space: centre, unit axes and half lengths along them.
    struct Oriented {
        Vector3 center;
        Vector3 axis[3];
        float half[3];
    };
    Oriented worldBox() const;

    Vector3 ClosestPoint(Vector3 worldPoint) const override;
    ShapeBounds worldBounds() const override;
    float horizontalRadius() const override;

protected:
    bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const override;
};

}  // namespace platform
