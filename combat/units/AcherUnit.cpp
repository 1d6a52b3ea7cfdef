/*
 * Drives a ranged unit through a loop of aiming, firing and cooling down while it turns to its
 * target. Update runs every frame, but the AIM and SHOOT steps act once per entry: each closes its
 * block flag and starts a timed sequence, and that sequence moves unitStatus on. The aim and
 * cool-down sequences check the status again after their wait, so a change made meanwhile ends the
 * loop. StartBattle enters the loop after a random delay. Shots come from bulletPool, whose
 * bullets live outside the unit's hierarchy and are destroyed in ClearDependentComponent.
 */
#include "combat/units/AcherUnit.h"

#include <algorithm>
#include <map>

#include "combat/debris/AmmoDepot.h"
#include "combat/debris/PlasticPartsManager.h"
#include "combat/effects/EffectPoolManager.h"
#include "combat/projectiles/Bullet.h"
#include "foundation/AudioManager.h"
#include "foundation/SettingManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::AcherUnit;

STACKFRONT_REGISTER_COMPONENT(AcherUnit, Stackfront::UnitBase) {
    type.Field("bulletPrefabs", &AcherUnit::bulletPrefabs)
        .Field("spawnBullet", &AcherUnit::spawnBullet)
        .Field("muzzleEf", &AcherUnit::muzzleEf)
        .Field("aimTime", &AcherUnit::aimTime);
}

