/*
 * Flies a rocket level to its target, strikes once and hides only the model while the impact
 * plays. The object stays active until HideAfterImpact ends, because an inactive projectile counts
 * as free for reuse.
 */
#include "combat/projectiles/BazookaBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

using Stackfront::BazookaBullet;

STACKFRONT_REGISTER_COMPONENT(BazookaBullet, Stackfront::StunBullet) {
    type.Field("rocketModel", &BazookaBullet::rocketModel).Field("waitToHide", &BazookaBullet::waitToHide);
}

namespace Stackfront {

void BazookaBullet::SetTarget(platform::Transform* target, UnitBase* targetBase) {
    StunBullet::SetTarget(target, targetBase);
    // A reused rocket needs both resets, since its last impact hid the model.
    waitToHide = false;
    if (rocketModel) rocketModel->gameObject()->SetActive(true);
}

void BazookaBullet::ClearEffectDependence() {
    StunBullet::ClearEffectDependence();
    BulletEffects::RemoveIdleImpact(BulletEffects::Impact::Bazooka);
}

void BazookaBullet::Update() {
    if (waitToHide) return;
    // Must precede LevelAimPoint, which dereferences the target.
    if (!EnsureTarget()) return;
    const platform::Vector3 aim = LevelAimPoint();
    // Skipped when the rocket is practically at the aim point, where no direction is left to face.
    if (rocketModel && platform::Vector3::Distance(rocketModel->position(), aim) > 1e-4f) rocketModel->LookAt(aim);
    if (!MoveTowardsPoint(aim, moveSpeed * speedFactor, arriveDistance)) return;
    waitToHide = true;
    // On failure Strike has already put the projectile away, so only the flag is cleared and no
    // impact is shown.
    if (!Strike()) {
        waitToHide = false;
        return;
    }
    StartSequence(HideAfterImpact(&waitToHide));
    BulletEffects::ShowImpact(BulletEffects::Impact::Bazooka, BulletEffects::TowardsCamera(transform()->position(), 0.25f));
    if (rocketModel) rocketModel->gameObject()->SetActive(false);
}

}  // namespace Stackfront
