/*
 * Reads and writes the TimeState of whichever engine is current at the moment of the call, so
 * nothing is cached here.
 */
#include "platform/Time.h"

#include "platform/Engine.h"

namespace platform {

namespace {
TimeState& T() { return Engine::Current().time(); }
}

float Time::time() { return static_cast<float>(T().time); }
// With fixedDeltaTime at 0.02, callers get 0.02 inside a fixed step and the frame's deltaTime
// outside it.
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// A negative scale such as -1 is stored as 0.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
std::uint64_t Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }

}  // namespace platform
