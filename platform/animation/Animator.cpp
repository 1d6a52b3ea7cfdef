/*
 * Runs the state machine of an animator controller and turns its current states into poses.
 * Getters, setters and Advance first pass through Ready, which builds one run per layer and one
 * value per parameter for the present controller, or rebuilds them after a swap or reset. Advance
 * then takes the layers in order: it moves the normalised time, fires the events passed, and tries
 * the transitions; after the layers it writes the pose. Handlers run in the middle of this and may
 * call Play or swap the controller, so a generation counter and the bound controller are checked
 * again after them. Clip overrides, handlers and found parts are kept outside that state and
 * survive a rebuild.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/animation/AnimatorModule.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Animator, Component) {
    type.Field("controller", &Animator::controller);
    type.Field("speed", &Animator::speed);
    type.Field("keepStateOnDisable", &Animator::keepStateOnDisable);
}

namespace {
// Times within this much of an event or exit time count as reaching it, so a frame that lands on
// 0.5 by adding up sixtieths fires the event at 0.5 on that frame and not on the next.
constexpr double kTimeSlack = 1e-5;
// A frame covering more loops than this (a huge step on a tiny clip) fires each event this often.
constexpr double kMaxLoopsPerFrame = 64;
using Type = AnimatorController::ParameterType;
}  // namespace

// Works before any state exists: without an object the name is "?", and the controller's path is
// added only once a controller is bound and has one.
std::string Animator::Who() const {
    return "Animator on '" + (gameObject() ? gameObject()->name : std::string("?")) + "'" +
           (bound_ && !bound_->path.empty() ? " (" + bound_->path + ")" : std::string());
}

// ---- state ---------------------------------------------------------------------------------------

bool Animator::Ready() const {
    // The flag is per animator and is not cleared again, so a controller that is assigned and
    // later removed does not bring a second message.
    if (!controller) {
        if (!reportedNoController_) {
            reportedNoController_ = true;
            Log::Error(Who() + ": no animator controller");
        }
        return false;
    }
    EnsureState();
    return true;
}

// Const because plain getters may be the first to need the state; everything it writes is mutable.
// Comparing bound_ with controller is what notices that game code assigned another controller to
// the public field.
void Animator::EnsureState() const {
    if (fresh_ && bound_ == controller) return;
    bound_ = controller;
    fresh_ = true;
    layers_.assign(bound_->layers.size(), LayerRun{});
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const auto& l = bound_->layers[i];
        // An out-of-range default is pulled to the nearest state: 5 in a layer of three states
        // becomes 2. A layer without states gets -1, which Advance and Pose skip and the state
        // queries check for before indexing.
        layers_[i].state = l.states.empty() ? -1 : std::clamp(l.defaultState, 0, static_cast<int>(l.states.size()) - 1);
    }
    // Kept parallel to bound_->parameters, so an index from FindParameter or a condition addresses
    // both vectors.
    values_.assign(bound_->parameters.size(), Value{});
    for (std::size_t i = 0; i < values_.size(); ++i) {
        const auto& p = bound_->parameters[i];
        values_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    // A rebuild counts as a state change: if a handler causes one, the remaining events of the old
    // state stop and its transitions are not tried.
    ++generation_;
}

// Only marks the state as stale. The next call that goes through Ready rebuilds it, and the
// generation moves then, not here.
void Animator::ResetState() { fresh_ = false; }

int Animator::layerCount() const { return Ready() ? static_cast<int>(layers_.size()) : 0; }

// Looks a parameter up for the setters and getters: returns its index in values_, or -1 when there
// is no controller, no such name or the wrong type. Callers then do nothing or return a zero
// value. The once-only reports are kept by the controller, so animators sharing it share them too.
int Animator::Param(const std::string& name, Type type, bool set) const {
    if (!Ready()) return -1;
    int i = bound_->FindParameter(name);
    if (i < 0) {
        if (bound_->FirstReport("parameter:" + name)) Log::Error(Who() + ": no parameter '" + name + "'");
        return -1;
    }
    Type actual = bound_->parameters[i].type;
    // Reading a trigger as a bool is fine (it tells whether it is pending); setting it as one is not.
    bool fits = actual == type || (!set && type == Type::Bool && actual == Type::Trigger);
    if (!fits) {
        if (bound_->FirstReport("type:" + name)) Log::Error(Who() + ": parameter '" + name + "' is not of the type it is used as");
        return -1;
    }
    return i;
}

void Animator::SetTrigger(const std::string& name) {
    if (int i = Param(name, Type::Trigger, true); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = Param(name, Type::Trigger, true); i >= 0) values_[i].b = false;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Param(name, Type::Bool, true); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    int i = Param(name, Type::Bool, false);
    return i >= 0 && values_[i].b;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Param(name, Type::Float, true); i >= 0) values_[i].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = Param(name, Type::Float, false);
    return i >= 0 ? values_[i].f : 0.0f;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Param(name, Type::Int, true); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(const std::string& name) const {
    int i = Param(name, Type::Int, false);
    return i >= 0 ? values_[i].i : 0;
}
// Asks the controller directly rather than through Ready, so testing for a parameter neither
// builds state nor logs a missing controller.
bool Animator::HasParameter(const std::string& name) const { return controller && controller->FindParameter(name) >= 0; }

const std::vector<AnimatorController::Parameter>& Animator::parameters() const {
    static const std::vector<AnimatorController::Parameter> none;
    return controller ? controller->parameters : none;
}

// ---- queries -------------------------------------------------------------------------------------

const std::shared_ptr<AnimationClip>& Animator::EffectiveClip(const AnimatorController::State& s) const {
    // The result is a reference to the state's own pointer, to the entry in overrides_, or to this
    // static empty one. LayerClip compares and stores its address, so returning a local copy would
    // break it.
    static const std::shared_ptr<AnimationClip> none;
    if (!s.clip) return none;
    if (!overrides_.empty())
        if (auto it = overrides_.find(s.clip->name); it != overrides_.end()) return it->second;
    return s.clip;
}

const std::shared_ptr<AnimationClip>& Animator::LayerClip(LayerRun& run, const AnimatorController::State& s) const {
    // The stored address stays usable because map entries do not move when others are added or
    // erased, and erasing one goes with a new stamp, which forces a lookup before the address is
    // used. A fresh LayerRun has stamp 0 while overridesStamp_ starts at 1, so its first call
    // looks up.
    if (run.clipState != &s || run.clipOf != s.clip.get() || run.clipStamp != overridesStamp_) {
        const std::shared_ptr<AnimationClip>& found = EffectiveClip(s);
        run.clipState = &s;
        run.clipOf = s.clip.get();
        run.clipStamp = overridesStamp_;
        // Null stands for the state's own clip, so the common case without an override is
        // remembered as well.
        run.clipOverride = &found == &s.clip ? nullptr : &found;
    }
    return run.clipOverride ? *run.clipOverride : s.clip;
}

float Animator::StateLength(const AnimatorController::State& s) const {
    const auto& clip = EffectiveClip(s);
    // A state without a clip counts as one second long, the same length Advance uses, so its
    // normalised time runs in seconds at speed 1.
    return clip ? clip->length : 1.0f;
}

std::string Animator::GetCurrentStateName(int layer) const {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].state < 0) return "";
    return bound_->layers[layer].states[layers_[layer].state].name;
}

bool Animator::IsInState(const std::string& stateName, int layer) const {
    return !stateName.empty() && GetCurrentStateName(layer) == stateName;
}

float Animator::GetNormalizedTime(int layer) const {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0;
    // Not wrapped: 2.5 in a looping state means halfway through the third pass. In a state that
    // does not loop, the time also goes on past 1.
    return static_cast<float>(layers_[layer].time);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].state < 0) return info;
    const auto& s = bound_->layers[layer].states[layers_[layer].state];
    info.name = s.name;
    info.normalizedTime = static_cast<float>(layers_[layer].time);
    info.length = StateLength(s);
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

const AnimationClip* Animator::GetCurrentClip(int layer) const {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].state < 0) return nullptr;
    return EffectiveClip(bound_->layers[layer].states[layers_[layer].state]).get();
}

// ---- control -------------------------------------------------------------------------------------

void Animator::Enter(int layer, int state, double normalizedTime) {
    // Replaces the whole run, which also forgets the remembered clip and sets entered, so the next
    // advance includes events exactly at the start time. The new generation tells a FireEvents in
    // progress to stop.
    layers_[layer] = {state, normalizedTime, true};
    ++generation_;
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    if (!Ready()) return;
    const int count = static_cast<int>(layers_.size());
    if (layer >= count) {
        if (bound_->FirstReport("layer:" + std::to_string(layer))) Log::Error(Who() + ": no layer " + std::to_string(layer));
        return;
    }
    int state = -1;
    // With a negative layer the search stops at the first layer that knows the name, and layer
    // becomes that index for the code below.
    if (layer < 0) {
        for (int l = 0; l < count && state < 0; ++l)
            if ((state = bound_->FindState(l, stateName)) >= 0) layer = l;
    } else {
        state = bound_->FindState(layer, stateName);
    }
    if (state < 0) {
        if (bound_->FirstReport("state:" + stateName)) Log::Error(Who() + ": no state '" + stateName + "'");
        return;
    }
    // Negative infinity is kFromStart, meaning no time was given. Passing 0 explicitly is
    // different: it restarts a state that is already playing and lets its events at 0 fire again.
    if (std::isinf(normalizedTime) && normalizedTime < 0) {
        if (layers_[layer].state == state) return;
        normalizedTime = 0;
    }
    Enter(layer, state, normalizedTime);
}

void Animator::OverrideClip(const std::string& originalClipName, std::shared_ptr<AnimationClip> replacement) {
    // An unknown name is reported but the override is still stored, so it takes effect if a
    // controller assigned later has a clip of that name.
    if (controller && !controller->UsesClip(originalClipName) && controller->FirstReport("override:" + originalClipName))
        Log::Error(Who() + ": no state plays a clip named '" + originalClipName + "' to override");
    if (replacement) overrides_[originalClipName] = std::move(replacement);
    else overrides_.erase(originalClipName);
    // Must follow each change to the map: layers hold addresses of its entries, and the stamp is
    // what keeps them from using one that was erased.
    ++overridesStamp_;
}

void Animator::RegisterEvent(const std::string& name, std::function<void()> handler, Component* owner) {
    Handler h;
    h.plain = std::move(handler);
    h.owner = Ref<Component>(owner);
    // Remembers that an owner was given. Once the owner is destroyed the Ref is empty, which alone
    // could not be told from a handler registered without one.
    h.owned = owner != nullptr;
    handlers_[name].push_back(std::move(h));
}

void Animator::RegisterEvent(const std::string& name, std::function<void(const AnimationEvent&)> handler, Component* owner) {
    Handler h;
    h.withEvent = std::move(handler);
    h.owner = Ref<Component>(owner);
    h.owned = owner != nullptr;
    handlers_[name].push_back(std::move(h));
}

void Animator::UnregisterEvents(Component* owner) {
    // Also sweeps out handlers whose owner is already gone, whoever asks. Handlers registered
    // without an owner stay, even when null is passed.
    for (auto& [name, list] : handlers_)
        list.erase(std::remove_if(list.begin(), list.end(), [owner](const Handler& h) { return h.owned && (!h.owner || h.owner.get() == owner); }),
                   list.end());
}

// ---- the frame -----------------------------------------------------------------------------------

inline bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using M = AnimatorController::ConditionMode;
    // All conditions must hold, and an empty list holds, which leaves such a transition to its
    // exit time alone. Each c.parameter must be a valid index, since it is used here unchecked.
    for (const auto& c : t.conditions) {
        const Value& v = values_[c.parameter];
        bool isFloat = bound_->parameters[c.parameter].type == Type::Float;
        float number = isFloat ? v.f : static_cast<float>(v.i);
        bool ok = false;
        switch (c.mode) {
            case M::If: ok = v.b; break;
            case M::IfNot: ok = !v.b; break;
            case M::Greater: ok = number > c.threshold; break;
            case M::Less: ok = number < c.threshold; break;
            case M::Equals: ok = v.i == static_cast<int>(c.threshold); break;
            case M::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitTimeReached(const AnimatorController::Transition& t, bool loop, double prev, double cur) const {
    if (!t.hasExitTime) return true;
    if (loop && t.exitTime < 1) {
        // Checked once per loop, on the frame that passes the exit time of that loop.
        if (cur <= prev) return false;
        // k is the first loop whose exit time lies after prev. With exit time 0.75, a frame from
        // 1.7 to 1.8 gives k = 1, and 1.75 is reached; the next, from 1.8 to 1.9, gives k = 2, and
        // 2.75 is not. If the conditions fail on the passing frame, the transition waits for the
        // next loop.
        double k = std::max(0.0, std::floor(prev + kTimeSlack - t.exitTime) + 1);
        return t.exitTime + k <= cur + kTimeSlack;
    }
    // Without looping, or with an exit time of 1 or more, the time stays reached once passed, so
    // the transition can be taken on any later frame when its conditions come true.
    return cur + kTimeSlack >= t.exitTime;
}

void Animator::TakeTransitions(int layer, double prev, double cur) {
    const AnimatorController* ctl = bound_.get();  // no handler runs here to swap it
    const auto& l = ctl->layers[layer];
    const int from = layers_[layer].state;
    const auto& state = l.states[from];
    auto take = [&](const AnimatorController::Transition& t, bool anyState) {
        // The self check applies to any-state transitions only; one listed on the state itself may
        // lead back to it and restart it.
        if (!t.usable || (anyState && t.to == from && !t.canTransitionToSelf)) return false;
        if (!ConditionsHold(t) || !ExitTimeReached(t, state.loop, prev, cur)) return false;
        // Triggers are used up only after conditions and exit time have both passed, so one set
        // early stays pending until the exit time. The values are shared by all layers: a trigger
        // taken by layer 0 is already off when layer 1 is checked in the same advance.
        for (const auto& c : t.conditions)
            if (ctl->parameters[c.parameter].type == Type::Trigger) values_[c.parameter].b = false;
        // The new state starts at the transition's offset; time by which the frame overshot the
        // exit time is not carried over.
        Enter(layer, t.to, t.offset);
        return true;
    };
    // Any-state transitions come before the state's own, and the first one that passes wins, so
    // list order is priority.
    for (const auto& t : l.anyState)
        if (take(t, true)) return;
    for (const auto& t : state.transitions)
        if (take(t, false)) return;
}

void Animator::FireEvents(int /*layer*/, const AnimationClip& clip, bool loop, double prev, double cur, bool includeStart) {
    struct Due {
        double at;
        std::size_t index;
    };
    std::vector<Due> due;
    // The span is open at its start and closed at its end, both shifted by the same slack. One
    // frame's end is the next one's start, so an event on the border fires in exactly one of them.
    // A state just entered moves the start back instead, to take in events at its entry time.
    const double lo = includeStart ? prev - kTimeSlack : prev + kTimeSlack;
    const double hi = cur + kTimeSlack;
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
        const double te = clip.events[i].time;
        if (!loop) {
            if ((includeStart ? te >= lo : te > lo) && te <= hi) due.push_back({te, i});
            continue;
        }
        // Every loop k >= 0 whose copy of the event lies in the frame's span.
        double k = includeStart ? std::ceil(lo - te) : std::floor(lo - te) + 1;
        // No pass exists before time 0, hence the lower bound. For an event at 0.25 and a frame
        // from 0.9 to 2.3, k starts at 1 and the event is due at 1.25 and 2.25.
        k = std::max(k, 0.0);
        for (double n = 0; te + k <= hi && n < kMaxLoopsPerFrame; k += 1, n += 1) due.push_back({te + k, i});
    }
    if (due.empty()) return;
    // The list was built event by event, so loops must be interleaved: events at 0.2 and 0.8 over
    // two loops arrive as 0.2, 1.2, 0.8, 1.8. The stable sort keeps events at equal times in clip
    // order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    const std::uint64_t generation = generation_;
    for (const Due& d : due) {
        if (generation_ != generation) return;  // a handler switched the state: its clip's events stop
        Dispatch(clip.events[d.index], clip);
    }
}

