// The army's extra features: rockets leaving the helicopter's launchers in turn, the machine
// gun's show volleys growing when the last one is still in the air, and turrets that turn as a
// plain number instead of wrapping at 180 degrees.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/debris/AmmoDepot.h"
#include "combat/effects/BulletDestroyPool.h"
#include "combat/projectiles/Bullet.h"
#include "combat/projectiles/FakeBullet.h"
#include "combat/projectiles/FakeMechanicalDinoBullet.h"
#include "combat/units/roster/FlamethrowerCharacter.h"
#include "combat/units/roster/HelicopterCharacter.h"
#include "combat/units/roster/MachineCharacter.h"
#include "combat/units/roster/MechanicalDinoCharacter.h"
#include "combat/units/roster/RosterSupport.h"
#include "combat/units/roster/TankCharacter.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "services/SceneDirectory.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using Stackfront::FakeBullet;
using Stackfront::HelicopterCharacter;
using Stackfront::MachineCharacter;
using Stackfront::RosterSupport;
using Stackfront::TankCharacter;
using Stackfront::UnitBase;

// Drives roster units from the shipped prefabs through their attack methods and checks what leaves
// the muzzles. Each test boots the scene, spawns a unit on a player node and ticks one frame
// before reading its fields. With a target set, the shot is called by hand and time is advanced in
// steps that stop between two launches. Results are read straight from the unit's own bullet
// lists, effects and angles, so the tests depend on how those lists grow and are reused.
class RosterRangedTest : public combattest::CombatTest {
protected:
    // Failures are reported with EXPECT and a null return, because gtest's ASSERT macros cannot be
    // used in a function that returns a value. Callers therefore have to ASSERT the result before
    // using it.
    template <class T>
    T* Spawn(const std::string& path, int node) {
        platform::GameObject* prefab = platform::Resources::LoadTemplate(path);
        EXPECT_NE(prefab, nullptr) << path;
        if (!prefab) return nullptr;
        T* unit = engine->Instantiate(*prefab)->GetComponent<T>();
        EXPECT_NE(unit, nullptr) << path;
        if (unit) PutPlayer(unit, node);
        return unit;
    }
    // A million health keeps the target alive through the shots of a test, so a volley is not cut
    // short by its death.
    UnitBase* Dummy() {
        UnitBase* t = MakeProbe("Target", 1000000);
        PutEnemy(t, 0, 0);
        return t;
    }
    // The board scene of the tests has no impact pool; bursting missiles need one.
    void AddImpactPool() {
        // Creating the component is not enough: it must also be entered in the scene directory,
        // and before the first missile is launched.
        auto* pool = engine->CreateGameObject("BulletDestroyPool")->AddComponent<Stackfront::BulletDestroyPool>();
        Stackfront::Directory().bulletDestroyPool = pool;
    }
    // An empty reference counts as zero, so the result is the number of tracers now shown, not the
    // length of the list.
    static int Active(const std::vector<platform::Ref<FakeBullet>>& fakes) {
        int n = 0;
        for (const auto& f : fakes) n += f && f->gameObject()->activeSelf();
        return n;
    }
};

