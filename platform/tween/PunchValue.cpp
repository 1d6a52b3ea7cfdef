#include "platform/tween/PunchValue.h"

#include <cmath>
#include <utility>

#include "platform/Mathf.h"

namespace platform::tween {

PunchValue::PunchValue(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, int vibrato,
                       float elasticity)
    : get_(std::move(get)),
      set_(std::move(set)),
      punch_(punch),
      vibrato_(static_cast<float>(vibrato < 1 ? 1 : vibrato)),
      elasticity_(Mathf::Clamp01(elasticity)) {}

void PunchValue::Capture(bool) { start_ = get_(); }

void PunchValue::CaptureFrom(bool relative) { Capture(relative); }

void PunchValue::Apply(float eased, int) {
    // A punch always comes back to where it began, so loops of any type replay the same shake.
    if (eased <= 0.0f || eased >= 1.0f) return set_(start_);
    float wave = std::sin(eased * vibrato_ * Mathf::PI);
    if (wave < 0) wave *= elasticity_;
    set_(start_ + punch_ * (wave * (1.0f - eased)));
}

}  // namespace platform::tween