void Animator::Dispatch(const AnimationEvent& e, const AnimationClip& clip) {
    auto it = handlers_.find(e.functionName);
    bool any = false;
    if (it != handlers_.end()) {
        std::vector<Handler> list = it->second;  // a handler may register or remove others
        for (const Handler& h : list) {
            // Checked just before each call because an earlier handler in the list may have
            // destroyed this one's owner. Skipped handlers do not count as receivers, so an event
            // with only dead owners is reported.
            if (h.owned && !h.owner) continue;
            any = true;
            Engine::Guard("animation event", this, [&] {
                if (h.plain) h.plain();
                else if (h.withEvent) h.withEvent(e);
            });
        }
    }
    if (!any && clip.FirstReport("event:" + e.functionName))
        Log::Error(Who() + ": animation event '" + e.functionName + "' of clip '" + clip.name + "' has no receiver");
}

void Animator::Advance(float dt) {
    if (!Ready()) return;
    const AnimatorController* ctl = bound_.get();
    std::shared_ptr<AnimatorController> keep;  // holds ctl once a handler may swap the controller
    // With dt of 0 no time, event or transition is processed, but the pose is still written.
    if (dt != 0) {
        // Size and controller are tested again for each layer, as a handler of the previous one
        // may have rebuilt layers_ for another controller.
        for (std::size_t layer = 0; layer < layers_.size() && bound_.get() == ctl; ++layer) {
            LayerRun& run = layers_[layer];
            if (run.state < 0) continue;
            const auto& state = ctl->layers[layer].states[run.state];
            const std::shared_ptr<AnimationClip>& clip = LayerClip(run, state);
            double multiplier = static_cast<double>(speed) * state.speed;
            if (state.speedParameter >= 0) multiplier *= values_[state.speedParameter].f;
            const double prev = run.time;
            // Seconds become normalised time by dividing by the clip's length: dt 0.1 at total
            // speed 2 on a 0.5 second clip adds 0.4.
            const double cur = prev + dt * multiplier / (clip ? clip->length : 1.0f);
            const bool includeStart = run.entered;
            // Stored before the events fire, so handlers see the new time, and a Play made by one
            // is not overwritten afterwards. The reference run must not be used after the events,
            // because a rebuild may reallocate layers_.
            run.time = cur;
            run.entered = false;
            const std::uint64_t generation = generation_;
            // Events only play forwards; a state run backwards fires none. The clip is kept alive
            // while they run, even if a handler overrides it.
            if (clip && cur > prev && !clip->events.empty()) {
                std::shared_ptr<AnimationClip> playing = clip;
                if (!keep) keep = bound_;
                FireEvents(static_cast<int>(layer), *playing, state.loop, prev, cur, includeStart);
            }
            // prev and cur belong to the state that was just advanced, so they mean nothing once a
            // handler has entered another. The generation is common to all layers: a Play on a
            // different layer also puts off this layer's transitions to the next advance.
            if (generation_ == generation && bound_.get() == ctl && layer < layers_.size()) TakeTransitions(static_cast<int>(layer), prev, cur);
        }
    }
    // A handler may have swapped or dropped the controller: then posing starts from Ready again.
    if (controller && bound_ == controller && fresh_) Pose();
    else ApplyPose();
}

