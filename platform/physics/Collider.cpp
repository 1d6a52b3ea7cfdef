/*
 * Connects a collider to its engine's physics and turns a shape-specific ray test into a full hit
 * record. Enabling registers the collider and stores the module in `module_`; disabling,
 * destroying or deleting it goes through Leave, which undoes that.
 */
#include "platform/physics/Collider.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Collider, Component) {
    type.Field("center", &Collider::center);
    type.Field("isTrigger", &Collider::isTrigger);
}

// `hit` is written only on success, so a caller may keep an earlier result across misses. A hit
// exactly at maxDistance counts.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float d = 0;
    Vector3 n{};
    if (!IntersectRay(ray, d, n) || d > maxDistance) return false;
    hit.point = ray.GetPoint(d);
    hit.normal = n;
    hit.distance = d;
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedRigidbody();
    hit.transform = hit.rigidbody ? hit.rigidbody->transform() : transform();
    return true;
}

Vector3 Collider::worldCenter() const { return transform()->TransformPoint(center); }

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::queryable() const {
    GameObject* g = gameObject();
    return g && enabled() && g->activeInHierarchy() && module_ != nullptr;
}

void Collider::OnEnable() {
    if (module_) return;
    Engine* e = engineState().engine ? engineState().engine : Engine::CurrentOrNull();
    // With no engine the collider stays unregistered, and queryable() stays false.
    if (!e) return;
    module_ = &PhysicsModule::Ensure(*e);
    module_->AddCollider(this);
}

void Collider::OnDisable() { Leave(); }
void Collider::OnDestroy() { Leave(); }
Collider::~Collider() { Leave(); }

// Clearing `module_` makes repeated calls harmless, as when OnDisable is followed by OnDestroy and
// the destructor.
void Collider::Leave() {
    if (!module_) return;
    module_->RemoveCollider(this);
    module_ = nullptr;
}

}  // namespace platform
