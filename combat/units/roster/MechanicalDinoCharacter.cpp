/*
 * Launches a staggered volley of show missiles with each real one and turns the missile turret
 * towards the target. Set-up finds the turret, the two flashes and the launch points, and copies
 * the first missiles ahead of time. Each shot starts MissileVolley, which picks idle missiles from
 * fakeBullet, or makes more, and hands them to Launch one at a time. The running sequence shares
 * the list with the unit, so missiles made late are kept for later volleys.
 */
#include "combat/units/roster/MechanicalDinoCharacter.h"

#include "combat/debris/AmmoDepot.h"
#include "combat/projectiles/FakeMechanicalDinoBullet.h"
#include "combat/units/roster/RosterSupport.h"
#include "foundation/AudioManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::MechanicalDinoCharacter;

STACKFRONT_REGISTER_COMPONENT(MechanicalDinoCharacter, Stackfront::AcherUnit) {
    type.Field("spawnFakeBulletPosition", &MechanicalDinoCharacter::spawnFakeBulletPosition);
}

namespace Stackfront {

namespace {

platform::ParticleSystem* ChildEffect(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    return g ? g->GetComponent<platform::ParticleSystem>() : nullptr;
}

// A fake of another class has no such flag and is left as it is.
void MarkExplodeable(FakeBullet* fake, bool explodeable) {
    if (auto* missile = dynamic_cast<FakeMechanicalDinoBullet*>(fake)) missile->explodeable = explodeable;
}

}  // namespace

void MechanicalDinoCharacter::InitComponent() {
    AcherUnit::InitComponent();
    // The first volley's missiles are copied now, on the board, and come to life when it is fired.
    dormantFakes_.Fill(RosterSupport::FakePrefab(&AmmoDepot::fakeMechanicalDinoPrefabs, StringHolder::FakeMechanicalDinoBulletPrefab),
                       fakeBlInATime);
    platform::GameObject* turret = StaticFuction::FindChild(transform(), "Bone.022");
    axisTower = turret ? turret->transform() : nullptr;
    if (!axisTower)
        platform::Log::Error("MechanicalDinoCharacter '" + gameObject()->name + "': no turret \"Bone.022\", it does not turn");
    spawnBulletEffectLeft = ChildEffect(transform(), "SpawnBulletEffectLeft");
    spawnBulletEffectRight = ChildEffect(transform(), "SpawnBulletEffectRight");
    if (!spawnFakeBulletPosition.empty()) return;  // the template named them
    platform::GameObject* left = StaticFuction::FindChild(transform(), "Object037");
    platform::GameObject* right = StaticFuction::FindChild(transform(), "Object038");
    // On failure the list stays empty, which Launch takes as the sign to use the muzzle, so the
    // volley still goes out.
    if (!left || !right || left->transform()->childCount() < 4 || right->transform()->childCount() < 4) {
        platform::Log::Error("MechanicalDinoCharacter '" + gameObject()->name +
                             "': the racks \"Object037\" and \"Object038\" need four launch points each; missiles leave from the muzzle");
        return;
    }
    // Interleaving the racks gives even indexes to the left and odd ones to the right: index 5 is
    // child 2 of the right rack. Launch picks the flash by the same parity, so this order must not
    // change alone.
    for (int k = 0; k < 4; ++k) {
        spawnFakeBulletPosition.push_back(left->transform()->GetChild(k));
        spawnFakeBulletPosition.push_back(right->transform()->GetChild(k));
    }
}

void MechanicalDinoCharacter::InitAttackAudio() {
    AcherUnit::InitAttackAudio();
    RosterSupport::SetAttackClip(*this, &AudioManager::helicopterBulletSound);
}

void MechanicalDinoCharacter::SetBulletPrefab() { RosterSupport::TakeBullet(*this, &AmmoDepot::mechanicalDinoBulletPrefabs); }

void MechanicalDinoCharacter::LookAtUnitTarget() {
    if (axisTower) RosterSupport::TurnTurret(*this, *axisTower, currentAngleY, 0, 1, 0, rotationSpeed);
}

void MechanicalDinoCharacter::CreateBulletAndSetTargetForBullet() {
    AcherUnit::CreateBulletAndSetTargetForBullet();
    platform::GameObject* prefab =
        RosterSupport::FakePrefab(&AmmoDepot::fakeMechanicalDinoPrefabs, StringHolder::FakeMechanicalDinoBulletPrefab);
    if (fakeBullet.empty())
        for (std::int32_t i = 0; i < fakeBlInATime; ++i)
            if (FakeBullet* fake = RosterSupport::MakeFake(prefab, gameObject()->name, reportedNoFake_, &dormantFakes_)) {
                // Marks missiles 0, 2, 4 and 6, half of a full volley. The flag stays with the
                // missile when it is reused.
                MarkExplodeable(fake, i % 2 == 0);
                fakeBullet.push_back(fake);
            }
    StartSequence(MissileVolley(prefab));
}

void MechanicalDinoCharacter::Launch(FakeBullet& fake, std::int32_t k, UnitBase& target) {
    platform::Transform* t = fake.transform();
    const auto index = static_cast<std::size_t>(k);
    // Covers both a short list and a launch point that is gone. The missile then leaves from the
    // muzzle, or from the unit's centre when there is no muzzle either.
    platform::Transform* point = index < spawnFakeBulletPosition.size() ? spawnFakeBulletPosition[index].get() : nullptr;
    if (point) {
        t->SetPosition(point->position());
        t->SetRotation(point->rotation());
    } else {
        t->SetPosition(spawnBullet ? spawnBullet->position() : RosterSupport::Above(*this, 0));
    }
    fake.targetTransform = target.GetUnitCenter() ? target.GetUnitCenter() : target.transform();
    // Position and target are set while the missile is still inactive, so it does not appear for a
    // moment where its last flight ended. ActiveMissile comes after activation.
    fake.gameObject()->SetActive(true);
    if (auto* missile = dynamic_cast<FakeMechanicalDinoBullet*>(&fake)) missile->ActiveMissile();
    platform::ParticleSystem* flash = k % 2 == 0 ? spawnBulletEffectLeft.get() : spawnBulletEffectRight.get();
    if (flash) flash->Play();
}

platform::Sequence MechanicalDinoCharacter::MissileVolley(platform::GameObject* prefab) {
    std::int32_t remaining = fakeBlInATime;
    std::int32_t k = 0;
    // Goes by index and reads the size again each round, because the list can grow while the
    // sequence waits and iterators would then be invalid.
    for (std::size_t i = 0; i < fakeBullet.size() && remaining > 0; ++i) {
        FakeBullet* fake = fakeBullet[i].get();
        // An active missile is still flying. k counts launches, not list places: if missiles 0 to
        // 2 are in the air, 3 to 7 leave from points 0 to 4, and the loop below makes three more
        // for points 5 to 7.
        if (!fake || fake->gameObject()->activeSelf()) continue;
        // Read again after each wait, since the target may be gone by then; the rest of the volley
        // is dropped.
        UnitBase* target = unitTarget.get();
        if (!target) co_return;
        --remaining;
        Launch(*fake, k++, *target);
        if (remaining == 0) co_return;
        co_await platform::Wait(RosterSupport::fakeSpacing);
    }
    // Missiles of the last volley are still flying: new ones go on from the next launch points.
    while (remaining > 0) {
        UnitBase* target = unitTarget.get();
        if (!target) co_return;
        FakeBullet* fake = RosterSupport::MakeFake(prefab, gameObject()->name, reportedNoFake_, &dormantFakes_);
        if (!fake) co_return;
        MarkExplodeable(fake, k % 2 == 1);
        fakeBullet.push_back(fake);
        --remaining;
        Launch(*fake, k++, *target);
        if (remaining > 0) co_await platform::Wait(RosterSupport::fakeSpacing);
    }
}

void MechanicalDinoCharacter::ClearDependentComponent() {
    AcherUnit::ClearDependentComponent();
    // true lets each missile run its own clearing before its object is destroyed.
    RosterSupport::DestroyFakes(fakeBullet, true);
}

}  // namespace Stackfront
