#pragma once
#include <functional>

#include "platform/Quaternion.h"
#include "platform/Vector3.h"
#include "platform/tween/TweenValue.h"

namespace platform::tween {

// A rotation towards Euler end angles, the short way round. Progress outside [0, 1] (overshooting
// curves) rotates past the end instead of being clamped, and incremental loops keep turning by the
// same rotation.
class RotationValue : public TweenValue {
public:
    RotationValue(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 endEuler);

    void Capture(bool relative) override;
    void CaptureFrom(bool relative) override;
    void Apply(float eased, int increments) override;

private:
    void SetDelta();

    std::function<Quaternion()> get_;
    std::function<void(Quaternion)> set_;
    Vector3 given_;
    Quaternion start_, end_;
    Vector3 axis_{0, 1, 0};  // of the rotation from start to end, in world (or parent) space
    float angle_ = 0;        // degrees, at most 180
};

}  // namespace platform::tween
