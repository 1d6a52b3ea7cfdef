/*
 * Flies the missile to its target, strikes, swaps the model for a burst and then idles until it is
 * aimed again or its wait ends. The waitToHide flag separates flight from that idle phase: Update
 * does nothing while it is set, so one arrival cannot strike twice.
 */
#include "combat/projectiles/HelicopterBullet.h"

#include "combat/projectiles/BulletEffects.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

using Stackfront::HelicopterBullet;

STACKFRONT_REGISTER_COMPONENT(HelicopterBullet, Stackfront::StunBullet) {
    type.Field("rocketModel", &HelicopterBullet::rocketModel).Field("waitToHide", &HelicopterBullet::waitToHide);
}

namespace Stackfront {

// Undoes the end of the last flight: the flag would block Update, and the model was hidden at the
// burst.
void HelicopterBullet::SetTarget(platform::Transform* target, UnitBase* targetBase) {
    StunBullet::SetTarget(target, targetBase);
    waitToHide = false;
    if (rocketModel) rocketModel->gameObject()->SetActive(true);
}

void HelicopterBullet::ClearEffectDependence() {
    StunBullet::ClearEffectDependence();
    BulletEffects::RemoveIdleImpact(BulletEffects::Impact::Helicopter);
}

void HelicopterBullet::Update() {
    if (waitToHide) return;
    if (!EnsureTarget()) return;
    const platform::Vector3 aim = LevelAimPoint();
    if (platform::Vector3::Distance(transform()->position(), aim) > 1e-4f) transform()->LookAt(aim);
    if (!MoveTowardsPoint(aim, moveSpeed, helicopterArriveDistance)) return;
    waitToHide = true;
    // Read before the strike, so the burst has its place even if the hit costs the missile its
    // target.
    const platform::Vector3 targetCentre = targetTransform->position();
    if (!Strike()) {
        // No strike took place, so flight resumes on the next frame.
        waitToHide = false;
        return;
    }
    StartSequence(HideAfterImpact(&waitToHide));
    // The burst is at the target, not where the missile stopped half a unit short of it.
    BulletEffects::ShowImpact(BulletEffects::Impact::Helicopter, BulletEffects::TowardsCamera(targetCentre, 0.3f));
    if (rocketModel) rocketModel->gameObject()->SetActive(false);
}

}  // namespace Stackfront