namespace Stackfront {

namespace {

// The depot's projectile for each army type; the army classes pick theirs themselves.
platform::GameObject* DepotBullet(const AmmoDepot& depot, const std::string& spawnCode) {
    using Field = platform::Ref<platform::GameObject> AmmoDepot::*;
    // Built on the first call and kept. It stores member pointers, not templates, so each lookup
    // reads the depot that was passed in.
    static const std::map<std::string, Field> fields{
        {"RifleMan", &AmmoDepot::rifleBulletPrefabs},   {"FlameThrower", &AmmoDepot::flamethrowerBulletPrefabs},
        {"Machine", &AmmoDepot::machineBulletPrefabs},  {"Bazooka", &AmmoDepot::bazookaBulletPrefabs},
        {"BullsEye", &AmmoDepot::bullEyesBulletPrefabs}, {"Jeep", &AmmoDepot::jeepBulletPrefabs},
        {"Tank", &AmmoDepot::tankBulletPrefabs},        {"Helicopter", &AmmoDepot::helicopterBulletPrefabs},
        {"BladeWolf", &AmmoDepot::bladeWolfBulletPrefabs}, {"MechanicalDino", &AmmoDepot::mechanicalDinoBulletPrefabs},
    };
    auto it = fields.find(spawnCode);
    return it == fields.end() ? nullptr : (depot.*(it->second)).get();
}

// The catalogue's projectile path for each army type, as the depot loads them.
const char* CatalogueBullet(const std::string& spawnCode) {
    // An empty path counts as no projectile: the second test reads its first character, which is
    // then the terminator.
    const UnitRow* row = FindUnit(spawnCode);
    return row && *row->bulletPrefab ? row->bulletPrefab : nullptr;
}

bool IsZero(platform::Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

platform::Transform* ChildTransform(const platform::Transform* parent, const std::string& name) {
    platform::GameObject* g = StaticFuction::FindChild(parent, name);
    return g ? g->transform() : nullptr;
}

}  // namespace

// ---- creation ----

void AcherUnit::InitComponent() {
    UnitBase::InitComponent();
    // Every ranged unit gets its stone-skin point: its side is only set after creation.
    stoneSkinParent = ChildTransform(transform(), "StoneSkinParent");
    if (!spawnBullet) spawnBullet = ChildTransform(transform(), "SpawnBullet");
}

void AcherUnit::Start() {
    UnitBase::Start();
    // A virtual call, so a subclass that overrides it makes its own choice here.
    SetBulletPrefab();
}

// Repeated calls keep the first template found. When a depot exists its answer is final: a spawn
// code it does not list leaves bulletPrefabs null, and the catalogue is not tried.
void AcherUnit::SetBulletPrefab() {
    if (bulletPrefabs) return;
    if (AmmoDepot* depot = Directory().ammoDepot.get()) {
        bulletPrefabs = DepotBullet(*depot, spawnCode);
        return;
    }
    // A scene without a depot still fights: the same template, straight from the (caching) store.
    if (const char* path = CatalogueBullet(spawnCode)) bulletPrefabs = platform::Resources::LoadTemplate(path);
}

// ---- every frame ----

void AcherUnit::Update() {
    // Turning comes first, so a shot fired in this frame leaves from the muzzle's position after
    // the turn.
    LookAtUnitTarget();
    StatusUpdate();
}

void AcherUnit::LookAtUnitTarget() {
    UnitBase* target = unitTarget.get();
    if (!lookAtTarget || !target || isStunning) return;
    platform::Transform* own = transform();
    const platform::Vector3 ownPos = own->position();
    const platform::Vector3 targetPos = target->transform()->position();
    // Taking the unit's own height keeps the look direction level, so the unit turns without
    // tilting up or down.
    lookPosition = {targetPos.x, ownPos.y, targetPos.z};
    const platform::Vector3 look = lookPosition - ownPos;
    // A target exactly above, below or on the unit gives no direction to turn to, so the present
    // facing stays.
    if (IsZero(look)) return;
    targetRotation = platform::Quaternion::LookRotation(look);
    // The share of the remaining angle to turn in this frame. With a rotationSpeed of 10, a 0.02 s
    // frame turns 0.2 of it; a 0.2 s frame would give 2 and is capped at 1, which completes the
    // turn.
    const float t = std::min(1.0f, rotationSpeed * platform::Time::deltaTime());
    own->SetRotation(platform::Quaternion::Slerp(own->rotation(), targetRotation, t));
}

// IDLE, DEAD and VICTORY have no step, so setting one of them is enough to halt the loop.
void AcherUnit::StatusUpdate() {
    switch (unitStatus) {
    case AcherUnitState::AIM: AimStep(); break;
    case AcherUnitState::SHOOT: ShootStep(); break;
    default: break;
    }
}

UnitBase* AcherUnit::EnsureTarget() {
    UnitBase* target = unitTarget.get();
    if (!target || target->IsDead()) {
        ChoiceTarget();
        // Read again because ChoiceTarget works through unitTarget; the result can still be null,
        // and AimThenShoot tests for that after its wait.
        target = unitTarget.get();
    }
    return target;
}

// The flag closes before the sequence starts; without it, a 0.5 s aim at 60 frames per second
// would start about 30 sequences. A stunned unit returns with the flag still open, so it begins to
// aim in the first frame after the stun.
void AcherUnit::AimStep() {
    if (blockAimState || isStunning) return;
    blockAimState = true;
    EnsureTarget();
    StartSequence(AimThenShoot());
}

platform::Sequence AcherUnit::AimThenShoot() {
    co_await platform::Wait(aimTime);
    // The status may have changed during the wait. blockAimState stays closed here; EnterAim or
    // ResetUnitForNewBattle opens it again.
    if (IsDead() || unitStatus != AcherUnitState::AIM) co_return;
    UnitBase* target = unitTarget.get();
    if (!target || target->IsDead()) {
        // No shot at a dead target: the next frame aims again at a new one.
        blockAimState = false;
        co_return;
    }
    // The shot itself is fired by the next StatusUpdate, which finds SHOOT with its flag open.
    unitStatus = AcherUnitState::SHOOT;
    blockShootState = false;
}

// Fires once per entry into SHOOT. The cool-down starts even when no projectile could be launched,
// so the unit returns to aiming either way; AimThenShoot opens the flag again for the next shot.
void AcherUnit::ShootStep() {
    if (blockShootState) return;
    blockShootState = true;
    PlayAttackSound();
    PlayAnimation("Shoot");
    CreateBulletAndSetTargetForBullet();
    if (muzzleEf) muzzleEf->Play();
    StartAttackEffect();
    StartSequence(CoolDownThenAim());
}

platform::Sequence AcherUnit::CoolDownThenAim() {
    co_await platform::Wait(attackCountdown);
    // If the status left SHOOT during the cool-down, the loop ends here.
    if (unitStatus == AcherUnitState::SHOOT && IsAlive()) EnterAim();
}

void AcherUnit::EnterAim() {
    blockAimState = false;
    PlayAnimation("Aim");
    unitStatus = AcherUnitState::AIM;
}

// ---- firing ----

platform::Vector3 AcherUnit::MuzzlePosition() const {
    if (spawnBullet) return spawnBullet->position();
    return myCenter ? myCenter->position() : transform()->position();
}

// Reuses the first inactive bullet and grows the pool only when there is none. If the first shot
// is still flying when the second is due, a second bullet is made; after that, both serve later
// shots as they come free.
void AcherUnit::CreateBulletAndSetTargetForBullet() {
    UnitBase* target = unitTarget.get();
    if (!target) return;
    // Units without a centre are aimed at by their root transform.
    platform::Transform* aimPoint = target->GetUnitCenter() ? target->GetUnitCenter() : target->transform();
    for (const platform::Ref<Bullet>& pooled : bulletPool) {
        Bullet* bullet = pooled.get();
        if (!bullet || bullet->gameObject()->activeSelf()) continue;
        bullet->gameObject()->SetActive(true);
        bullet->transform()->SetPosition(MuzzlePosition());
        bullet->SetTarget(aimPoint, target);
        return;
    }
    if (!bulletPrefabs) {
        // Every shot tries again, but the flag limits the log to one message per unit. Both
        // failures in this method share it.
        if (!reportedNoPrefab_)
            platform::Log::Error("AcherUnit '" + gameObject()->name + "' (" + spawnCode + "): no projectile template, the unit cannot shoot");
        reportedNoPrefab_ = true;
        return;
    }
    platform::Transform* parent = Directory().totalBulletHolder.get();
    platform::GameObject* made = platform::Instantiate(bulletPrefabs.get(), parent);
    Bullet* bullet = made ? made->GetComponent<Bullet>() : nullptr;
    if (!bullet) {
        if (!reportedNoPrefab_)
            platform::Log::Error("AcherUnit '" + gameObject()->name + "': projectile template '" + bulletPrefabs->name +
                                 "' has no Bullet component");
        reportedNoPrefab_ = true;
        // Without this, every failed shot would leave another unused copy under the projectile
        // parent.
        if (made) platform::Destroy(made);
        return;
    }
    bullet->SetInformation(myCenter.get());
    bullet->dame = dame;
    bullet->transform()->SetPosition(MuzzlePosition());
    bullet->SetTarget(aimPoint, target);
    // Only a bullet in the pool is reused and later destroyed by ClearDependentComponent.
    bulletPool.push_back(bullet);
}

void AcherUnit::ClearDependentComponent() {
    UnitBase::ClearDependentComponent();
    // The effect is parented to the unit, so it is detached and handed back to its pool before the
    // unit goes.
    RemoveStoneSkin();
    // Projectiles live under the common projectile parent, not under the unit: they go with it here.
    for (const platform::Ref<Bullet>& pooled : bulletPool) {
        Bullet* bullet = pooled.get();
        if (!bullet) continue;
        bullet->ClearEffectDependence();
        platform::Destroy(bullet->gameObject());
    }
    bulletPool.clear();
}

// ---- battle hooks ----

void AcherUnit::StartBattle() {
    UnitBase::StartBattle();
    // The random delay keeps units that start together from firing in step: with delays of 0.1 and
    // 0.25 s and an aimTime of 0.5 s, the first shots come at about 0.6 and 0.75 s.
    StartSequence(StartAimingAfter(platform::Random::Range(0.0f, startBattleDelayMax)));
}

platform::Sequence AcherUnit::StartAimingAfter(float delay) {
    co_await platform::Wait(delay);
    // A win or death during the delay has moved the status off IDLE, and the unit must not start
    // aiming then.
    if (IsDead() || unitStatus != AcherUnitState::IDLE) co_return;
    lookAtTarget = true;
    EnterAim();
}

void AcherUnit::StopBattle() {
    UnitBase::StopBattle();
    // An aim or cool-down that resumes while the unit is IDLE ends itself. Bullets already in
    // flight are not touched here.
    unitStatus = AcherUnitState::IDLE;
    lookAtTarget = false;
}

void AcherUnit::WinBattle() {
    UnitBase::WinBattle();
    // Unlike IDLE, this status also stops a start delay that is still pending.
    unitStatus = AcherUnitState::VICTORY;
    lookAtTarget = false;
}

void AcherUnit::Hit(std::int32_t dameIn, bool dameFromSkill) {
    UnitBase::Hit(dameIn, dameFromSkill);
    // Unlike the aliens, soldiers cry out after the damage, and not on the killing hit.
    if (IsAlive() && IsPlayer()) {
        AudioManager& audio = Directory().audio();
        audio.PlayVibrate();
        if (audio.armyManHitAudioClass) audio.armyManHitAudioClass->PlayAudio();
    }
}

void AcherUnit::Dead() {
    UnitBase::Dead();
    // A soldier vanishes at once; deactivating ends all its timed sequences.
    gameObject()->SetActive(false);
    if (SettingManager::graphicStatus) {
        const platform::Vector3 at = myCenter ? myCenter->position() : transform()->position();
        if (PlasticPartsManager* parts = Directory().plasticPartsManager.get()) parts->CreateADeadEffect(at);
        if (EffectPoolManager* pools = Directory().effectPoolManager.get()) {
            platform::Ref<platform::ParticleSystem> effect = pools->GetDeadPool();
            if (effect) {
                // Placed before it is activated, so the effect does not appear where it was last
                // used.
                effect->transform()->SetPosition(at);
                effect->gameObject()->SetActive(true);
            }
        }
    }
    unitStatus = AcherUnitState::DEAD;
    lookAtTarget = false;
}

void AcherUnit::ResetUnitForNewBattle() {
    UnitBase::ResetUnitForNewBattle();
    unitStatus = AcherUnitState::IDLE;
    lookAtTarget = false;
    // A unit that fell while aiming left this flag closed, because the sequence that would have
    // moved it on ended with the deactivation.
    blockAimState = false;
    blockShootState = false;
}

// ---- stone skin ----

void AcherUnit::CreateStoneSkin(float time) {
    UnitBase::CreateStoneSkin(time);
    if (stoneSkinHolder) return;  // a second cast renews the blocks; one visual is enough
    EffectPoolManager* pools = Directory().effectPoolManager.get();
    if (!pools) return;
    platform::Ref<platform::ParticleSystem> effect = pools->GetStoneSkinPool();
    if (!effect) return;
    platform::Transform* t = effect->transform();
    // Passing false keeps the local values instead of the world pose; the next two lines then
    // reset position and scale, which may be left from the effect's previous parent.
    t->SetParent(stoneSkinParent ? stoneSkinParent.get() : transform(), false);
    t->SetLocalPosition(platform::Vector3::zero());
    t->SetLocalScale(platform::Vector3::one());
    effect->gameObject()->SetActive(true);
    stoneSkinHolder = effect;
}

// Does nothing beyond the base step when no effect is held, so it can be called repeatedly, as
// ClearDependentComponent does without checking first.
void AcherUnit::RemoveStoneSkin() {
    UnitBase::RemoveStoneSkin();
    if (!stoneSkinHolder) return;
    platform::Ref<platform::ParticleSystem> effect = stoneSkinHolder;
    stoneSkinHolder = nullptr;
    // Detached with its world pose kept, so the pooled effect no longer shares the unit's
    // deactivation or destruction. It goes back to the pool inactive, and CreateStoneSkin
    // activates it again.
    effect->transform()->SetParent(nullptr, true);
    effect->gameObject()->SetActive(false);
    if (EffectPoolManager* pools = Directory().effectPoolManager.get()) pools->ReturnStoneSkinPool(effect.get());
}

// ---- drag hooks ----

void AcherUnit::PickByMouse() {
    UnitBase::PickByMouse();
    PlayAnimation("Holding");
}

void AcherUnit::DropByMouse() {
    UnitBase::DropByMouse();
    PlayAnimation("Idle");
}

std::string AcherUnit::StateName() const {
    switch (unitStatus) {
    case AcherUnitState::IDLE: return "IDLE";
    case AcherUnitState::AIM: return "AIM";
    case AcherUnitState::SHOOT: return "SHOOT";
    case AcherUnitState::DEAD: return "DEAD";
    case AcherUnitState::VICTORY: return "VICTORY";
    }
    // Reached only by a value outside the five enumerators.
    return "IDLE";
}

}  // namespace Stackfront
