#include "combat/units/IntermediarySendDame.h"

#include "combat/units/MeleeUnit.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

using Stackfront::IntermediarySendDame;

STACKFRONT_REGISTER_COMPONENT(IntermediarySendDame, platform::Component) {
    type.Field("meleeUnitParent", &IntermediarySendDame::meleeUnitParent);
}

namespace Stackfront {

void IntermediarySendDame::Awake() { RegisterEvents(); }

void IntermediarySendDame::SetMeleeParent(MeleeUnit* meleeUnit) {
    meleeUnitParent = meleeUnit;
    // The unit on the root may wake before its model: make sure the events reach us either way.
    RegisterEvents();
}

void IntermediarySendDame::RegisterEvents() {
    if (registered_) return;
    auto* animator = gameObject()->GetComponent<platform::Animator>();
    if (!animator) return;
    registered_ = true;
    animator->RegisterEvent("DameMethod", [this] { DameMethod(); }, this);
    animator->RegisterEvent("StartAttackEffect", [this] { StartAttackEffect(); }, this);
}

void IntermediarySendDame::DameMethod() {
    MeleeUnit* unit = meleeUnitParent.get();
    // A unit killed in the frame its blow was due strikes nothing.
    if (unit && unit->IsAlive() && unit->InAttackRange()) unit->AttackMethod();
}

void IntermediarySendDame::StartAttackEffect() {
    if (MeleeUnit* unit = meleeUnitParent.get()) unit->StartAttackEffect();
}

}  // namespace Stackfront
