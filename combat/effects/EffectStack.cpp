/*
 * Keeps idle particle effects for reuse and makes new ones on demand. Lend hands out the top idle
 * effect or builds one from the template, and Push takes it back, directly or through the recall
 * component. Handles are weak, so an effect destroyed elsewhere leaves an entry behind that
 * DropDead clears before Pop or ShrinkTo relies on the list.
 */
#include "combat/effects/EffectStack.h"

#include <algorithm>

#include "combat/effects/ParticleAutoRecallToStack.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

namespace Stackfront {

// An effect marked for destruction still has a filled handle, so testing the handle alone would
// let it be lent out.
void EffectStack::DropDead() {
    items_.erase(std::remove_if(items_.begin(), items_.end(),
                                [](const platform::Ref<platform::ParticleSystem>& r) {
                                    return !r || r->gameObject()->pendingDestroy();
                                }),
                 items_.end());
}

void EffectStack::Push(platform::Ref<platform::ParticleSystem> effect) {
    platform::ParticleSystem* ps = effect.get();
    if (!ps || ps->gameObject()->pendingDestroy()) return;
    // A second entry for one effect would let Lend give it to two users at once.
    if (Contains(ps)) return;
    platform::GameObject* go = ps->gameObject();
    go->SetActive(false);
    if (platform::Transform* h = home.get(); h && go->transform()->parent() != h)
        go->transform()->SetParent(h, true);
    items_.push_back(effect);
}

platform::Ref<platform::ParticleSystem> EffectStack::Pop() {
    DropDead();
    if (items_.empty()) return {};
    platform::Ref<platform::ParticleSystem> top = items_.back();
    items_.pop_back();
    return top;
}

bool EffectStack::DestroyOne() {
    platform::Ref<platform::ParticleSystem> top = Pop();
    if (!top) return false;
    platform::Destroy(top->gameObject());
    return true;
}

void EffectStack::ShrinkTo(std::size_t keep) {
    // Dead entries go first so the size counts live effects only: with five entries, one dead, and
    // keep 2, four remain and two are destroyed.
    DropDead();
    while (items_.size() > keep) DestroyOne();
}

// All failures of a stack share one flag, so a later failure with another cause is not logged.
void EffectStack::ReportOnce(const std::string& why) {
    if (reported_) return;
    reported_ = true;
    platform::Log::Error(kind + ": " + why + " (" + templatePath + "); this effect is not shown");
}

platform::Ref<platform::ParticleSystem> EffectStack::Lend(const platform::GameObject* prefab, bool selfReturning) {
    if (platform::Ref<platform::ParticleSystem> top = Pop()) return top;
    if (!prefab) {
        ReportOnce("no effect template");
        return {};
    }
    platform::GameObject* go = platform::Instantiate(prefab, home.get(), false);
    if (!go) {
        ReportOnce("the effect template could not be instantiated");
        return {};
    }
    // A template saved inactive still gets its first enabling here, so the user's activation is
    // the one that starts the recall check.
    go->SetActive(true);
    auto* ps = go->GetComponent<platform::ParticleSystem>();
    if (!ps) {
        ReportOnce("the effect template has no particle system on its root");
        platform::Destroy(go);
        return {};
    }
    // Attached before the final switch-off, while the object is still active, so the creation
    // enabling is used up here and not by the user.
    if (selfReturning) {
        auto* recall = go->GetComponent<ParticleAutoRecallToStack>();
        if (!recall) recall = go->AddComponent<ParticleAutoRecallToStack>();
        recall->SetPoolManager(this);
    }
    go->SetActive(false);
    return ps;
}

std::size_t EffectStack::Count() const {
    std::size_t n = 0;
    // Being const, this skips dead entries without erasing them, so the result can be lower than
    // the size of Items().
    for (const auto& r : items_)
        if (r && !r->gameObject()->pendingDestroy()) ++n;
    return n;
}

bool EffectStack::Contains(const platform::ParticleSystem* effect) const {
    // Without this check an emptied handle would match a null argument.
    if (!effect) return false;
    for (const auto& r : items_)
        if (r.get() == effect) return true;
    return false;
}

}  // namespace Stackfront
