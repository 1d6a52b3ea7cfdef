#pragma once
#include <string>

namespace platform {

class Engine;

// Adds the engine's usual subsystems to an engine, in the order their frame hooks must run:
// input before the interface events, the scene switcher, physics, animators, tweens, particles,
// audio, then the device services (advertising, analytics, notifications). Modules already
// present are kept. `dataFolder` is where the services keep their files ("" keeps them in memory).
void AddStandardModules(Engine& engine, const std::string& dataFolder);

}  // namespace platform
