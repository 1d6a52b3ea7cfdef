/*
 * Swings a part against its own motion history: each frame compares the part's world position with
 * the last one, turns it towards that movement, then blends its local rotation back to the
 * remembered pose.
 */
#include "combat/debris/DampTail.h"

#include <algorithm>

#include "platform/ComponentRegistry.h"
#include "platform/Transform.h"

using Stackfront::DampTail;

STACKFRONT_REGISTER_COMPONENT(DampTail, platform::Component) {
    type.Field("targetChild", &DampTail::targetChild).Field("dampWeight", &DampTail::dampWeight);
}

namespace Stackfront {

namespace {

// Component-wise blend of two rotations, renormalised; the shorter way round.
platform::Quaternion Nlerp(platform::Quaternion a, platform::Quaternion b, float t) {
    // A quaternion and its negative are the same rotation, so flipping one when the dot product is
    // negative avoids the long way round.
    if (platform::Quaternion::Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    platform::Quaternion q(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t);
    return q.normalized();
}

}  // namespace

void DampTail::Remember() {
    lastPosChild = targetChild->position();
    rotChildDefalt = targetChild->localRotation();
    remembered_ = true;
}

void DampTail::Awake() {
    if (targetChild) Remember();
}

void DampTail::Update() {
    platform::Transform* part = targetChild.get();
    if (!part) return;
    // A part plugged in after creation takes its rest pose on its first frame.
    if (!remembered_) {
        // Without this the first movement would be measured from the zero vector, giving a false
        // jerk.
        Remember();
        return;
    }
    const platform::Vector3 now = part->position();
    deltaPos = now - lastPosChild;
    lastPosChild = now;
    if (deltaPos.x != 0 || deltaPos.y != 0 || deltaPos.z != 0) {
        // With dampWeight 0.5, a move of 0.1 gives t = 0.05; from 2 units on, t stays at 1.
        const float t = std::clamp(deltaPos.magnitude() * dampWeight, 0.0f, 1.0f);
        const platform::Vector3 forward = part->forward();
        const platform::Vector3 turned = forward + (deltaPos.normalized() - forward) * t;
        // Moving exactly backwards at t = 0.5 cancels to zero, which has no direction to look
        // along.
        if (turned.sqrMagnitude() > 1e-10f) part->SetRotation(platform::Quaternion::LookRotation(turned));
    }
    part->SetLocalRotation(Nlerp(part->localRotation(), rotChildDefalt, settleRate));
}

}  // namespace Stackfront
