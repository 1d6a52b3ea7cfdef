#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineModule.h"

namespace platform {
class Engine;
class Object;
}  // namespace platform

namespace platform::tween {

class TweenCore;

// Runs the tweens of one engine: in its Tweens hook (after timed sequences, before LateUpdate) it
// advances every top-level tween, in creation order, by the frame's scaled delta time or, for
// tweens set to unscaled updates, by the real one. Tweens made while it advances start moving the
// next frame. Children of sequences are moved by their sequence, not from here.
class TweenModule : public EngineModule {
public:
    TweenModule() = default;
    ~TweenModule() override;
    TweenModule(const TweenModule&) = delete;
    TweenModule& operator=(const TweenModule&) = delete;

    const char* ModuleName() const override { return "tweens"; }
    void Tweens(Engine& engine) override;

    // The module of `engine`, added to it on first use.
    static TweenModule& Ensure(Engine& engine);
    // The module of the current engine; nullptr (and a log line) when no engine is running.
    static TweenModule* Current();

    std::shared_ptr<TweenCore> Create();
    void Advance(float scaledDelta, float unscaledDelta);

    // Each returns how many tweens it killed. With `complete` they first jump to their end.
    int Kill(const Object* target, bool complete);
    int KillById(int id, bool complete);
    int KillById(const std::string& id, bool complete);
    int KillAll(bool complete);
    bool IsTweening(const Object* target, bool playingOnly) const;
    std::size_t ActiveCount() const;  // living tweens, children of sequences included

private:
    template <class Match>
    int KillWhere(Match&& match, bool complete);

    std::vector<std::shared_ptr<TweenCore>> tweens_;  // creation order
    std::uint64_t nextOrder_ = 1;
    int advancing_ = 0;
};

}  // namespace platform::tween
