/*
 * Ties one melee unit to its stun blow and its footsteps. InitComponent registers it with the
 * relay on its model, whose walk events come back through PlayWalkAudio, and the blow goes to
 * RosterSupport with this unit's own rate and time. Footsteps need InitAttackAudio to have run
 * first, because that is where the walk player is made.
 */
#include "combat/units/roster/XenomorphRexAlienCharacter.h"

#include "combat/units/IntermediaryPlayWalkAudio.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"

using Stackfront::XenomorphRexAlienCharacter;

STACKFRONT_REGISTER_COMPONENT(XenomorphRexAlienCharacter, Stackfront::MeleeUnit) {
    type.Field("stunAttackRate", &XenomorphRexAlienCharacter::stunAttackRate)
        .Field("attackStunTime", &XenomorphRexAlienCharacter::attackStunTime);
}

namespace Stackfront {

void XenomorphRexAlienCharacter::InitComponent() {
    MeleeUnit::InitComponent();
    // A unit without a model takes the same path as one whose model lacks the relay: an error is
    // logged and setup carries on.
    IntermediaryPlayWalkAudio* relay = myModel ? myModel->gameObject()->GetComponent<IntermediaryPlayWalkAudio>() : nullptr;
    if (relay) relay->SetMeleeParent(this);
    else platform::Log::Error("XenomorphRexAlienCharacter '" + gameObject()->name + "': no IntermediaryPlayWalkAudio on \"Model\", it walks silently");
}

void XenomorphRexAlienCharacter::InitAttackAudio() {
    MeleeUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::xenomorphRexAttackSound);
    // The walkAudioSource test keeps a repeated call from adding a second player to the object.
    if (!IsPlayer() || walkAudioSource) return;
    platform::AudioSource* source = gameObject()->AddComponent<platform::AudioSource>();
    source->playOnAwake = false;
    source->clip = RosterSupport::ClipOf(&AudioManager::xenomorphRexWalkSound);
    walkAudioSource = source;
}

void XenomorphRexAlienCharacter::AttackMethod() { RosterSupport::StunBlow(*this, stunAttackRate, attackStunTime); }

void XenomorphRexAlienCharacter::PlayWalkAudio() {
    if (IsPlayer() && walkAudioSource && walkAudioSource->clip) walkAudioSource->Play();
}

}  // namespace Stackfront
