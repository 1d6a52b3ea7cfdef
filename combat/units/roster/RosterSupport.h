#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Vector3.h"

namespace platform {
class AudioClip;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace Stackfront {

class AcherUnit;
class FakeBullet;
class AmmoDepot;
class AudioManager;
class EffectPoolManager;
class MeleeUnit;
class UnitBase;

// Copies of one fake template made ahead (when the unit is made, on the board) and not yet
// brought to life: the deep copy is most of the cost of a new fake, and a first volley would
// otherwise make eight of them in one frame of the battle. A dormant copy is not in the scene,
// runs nothing and takes no part in the loop, so making it early changes nothing that happens;
// it joins the loop only when MakeFake adopts it, exactly when a new copy would have.
class DormantFakes {
public:
    DormantFakes();
    ~DormantFakes();  // out of line: the copies are complete objects only there
    // Adds copies of `prefab` until there are `count` (none without a template or an engine).
    void Fill(const platform::GameObject* prefab, std::size_t count);
    // A copy of `prefab`, or null when none is left (or they are of another template).
    std::unique_ptr<platform::GameObject> Take(const platform::GameObject* prefab);
    std::size_t size() const { return copies_.size(); }

private:
    // Held weakly: copies of a template that was unloaded never pass for a later one.
    platform::Ref<const platform::GameObject> prefab_;
    std::vector<std::unique_ptr<platform::GameObject>> copies_;
};

// What the twenty unit types share besides their lines: the chance roll, the flashes borrowed
// from the effect pools, the attack clip and the projectile taken from the ammunition depot.
// Everything here skips quietly what the scene lacks (no pools, a kind whose template failed to
// load, no depot): the pools and the store already log those once.
class RosterSupport {
public:
    using PoolGet = platform::ParticleSystem* (EffectPoolManager::*)();
    using Clip = std::shared_ptr<platform::AudioClip> AudioManager::*;
    using DepotField = platform::Ref<platform::GameObject> AmmoDepot::*;

    // r uniform in 1..100 from the seeded generator; the effect happens when r <= rate.
    static bool Roll(std::int32_t rate);

    // Takes one effect of that kind, puts it at `at` and starts it; none when the pool has none.
    static platform::ParticleSystem* Flash(PoolGet get, platform::Vector3 at);
    // The unit's centre (its position without one) moved up by `up`.
    static platform::Vector3 Above(const UnitBase& unit, float up);

    // Player units get the clip on the attack source made by UnitBase; enemies stay silent.
    static void SetAttackClip(UnitBase& unit, Clip clip);
    static std::shared_ptr<platform::AudioClip> ClipOf(Clip clip);

    // The depot's projectile for this unit; without a depot (or with an empty field) the plain
    // ranged choice, which loads the same template from the resource store.
    static void TakeBullet(AcherUnit& unit, DepotField field);

    // The three alien blows most types are variations of.
    // Sound, hit, roll: a stun of `time` on the target and, for player units, a stun flash.
    static void StunBlow(MeleeUnit& unit, std::int32_t stunRate, float time);
    // Sound, roll, one hit of dame or 2 x dame; a critical flash on a player unit's success.
    static void CriticalBlow(MeleeUnit& unit, std::int32_t criticalRate);
    // The heal glow of the self-healing aliens: their own copy of the glow template under
    // `parent`, at local zero, idle until a heal plays it once. None without a template.
    static platform::ParticleSystem* MakeHealGlow(platform::GameObject* prefab, platform::Transform* parent);
    static constexpr const char* healRegenPath = "Prefabs/Effect/AttackEffect/HealRegen";

    // Turret facing: the signed angle in degrees (counter-clockwise positive) from the turret's
    // horizontal offset to the target, seen in the turret parent's space, to the reference
    // direction (refX, refZ). The target is taken at `ownHeight`.
    static float TurretAngle(const platform::Transform& tower, platform::Vector3 targetPosition, float ownHeight, float refX,
                             float refZ);
    // Moves `currentAngleY` towards the wanted angle by rate x frame time (at most all the way)
    // as a plain number, so a turn never wraps around at +-180, and sets the turret's local
    // rotation to (pitch, currentAngleY, 0).
    static void TurnTurret(const AcherUnit& unit, platform::Transform& tower, float& currentAngleY, float refX, float refZ,
                           float pitch, float rate);

    // The fake template of a volley: the depot's field, else the same template from the store.
    static platform::GameObject* FakePrefab(DepotField field, const char* path);
    // One inactive fake under the common projectile parent; none (and one log line per unit
    // via `reported`) without a usable template. A dormant copy of that template in `dormant`
    // is brought to life instead of a new copy: the same object at the same moment, only the
    // copying was done earlier.
    static FakeBullet* MakeFake(platform::GameObject* prefab, const std::string& who, bool& reported,
                                DormantFakes* dormant = nullptr);
    // The machine gun's and the jeep's volley: `size` tracers from the muzzle, 0.1 s apart, each
    // with a muzzle flash; when the list holds too few idle ones the rest are made and sent at
    // once, without a flash. The list is the unit's and outlives the sequence.
    static platform::Sequence GunVolley(AcherUnit& unit, std::vector<platform::Ref<FakeBullet>>& fakes, std::int32_t size,
                                        platform::GameObject* prefab, bool& reported);
    // Destroys every fake of the list (calling each one's clearing first) and empties it.
    static void DestroyFakes(std::vector<platform::Ref<FakeBullet>>& fakes, bool clearEach);
    static constexpr float fakeSpacing = 0.1f;

    // One unit above the centre: where blow flashes show.
    static constexpr float flashHeight = 1;
};

}  // namespace Stackfront
