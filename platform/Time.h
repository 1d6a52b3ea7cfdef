#pragma once
#include <cstdint>

namespace platform {

// Game time of the running engine. `time` and `deltaTime` are scaled by the time scale; the
// unscaled values are real time as the frame loop sees it. Inside a fixed step, deltaTime is the
// fixed step length.
class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup() { return unscaledTime(); }
};

// The values behind Time, owned by an Engine.
struct TimeState {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

}  // namespace platform
