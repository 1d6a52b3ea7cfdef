#pragma once
#include "platform/FieldCodec.h"
#include "platform/physics/Collider.h"

namespace platform {

enum class CapsuleDirection { X, Y, Z };
template <>
struct EnumNames<CapsuleDirection> {
    static constexpr const char* names[] = {"X", "Y", "Z"};
};

// A capsule around `center`: `height` is the full length along `direction` (caps included), so a
// height under twice the radius is a ball. The length scales with the world scale on its axis, the
// radius with the larger of the other two. Units stand in upright (Y) capsules.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;

    // The capsule in world space: the segment between the centres of its caps, and its radius.
    struct Segment {
        Vector3 a, b;
        float radius;
    };
    Segment worldSegment() const;

    Vector3 ClosestPoint(Vector3 worldPoint) const override;
    ShapeBounds worldBounds() const override;
    float horizontalRadius() const override;
    void GroundFootprint(ShapeBounds& bounds, float& radius) const override;

protected:
    bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const override;
};

}  // namespace platform
