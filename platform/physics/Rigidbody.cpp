/*
 * Holds a body's motion state between physics steps. Forces, torques and requested poses collect
 * here until the step takes them, while impulses and velocity changes alter the public velocities
 * at once. OnEnable joins the engine's PhysicsModule, and disabling, destroying or destructing the
 * body all leave it through one shared path.
 */
#include "platform/physics/Rigidbody.h"

#include <functional>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/physics/PhysicsModule.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Rigidbody, Component) {
    type.Field("velocity", &Rigidbody::velocity);
    type.Field("angularVelocity", &Rigidbody::angularVelocity);
    type.Field("mass", &Rigidbody::mass);
    type.Field("drag", &Rigidbody::drag);
    type.Field("angularDrag", &Rigidbody::angularDrag);
    type.Field("isKinematic", &Rigidbody::isKinematic);
    type.Field("useGravity", &Rigidbody::useGravity);
    type.Field("freezeRotationX", &Rigidbody::freezeRotationX);
    type.Field("freezeRotationY", &Rigidbody::freezeRotationY);
    type.Field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    type.Property<bool>(
        "freezeRotation", [](const Rigidbody& b) { return b.freezeRotation(); },
        [](Rigidbody& b, const bool& v) { b.SetFreezeRotation(v); });
}

// A pose requested but not yet applied is already reported here, so reading back after
// MovePosition gives the new value while the transform still has the old one.
Vector3 Rigidbody::position() const { return hasPendingPosition_ ? pendingPosition_ : transform()->position(); }
Quaternion Rigidbody::rotation() const { return hasPendingRotation_ ? pendingRotation_ : transform()->rotation(); }

void Rigidbody::MovePosition(Vector3 p) {
    pendingPosition_ = p;
    hasPendingPosition_ = true;
}

void Rigidbody::MoveRotation(Quaternion q) {
    pendingRotation_ = q.normalized();
    hasPendingRotation_ = true;
}

// Force and Acceleration add up in force_ as an acceleration until TakePendingForce clears it.
// With mass 2, a Force of 10 adds 5; a mass of 1e-6 or less counts as 1, which avoids dividing by
// zero.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: force_ += f * inverseMass(); break;
        case ForceMode::Acceleration: force_ += f; break;
        case ForceMode::Impulse: velocity += f * inverseMass(); break;
        case ForceMode::VelocityChange: velocity += f; break;
    }
}

// Torque is divided by the plain mass; the collider's shape plays no part.
void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force: torque_ += t * inverseMass(); break;
        case ForceMode::Acceleration: torque_ += t; break;
        case ForceMode::Impulse: angularVelocity += t * inverseMass(); break;
        case ForceMode::VelocityChange: angularVelocity += t; break;
    }
}

void Rigidbody::ApplyMoves() {
    Transform* t = transform();
    if (hasPendingPosition_ && hasPendingRotation_) t->SetPositionAndRotation(pendingPosition_, pendingRotation_);
    else if (hasPendingPosition_) t->SetPosition(pendingPosition_);
    else if (hasPendingRotation_) t->SetRotation(pendingRotation_);
    hasPendingPosition_ = hasPendingRotation_ = false;
}

void Rigidbody::OnEnable() {
    // A set module_ means the body is already registered, so a second call can't add it twice.
    if (module_) return;
    Engine* e = engineState().engine ? engineState().engine : Engine::CurrentOrNull();
    if (!e) return;
    module_ = &PhysicsModule::Ensure(*e);
    module_->AddBody(this);
}

void Rigidbody::OnDisable() { Leave(); }
void Rigidbody::OnDestroy() { Leave(); }
Rigidbody::~Rigidbody() { Leave(); }

// Clearing module_ makes repeated calls harmless. Pending forces and moves are dropped so they
// don't act after re-enabling, but the velocities stay.
void Rigidbody::Leave() {
    if (!module_) return;
    module_->RemoveBody(this);
    module_ = nullptr;
    force_ = torque_ = {};
    hasPendingPosition_ = hasPendingRotation_ = false;
}

}  // namespace platform
