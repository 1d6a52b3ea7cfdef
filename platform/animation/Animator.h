#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorStateInfo.h"

namespace platform {

class AnimatorModule;
class Transform;

// Plays an AnimatorController on the parts of its object's model. Each frame (the AfterUpdate
// hook, with scaled delta time) every layer advances its state, fires the clip's events whose time
// it passed, takes at most one transition, and the pose of every layer's clip is written to the
// parts (later layers win where they animate the same property).
//
// Events reach game code through handlers registered by name, usually in the receiving
// component's Awake:
//     GetComponent<Animator>()->RegisterEvent("DameMethod", [this] { DameMethod(); }, this);
// Passing the component as owner drops the handler once that component is destroyed. Every
// handler of a name is called; an event nobody registered is reported once per clip.
//
// An event fires once per pass of its time: on the frame the state's time goes past it (a frame
// ending exactly on it counts), including when one long frame jumps over it, once for every loop
// the frame covers. A state entered at time t also fires events at exactly t.
class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;
    // Off (the default): deactivating the object resets states and parameters, as a pooled unit
    // coming back should start fresh.
    bool keepStateOnDisable = false;

    static constexpr float kFromStart = -std::numeric_limits<float>::infinity();

    // Switches a layer (-1: the first layer that has the state) to a state. With no time given,
    // a state that is already playing keeps playing and another one starts from its beginning;
    // with a normalised time the state (re)starts there.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = kFromStart);

    // Parameters. A trigger stays set until a transition uses it or it is reset.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    bool HasParameter(const std::string& name) const;
    const std::vector<AnimatorController::Parameter>& parameters() const;

    // The current state of a layer.
    std::string GetCurrentStateName(int layer = 0) const;
    bool IsInState(const std::string& stateName, int layer = 0) const;
    float GetNormalizedTime(int layer = 0) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    const AnimationClip* GetCurrentClip(int layer = 0) const;
    int layerCount() const;

    // States that play a clip named `originalClipName` play the replacement instead (null
    // removes the override). Runtime only: overrides are not copied with the object.
    void OverrideClip(const std::string& originalClipName, std::shared_ptr<AnimationClip> replacement);
    void ClearOverrides() {
        overrides_.clear();
        ++overridesStamp_;
    }

    // Animation event handlers (see the class comment).
    void RegisterEvent(const std::string& name, std::function<void()> handler, Component* owner = nullptr);
    void RegisterEvent(const std::string& name, std::function<void(const AnimationEvent&)> handler, Component* owner = nullptr);
    void UnregisterEvents(Component* owner);

    // Advances by dt seconds and writes the pose (the module calls this every frame).
    void Advance(float dt);
    void ApplyPose();
    // Starts over from the default states with default parameter values.
    void ResetState();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Animator() override;

private:
    struct LayerRun {
        int state = -1;
        double time = 0;  // normalised
        bool entered = true;  // the next advance also fires events at the start time
        // The clip last found for a state: the override looked up by name only when the state,
        // its clip or the overrides changed.
        const AnimatorController::State* clipState = nullptr;
        const AnimationClip* clipOf = nullptr;
        std::uint64_t clipStamp = 0;
        const std::shared_ptr<AnimationClip>* clipOverride = nullptr;
    };
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Handler {
        std::function<void()> plain;
        std::function<void(const AnimationEvent&)> withEvent;
        Ref<Component> owner;
        bool owned = false;
    };

    bool Ready() const;  // has a controller and state for it; reports a missing controller once
    void EnsureState() const;
    int Param(const std::string& name, AnimatorController::ParameterType type, bool set) const;
    const std::shared_ptr<AnimationClip>& EffectiveClip(const AnimatorController::State& s) const;
    const std::shared_ptr<AnimationClip>& LayerClip(LayerRun& run, const AnimatorController::State& s) const;
    void Pose();
    float StateLength(const AnimatorController::State& s) const;
    void Enter(int layer, int state, double normalizedTime);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    bool ExitTimeReached(const AnimatorController::Transition& t, bool loop, double prev, double cur) const;
    void TakeTransitions(int layer, double prev, double cur);
    void FireEvents(int layer, const AnimationClip& clip, bool loop, double prev, double cur, bool includeStart);
    void Dispatch(const AnimationEvent& e, const AnimationClip& clip);
    Transform* Part(const std::string& path, const AnimationClip& clip);
    std::string Who() const;
    void Leave();

    mutable std::shared_ptr<AnimatorController> bound_;  // the controller the state below is for
    mutable std::vector<LayerRun> layers_;
    mutable std::vector<Value> values_;
    mutable bool fresh_ = false;  // state set up for bound_
    mutable bool reportedNoController_ = false;
    mutable std::uint64_t generation_ = 0;  // bumped by every state change, so events stop after one
    std::map<std::string, std::shared_ptr<AnimationClip>> overrides_;
    std::uint64_t overridesStamp_ = 1;  // bumped by every change of overrides_
    std::unordered_map<std::string, std::vector<Handler>> handlers_;
    std::unordered_map<std::string, Ref<Transform>> parts_;
    // Each layer's parts in the order of its clip's bindings, so posing looks no path up, and
    // what each binding last wrote, so a held pose is not computed again.
    struct ClipParts {
        std::shared_ptr<AnimationClip> clip;
        std::vector<Ref<Transform>> parts;
        std::vector<AnimationClip::Binding::Memo> memos;
    };
    std::vector<ClipParts> layerParts_;
    AnimatorModule* module_ = nullptr;
};

}  // namespace platform
