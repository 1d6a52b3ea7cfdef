#pragma once
#include <cstdint>
#include <string>
#include <vector>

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
    // The scale the game chose. While anything holds the game (an advert, the pause panel) game
    // time stands still whatever the scale; effectiveTimeScale() is what the frame loop applies.
    static float timeScale();
    static void SetTimeScale(float scale);
    static float effectiveTimeScale();
    // Holds are named, so several reasons to stand still stack in any order: the game runs again
    // once the last one is released. Holding twice under one name is one hold.
    static void Hold(const std::string& who);
    static void Release(const std::string& who);
    static bool held();
    static bool heldBy(const std::string& who);
    // How many whole game frames one engine tick runs (1 or more). Each is as long in game time as
    // the frame would have been, with its own fixed steps of the usual size, and they share the
    // tick's real time: a faster game is the same game, sooner.
    static int gameSpeed();
    static void SetGameSpeed(int framesPerTick);
    static std::uint64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static float realtimeSinceStartup() { return unscaledTime(); }
};

// The values behind Time, owned by an Engine.
struct TimeState {
    float EffectiveScale() const { return holds.empty() ? timeScale : 0.0f; }
    void Hold(const std::string& who);
    void Release(const std::string& who);
    bool HeldBy(const std::string& who) const;

    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    float timeScale = 1;
    std::vector<std::string> holds;
    int gameSpeed = 1;
    // False inside a tick until its last game frame (the one whose end is drawn).
    bool lastFrameOfTick = true;
    std::uint64_t frameCount = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
    double fixedAccumulator = 0;
};

}  // namespace platform
