#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Ray.h"
#include "platform/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// The physics of one engine: the live colliders and bodies (they join in OnEnable and leave in
// OnDisable), the fixed-step integration, the ground plane, the crowd separation on the board and
// the queries behind Physics::Raycast. Everything runs in registration order, so the same game
// moves the same way. Collision and trigger callbacks are deliberately absent.
class PhysicsModule : public EngineModule {
public:
    const char* ModuleName() const override { return "Physics"; }
    void FixedStep(Engine& engine) override;

    // The module of that engine, added if it has none.
    static PhysicsModule& Ensure(Engine& engine);

    // One physics step of dt seconds (the FixedStep hook passes the fixed step length).
    void Step(float dt);

    // Settings.
    Vector3 gravity{0, -9.81f, 0};
    bool groundPlane = true;         // bodies with gravity rest on y = groundHeight
    float groundHeight = 0;
    float groundFriction = 4;        // per second, on the horizontal and angular speed of resting bodies
    float groundBounciness = 0;      // share of the downward speed kept (upwards) on landing
    int separationIterations = 4;
    // Colliders on these layers take part in the crowd separation. The floor, the board nodes and
    // the interface stay out: units walk over and around them.
    int separationLayers = ~((1 << 5) | (1 << 8) | (1 << 9));
    // Shapes whose vertical spans overlap by less than this do not push each other (a unit
    // standing on a low box, a piece of debris flying over a crowd).
    float separationVerticalTolerance = 1e-3f;
    bool queriesHitTriggers = true;

    // Queries (see Physics for the conventions).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) const;
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, int layerMask) const;

    // Registration (colliders and bodies call these).
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    const std::vector<Collider*>& colliders() const { return colliders_; }  // may hold nulls mid-step
    std::size_t bodyCount() const;

private:
    struct Disc {
        Rigidbody* body;  // the body that moves, or null for an immovable disc
        Transform* transform;
        float x, z, r, yMin, yMax;
        float startX, startZ;
    };
    bool Accepts(const Collider* c, int layerMask) const;
    void Integrate(Rigidbody& body, float dt);
    void RestOnGround(Rigidbody& body, float dt);
    void Separate();
    void Compact();

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    struct DiscPair {
        std::uint32_t a, b;  // indices into discs_, a < b
    };
    std::vector<Disc> discs_;  // scratch of the separation, kept to avoid reallocating
    std::vector<DiscPair> pairs_;  // the pairs of discs that can touch, in the rounds' order
    std::vector<std::uint32_t> movable_;  // indices of the discs with a body, ascending
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace platform