// Four shots over three launchers give the launcher order 0, 1, 2, 0, which proves both the turn
// taking and the wrap back to the first.
TEST_F(RosterRangedTest, TheHelicopterFiresFromItsThreeLaunchersInTurn) {
    ASSERT_NE(Boot(), nullptr);
    auto* heli = Spawn<HelicopterCharacter>("Prefabs/Roster/Helicopter", 0);
    ASSERT_NE(heli, nullptr);
    UnitBase* target = Dummy();
    engine->Tick(combattest::kFrame);
    // The loop below indexes both lists with 0 to 2, so a wrong size must stop the test here.
    ASSERT_EQ(heli->spawnBulletOverride.size(), 3u);
    ASSERT_EQ(heli->spawnBulletEF.size(), 3u);
    ASSERT_NE(heli->bulletPrefabs, nullptr);
    heli->unitTarget = target;
    // Remembered by address, since the launcher choice must not leave the unit's ordinary muzzle
    // replaced after a shot.
    const platform::Transform* single = heli->spawnBullet.get();
    for (int shot = 0; shot < 4; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot));
        const int launcher = shot % 3;
        EXPECT_EQ(heli->spawnBulletIndex, launcher);
        heli->CreateBulletAndSetTargetForBullet();
        // No time passes between the shots, so no bullet can come back for reuse: the pool grows
        // by one each time and its last entry is the bullet just fired.
        ASSERT_EQ(heli->bulletPool.size(), static_cast<std::size_t>(shot + 1));
        const platform::Vector3 from = heli->bulletPool.back()->transform()->position();
        const platform::Vector3 at = heli->spawnBulletOverride[static_cast<std::size_t>(launcher)]->position();
        // Without a tick since the shot the bullet has not moved, so its position is still its
        // launch point.
        EXPECT_LT(platform::Vector3::Distance(from, at), 1e-4f);
        EXPECT_TRUE(heli->spawnBulletEF[static_cast<std::size_t>(launcher)]->isPlaying());
        EXPECT_EQ(heli->spawnBullet.get(), single) << "the single muzzle is put back";
    }
    // Four shots leave the index at 4 % 3 = 1.
    EXPECT_EQ(heli->spawnBulletIndex, 1);
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

