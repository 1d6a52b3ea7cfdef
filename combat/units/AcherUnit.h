#pragma once
#include "combat/units/UnitBase.h"

namespace Stackfront {

// Base of the ranged line (the army units). They stand on their node and shoot; the aiming and
// shooting come with the combat code through the UnitBase battle hooks. Until the ten army classes
// exist, templates name this type directly.
class AcherUnit : public UnitBase {
public:
    bool IsMeleeUnit() const override { return false; }
    // A lifted ranged unit shows its holding pose and goes back to idle when let go.
    void PickByMouse() override;
    void DropByMouse() override;
};

}  // namespace Stackfront
