/*
 * Keeps keys sorted by time with at most one per time, and reads values between them by binary
 * search and linear interpolation.
 */
#include "platform/animation/AnimationCurve.h"

#include <algorithm>

namespace platform {

// Goes through AddKey, so the input may be unsorted and the last of equal times wins.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    for (auto& k : keys) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) it->value = value;
    else keys_.insert(it, {time, value});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    float u = span > 0 ? (time - lo->time) / span : 0;
    // Keys (0, 10) and (2, 20) at time 0.5 give u = 0.25 and the value 12.5.
    return lo->value + (hi->value - lo->value) * u;
}

}  // namespace platform
