/*
 * Keeps the list of particle systems and advances the running ones once per frame. While that pass
 * runs, removal only blanks a slot, so the indices stay valid; the blanks are swept out after the
 * loop. The same flag makes WorldGravity answer from one cached value, which is dropped at both
 * ends of the pass.
 */
#include "platform/particles/ParticlesModule.h"

#include <algorithm>
#include <memory>

#include "platform/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Physics.h"

namespace platform {

ParticlesModule& ParticlesModule::Ensure(Engine& engine) {
    if (ParticlesModule* m = engine.GetModule<ParticlesModule>()) return *m;
    return *engine.AddModule(std::make_unique<ParticlesModule>());
}

void ParticlesModule::Add(ParticleSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void ParticlesModule::Remove(ParticleSystem* s) {
    auto it = std::find(systems_.begin(), systems_.end(), s);
    if (it == systems_.end()) return;
    if (iterating_) {
        *it = nullptr;
        dirty_ = true;
    } else {
        systems_.erase(it);
    }
}

// Blanked slots are left out, so the number is right even in the middle of a pass.
std::size_t ParticlesModule::count() const {
    return static_cast<std::size_t>(std::count_if(systems_.begin(), systems_.end(), [](ParticleSystem* s) { return s != nullptr; }));
}

Vector3 ParticlesModule::PhysicsGravity() { return Physics::gravity(); }

void ParticlesModule::AfterTweens(Engine& engine) {
    const float dt = engine.time().deltaTime;
    iterating_ = true;
    hasGravity_ = false;
    // A system added during the pass lands past n and first advances next frame; indexing also
    // survives the vector growing.
    const std::size_t n = systems_.size();
    for (std::size_t i = 0; i < n; ++i) {
        ParticleSystem* s = systems_[i];
        // A stopped system has nothing to age or emit until something plays it.
        if (s && !s->isStopped() && s->isActiveAndEnabled()) s->Advance(dt);
    }
    iterating_ = false;
    hasGravity_ = false;
    if (dirty_) {
        systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
        dirty_ = false;
    }
}

}  // namespace platform
