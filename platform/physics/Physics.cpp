/*
 * Forwards static physics calls to the module of the current engine, looked up afresh on each
 * call. Queries never create a module: without one they return false or an empty list.
 */
#include "platform/physics/Physics.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsModule.h"

namespace platform {
namespace {

PhysicsModule* Current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetModule<PhysicsModule>() : nullptr;
}

}  // namespace

// `hit` is left untouched when there is no module.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    PhysicsModule* m = Current();
    return m && m->Raycast(ray, hit, maxDistance, layerMask);
}

// The hit details are computed and dropped; this costs as much as the full query.
bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    PhysicsModule* m = Current();
    return m ? m->RaycastAll(ray, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask) {
    PhysicsModule* m = Current();
    return m ? m->OverlapSphere(center, radius, layerMask) : std::vector<Collider*>{};
}

Vector3 Physics::gravity() {
    PhysicsModule* m = Current();
    return m ? m->gravity : Vector3{0, -9.81f, 0};
}

// Unlike the queries, this adds a physics module when the engine has none, so the value is kept.
// Without an engine it does nothing.
void Physics::SetGravity(Vector3 g) {
    if (Engine* e = Engine::CurrentOrNull()) PhysicsModule::Ensure(*e).gravity = g;
}

}  // namespace platform
