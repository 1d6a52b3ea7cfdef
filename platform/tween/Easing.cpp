/*
 * Turns a curve and a normalised time into eased progress, without keeping any state. Evaluate
 * settles both ends first, so its formulas see only times strictly between 0 and 1. The power and
 * bounce families share helpers: one direction is the other reversed in time and value, and the
 * in-out form fits one into each half. EaseName looks the same enum up in a table.
 */
#include "platform/tween/Easing.h"

#include <cmath>

#include "platform/Mathf.h"

namespace platform::tween {
namespace {

constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// The sine's argument is 10t times this, so one full swing takes 0.3 of the tween; the in-out
// constant below, used with 20t, gives 0.225.
constexpr float kElastic = 2.0f * Mathf::PI / 3.0f;
constexpr float kElasticInOut = 2.0f * Mathf::PI / 4.5f;

// Four parabolas that meet at 1. Shifting t centres each later one on its dip, at 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second applies: t becomes -0.125 / 2.75, and the result is 0.015625 +
// 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// x^n by multiplication (the curves run for every tween every frame; powf is far slower), with
// the in-out form mirrored about the middle.
float Pow(float x, int n) {
    // Starts from x itself, so n has to be at least 1.
    float r = x;
    for (int i = 1; i < n; ++i) r *= x;
    return r;
}
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// The factor 2^(n-1) makes the first half reach 0.5 at the middle. For n = 2, t = 0.25 gives 2 *
// 0.0625 = 0.125 and t = 0.75 gives 1 - 0.25 / 2 = 0.875.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The end points are returned as constants: several curves (Expo, Elastic, Bounce) only come
    // close to 0 or 1 through their formulas, and a finished tween must sit exactly on its end.
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * Mathf::PI / 2.0f);
        case Ease::OutSine: return std::sin(t * Mathf::PI / 2.0f);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        // The coefficients differ by 1, so the curve still heads for 1, but it first dips below 0:
        // t = 0.5 gives about 0.338 - 0.425 = -0.088.
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2.0f * t;
                return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
            }
            float u = 2.0f * t - 2.0f;
            return (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f) / 2.0f;
        }
        // The offset 10.75 puts the sine at -1 when t reaches 1, so the growing swing arrives at
        // 1.
        case Ease::InElastic: return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic: return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic: {
            float s = std::sin((20.0f * t - 11.125f) * kElasticInOut);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : (std::pow(2.0f, -20.0f * t + 10.0f) * s) / 2.0f + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a number outside the enum, which then runs linearly.
    return t;
}

// The table is indexed by the enumerator's number, so a new curve needs its name at the same
// position here. The unsigned cast turns a negative number into a large one, letting one
// comparison cover both ends.
const char* EaseName(Ease ease) {
    static const char* const names[] = {
        "Linear",    "InSine",     "OutSine",      "InOutSine",  "InQuad",     "OutQuad",     "InOutQuad",
        "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",   "InOutQuart",  "InQuint",
        "OutQuint",  "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",      "OutCirc",
        "InOutCirc", "InBack",     "OutBack",      "InOutBack",  "InElastic",  "OutElastic",  "InOutElastic",
        "InBounce",  "OutBounce",  "InOutBounce",
    };
    auto i = static_cast<unsigned>(ease);
    return i < sizeof(names) / sizeof(names[0]) ? names[i] : "?";
}

}  // namespace platform::tween
