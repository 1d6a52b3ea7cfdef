#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace Stackfront {

// One stack of idle effect instances, last in first out. Idle effects are inactive and live under
// the stack's home (the pool manager's transform), so a unit that carried one can die without
// taking the idle effect with it. Handles of effects destroyed by someone else are skipped.
// It is an engine Object so recall components hold a weak handle that empties with the manager.
class EffectStack : public platform::Object {
public:
    EffectStack() = default;

    // Where new and returned effects are parented; set by the manager on creation.
    platform::Ref<platform::Transform> home;
    // Names the kind in log lines ("EffectPoolManager.poisonStack") and the template's path.
    std::string kind;
    std::string templatePath;

    // An inactive effect for a user: the top idle one, else a new instance of `prefab` under the
    // home. A self-returning one carries a recall component pointed at this stack. Without a usable
    // template (failed to load, or no particle system on its root) it returns none and logs once
    // for this kind; callers skip the effect then.
    platform::Ref<platform::ParticleSystem> Lend(const platform::GameObject* prefab, bool selfReturning);

    // Deactivates the effect, parents it under the home and puts it on top. An effect already on
    // the stack is not pushed twice; a destroyed one is ignored.
    void Push(platform::Ref<platform::ParticleSystem> effect);
    // The top live effect, removed from the stack; empty when none is idle.
    platform::Ref<platform::ParticleSystem> Pop();
    // Destroys the top idle effect, if any; true when one was destroyed.
    bool DestroyOne();
    // Destroys idle effects from the top until at most `keep` remain.
    void ShrinkTo(std::size_t keep);

    std::size_t Count() const;
    bool Contains(const platform::ParticleSystem* effect) const;
    // The idle effects, bottom first.
    const std::vector<platform::Ref<platform::ParticleSystem>>& Items() const { return items_; }

private:
    void DropDead();
    void ReportOnce(const std::string& why);

    bool reported_ = false;

    std::vector<platform::Ref<platform::ParticleSystem>> items_;
};

}  // namespace Stackfront
