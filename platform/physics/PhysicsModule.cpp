/*
 * Moves the rigidbodies by fixed steps, pushes overlapping colliders apart on the ground plane and
 * answers ray and ball queries. A step takes each body through its pending moves, integration and
 * ground contact, and only then separates the crowd, so separation sees where the bodies ended up.
 * Colliders stay in the order they were registered, and the queries lean on that order for ties.
 * Entries removed during a step are blanked and swept out at its end, so loops over the lists must
 * expect null.
 */
#include "platform/physics/PhysicsModule.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Mathf.h"
#include "platform/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// Erasing in the middle of Step's index loop would shift the next body into the current slot and
// skip it, hence the blanking. The order of the remaining entries is kept in both cases.
template <class T>
void RemoveFrom(std::vector<T*>& list, T* item, bool iterating, bool& dirty) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (iterating) {
        *it = nullptr;  // compacted once the step or query is over
        dirty = true;
    } else {
        list.erase(it);
    }
}

Collider* OwnCollider(const Rigidbody& body) {
    for (Collider* c : body.gameObject()->GetComponents<Collider>())
        if (!c->isTrigger && c->queryable()) return c;
    return nullptr;
}

}  // namespace

// The first collider enabled on an engine without this module brings it into being.
PhysicsModule& PhysicsModule::Ensure(Engine& engine) {
    if (PhysicsModule* m = engine.GetModule<PhysicsModule>()) return *m;
    return *engine.AddModule(std::make_unique<PhysicsModule>());
}

void PhysicsModule::FixedStep(Engine& engine) { Step(engine.time().fixedDeltaTime); }

// ---- registration ------------------------------------------------------------------------------

void PhysicsModule::AddCollider(Collider* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}
void PhysicsModule::RemoveCollider(Collider* c) { RemoveFrom(colliders_, c, iterating_ > 0, dirty_); }
void PhysicsModule::AddBody(Rigidbody* b) {
    if (std::find(bodies_.begin(), bodies_.end(), b) == bodies_.end()) bodies_.push_back(b);
}
void PhysicsModule::RemoveBody(Rigidbody* b) { RemoveFrom(bodies_, b, iterating_ > 0, dirty_); }

std::size_t PhysicsModule::bodyCount() const {
    return static_cast<std::size_t>(std::count_if(bodies_.begin(), bodies_.end(), [](Rigidbody* b) { return b != nullptr; }));
}

void PhysicsModule::Compact() {
    // iterating_ is a depth count, so nothing is compacted until the outermost pass has ended.
    if (iterating_ > 0 || !dirty_) return;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), nullptr), colliders_.end());
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    dirty_ = false;
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsModule::Step(float dt) {
    // Returning before any force is taken leaves pending forces waiting for the next real step.
    if (dt <= 0) return;
    ++iterating_;
    // The size is read again on every turn, so a body added during the loop is still stepped in
    // this same step.
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = bodies_[i];
        if (!b || !b->isActiveAndEnabled()) continue;
        b->ApplyPendingMoves();
        if (b->isKinematic) {
            // Taken and thrown away: forces and torques do not drive a kinematic body, which moves
            // only by its pending moves here.
            b->TakePendingForce();
            b->TakePendingTorque();
            continue;
        }
        Integrate(*b, dt);
        if (b->useGravity && groundPlane) RestOnGround(*b, dt);
    }
    Separate();
    --iterating_;
    Compact();
}

// Velocity is updated before position, so the new speed already counts in this step: from rest
// without drag, gravity of -9.81 and a dt of 0.02 give a speed of -0.1962 and a drop of 0.003924.
// The pending force is added as an acceleration; no mass enters here.
void PhysicsModule::Integrate(Rigidbody& b, float dt) {
    Vector3 acc = b.TakePendingForce();
    if (b.useGravity) acc += gravity;
    b.velocity += acc * dt;
    // Drag is a linear factor: a drag of 2 with a dt of 0.02 keeps 0.96 of the speed. The clamp
    // makes a very large drag stop the body instead of reversing it.
    b.velocity *= Mathf::Clamp01(1 - b.drag * dt);

    b.angularVelocity += b.TakePendingTorque() * dt;
    // Cleared after the torque is added, so neither new torque nor earlier spin can turn a frozen
    // axis.
    if (b.freezeRotationX) b.angularVelocity.x = 0;
    if (b.freezeRotationY) b.angularVelocity.y = 0;
    if (b.freezeRotationZ) b.angularVelocity.z = 0;
    b.angularVelocity *= Mathf::Clamp01(1 - b.angularDrag * dt);

    Transform* t = b.transform();
    if (b.velocity.sqrMagnitude() > 0) t->SetPosition(t->position() + b.velocity * dt);
    float spin = b.angularVelocity.magnitude();
    // The threshold keeps the division that makes the unit axis away from zero. Multiplying from
    // the left turns the body about world axes, not its own.
    if (spin > 1e-6f) t->SetRotation(Quaternion::AngleAxis(spin * dt, b.angularVelocity / spin) * t->rotation());
}

