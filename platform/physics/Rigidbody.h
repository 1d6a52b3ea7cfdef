#pragma once
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace platform {

class PhysicsModule;

// How AddForce applies: Force and Acceleration act over the next fixed step (Force divided by the
// mass), Impulse and VelocityChange change the velocity at once (Impulse divided by the mass).
enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

// A body the physics step moves: velocity and spin are integrated once per fixed step (0.02 s);
// kinematic bodies are moved only by MovePosition/MoveRotation or by their transform. Moving,
// non-kinematic bodies with a collider on their object are kept apart on the ground plane.
// Gravity is off by default (units stand on the board); bodies that use it fall and rest on the
// ground plane y = 0. Angular velocity is in degrees per second, about world axes.
class Rigidbody : public Component {
public:
    Vector3 velocity{};
    Vector3 angularVelocity{};  // degrees per second
    float mass = 1;
    float drag = 0;          // per second: velocity shrinks by drag * dt each step
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    void SetFreezeRotation(bool freeze) { freezeRotationX = freezeRotationY = freezeRotationZ = freeze; }
    bool freezeRotation() const { return freezeRotationX && freezeRotationY && freezeRotationZ; }

    Vector3 position() const;
    Quaternion rotation() const;
    // Moves the body to a world pose at the next physics step (teleports; the velocity is kept).
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Degrees per second squared (Force, Acceleration) or degrees per second (the others).
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // Taken by the physics step.
    bool hasPendingPosition() const { return hasPendingPosition_; }
    Vector3 TakePendingForce() {
        Vector3 f = force_;
        force_ = {};
        return f;
    }
    Vector3 TakePendingTorque() {
        Vector3 t = torque_;
        torque_ = {};
        return t;
    }
    void ApplyPendingMoves() {
        if (hasPendingPosition_ || hasPendingRotation_) ApplyMoves();
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Rigidbody() override;

private:
    void Leave();
    void ApplyMoves();
    float inverseMass() const { return mass > 1e-6f ? 1.0f / mass : 1.0f; }

    PhysicsModule* module_ = nullptr;
    Vector3 force_{};    // acceleration to apply over the next step
    Vector3 torque_{};
    Vector3 pendingPosition_{};
    Quaternion pendingRotation_{};
    bool hasPendingPosition_ = false;
    bool hasPendingRotation_ = false;
};

}  // namespace platform
