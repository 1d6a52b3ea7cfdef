#pragma once
#include "combat/units/AcherUnit.h"

namespace Stackfront {

// The bazooka soldier: rockets that sometimes stun (the rocket carries the roll).
class BazookaCharacter : public AcherUnit {
public:
    void InitAttackAudio() override;
    void SetBulletPrefab() override;
};

}  // namespace Stackfront