// Lifts a body that has sunk below the ground until its lowest point touches it. With the ground
// at 0, a bottom at -0.1 raises it by 0.1, and a fall speed of -4 with a bounciness of 0.5 becomes
// 2 upwards. Friction acts only in steps where the body had sunk in.
void PhysicsModule::RestOnGround(Rigidbody& b, float dt) {
    Transform* t = b.transform();
    Collider* c = OwnCollider(b);
    // Without a usable collider the object's own origin counts as its lowest point.
    float bottom = c ? c->worldBounds().min.y : t->position().y;
    if (bottom >= groundHeight) return;
    t->SetPosition(t->position() + Vector3{0, groundHeight - bottom, 0});
    if (b.velocity.y < 0) b.velocity.y = -b.velocity.y * groundBounciness;
    float keep = Mathf::Clamp01(1 - groundFriction * dt);
    b.velocity.x *= keep;
    b.velocity.z *= keep;
    b.angularVelocity *= keep;
}

// Units are circles on the board: overlapping pairs are pushed apart along the line between their
// centres, half each, or all of it onto the movable one when the other is a kinematic body or a
// static collider. A few Gauss-Seidel rounds settle a crowd around its target; the pair loop is
// O(n^2), which is nothing for the 30 units (plus a few obstacles) of a battle.
void PhysicsModule::Separate() {
    discs_.clear();
    for (Collider* c : colliders_) {
        if (!c || c->isTrigger || !c->queryable() || !LayerMask::Contains(separationLayers, c->gameObject()->layer)) continue;
        Rigidbody* rb = c->attachedRigidbody();
        // A collider whose body is disabled or kinematic still takes part, but as an obstacle that
        // is not pushed.
        bool movable = rb && rb->isActiveAndEnabled() && !rb->isKinematic;
        // One disc per body: its first collider stands for it.
        if (movable && std::any_of(discs_.begin(), discs_.end(), [rb](const Disc& d) { return d.body == rb; })) continue;
        ShapeBounds box;
        float radius = 0;
        c->GroundFootprint(box, radius);
        Vector3 p = c->worldCenter();
        // The centre is stored twice: the first x and z move during the rounds, the last two keep
        // the start so the total shift can be read off at the end.
        discs_.push_back({movable ? rb : nullptr, movable ? rb->transform() : nullptr, p.x, p.z, radius, box.min.y, box.max.y, p.x, p.z});
    }
    const std::size_t n = discs_.size();
    // Filled in rising order, which the forward-only nextMovable below depends on.
    movable_.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (discs_[i].body) movable_.push_back(static_cast<std::uint32_t>(i));
    if (movable_.empty()) return;

    // Which pairs can touch at all does not change over the rounds (heights and bodies stay put):
    // sorted out once, in the order the rounds take them. Two immovable discs never push each
    // other, so one that stands still is paired only with the movable ones after it.
    pairs_.clear();
    std::size_t nextMovable = 0;  // the first of movable_ after i
    for (std::size_t i = 0; i < n; ++i) {
        const Disc& a = discs_[i];
        while (nextMovable < movable_.size() && movable_[nextMovable] <= i) ++nextMovable;
        // With discs 0 and 2 fixed and 1 and 3 movable, disc 0 is paired with 1 and 3, disc 1 with
        // 2 and 3, and disc 2 with 3; the fixed pair 0 and 2 never appears.
        const std::size_t others = a.body ? n - i - 1 : movable_.size() - nextMovable;
        for (std::size_t k = 0; k < others; ++k) {
            const std::size_t j = a.body ? i + 1 + k : movable_[nextMovable + k];
            const Disc& b = discs_[j];
            // Height ranges 0 to 2 and 1.5 to 3 share 0.5. The value is negative when one is
            // wholly above the other, as with units on different levels.
            float overlapY = std::min(a.yMax, b.yMax) - std::max(a.yMin, b.yMin);
            if (overlapY <= separationVerticalTolerance) continue;
            pairs_.push_back({static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j)});
        }
    }

    for (int round = 0; round < separationIterations; ++round) {
        bool moved = false;
        for (const DiscPair& pair : pairs_) {
            const std::size_t i = pair.a, j = pair.b;
            Disc& a = discs_[i];
            Disc& b = discs_[j];
            float dx = b.x - a.x, dz = b.z - a.z;
            float reach = a.r + b.r;
            float d2 = dx * dx + dz * dz;
            if (d2 >= reach * reach) continue;
            float d = std::sqrt(d2);
            float nx, nz;
            if (d > 1e-6f) {
                nx = dx / d;
                nz = dz / d;
            } else {
                // Same spot: a direction from the pair's indices, so replays agree.
                float angle = static_cast<float>(i * 31 + j * 17) * 2.39996323f;
                nx = std::cos(angle);
                nz = std::sin(angle);
                d = 0;
            }
            // Radii of 0.5 with centres at x 0 and 0.6 give a push of 0.4: two movable discs end
            // at -0.2 and 0.8, exactly touching, while against a fixed b the first goes to -0.4
            // alone. Every pair has a movable disc, so a share never falls to a fixed one.
            float push = reach - d;
            float shareA = a.body ? (b.body ? 0.5f : 1.0f) : 0.0f;
            float shareB = 1.0f - shareA;
            a.x -= nx * push * shareA;
            a.z -= nz * push * shareA;
            b.x += nx * push * shareB;
            b.z += nz * push * shareB;
            moved = true;
        }
        // A round without a push leaves all discs as they were, so further rounds would find
        // nothing either.
        if (!moved) break;
    }
    for (const Disc& d : discs_) {
        if (!d.body) continue;
        float dx = d.x - d.startX, dz = d.z - d.startZ;
        if (dx == 0 && dz == 0) continue;
        // Added as an offset because the disc follows the collider's centre, which may lie away
        // from the object's origin. Height is left alone.
        d.transform->SetPosition(d.transform->position() + Vector3{dx, 0, dz});
    }
}

