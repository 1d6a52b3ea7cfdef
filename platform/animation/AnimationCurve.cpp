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

namespace {
float Between(const AnimationCurve::Keyframe& lo, const AnimationCurve::Keyframe& hi, float time) {
    float span = hi.time - lo.time;
    float u = span > 0 ? (time - lo.time) / span : 0;
    return lo.value + (hi.value - lo.value) * u;
}
}  // namespace

float AnimationCurve::Evaluate(float time) const {
    int segment = 0;
    return Evaluate(time, segment);
}

float AnimationCurve::Evaluate(float time, int& segment) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Key times only grow, so the remembered pair is the one a search would find when it holds
    // the time: the first key after it is the next one.
    const int n = static_cast<int>(keys_.size());
    for (int s : {segment, segment + 1})
        if (s >= 0 && s + 1 < n && keys_[s].time <= time && time < keys_[s + 1].time) {
            segment = s;
            return Between(keys_[s], keys_[s + 1], time);
        }
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    segment = static_cast<int>(hi - keys_.begin()) - 1;
    return Between(*(hi - 1), *hi, time);
}

}  // namespace platform
