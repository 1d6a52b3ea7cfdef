/*
 * Keeps colour keys sorted with one key per time, and blends linearly between the two keys around
 * a given time.
 */
#include "platform/particles/Gradient.h"

#include <algorithm>

namespace platform {

Gradient::Gradient(std::vector<Key> keys) {
    for (auto& k : keys) AddKey(k.time, k.color);
}

void Gradient::AddKey(float time, Color color) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) it->color = color;
    else keys_.insert(it, {time, color});
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::white();
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    // t now lies strictly between the first and last key, so hi is neither begin nor end and lo
    // exists. Keys at 0.2 and 0.6 with t 0.3 blend by 0.1 / 0.4 = 0.25.
    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    return Color::LerpUnclamped(lo->color, hi->color, span > 0 ? (t - lo->time) / span : 0);
}

}  // namespace platform
