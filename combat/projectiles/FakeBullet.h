#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace platform {
class Transform;
}

namespace Stackfront {

// A tracer of a show volley: flies level to its target and vanishes; it deals no damage. The
// firing character owns it, activates it and sets its target.
class FakeBullet : public platform::Component {
public:
    platform::Ref<platform::Transform> targetTransform;  // set by the firing character
    float moveSpeed = 20;
    platform::Vector3 actualyTarget{};  // the current aim point

    static constexpr float arriveDistance = 0.1f;

    // ---- virtual operations, in slot order ----
    void Update() override;  // the flight step
    // Releases what the fake holds outside itself, before its owner destroys it.
    virtual void ClearDependentComponent() {}
};

}  // namespace Stackfront
