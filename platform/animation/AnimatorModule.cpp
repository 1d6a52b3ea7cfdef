/*
 * Each frame, after Update, this steps the registered animators by the scaled delta time. Event
 * handlers may add or remove animators during that pass, so removal then only blanks the slot and
 * additions wait at the tail. AfterUpdate sweeps the blanks out once its loop is done.
 */
#include "platform/animation/AnimatorModule.h"

#include <algorithm>
#include <memory>

#include "platform/Engine.h"
#include "platform/animation/Animator.h"

namespace platform {

AnimatorModule& AnimatorModule::Ensure(Engine& engine) {
    if (AnimatorModule* m = engine.GetModule<AnimatorModule>()) return *m;
    return *engine.AddModule(std::make_unique<AnimatorModule>());
}

void AnimatorModule::Add(Animator* a) {
    if (std::find(animators_.begin(), animators_.end(), a) == animators_.end()) animators_.push_back(a);
}

void AnimatorModule::Remove(Animator* a) {
    auto it = std::find(animators_.begin(), animators_.end(), a);
    if (it == animators_.end()) return;
    // Erasing here would shift later entries down and make the running loop skip one.
    if (iterating_) {
        *it = nullptr;  // an event handler turned an animator off mid-frame
        dirty_ = true;
    } else {
        animators_.erase(it);
    }
}

std::size_t AnimatorModule::count() const {
    return static_cast<std::size_t>(std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorModule::AfterUpdate(Engine& engine) {
    const float dt = engine.time().deltaTime;
    iterating_ = true;
    // Animators enabled during this pass wait for the next frame.
    const std::size_t n = animators_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i];
        if (a && a->isActiveAndEnabled()) Engine::Guard("animator", a, [a, dt] { a->Advance(dt); });
    }
    iterating_ = false;
    if (dirty_) {
        animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
        dirty_ = false;
    }
}

}  // namespace platform
