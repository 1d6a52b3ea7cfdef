/*
 * Forwards static clock calls to the TimeState of the current engine, looked up anew on each call,
 * so all callers share one set of values and no copy is kept here. Holds live beside the chosen
 * scale and never overwrite it.
 */
#include "platform/Time.h"

#include <algorithm>

#include "platform/Engine.h"

namespace platform {

namespace {
TimeState& T() { return Engine::Current().time(); }
}

float Time::time() { return static_cast<float>(T().time); }
float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
// A negative scale is stored as 0: game time can stop but not run backwards.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
float Time::effectiveTimeScale() { return T().EffectiveScale(); }
void Time::Hold(const std::string& who) { T().Hold(who); }
void Time::Release(const std::string& who) { T().Release(who); }
bool Time::held() { return !T().holds.empty(); }
bool Time::heldBy(const std::string& who) { return T().HeldBy(who); }
int Time::gameSpeed() { return T().gameSpeed; }
// Kept within 1 to 8: 0 becomes 1 and 20 becomes 8.
void Time::SetGameSpeed(int framesPerTick) { T().gameSpeed = std::clamp(framesPerTick, 1, 8); }
std::uint64_t Time::frameCount() { return T().frameCount; }
int Time::targetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
double Time::timeAsDouble() { return T().time; }
double Time::unscaledTimeAsDouble() { return T().unscaledTime; }

void TimeState::Hold(const std::string& who) {
    if (!HeldBy(who)) holds.push_back(who);
}
// Removes by name; releasing a name that holds nothing changes nothing.
void TimeState::Release(const std::string& who) { holds.erase(std::remove(holds.begin(), holds.end(), who), holds.end()); }
bool TimeState::HeldBy(const std::string& who) const { return std::find(holds.begin(), holds.end(), who) != holds.end(); }

}  // namespace platform
