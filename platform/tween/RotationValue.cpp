/*
 * Turns a rotation about one fixed axis from start to end. Capture and CaptureFrom store both ends
 * and let SetDelta derive the axis and angle, so one of them must run before Apply. Apply then
 * turns the start by a share of that angle.
 */
#include "platform/tween/RotationValue.h"

#include <cmath>
#include <utility>

#include "platform/Mathf.h"

namespace platform::tween {

RotationValue::RotationValue(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 endEuler)
    : get_(std::move(get)), set_(std::move(set)), given_(endEuler) {}

void RotationValue::Capture(bool relative) {
    start_ = get_().normalized();
    end_ = relative ? Quaternion::Euler(start_.eulerAngles() + given_) : Quaternion::Euler(given_);
    SetDelta();
}

void RotationValue::CaptureFrom(bool relative) {
    end_ = get_().normalized();
    start_ = relative ? Quaternion::Euler(end_.eulerAngles() + given_) : Quaternion::Euler(given_);
    SetDelta();
    set_(start_);
}

void RotationValue::SetDelta() {
    // end = delta * start; q and -q are the same rotation, and the one with w >= 0 turns at most 180
    // degrees, which is the shortest path.
    Quaternion delta = (end_ * Quaternion::Inverse(start_)).normalized();
    if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    float s = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // The ends coincide, so dividing by s would give no usable axis; with a zero angle the axis
    // left from before has no effect.
    if (s < 1e-7f) {
        angle_ = 0;
        return;
    }
    axis_ = Vector3{delta.x / s, delta.y / s, delta.z / s};
    angle_ = 2.0f * std::atan2(s, delta.w) * Mathf::Rad2Deg;
}

void RotationValue::Apply(float eased, int increments) {
    if (increments == 0 && eased == 1.0f) return set_(end_);
    if (increments == 0 && eased == 0.0f) return set_(start_);
    // With an angle of 90, one increment and eased 0.5 the turn is 135 degrees.
    float turn = angle_ * (static_cast<float>(increments) + eased);
    set_((Quaternion::AngleAxis(turn, axis_) * start_).normalized());
}

}  // namespace platform::tween
