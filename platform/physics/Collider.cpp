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
    const GameObject* g = gameObject();
    if (!g) return nullptr;
    // A stamp names one set of components for good (a new value on every change, 0 for an object
    // that only ever had its transform), so an object at a remembered address with the remembered
    // stamp holds the same components, whether or not it is the same object.
    if (bodyPathLength_ > 0) {
        const GameObject* at = g;
        int k = 0;
        while (k < bodyPathLength_ && at == bodyPath_[k].object && at->componentsStamp() == bodyPath_[k].stamp) {
            at = at->parent();
            ++k;
        }
        if (k == bodyPathLength_ && (body_ || !at)) return body_;
    }
    body_ = nullptr;
    bodyPathLength_ = 0;
    int length = 0;
    for (const GameObject* at = g; at; at = at->parent()) {
        if (length == static_cast<int>(bodyPath_.size())) return g->GetComponentInParent<Rigidbody>();  // too deep to remember
        bodyPath_[length++] = {at, at->componentsStamp()};
        if (Rigidbody* rb = at->GetComponent<Rigidbody>()) {
            body_ = rb;
            break;
        }
    }
    bodyPathLength_ = length;
    return body_;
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
