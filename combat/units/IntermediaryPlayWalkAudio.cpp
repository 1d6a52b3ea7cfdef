/*
 * Passes the animator's "PlayWalkAudio" event on to the melee unit. Awake and SetMeleeParent both
 * try to register, so their order does not matter, and `registered_` keeps the second call from
 * adding the handler again.
 */
#include "combat/units/IntermediaryPlayWalkAudio.h"

#include "combat/units/MeleeUnit.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/animation/Animator.h"

using Stackfront::IntermediaryPlayWalkAudio;

STACKFRONT_REGISTER_COMPONENT(IntermediaryPlayWalkAudio, platform::Component) {
    type.Field("meleeUnitParent", &IntermediaryPlayWalkAudio::meleeUnitParent);
}

namespace Stackfront {

void IntermediaryPlayWalkAudio::Awake() { RegisterEvents(); }

void IntermediaryPlayWalkAudio::SetMeleeParent(MeleeUnit* meleeUnit) {
    meleeUnitParent = meleeUnit;
    // The unit on the root may wake before its model.
    RegisterEvents();
}

void IntermediaryPlayWalkAudio::RegisterEvents() {
    if (registered_) return;
    auto* animator = gameObject()->GetComponent<platform::Animator>();
    if (!animator) return;
    // Set only after an animator was found, so that a failed attempt leaves a later call free to
    // try again.
    registered_ = true;
    animator->RegisterEvent("PlayWalkAudio", [this] { PlayWalkAudio(); }, this);
}

void IntermediaryPlayWalkAudio::PlayWalkAudio() {
    if (MeleeUnit* unit = meleeUnitParent.get()) unit->PlayWalkAudio();
}

}  // namespace Stackfront
