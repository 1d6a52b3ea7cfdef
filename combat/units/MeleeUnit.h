#pragma once
#include "combat/units/UnitBase.h"

namespace Stackfront {

// Base of the close-combat line (the aliens). It adds the wind-run part to what every unit finds
// on creation; walking and striking come with the combat code through the UnitBase battle hooks.
// Until the ten alien classes exist, templates name this type directly.
class MeleeUnit : public UnitBase {
public:
    bool IsMeleeUnit() const override { return true; }
};

}  // namespace Stackfront