Transform* Animator::Part(const std::string& path, const AnimationClip& clip) {
    // Found parts are shared by all layers and clips. A Ref that has become empty falls through to
    // a new search by path.
    if (auto it = parts_.find(path); it != parts_.end())
        if (Transform* t = it->second.get()) return t;
    Transform* t = path.empty() ? transform() : transform()->Find(path);
    if (!t) {
        // A missing part is not remembered, only its report is: the search is repeated on later
        // poses, so a part attached afterwards starts to be animated.
        if (clip.FirstReport("part:" + path)) Log::Error(Who() + ": clip '" + clip.name + "' animates '" + path + "', which it does not have");
        return nullptr;
    }
    parts_[path] = Ref<Transform>(t);
    return t;
}

void Animator::ApplyPose() {
    if (Ready()) Pose();
}

void Animator::Pose() {
    const AnimatorController* ctl = bound_.get();  // posing calls no game code
    for (std::size_t layer = 0; layer < layers_.size(); ++layer) {
        LayerRun& run = layers_[layer];
        if (run.state < 0) continue;
        const auto& state = ctl->layers[layer].states[run.state];
        const auto& clip = LayerClip(run, state);
        if (!clip) continue;
        // Looping keeps the fraction, also backwards: 2.25 gives 0.25 and -0.25 gives 0.75.
        // Otherwise the first or last pose is held. On a 2 second clip 0.25 becomes key time 0.5.
        double u = state.loop ? run.time - std::floor(run.time) : std::clamp(run.time, 0.0, 1.0);
        float t = static_cast<float>(u * clip->length);
        if (layerParts_.size() < layers_.size()) layerParts_.resize(layers_.size());
        ClipParts& cached = layerParts_[layer];
        // Parts and memos are indexed by binding, so both are dropped together when the layer's
        // clip changes. Holding the clip by shared_ptr keeps its address from being reused by a
        // new clip that would then pass for the old one.
        if (cached.clip != clip || cached.parts.size() != clip->bindings.size()) {
            cached.clip = clip;
            cached.parts.assign(clip->bindings.size(), Ref<Transform>());
            cached.memos.assign(clip->bindings.size(), AnimationClip::Binding::Memo{});
        }
        for (std::size_t i = 0; i < clip->bindings.size(); ++i) {
            const auto& b = clip->bindings[i];
            Transform* part = cached.parts[i].get();
            if (!part) {
                part = Part(b.path, *clip);
                if (part) cached.parts[i] = Ref<Transform>(part);
            }
            if (part) b.Apply(*part, t, &cached.memos[i]);
        }
    }
}

// ---- life ----------------------------------------------------------------------------------------

void Animator::OnEnable() {
    // A set module_ means already added, so enabling twice does not add the animator twice.
    if (module_) return;
    Engine* e = engineState().engine ? engineState().engine : Engine::CurrentOrNull();
    // With no engine the animator stays unregistered and module_ null, so a later OnEnable tries
    // again.
    if (!e) return;
    module_ = &AnimatorModule::Ensure(*e);
    module_->Add(this);
}

void Animator::OnDisable() {
    Leave();
    // Marks the state stale after leaving the module; default states and parameter values come
    // back on the next use, not now.
    if (!keepStateOnDisable) fresh_ = false;
}

void Animator::OnDestroy() { Leave(); }
Animator::~Animator() { Leave(); }

// Reached from disabling, destroying and the destructor, in whatever combination occurs. Clearing
// module_ makes repeats harmless and lets OnEnable add the animator again.
void Animator::Leave() {
    if (!module_) return;
    module_->Remove(this);
    module_ = nullptr;
}

}  // namespace platform
