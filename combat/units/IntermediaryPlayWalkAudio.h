#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Stackfront {

class MeleeUnit;

// Sits on the footstep unit's "Model", next to the animator, and hands the walk clip's
// "PlayWalkAudio" event to the unit on the root.
class IntermediaryPlayWalkAudio : public platform::Component {
public:
    platform::Ref<MeleeUnit> meleeUnitParent;  // not owned

    void Awake() override;
    void SetMeleeParent(MeleeUnit* meleeUnit);

    // Animation event.
    void PlayWalkAudio();

private:
    void RegisterEvents();
    bool registered_ = false;
};

}  // namespace Stackfront
