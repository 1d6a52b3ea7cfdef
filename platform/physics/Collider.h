#pragma once
#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ray.h"
#include "platform/Vector3.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/ShapeBounds.h"

namespace platform {

class PhysicsModule;
class Rigidbody;

// Base of the collision shapes. A collider takes part in ray casts and overlap queries while it is
// enabled and its object active; its layer is the object's layer. Shapes follow the object's
// transform, scale included. There are no collision or trigger callbacks: the game works with
// distances and ray casts, and `isTrigger` only lets queries skip the shape when asked to.
class Collider : public Component {
public:
    Vector3 center{};  // in the object's local space
    bool isTrigger = false;

    // The ray against this shape alone (enabled or not). A ray that starts inside the shape does
    // not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // The nearest point of the shape (inside counts as on it) to a world point.
    virtual Vector3 ClosestPoint(Vector3 worldPoint) const = 0;
    virtual ShapeBounds worldBounds() const = 0;
    // Radius of the circle that stands for the shape on the ground plane (crowd separation).
    virtual float horizontalRadius() const = 0;
    // Both of the above at once (shapes that build their world form once for the two override it).
    virtual void GroundFootprint(ShapeBounds& bounds, float& radius) const {
        bounds = worldBounds();
        radius = horizontalRadius();
    }
    Vector3 worldCenter() const;

    // The rigidbody this collider moves with: on its object or the nearest one above.
    Rigidbody* attachedRigidbody() const;
    bool queryable() const;  // enabled, object active and live

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Collider() override;

protected:
    // Distance along the (normalised) ray to the entry point, and the outward normal there.
    virtual bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const = 0;

private:
    void Leave();
    PhysicsModule* module_ = nullptr;

    // The last answer of attachedRigidbody and the objects it was read from: this one and each
    // parent up to the one holding the body (or up to the root when there is none), with their
    // components stamps. While every one of them is still in place with the same components, the
    // answer stands. Chains deeper than the path holds are looked up every time.
    struct BodyStep {
        const GameObject* object;
        std::uint64_t stamp;
    };
    mutable Rigidbody* body_ = nullptr;
    mutable std::array<BodyStep, 4> bodyPath_{};
    mutable int bodyPathLength_ = 0;  // 0: nothing remembered
};

}  // namespace platform
