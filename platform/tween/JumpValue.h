#pragma once
#include <functional>

#include "platform/Vector3.h"
#include "platform/tween/TweenValue.h"

namespace platform::tween {

// A position that travels in a straight line to the end while hopping: `jumps` parabolic arcs on
// y, each `power` high at its top, landing exactly on the end.
class JumpValue : public TweenValue {
public:
    JumpValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float power, int jumps);

    void Capture(bool relative) override;
    void CaptureFrom(bool relative) override;
    void Apply(float eased, int increments) override;

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 given_;
    float power_;
    int jumps_;
    Vector3 start_, end_;
};

}  // namespace platform::tween
