#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Stackfront {

class MeleeUnit;

// Sits on a melee unit's "Model", next to the animator, and hands the attack clip's events to the
// unit on the root: "DameMethod" at the hitting frame (the blow lands only if the target is still
// in reach then) and "StartAttackEffect" where a unit lights something up as it strikes.
class IntermediarySendDame : public platform::Component {
public:
    platform::Ref<MeleeUnit> meleeUnitParent;  // not owned

    void Awake() override;
    void SetMeleeParent(MeleeUnit* meleeUnit);

    // Animation events.
    void DameMethod();
    void StartAttackEffect();

private:
    void RegisterEvents();
    bool registered_ = false;
};

}  // namespace Stackfront
