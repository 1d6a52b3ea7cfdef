/*
 * Holds the steps that unit types share: rolling chances, dealing stun or critical blows,
 * borrowing effects, aiming turrets and running tracer volleys. Callers name a pool, clip or
 * template by member pointer, and the helpers look it up in the managers reached through
 * Directory(). For volleys, a unit fills its DormantFakes when it is made, MakeFake adopts those
 * copies or instantiates new ones, GunVolley sends them and DestroyFakes removes them.
 * RosterSupport keeps no state of its own; turret angles, lists and log flags belong to the
 * calling unit.
 */
#include "combat/units/roster/RosterSupport.h"

#include <algorithm>
#include <cmath>

#include "combat/projectiles/FakeBullet.h"
#include "combat/debris/AmmoDepot.h"
#include "combat/effects/EffectPoolManager.h"
#include "combat/units/AcherUnit.h"
#include "combat/units/MeleeUnit.h"
#include "foundation/AudioManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"

namespace Stackfront {

namespace {
constexpr float kDegreesPerRadian = 57.2957795f;
}  // namespace

// The upper bound 101 is exclusive. A rate of 13 succeeds on 1 to 13, so 13 times in 100; 0 or
// less never succeeds and 100 or more always does.
bool RosterSupport::Roll(std::int32_t rate) { return platform::Random::Range(1, 101) <= rate; }

platform::ParticleSystem* RosterSupport::Flash(PoolGet get, platform::Vector3 at) {
    EffectPoolManager* pools = Directory().effectPoolManager.get();
    if (!pools) return nullptr;
    platform::ParticleSystem* effect = (pools->*get)();
    if (!effect) return nullptr;
    // Moved before it is activated, so it does not show at the place of its last use.
    effect->transform()->SetPosition(at);
    effect->gameObject()->SetActive(true);
    return effect;
}

platform::Vector3 RosterSupport::Above(const UnitBase& unit, float up) {
    const platform::Transform* centre = unit.GetUnitCenter();
    platform::Vector3 p = centre ? centre->position() : unit.transform()->position();
    p.y += up;
    return p;
}

std::shared_ptr<platform::AudioClip> RosterSupport::ClipOf(Clip clip) {
    return Directory().audio().*clip;
}

void RosterSupport::SetAttackClip(UnitBase& unit, Clip clip) {
    if (!unit.IsPlayer() || !unit.attackAudioSource) return;
    unit.attackAudioSource->clip = ClipOf(clip);
}

void RosterSupport::TakeBullet(AcherUnit& unit, DepotField field) {
    if (AmmoDepot* depot = Directory().ammoDepot.get())
        if (platform::GameObject* prefab = (depot->*field).get()) {
            unit.bulletPrefabs = prefab;
            return;
        }
    // The qualified name bypasses virtual dispatch. Units call TakeBullet from their own
    // SetBulletPrefab, so a virtual call here would come straight back and recurse without end.
    unit.AcherUnit::SetBulletPrefab();
}

void RosterSupport::StunBlow(MeleeUnit& unit, std::int32_t stunRate, float time) {
    platform::Ref<UnitBase> target = unit.unitTarget;
    if (!target) return;
    unit.PlayAttackSound();
    target->Hit(unit.dame, false);
    // The hit may have removed the target, so it is tested again before the stun. The roll stands
    // first and is drawn either way, which keeps the number of random draws per blow the same.
    if (!Roll(stunRate) || !target) return;
    target->AttackStun(time);
    if (unit.IsPlayer()) Flash(&EffectPoolManager::GetStartStunPool, Above(*target, flashHeight));
}

void RosterSupport::CriticalBlow(MeleeUnit& unit, std::int32_t criticalRate) {
    platform::Ref<UnitBase> target = unit.unitTarget;
    if (!target) return;
    unit.PlayAttackSound();
    // Rolled before the hit because it decides the damage: with rate 13 and dame 10, a roll of 9
    // deals 20 and a roll of 14 deals 10.
    const bool critical = Roll(criticalRate);
    if (critical) target->HitCritical(2 * unit.dame);
    else target->Hit(unit.dame, false);
    if (critical && target && unit.IsPlayer()) Flash(&EffectPoolManager::GetStartCriticalPool, Above(*target, flashHeight));
}

platform::ParticleSystem* RosterSupport::MakeHealGlow(platform::GameObject* prefab, platform::Transform* parent) {
    if (!prefab || !parent) return nullptr;
    platform::GameObject* made = platform::Instantiate(prefab, parent);
    if (!made) return nullptr;
    made->transform()->SetLocalPosition(platform::Vector3::zero());
    made->transform()->SetLocalRotation(platform::Quaternion::identity());
    auto* glow = made->GetComponent<platform::ParticleSystem>();
    if (!glow) {
        platform::Log::Error("RosterSupport: heal glow template '" + prefab->name + "' has no ParticleSystem");
        // Without a ParticleSystem the copy is of no use, so it is removed and not left under the
        // unit.
        platform::Destroy(made);
        return nullptr;
    }
    // The shared template glows for as long as it is shown; on a unit it is one pulse per heal.
    glow->main.looping = false;
    glow->main.playOnAwake = false;
    // The new copy may already be playing with the template's settings; stopping it leaves it idle
    // until a heal.
    glow->Stop(true, true);
    return glow;
}

float RosterSupport::TurretAngle(const platform::Transform& tower, platform::Vector3 targetPosition, float ownHeight, float refX,
                                 float refZ) {
    // Using the unit's own height takes the vertical difference out, so a target on higher ground
    // does not affect the heading.
    const platform::Vector3 look{targetPosition.x, ownHeight, targetPosition.z};
    const platform::Transform* parent = tower.parent();
    // The result is used as a local rotation, so the offset is measured in the parent's space. A
    // turret without a parent uses world coordinates.
    const platform::Vector3 v = parent ? parent->InverseTransformPoint(look) : look;
    const platform::Vector3 at = tower.localPosition();
    const float x = v.x - at.x, z = v.z - at.z;
    // A target exactly on the turret's axis has no direction, so the angle is 0.
    if (x == 0 && z == 0) return 0;
    // With reference (0, 1), an offset of x = 3, z = 3 gives cross 3 and dot 3, hence 45 degrees;
    // x = -3, z = 0 gives -90.
    const float cross = x * refZ - z * refX, dot = x * refX + z * refZ;
    return std::atan2(cross, dot) * kDegreesPerRadian;
}

void RosterSupport::TurnTurret(const AcherUnit& unit, platform::Transform& tower, float& currentAngleY, float refX, float refZ,
                               float pitch, float rate) {
    const UnitBase* target = unit.unitTarget.get();
    if (!unit.lookAtTarget || !target || unit.isStunning) return;
    const float wanted = TurretAngle(tower, target->transform()->position(), unit.transform()->position().y, refX, refZ);
    // The cap stops a long frame from overshooting: rate 5 over 0.1 s covers half the remaining
    // angle, while 0.3 s would give 1.5 and is cut to 1.
    const float t = std::min(1.0f, rate * platform::Time::deltaTime());
    // Going from 170 to -170 covers 340 degrees back through 0, not the 20 across the seam; a half
    // step lands on 0.
    currentAngleY += (wanted - currentAngleY) * t;
    tower.SetLocalRotation(platform::Quaternion::Euler(pitch, currentAngleY, 0));
}

// DormantFakes compares templates by address, so copies made at set-up are used only if this
// returns the same object again when the unit fires.
platform::GameObject* RosterSupport::FakePrefab(DepotField field, const char* path) {
    if (AmmoDepot* depot = Directory().ammoDepot.get())
        if (platform::GameObject* prefab = (depot->*field).get()) return prefab;
    return platform::Resources::LoadTemplate(path);
}

DormantFakes::DormantFakes() = default;
DormantFakes::~DormantFakes() = default;

void DormantFakes::Fill(const platform::GameObject* prefab, std::size_t count) {
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    if (!prefab || !engine) return;
    // Copies of another template are dropped; otherwise the call only tops up, so 3 copies with a
    // count of 5 get 2 more.
    if (prefab_.get() != prefab) copies_.clear();
    prefab_ = prefab;
    while (copies_.size() < count) copies_.push_back(engine->CloneDetached(*prefab));
}

std::unique_ptr<platform::GameObject> DormantFakes::Take(const platform::GameObject* prefab) {
    // The null test matters: prefab_ reads as null once its template is gone, and would otherwise
    // match a null argument.
    if (!prefab || prefab_.get() != prefab || copies_.empty()) return nullptr;
    // From the front, in the order they were copied.
    std::unique_ptr<platform::GameObject> copy = std::move(copies_.front());
    copies_.erase(copies_.begin());
    return copy;
}

FakeBullet* RosterSupport::MakeFake(platform::GameObject* prefab, const std::string& who, bool& reported,
                                    DormantFakes* dormant) {
    if (!prefab) {
        if (!reported) platform::Log::Error(who + ": no fake projectile template, its volleys are not shown");
        reported = true;
        return nullptr;
    }
    platform::Transform* parent = Directory().totalBulletHolder.get();
    std::unique_ptr<platform::GameObject> copy = dormant ? dormant->Take(prefab) : nullptr;
    // Adopting the copy is the second half of what Instantiate does with a fresh one.
    platform::GameObject* made =
        copy ? platform::Engine::Current().Adopt(std::move(copy), parent) : platform::Instantiate(prefab, parent);
    if (!made) return nullptr;
    // Volleys take an active fake for one in flight, so a new one has to start inactive to be
    // picked.
    made->SetActive(false);
    auto* fake = made->GetComponent<FakeBullet>();
    if (!fake) {
        if (!reported) platform::Log::Error(who + ": fake template '" + prefab->name + "' has no FakeBullet component");
        reported = true;
        platform::Destroy(made);
    }
    return fake;
}

namespace {

platform::Vector3 Muzzle(const AcherUnit& unit) {
    if (unit.spawnBullet) return unit.spawnBullet->position();
    return RosterSupport::Above(unit, 0);
}

// Sends one tracer from the muzzle at the target's transform.
void SendTracer(AcherUnit& unit, FakeBullet& fake, platform::Transform* target) {
    fake.gameObject()->SetActive(true);
    fake.transform()->SetPosition(Muzzle(unit));
    fake.targetTransform = target;
}

}  // namespace

platform::Sequence RosterSupport::GunVolley(AcherUnit& unit, std::vector<platform::Ref<FakeBullet>>& fakes, std::int32_t size,
                                            platform::GameObject* prefab, bool& reported) {
    std::int32_t remaining = size;
    // A coroutine that holds its arguments by reference: unit, list and flag must outlive it. The
    // index and the fresh size check stay valid if the list grows during a wait.
    for (std::size_t i = 0; i < fakes.size() && remaining > 0; ++i) {
        FakeBullet* fake = fakes[i].get();
        if (!fake || fake->gameObject()->activeSelf()) continue;
        // Fetched again for each tracer, as the target may vanish during the wait; the volley then
        // ends early.
        UnitBase* target = unit.unitTarget.get();
        if (!target) co_return;
        --remaining;
        SendTracer(unit, *fake, target->transform());
        if (unit.muzzleEf) unit.muzzleEf->Play();
        if (remaining == 0) co_return;
        co_await platform::Wait(fakeSpacing);
    }
    // The last volley is still in the air: the rest go out together.
    UnitBase* target = unit.unitTarget.get();
    if (!target) co_return;
    // If only two of five tracers are idle, those two go 0.1 s apart and three new ones follow in
    // a single frame. They join the list, which then holds eight for later volleys.
    for (; remaining > 0; --remaining) {
        FakeBullet* fake = MakeFake(prefab, unit.gameObject()->name, reported);
        if (!fake) co_return;
        SendTracer(unit, *fake, target->transform());
        fakes.push_back(fake);
    }
}

void RosterSupport::DestroyFakes(std::vector<platform::Ref<FakeBullet>>& fakes, bool clearEach) {
    for (const platform::Ref<FakeBullet>& ref : fakes) {
        FakeBullet* fake = ref.get();
        // A fake destroyed elsewhere reads as null and is skipped.
        if (!fake) continue;
        if (clearEach) fake->ClearDependentComponent();
        platform::Destroy(fake->gameObject());
    }
    fakes.clear();
}

}  // namespace Stackfront
