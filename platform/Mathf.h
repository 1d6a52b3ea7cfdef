/*
 * Stateless scalar arithmetic for clamping, interpolating, comparing with a tolerance, and
 * wrapping angles (in degrees) and repeating ranges.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

// Scalar helpers shared by the math types, the tweens and the game.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;

    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude but never drops below 1e-6, so values near
        // zero still compare equal.
        return std::fabs(a - b) <= std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    static float MoveTowards(float cur, float target, float maxDelta) {
        if (std::fabs(target - cur) <= maxDelta) return target;
        return cur + (target > cur ? maxDelta : -maxDelta);
    }
    // Wraps an angle in degrees into (-180, 180].
    static float DeltaAngle(float a, float b) {
        // fmod keeps the sign of its dividend, so d lies within one turn either way and one
        // correction is enough: from 350 to 10 gives -340, then 20.
        float d = std::fmod(b - a, 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        return d;
    }
    // floor makes negative input wrap upward: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches
    // rounding just outside the range; length must not be zero.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        // With length 3, t = 5 stays 5 within the period of 6, and 3 - |5 - 3| folds it back to 1.
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
};

}  // namespace platform
