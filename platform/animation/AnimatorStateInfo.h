#pragma once
#include <string>

namespace platform {

// A snapshot of the state a layer of an Animator is in. normalizedTime counts whole passes
// (1.5 = halfway through the second loop) and keeps growing past 1 for clips that do not loop.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;  // seconds of one pass at speed 1
    float speed = 1;
    bool loop = false;

    bool IsName(const std::string& stateName) const { return name == stateName; }
};

}  // namespace platform
