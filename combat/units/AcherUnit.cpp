#include "combat/units/AcherUnit.h"

#include "platform/ComponentRegistry.h"

using Stackfront::AcherUnit;

STACKFRONT_REGISTER_COMPONENT(AcherUnit, Stackfront::UnitBase) {}

namespace Stackfront {

void AcherUnit::PickByMouse() {
    UnitBase::PickByMouse();
    PlayAnimation("Holding");
}

void AcherUnit::DropByMouse() {
    UnitBase::DropByMouse();
    PlayAnimation("Idle");
}

}  // namespace Stackfront
