/*
 * Moves a position along a straight line and adds parabolic hops to its y. Capture or CaptureFrom
 * must run before Apply, which works from the two ends they store and not from the previous frame.
 */
#include "platform/tween/JumpValue.h"

#include <cmath>
#include <utility>

namespace platform::tween {

JumpValue::JumpValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float power, int jumps)
    : get_(std::move(get)), set_(std::move(set)), given_(end), power_(power), jumps_(jumps < 1 ? 1 : jumps) {}

void JumpValue::Capture(bool relative) {
    start_ = get_();
    end_ = relative ? start_ + given_ : given_;
}

void JumpValue::CaptureFrom(bool relative) {
    end_ = get_();
    start_ = relative ? end_ + given_ : given_;
    set_(start_);
}

void JumpValue::Apply(float eased, int increments) {
    if (increments == 0 && eased == 1.0f) return set_(end_);
    Vector3 base = start_ + (end_ - start_) * (static_cast<float>(increments) + eased);
    // Position inside the current hop, 0 at take-off and landing; 4u(1-u) peaks at 1 halfway.
    float hops = eased * static_cast<float>(jumps_);
    // With 2 jumps, eased 0.25 gives hops 0.5 and u 0.5: the top of the first arc.
    float u = hops - std::floor(hops);
    base.y += power_ * 4.0f * u * (1.0f - u);
    set_(base);
}

}  // namespace platform::tween
