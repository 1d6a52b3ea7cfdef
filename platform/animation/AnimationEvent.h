#pragma once
#include <string>

namespace platform {

// A call a clip makes at a point of its timeline: `time` is normalised (0 = start, 1 = end), the
// function is a name the animator's object registered (Animator::RegisterEvent); the parameters
// are optional data for handlers that take the event.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

}  // namespace platform
