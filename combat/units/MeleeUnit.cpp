#include "combat/units/MeleeUnit.h"

#include "platform/ComponentRegistry.h"

using Stackfront::MeleeUnit;

STACKFRONT_REGISTER_COMPONENT(MeleeUnit, Stackfront::UnitBase) {}
