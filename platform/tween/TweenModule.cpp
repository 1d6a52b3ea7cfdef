#include "platform/tween/TweenModule.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/tween/TweenCore.h"

namespace platform::tween {

TweenModule::~TweenModule() {
    // The engine is going away: tweens end without callbacks, and let go of what they captured.
    for (auto& t : tweens_) t->Kill(false);
}

TweenModule& TweenModule::Ensure(Engine& engine) {
    if (auto* m = engine.GetModule<TweenModule>()) return *m;
    return *engine.AddModule(std::make_unique<TweenModule>());
}

TweenModule* TweenModule::Current() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) {
        Log::Error("tweens need a running engine; none is");
        return nullptr;
    }
    return &Ensure(*engine);
}

std::shared_ptr<TweenCore> TweenModule::Create() {
    auto core = std::make_shared<TweenCore>(nextOrder_++);
    tweens_.push_back(core);
    return core;
}

void TweenModule::Tweens(Engine& engine) {
    Advance(engine.time().deltaTime, engine.time().unscaledDeltaTime);
}

void TweenModule::Advance(float scaledDelta, float unscaledDelta) {
    ++advancing_;
    // Index loop over the tweens there were at the start: callbacks may add tweens (they wait for
    // the next frame) and the vector may grow under us.
    const std::size_t count = tweens_.size();
    constexpr std::size_t kAhead = 16;
    for (std::size_t i = 0; i < count; ++i) {
        // Tweens, their values and their targets live apart on the heap: asking for them a few
        // tweens ahead (the tween first, what it points to once it has arrived) hides the wait.
        if (i + kAhead < count) __builtin_prefetch(tweens_[i + kAhead].get());
        if (i + kAhead / 2 < count) tweens_[i + kAhead / 2]->Prefetch();
        TweenCore* t = tweens_[i].get();
        if (!t->alive() || t->parent()) continue;
        const float dt = t->unscaled ? unscaledDelta : scaledDelta;
        if (!t->playing || t->completed() || dt <= 0) {
            // Not moving this frame: nothing checks the target on the way, so look here.
            if (t->TargetGone()) t->Kill(false);
            continue;
        }
        // A moving tween checks its target before it writes or calls back.
        t->Advance(dt);
    }
    --advancing_;
    if (advancing_ == 0) {
        tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->alive(); }),
                      tweens_.end());
    }
}

template <class Match>
int TweenModule::KillWhere(Match&& match, bool complete) {
    int killed = 0;
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tweens_[i]->alive() || !match(*tweens_[i])) continue;
        // Held here: the callbacks run by completing and killing may add tweens and move the vector.
        std::shared_ptr<TweenCore> t = tweens_[i];
        if (complete) t->Complete();
        if (t->alive()) t->Kill(true);
        ++killed;
    }
    return killed;
}

int TweenModule::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    return KillWhere([target](const TweenCore& t) { return t.Targets(target); }, complete);
}

int TweenModule::KillById(int id, bool complete) {
    return KillWhere([id](const TweenCore& t) { return t.HasId(id); }, complete);
}

int TweenModule::KillById(const std::string& id, bool complete) {
    return KillWhere([&id](const TweenCore& t) { return t.HasId(id); }, complete);
}

int TweenModule::KillAll(bool complete) {
    // Top-level only: children go with their sequences.
    return KillWhere([](const TweenCore& t) { return t.parent() == nullptr; }, complete);
}

bool TweenModule::IsTweening(const Object* target, bool playingOnly) const {
    if (!target) return false;
    for (const auto& t : tweens_)
        if (t->alive() && t->Targets(target) && (!playingOnly || t->IsPlaying())) return true;
    return false;
}

std::size_t TweenModule::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->alive(); }));
}

}  // namespace platform::tween