// ---- queries -----------------------------------------------------------------------------------

bool PhysicsModule::Accepts(const Collider* c, int layerMask) const {
    return c && c->queryable() && LayerMask::Contains(layerMask, c->gameObject()->layer) && (queriesHitTriggers || !c->isTrigger);
}

bool PhysicsModule::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    // A normalised direction has a squared length of 1 and a zero vector 0, so this turns away
    // directions that cannot give true distances. The negated comparison also refuses a NaN
    // distance.
    if (ray.direction.sqrMagnitude() < 0.5f || !(maxDistance >= 0)) return false;
    bool found = false;
    float best = maxDistance;
    RaycastHit h;
    for (Collider* c : colliders_) {
        if (!Accepts(c, layerMask)) continue;
        // The best distance so far becomes the limit for the next collider. That limit is
        // inclusive, so the strict comparison is what leaves a tie with the earlier collider,
        // while !found still admits a first hit at exactly maxDistance. The caller's hit is
        // untouched on a miss.
        if (c->Raycast(ray, h, best) && (!found || h.distance < best)) {
            hit = h;
            best = h.distance;
            found = true;
        }
    }
    return found;
}

std::vector<RaycastHit> PhysicsModule::RaycastAll(const Ray& ray, float maxDistance, int layerMask) const {
    std::vector<RaycastHit> out;
    if (ray.direction.sqrMagnitude() < 0.5f || !(maxDistance >= 0)) return out;
    RaycastHit h;
    for (Collider* c : colliders_)
        if (Accepts(c, layerMask) && c->Raycast(ray, h, maxDistance)) out.push_back(h);
    // The stable sort keeps hits at equal distance in registration order.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

std::vector<Collider*> PhysicsModule::OverlapSphere(Vector3 center, float radius, int layerMask) const {
    std::vector<Collider*> out;
    float r2 = radius * radius;
    // For a centre inside a shape the nearest point is the centre itself, so the distance is zero
    // and the shape counts.
    for (Collider* c : colliders_)
        if (Accepts(c, layerMask) && (c->ClosestPoint(center) - center).sqrMagnitude() <= r2) out.push_back(c);
    return out;
}

}  // namespace platform