// Follows the tracer list through three shots: created at 7, grown to 14 while all are in the air,
// then left at 14 once they can be reused.
TEST_F(RosterRangedTest, AMachineGunWhoseTracersAreStillFlyingMakesAWholeNewVolleyAtOnce) {
    ASSERT_NE(Boot(), nullptr);
    auto* gun = Spawn<MachineCharacter>("Prefabs/Roster/Machine", 0);
    ASSERT_NE(gun, nullptr);
    UnitBase* target = Dummy();
    engine->Tick(combattest::kFrame);
    gun->unitTarget = target;

    gun->CreateBulletAndSetTargetForBullet();
    ASSERT_EQ(gun->fakeBullet.size(), 7u) << "the first shot makes the volley";
    EXPECT_EQ(Active(gun->fakeBullet), 1) << "one tracer leaves at once, the rest 0.1 s apart";
    // Slow every tracer so the whole volley is still in the air at the next shot.
    for (const auto& f : gun->fakeBullet) f->moveSpeed = 0.01f;
    // Launches at 0.1, 0.2 and 0.3 s join the first tracer, making four. Stopping at 0.35 s keeps
    // the check half a step away from the next launch.
    Seconds(0.35f);
    EXPECT_EQ(Active(gun->fakeBullet), 4);
    // Now 0.65 s after the shot, past the seventh launch at 0.6 s.
    Seconds(0.3f);
    EXPECT_EQ(Active(gun->fakeBullet), 7);

    // All seven tracers are still active, so none is free for this shot and the list has to grow
    // by a full volley.
    gun->CreateBulletAndSetTargetForBullet();
    EXPECT_EQ(gun->fakeBullet.size(), 14u);
    EXPECT_EQ(Active(gun->fakeBullet), 14) << "the seven new ones leave together";
    // Entries 7 to 13 are the new volley. No tick has run since the shot, so they still stand at
    // the muzzle.
    for (std::size_t i = 7; i < 14; ++i) {
        const platform::Vector3 from = gun->fakeBullet[i]->transform()->position();
        EXPECT_LT(platform::Vector3::Distance(from, gun->spawnBullet->position()), 1e-4f) << i;
        EXPECT_EQ(gun->fakeBullet[i]->targetTransform.get(), target->transform()) << i;
    }

    // Once the tracers have landed, the next volley reuses them and the list stays as it is.
    for (const auto& f : gun->fakeBullet) f->moveSpeed = 200;
    // At speed 200 half a second is enough for all fourteen to land and go inactive, which is what
    // makes them free again.
    Seconds(0.5f);
    EXPECT_EQ(Active(gun->fakeBullet), 0);
    gun->CreateBulletAndSetTargetForBullet();
    // Long enough for a whole spaced volley, so a tracer created late in it would show in the size
    // check too.
    Seconds(0.65f);
    EXPECT_EQ(gun->fakeBullet.size(), 14u);

    gun->ClearDependentComponent();
    EXPECT_TRUE(gun->fakeBullet.empty());
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

// Going from 170 to -170 the short way would be 20 degrees across the 180 mark. Treated as plain
// numbers it is a sweep of 340 degrees down through zero, and that is what must happen.
TEST_F(RosterRangedTest, ATankTurretTurningFrom170ToMinus170SweepsBackThroughZero) {
    ASSERT_NE(Boot(), nullptr);
    auto* tank = Spawn<TankCharacter>("Prefabs/Roster/Tank", 0);
    ASSERT_NE(tank, nullptr);
    ASSERT_NE(tank->tower, nullptr);
    UnitBase* target = Dummy();
    engine->Tick(combattest::kFrame);
    // Put the target where the wanted angle is -170: the tank's reference (-1, 0) turned by
    // +170 degrees, as seen from the turret's parent.
    const platform::Transform* parent = tank->tower->parent();
    // The reference (-1, 0) lies at 180 degrees, so the direction is 350 degrees: cosine about
    // 0.985, sine about -0.174.
    const float a = (180.0f + 170.0f) * 3.14159265f / 180.0f;
    // Built in the parent's space around the turret's own position, at the turret's height and 5
    // units out, then converted to world space for the target.
    const platform::Vector3 local = tank->tower->localPosition() + platform::Vector3{std::cos(a), 0, std::sin(a)} * 5.0f;
    target->transform()->SetPosition(parent->TransformPoint(local));
    // Checks the setup itself first, so a wrong target position is not mistaken for a turning
    // fault.
    EXPECT_NEAR(RosterSupport::TurretAngle(*tank->tower, target->transform()->position(), tank->transform()->position().y, -1, 0),
                -170, 0.01f);

    tank->unitTarget = target;
    tank->lookAtTarget = true;
    tank->currentAngleY = 170;
    float previous = 170;
    bool crossedZero = false;
    // The frame count is the limit within which the full 340 degrees must be covered.
    for (int frame = 0; frame < 200; ++frame) {
        engine->Tick(combattest::kFrame);
        const float now = tank->currentAngleY;
        // The angle may only fall or stand still; a single frame of turning the other way fails.
        // The lower bound allows a thousandth of a degree for rounding but no overshoot.
        EXPECT_LE(now, previous) << "frame " << frame;
        EXPECT_GE(now, -170.001f);
        // Latches once the angle passes from positive to zero or below, so a jump straight over
        // the 180 mark would not satisfy it unseen by the checks above.
        crossedZero |= previous > 0 && now <= 0;
        previous = now;
    }
    EXPECT_TRUE(crossedZero);
    EXPECT_NEAR(tank->currentAngleY, -170, 0.5f);
    const platform::Vector3 e = tank->tower->localRotation().eulerAngles();
    const platform::Quaternion want = platform::Quaternion::Euler(-90, tank->currentAngleY, 0);
    // A quaternion and its negative are the same rotation, hence the absolute value: 1 means
    // equal. The Euler angles are read for the failure message.
    EXPECT_NEAR(std::abs(platform::Quaternion::Dot(tank->tower->localRotation(), want)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;

    // A stunned tank holds its turret; the reset puts it back at rest, the angle is kept.
    tank->isStunning = true;
    tank->currentAngleY = 10;
    tank->LookAtUnitTarget();
    EXPECT_EQ(tank->currentAngleY, 10);
    tank->isStunning = false;
    tank->ResetUnitForNewBattle();
    EXPECT_NEAR(std::abs(platform::Quaternion::Dot(tank->tower->localRotation(), platform::Quaternion::Euler(-90, 0, 0))), 1.0f, 1e-4f);
    EXPECT_EQ(tank->currentAngleY, 10);
}

}  // namespace

namespace {

using Stackfront::FakeMechanicalDinoBullet;
using Stackfront::FlamethrowerCharacter;
using Stackfront::MechanicalDinoCharacter;

// False for an empty reference and for a tracer of another type, since the cast gives null in both
// cases.
bool Explodeable(const platform::Ref<FakeBullet>& fake) {
    auto* missile = dynamic_cast<FakeMechanicalDinoBullet*>(fake.get());
    return missile && missile->explodeable;
}

// Covers two volleys: the first creates eight missiles, the second finds none free and adds eight
// more one at a time.
TEST_F(RosterRangedTest, TheDinoLaunchesEightMissilesFromItsRacksInTurnAndAddsOnesFromTheNextPoints) {
    ASSERT_NE(Boot(), nullptr);
    AddImpactPool();
    auto* dino = Spawn<MechanicalDinoCharacter>("Prefabs/Roster/MechanicalDino", 0);
    ASSERT_NE(dino, nullptr);
    UnitBase* target = Dummy();
    engine->Tick(combattest::kFrame);
    ASSERT_EQ(dino->spawnFakeBulletPosition.size(), 8u);
    // Left rack child 0, right rack child 0, left child 1, ...
    for (std::size_t k = 0; k < 8; ++k) {
        const platform::Transform* point = dino->spawnFakeBulletPosition[k].get();
        // Even k is one rack and odd k the other, while k / 2 picks the child: k = 5 is P2 under
        // Object038.
        EXPECT_EQ(point->parent()->gameObject()->name, k % 2 == 0 ? "Object037" : "Object038") << k;
        EXPECT_EQ(point->gameObject()->name, "P" + std::to_string(k / 2)) << k;
    }
    dino->unitTarget = target;

    dino->CreateBulletAndSetTargetForBullet();
    ASSERT_EQ(dino->fakeBullet.size(), 8u);
    // Held in place, so each missile still stands where it left.
    for (const auto& f : dino->fakeBullet) f->moveSpeed = 0;
    EXPECT_EQ(Active(dino->fakeBullet), 1);
    EXPECT_TRUE(dino->spawnBulletEffectLeft->isPlaying());
    // Time enough for the whole first volley to have left, with the last launch already behind.
    Seconds(0.75f);
    EXPECT_EQ(Active(dino->fakeBullet), 8);
    for (std::size_t k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Explodeable(dino->fakeBullet[k]), k % 2 == 0);
        const platform::Vector3 at = dino->spawnFakeBulletPosition[k]->position();
        EXPECT_LT(platform::Vector3::Distance(dino->fakeBullet[k]->transform()->position(), at), 1e-3f);
        // Missiles aim at the unit's center, whereas the machine gun's tracers are given the
        // target's own transform.
        EXPECT_EQ(dino->fakeBullet[k]->targetTransform.get(), target->GetUnitCenter());
    }
    EXPECT_TRUE(dino->spawnBulletEffectRight->isPlaying()) << "odd points flash on the right";

    // All eight still fly: new missiles come one every 0.1 s, the odd ones bursting.
    dino->CreateBulletAndSetTargetForBullet();
    // One missile is added by the call itself, 8 + 1 = 9. Three more follow by 0.35 s, and by 0.75
    // s the second volley is complete at 16.
    EXPECT_EQ(dino->fakeBullet.size(), 9u);
    Seconds(0.35f);
    EXPECT_EQ(dino->fakeBullet.size(), 12u);
    Seconds(0.4f);
    ASSERT_EQ(dino->fakeBullet.size(), 16u);
    // The parity is reversed from the first volley: missile 8 does not burst, missile 9 does.
    for (std::size_t k = 0; k < 8; ++k) EXPECT_EQ(Explodeable(dino->fakeBullet[8 + k]), k % 2 == 1) << k;

    dino->ClearDependentComponent();
    EXPECT_TRUE(dino->fakeBullet.empty());
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

TEST_F(RosterRangedTest, FlamesLightOnAShotReachTheTargetAndGoOutWhenItIsFoundDead) {
    ASSERT_NE(Boot(), nullptr);
    auto* flamer = Spawn<FlamethrowerCharacter>("Prefabs/Roster/FlameThrower", 0);
    ASSERT_NE(flamer, nullptr);
    UnitBase* target = Dummy();
    engine->Tick(combattest::kFrame);
    ASSERT_NE(flamer->fireEmit1, nullptr);
    ASSERT_NE(flamer->fireEmit2, nullptr);
    // The two start speeds are what the flame lifetimes below are derived from.
    EXPECT_FLOAT_EQ(flamer->fireEmitStartSpeed1, 4);
    EXPECT_FLOAT_EQ(flamer->fireEmitStartSpeed2, 2);
    flamer->unitTarget = target;

    flamer->StartAttackEffect();
    EXPECT_TRUE(flamer->isPlayAttackEffect);
    EXPECT_TRUE(flamer->fireEmit1->isPlaying());
    EXPECT_TRUE(flamer->fireEmit2->isPlaying());
    Seconds(0.25f);
    const float d = platform::Vector3::Distance(flamer->fireEmit1->transform()->position(), target->transform()->position());
    EXPECT_NEAR(flamer->distanceToTarget, d, 1e-4f);
    // Particles reach the target when they live for distance divided by start speed. At a distance
    // of 8 that would be 2 s for the first emitter and 4 s for the second.
    EXPECT_NEAR(flamer->fireEmit1->main.startLifetime.constant(), d / 4, 1e-4f);
    EXPECT_NEAR(flamer->fireEmit2->main.startLifetime.constant(), d / 2, 1e-4f);

    // The check runs only once the battle has started it.
    target->currenHeal = 0;
    Seconds(0.6f);
    EXPECT_TRUE(flamer->fireEmit1->isPlaying());
    flamer->isCheckTargetDead = true;
    // The remaining time is set by hand, so the 0.55 s wait runs just past one check.
    flamer->checkTargetDeadRemainTime = 0.5f;
    Seconds(0.55f);
    EXPECT_FALSE(flamer->isPlayAttackEffect);
    EXPECT_FALSE(flamer->fireEmit1->isPlaying());
    EXPECT_FALSE(flamer->fireEmit2->isPlaying());

    // The next shot lights them again; a victory puts them out and ends the check.
    flamer->StartAttackEffect();
    EXPECT_TRUE(flamer->fireEmit1->isPlaying());
    flamer->WinBattle();
    EXPECT_FALSE(flamer->fireEmit1->isPlaying());
    EXPECT_FALSE(flamer->isCheckTargetDead);
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST_F(RosterRangedTest, ArmyUnitsTakeTheDepotsProjectileOfTheirOwnTypeAndFallBackWithoutOne) {
    ASSERT_NE(Boot(), nullptr);
    // A tank shell is put into the machine gun's slot on purpose: a name or type match could not
    // tell the depot's projectile from the one in the resource store.
    platform::GameObject* shell = platform::Resources::LoadTemplate("Prefabs/Bullets/TankBullet");
    ASSERT_NE(shell, nullptr);
    // Without a depot the same template comes from the resource store.
    auto* plain = Spawn<MachineCharacter>("Prefabs/Roster/Machine", 0);
    ASSERT_NE(plain, nullptr);
    engine->Tick(combattest::kFrame);
    ASSERT_NE(plain->bulletPrefabs, nullptr);
    EXPECT_EQ(plain->bulletPrefabs->name, "MachineBullet");

    auto* depot = engine->CreateGameObject("AmmoDepot")->AddComponent<Stackfront::AmmoDepot>();
    depot->machineBulletPrefabs = shell;
    // Registered before the next two units are spawned, so they find the depot when they pick
    // their projectile.
    Stackfront::Directory().ammoDepot = depot;
    auto* gun = Spawn<MachineCharacter>("Prefabs/Roster/Machine", 1);
    auto* tank = Spawn<TankCharacter>("Prefabs/Roster/Tank", 2);
    ASSERT_NE(gun, nullptr);
    ASSERT_NE(tank, nullptr);
    engine->Tick(combattest::kFrame);
    EXPECT_EQ(gun->bulletPrefabs.get(), shell) << "the machine gun's field, whatever it holds";
    // The non-null check comes first, because two empty references would also compare equal in the
    // next line.
    ASSERT_NE(tank->bulletPrefabs, nullptr);
    EXPECT_EQ(tank->bulletPrefabs.get(), depot->tankBulletPrefabs.get());
    EXPECT_EQ(combattest::Errors(), std::vector<std::string>{});
}

}  // namespace
