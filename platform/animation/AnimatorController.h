#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/animation/AnimationClip.h"

namespace platform {

class JsonReadContext;

// The state machine an Animator runs, read from a ".json" resource: parameters, layers of states
// that each play a clip, and transitions between them on parameter conditions and exit times.
// Transitions switch at once (a "duration" is read and ignored: there is no blending). The file
// format is described in docs/physics-animation-particles.md.
class AnimatorController : public Asset {
public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };

    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };

    struct Transition {
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalised time of the source state
        float duration = 0;  // read, not used: switches are instant
        float offset = 0;    // normalised time the target state starts at
        bool canTransitionToSelf = true;  // Any State transitions only
        bool usable = true;  // false when it named something unknown: it never fires
    };

    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // may be empty: the state then just holds for a second
        float speed = 1;
        int speedParameter = -1;  // a float parameter multiplying the speed, or -1
        bool loop = false;
        std::vector<Transition> transitions;
    };

    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> anyState;
        int defaultState = 0;
    };

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<std::shared_ptr<AnimationClip>> clips;  // the inline ones

    int FindParameter(const std::string& name) const;
    int FindState(int layer, const std::string& name) const;
    // Whether any state of any layer plays a clip of that name.
    bool UsesClip(const std::string& clipName) const;

    // Reads a controller; errors name the source and the place. nullptr when `j` is no object.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& source);
    static std::shared_ptr<AnimatorController> FromText(const std::string& text, const std::string& source);

    // True the first time a key is seen (unknown state and parameter names are reported once).
    bool FirstReport(const std::string& key) const { return reported_.insert(key).second; }

    static constexpr const char* kAnyState = "Any State";

private:
    mutable std::set<std::string> reported_;
};

}  // namespace platform
