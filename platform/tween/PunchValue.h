#pragma once
#include <functional>

#include "platform/Vector3.h"
#include "platform/tween/TweenValue.h"

namespace platform::tween {

// A shake out towards start + punch and back, swinging `vibrato` times with a dying amplitude and
// ending on the start value. `elasticity` (0..1) is how far the swings go past the start on the
// other side.
class PunchValue : public TweenValue {
public:
    PunchValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, int vibrato, float elasticity);

    void Capture(bool relative) override;
    void CaptureFrom(bool relative) override;
    void Apply(float eased, int increments) override;
    bool SupportsFrom() const override { return false; }

private:
    std::function<Vector3()> get_;
    std::function<void(Vector3)> set_;
    Vector3 punch_;
    float vibrato_;
    float elasticity_;
    Vector3 start_;
};

}  // namespace platform::tween
