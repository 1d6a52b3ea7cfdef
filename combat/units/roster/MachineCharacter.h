#pragma once
#include <cstdint>
#include <vector>

#include "combat/units/AcherUnit.h"
#include "combat/units/roster/RosterSupport.h"

namespace Stackfront {

class FakeBullet;

// The heavy gunner: each real round (sometimes double damage) goes out with a show volley of
// seven harmless tracers from the muzzle.
class MachineCharacter : public AcherUnit {
public:
    std::vector<platform::Ref<FakeBullet>> fakeBullet;  // owned
    static constexpr std::int32_t fakeBlInATime = 7;

    void InitComponent() override;
    void InitAttackAudio() override;
    void SetBulletPrefab() override;
    void CreateBulletAndSetTargetForBullet() override;
    void ClearDependentComponent() override;

private:
    bool reportedNoFake_ = false;
    DormantFakes dormantFakes_;  // the first volley's tracers, copied when the unit is made
};

}  // namespace Stackfront
