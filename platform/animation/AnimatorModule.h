#pragma once
#include <vector>

#include "platform/EngineModule.h"

namespace platform {

class Animator;

// Advances the live animators of one engine after Update, with the frame's scaled delta time, in
// the order they were enabled. Animators join in OnEnable and leave in OnDisable.
class AnimatorModule : public EngineModule {
public:
    const char* ModuleName() const override { return "Animators"; }
    void AfterUpdate(Engine& engine) override;

    static AnimatorModule& Ensure(Engine& engine);

    void Add(Animator* a);
    void Remove(Animator* a);
    std::size_t count() const;

private:
    std::vector<Animator*> animators_;
    bool iterating_ = false;
    bool dirty_ = false;
};

}  // namespace platform
