#pragma once
#include "platform/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// What a ray cast found. `transform` is the hit body's transform when the collider belongs to a
// rigidbody (on its object or above), else the collider's own, as game code expects of a hit.
struct RaycastHit {
    Vector3 point{};
    Vector3 normal{};
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Transform* transform = nullptr;
};

}  // namespace platform
