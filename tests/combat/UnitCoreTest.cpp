// What every battle unit shares: taking damage (stone skin, dragon armor, the immortal-army switch,
// skill damage past all of them), dying once and telling the board, choosing the nearest living
// enemy, the health bar, the attack sound, the reset for the next battle and skill strength lookup.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CombatTestSupport.h"
#include "foundation/GameManager.h"
#include "foundation/SettingManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"

namespace {

using combattest::CombatTest;
using combattest::ProbeMelee;
using combattest::ProbeRanged;
using Stackfront::UnitBase;

// The blocked share is the damage times the ratio, cut down to a whole number and taken off the
// damage, and the result is raised to one if nothing is left.
TEST(UnitCoreArithmetic, DecreaseDameTruncatesTheBlockedPartAndNeverLeavesLessThanOne) {
    struct Case {
        int dame;
        float ratio;
        int expected;
    };
    // The 7 x 0.5 row tells truncation from rounding: 3.5 cut to 3 leaves 4, while rounding up
    // would leave 3. The full block works out at 10 - 10 = 0, so only the floor of one gives the
    // expected 1.
    const Case cases[] = {
        {10, 0.95f, 1},   // trunc(9.5) = 9 blocked
        {1, 0.5f, 1},     // nothing blocked, still 1
        {1, 0.99f, 1},    // never below one
        {100, 0.3f, 70},  // trunc(30) blocked
        {7, 0.5f, 4},     // trunc(3.5) = 3 blocked
        {10, 0.0f, 10},
        {10, 1.0f, 1},    // a full block still lets one through
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitBase::DecreaseDame(c.dame, c.ratio), c.expected) << c.dame << " x " << c.ratio;
}

// Levels count from 1, so level 3 reads the entry at index 2, which is 30. A level below 1 gets
// the first entry and a level past the end the last.
TEST(UnitCoreArithmetic, SkillStrengthOfALevelOutsideTheTableIsClampedWithOneLine) {
    const std::vector<std::int32_t> perLevel = {10, 20, 30, 40, 50};
    struct Case {
        int level;
        int expected;
        int errorLines;
    };
    const Case cases[] = {{1, 10, 0}, {3, 30, 0}, {5, 50, 0}, {0, 10, 1}, {-2, 10, 1}, {6, 50, 1}};
    // The echo setting belongs to the log and not to this test, so it has to be switched back on
    // at the end or later tests would run with it off.
    platform::Log::SetEcho(false);
    for (const Case& c : cases) {
        // Emptying the log before each call makes the count below cover that call alone; otherwise
        // the error of level 0 would be counted again for level -2.
        platform::Log::Drain();
        EXPECT_EQ(UnitBase::SkillValueForLevel(perLevel, c.level, "Meteor"), c.expected) << c.level;
        const auto errors = combattest::Errors();
        EXPECT_EQ(static_cast<int>(errors.size()), c.errorLines) << c.level;
        // The error line has to carry the skill's name, since the level alone would not tell which
        // table was asked.
        if (c.errorLines) {
            EXPECT_EQ(combattest::CountContaining(errors, "Meteor"), 1) << c.level;
        }
    }
    platform::Log::Drain();
    // An empty table has no first or last entry to clamp to, so the answer is 0, again with one
    // line naming the skill.
    EXPECT_EQ(UnitBase::SkillValueForLevel({}, 1, "Bash"), 0);
    EXPECT_EQ(combattest::CountContaining(combattest::Errors(), "Bash"), 1);
    platform::Log::SetEcho(true);
}

class UnitCoreTest : public CombatTest {};

TEST_F(UnitCoreTest, HitsTakeHealthDownToExactlyZeroAndADeadUnitIgnoresHits) {
    ASSERT_NE(Boot(), nullptr);
    struct Case {
        const char* what;
        std::vector<std::pair<int, bool>> hits;  // (damage, from a skill)
        int expectedHeal;
        int expectedDeaths;
    };
    const Case cases[] = {
        {"one attack", {{30, false}}, 70, 0},
        {"attack and skill add up", {{30, false}, {25, true}}, 45, 0},
        {"overkill stops at zero", {{250, false}}, 0, 1},
        {"exact kill", {{100, true}}, 0, 1},
        {"hits on the dead are ignored", {{100, false}, {5, false}, {5, true}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new unit, so neither damage nor the death count carries over from the
        // case before.
        ProbeMelee* u = MakeProbe("Target", 100);
        for (auto [dame, skill] : c.hits) u->Hit(dame, skill);
        EXPECT_EQ(u->currenHeal, c.expectedHeal);
        EXPECT_EQ(u->deadCalls, c.expectedDeaths);
        // The bar's fill is the health left over the full health: 100 - 30 - 25 = 45 gives 0.45.
        // It must follow every change, down to exactly 0 after an overkill.
        EXPECT_FLOAT_EQ(u->healFill->fillAmount, static_cast<float>(c.expectedHeal) / 100.0f);
    }
}

TEST_F(UnitCoreTest, StoneSkinAbsorbsTwoAttacksWhileSkillDamageGoesThroughAndLeavesTheCount) {
    ASSERT_NE(Boot(), nullptr);
    ProbeRanged* u = MakeProbe<ProbeRanged>("Skinned", 100);
    // A new skin holds two charges. An attack spends one and deals nothing, however large it is; a
    // skill hit spends none and deals its full damage.
    u->CreateStoneSkin(10);
    u->Hit(40, false);
    EXPECT_EQ(u->currenHeal, 100);
    EXPECT_EQ(u->remainStoneSkin, 1);
    u->Hit(15, true);  // a skill hit in between
    EXPECT_EQ(u->currenHeal, 85);
    EXPECT_EQ(u->remainStoneSkin, 1);
    EXPECT_EQ(u->stoneSkinRemovals, 0);
    u->Hit(40, false);  // the second block takes the skin off
    EXPECT_EQ(u->currenHeal, 85);
    EXPECT_EQ(u->remainStoneSkin, 0);
    EXPECT_EQ(u->stoneSkinRemovals, 1);
    // With the charges gone the attack lands in full, 85 - 40 = 45, and the removal must not be
    // reported a second time.
    u->Hit(40, false);
    EXPECT_EQ(u->currenHeal, 45);
    EXPECT_EQ(u->stoneSkinRemovals, 1);
    // TryUseStoneSkin is the same spending, for attackers that check first.
    u->CreateStoneSkin(10);
    // Each call spends a charge, so the third finds none and says no. The second one empties the
    // new skin, which takes the removal count from 1 to 2.
    EXPECT_TRUE(u->TryUseStoneSkin());
    EXPECT_TRUE(u->TryUseStoneSkin());
    EXPECT_FALSE(u->TryUseStoneSkin());
    EXPECT_EQ(u->stoneSkinRemovals, 2);
}

TEST_F(UnitCoreTest, DragonArmorReducesAttacksButNotSkills) {
    ASSERT_NE(Boot(), nullptr);
    ProbeMelee* u = MakeProbe("Armored", 200);
    // Attacks go through the same truncating reduction as DecreaseDame, so this ratio lets 1 of 10
    // through. The three hits take 1, 1 and 10 from 200.
    u->CreateDragonArmor(0.95f);
    u->Hit(10, false);
    EXPECT_EQ(u->currenHeal, 199);  // 9 of 10 blocked
    u->Hit(1, false);
    EXPECT_EQ(u->currenHeal, 198);  // a hit of 1 still deals 1
    u->Hit(10, true);
    EXPECT_EQ(u->currenHeal, 188);  // skills pass
}

TEST_F(UnitCoreTest, ImmortalArmyStopsAttacksOnBothSidesButSkillsStillKill) {
    ASSERT_NE(Boot(), nullptr);
    platform::GameObject* gm = engine->CreateGameObject("GameManager");
    // The object stays inactive until the switch is set, so that anything the component does on
    // activation already finds it on.
    gm->SetActive(false);
    auto* manager = gm->AddComponent<Stackfront::GameManager>();
    manager->ImmortalArmy = true;
    gm->SetActive(true);
    // The units are hit only once the static query sees this manager; without that, a failure
    // below would say nothing about the units themselves.
    ASSERT_TRUE(Stackfront::GameManager::IsImmortalArmy());
    ProbeMelee* player = MakeProbe("Player", 50);
    ProbeMelee* enemy = MakeProbe("Enemy", 50);
    PutPlayer(player, 0);
    PutEnemy(enemy, 0, 0);
    for (UnitBase* u : {static_cast<UnitBase*>(player), static_cast<UnitBase*>(enemy)}) {
        u->Hit(30, false);
        u->AttackPoison(10);
        EXPECT_EQ(u->currenHeal, 50);
    }
    Seconds(3.5f);  // three poison ticks, all ignored
    EXPECT_EQ(player->currenHeal, 50);
    EXPECT_EQ(enemy->currenHeal, 50);
    enemy->Hit(50, true);
    EXPECT_TRUE(enemy->IsDead());
    // The switch is read at the time of the hit, so turning it off exposes units that were
    // protected a moment ago. No frame runs before the check, so the drop from 50 to 20 is this
    // one attack.
    manager->ImmortalArmy = false;
    player->Hit(30, false);
    EXPECT_EQ(player->currenHeal, 20);
}

TEST_F(UnitCoreTest, HealingIsCappedAtFullHealth) {
    ASSERT_NE(Boot(), nullptr);
    ProbeMelee* u = MakeProbe("Hurt", 100);
    u->Hit(30, false);
    // 70 + 20 = 90 stays under the cap; the next 50 would make 140 and stops at 100.
    u->Healing(20);
    EXPECT_EQ(u->currenHeal, 90);
    u->Healing(50);
    EXPECT_EQ(u->currenHeal, 100);
}

TEST_F(UnitCoreTest, DeathDisablesTheColliderHidesTheBarAndLeavesTheAliveListOnce) {
    ASSERT_NE(Boot(), nullptr);
    ProbeMelee* player = MakeProbe("Player", 50);
    ProbeMelee* a = MakeProbe("EnemyA", 10);
    ProbeMelee* b = MakeProbe("EnemyB", 10);
    PutPlayer(player, 0);
    PutEnemy(a, 0, 0);
    // The second enemy has to outlive the first, or the battle would be decided by that death and
    // the check for a running phase at the end would fail.
    PutEnemy(b, 1, 1);
    // The start of the battle fills the alive lists and shows the health bars, so the death has
    // something to undo.
    board->StartBattle();
    ASSERT_EQ(board->enemyAlive.size(), 2u);
    EXPECT_TRUE(a->healCanvas->enabled());
    a->Hit(99, false);
    EXPECT_EQ(a->deadCalls, 1);
    EXPECT_FALSE(a->myCollider->enabled());
    EXPECT_FALSE(a->healCanvas->enabled());
    ASSERT_EQ(board->enemyAlive.size(), 1u);
    EXPECT_EQ(board->enemyAlive[0].get(), b);
    // A late hit on the body must not report the death again, as the board would then handle one
    // loss twice.
    a->Hit(5, false);
    EXPECT_EQ(a->deadCalls, 1);
    EXPECT_EQ(board->battlePhase, Stackfront::UnitManager::BattlePhase::Running);
}

TEST_F(UnitCoreTest, TargetChoiceTakesTheNearestLivingEnemyAndTheEarlierOneOnATie) {
    ASSERT_NE(Boot(), nullptr);
    ProbeMelee* player = MakeProbe("Player", 50);
    PutPlayer(player, 2);  // (0, -1.5)
    // Enemy nodes 0..4 stand at x = -2.4 .. 2.4 on the first enemy row; entries 0 and 1 stand on
    // nodes 1 and 3, the same distance from the player; entry 2 is far behind.
    ProbeMelee* left = MakeProbe("Left", 10);
    ProbeMelee* right = MakeProbe("Right", 10);
    ProbeMelee* far = MakeProbe("Far", 10);
    // The arguments after the unit are its entry and its node. The nodes are 1.2 apart, so node 3
    // is at x = 1.2 and node 1 at x = -1.2, equally far from the player at 0. Right takes entry 0
    // although it was made later and stands on the higher node, so only entry order can explain
    // its winning the tie.
    PutEnemy(right, 0, 3);
    PutEnemy(left, 1, 1);
    PutEnemy(far, 2, 12);
    board->StartBattle();
    player->ChoiceTarget();
    EXPECT_EQ(player->unitTarget.get(), right) << "the tie goes to the entry added first";
    // Killing the chosen enemy and choosing again walks down the order of distance: a dead unit
    // must drop out even when it was the nearest.
    right->Hit(10, true);
    player->ChoiceTarget();
    EXPECT_EQ(player->unitTarget.get(), left);
    left->Hit(10, true);
    player->ChoiceTarget();
    EXPECT_EQ(player->unitTarget.get(), far);
    // Enemies look for players the same way.
    far->ChoiceTarget();
    EXPECT_EQ(far->unitTarget.get(), player);
    far->Hit(10, true);
    player->ChoiceTarget();
    // The last choice had picked the far enemy. Choosing with no enemy alive must leave no target,
    // not the dead one.
    EXPECT_FALSE(player->HasTarget());
}

TEST_F(UnitCoreTest, TheHealthBarShowsInBattleAndFacesTheCameraAfterTheFrame) {
    ASSERT_NE(Boot(), nullptr);
    ProbeMelee* player = MakeProbe("Player", 50);
    ProbeMelee* enemy = MakeProbe("Enemy", 50);
    PutPlayer(player, 0);
    PutEnemy(enemy, 0, 0);
    EXPECT_FALSE(player->healCanvas->enabled());
    // The unit is turned away from its start rotation, so a bar that merely turned along with its
    // unit would fail the check.
    player->transform()->SetRotation(platform::Quaternion::Euler(0, 75, 0));
    board->StartBattle();
    EXPECT_TRUE(player->healCanvas->enabled());
    EXPECT_TRUE(enemy->healCanvas->enabled());
    auto expectFacing = [&](const char* after) {
        const platform::Vector3 camForward = player->cameraT->forward(), barForward = player->healBar->forward();
        // The dot product of two unit vectors is 1 only when they point the same way; the
        // tolerance allows a little under one degree. Forward alone would miss a bar rolled about
        // the view axis, so the up vectors are compared as well.
        EXPECT_NEAR(platform::Vector3::Dot(camForward, barForward), 1.0f, 1e-4f) << after;
        const platform::Vector3 camUp = player->cameraT->rotation() * platform::Vector3::up();
        EXPECT_NEAR(platform::Vector3::Dot(camUp, player->healBar->rotation() * platform::Vector3::up()), 1.0f, 1e-4f) << after;
    };
    engine->Tick(combattest::kFrame);
    expectFacing("the first frame");
    // A bar left alone while nothing moves is turned again as soon as anything it follows turns.
    engine->Tick(combattest::kFrame);
    player->transform()->SetRotation(platform::Quaternion::Euler(0, -40, 0));
    engine->Tick(combattest::kFrame);
    expectFacing("the unit turned");
    // The added turn has a pitch of 8 degrees as well as a yaw, so the bar has to follow the
    // camera's whole rotation and not just its heading.
    player->cameraT->SetRotation(player->cameraT->rotation() * platform::Quaternion::Euler(8, 20, 0));
    engine->Tick(combattest::kFrame);
    expectFacing("the camera turned");
    // Here the unit and the camera both stand still, so the bar's own rotation must be among the
    // things that trigger a new turn.
    player->healBar->SetLocalRotation(platform::Quaternion::identity());
    engine->Tick(combattest::kFrame);
    expectFacing("the bar itself turned away");
}

TEST_F(UnitCoreTest, OnlyPlayerUnitsMakeAttackSoundsAndOnlyWithSoundEffectsOn) {
    ASSERT_NE(Boot(), nullptr);
    ProbeMelee* player = MakeProbe("Player", 50);
    ProbeMelee* enemy = MakeProbe("Enemy", 50);
    PutPlayer(player, 0);
    // The enemy is given its side before the frame below, because the side decides whether that
    // frame gives it an audio source.
    enemy->SelectTeam(true, board->enemyHeartColor);
    engine->Tick(combattest::kFrame);  // before their first frame the player's unit gets its source
    ASSERT_TRUE(player->attackAudioSource);
    EXPECT_FALSE(enemy->attackAudioSource);
    player->attackAudioSource->clip = platform::AudioClip::Silent("attack", 1.0);
    // The sound switch is static and shared with other tests, so its value is put back at the end.
    // The checks in between are EXPECTs, which do not leave the test early and skip that.
    const bool saved = Stackfront::SettingManager::volumeStatus;
    Stackfront::SettingManager::volumeStatus = false;
    player->PlayAttackSound();
    EXPECT_FALSE(player->attackAudioSource->isPlaying());
    Stackfront::SettingManager::volumeStatus = true;
    player->PlayAttackSound();
    EXPECT_TRUE(player->attackAudioSource->isPlaying());
    enemy->PlayAttackSound();  // no source, no sound, no failure
    Stackfront::SettingManager::volumeStatus = saved;
}

TEST_F(UnitCoreTest, ResetBringsADeadUnitBackOnItsNodeWithFullHealthAndNoTarget) {
    ASSERT_NE(Boot(), nullptr);
    ProbeMelee* player = MakeProbe("Player", 80);
    ProbeMelee* enemy = MakeProbe("Enemy", 50);
    PutPlayer(player, 4);
    PutEnemy(enemy, 0, 0);
    // The node is noted before the battle, as the unit is moved off it below.
    const platform::Vector3 node = player->startPosition;
    board->StartBattle();
    player->ChoiceTarget();
    // Speed, position, rotation, health and target are all disturbed here, so each check after the
    // reset proves a real change back and not a value that was never touched.
    player->moveSpeed = 33;
    player->transform()->SetPosition({1, 0, 2});
    player->transform()->SetRotation(platform::Quaternion::Euler(0, 90, 0));
    player->Hit(500, false);
    ASSERT_TRUE(player->IsDead());
    player->gameObject()->SetActive(false);  // ranged units vanish on death
    // The reset is called on an inactive object and has to wake it itself.
    player->ResetUnitForNewBattle();
    EXPECT_TRUE(player->gameObject()->activeSelf());
    EXPECT_EQ(player->currenHeal, 80);
    EXPECT_FLOAT_EQ(player->healFill->fillAmount, 1.0f);
    EXPECT_FALSE(player->healCanvas->enabled());
    EXPECT_TRUE(player->myCollider->enabled());
    EXPECT_FALSE(player->HasTarget());
    EXPECT_FLOAT_EQ(player->moveSpeed, player->normalMoveSpeed);
    EXPECT_EQ(player->transform()->position(), node);
    EXPECT_EQ(player->transform()->rotation(), player->startRotation);
}

TEST_F(UnitCoreTest, StopAndWinEndEveryConditionAndHideTheBar) {
    ASSERT_NE(Boot(), nullptr);
    for (bool win : {false, true}) {
        SCOPED_TRACE(win ? "win" : "stop");
        ProbeMelee* u = MakeProbe("Unit", 100);
        // The unit is started directly and is on no board node, so ending its battle is tested
        // without the board's part in it.
        u->StartBattle();
        // The stun and the freeze are given 5 and only one frame passes, so it is the end of the
        // battle that clears them and not their own running out.
        u->AttackStun(5);
        u->AttackFreeze(0.4f, 5);
        u->AttackPoison(3);
        u->CreateStoneSkin(5);
        engine->Tick(combattest::kFrame);
        if (win) u->WinBattle();
        else u->StopBattle();
        EXPECT_FALSE(u->isStunning);
        EXPECT_FALSE(u->freezeRuning);
        EXPECT_FLOAT_EQ(u->moveSpeed, 100.0f);  // the freeze gave its speed back
        // The skin goes without an attack having spent its charges.
        EXPECT_EQ(u->remainStoneSkin, 0);
        EXPECT_FALSE(u->healCanvas->enabled());
        // The wait is longer than the 3.5 seconds in which the immortal-army test expects three
        // poison ticks, so a poison still running would show in the health.
        Seconds(4);
        EXPECT_EQ(u->currenHeal, 100) << "the poison ticks ended with the conditions";
    }
}

}  // namespace

namespace {

// The real unit templates carry animators: victory, death and the reset drive their parameters.
TEST_F(UnitCoreTest, VictoryAndDeathPosesAreClearedByTheResetWhichPlaysIdle) {
    ASSERT_NE(Boot({"Dretch", "RifleMan"}, {combattest::Row({{"Dretch", "1"}})}), nullptr);
    UnitBase* melee = board->GetPlayerInFloor(0);
    UnitBase* ranged = board->GetPlayerInFloor(1);
    ASSERT_NE(melee, nullptr);
    ASSERT_NE(ranged, nullptr);
    ASSERT_TRUE(melee->animator);
    ASSERT_TRUE(ranged->animator);
    // Errors logged while the templates were loading are dropped, so the check at the end covers
    // only the poses and the resets.
    platform::Log::Drain();

    melee->WinBattle();
    EXPECT_TRUE(melee->animator->GetBool("Victory"));
    EXPECT_TRUE(melee->animator->IsInState("Victory"));
    melee->ResetUnitForNewBattle();
    EXPECT_FALSE(melee->animator->GetBool("Victory"));
    EXPECT_TRUE(melee->animator->IsInState("Idle"));
    // Idle must have been started afresh, somewhere within the first fifth of its length; the
    // small extra allows for float rounding.
    EXPECT_LE(melee->animator->GetNormalizedTime(), 0.2f + 1e-4f);

    // The hit counts as skill damage and equals the full health, so it kills whatever protection
    // the template has against attacks.
    melee->Hit(melee->maxHeal, true);
    EXPECT_TRUE(melee->animator->GetBool("Dead"));
    ranged->Hit(ranged->maxHeal, true);  // no death pose for the ranged line: they vanish
    // The deaths get a second to play out, so the reset starts from units that have been dead for
    // a while and not from the frame of the hit.
    Seconds(1);
    melee->ResetUnitForNewBattle();
    ranged->ResetUnitForNewBattle();
    EXPECT_FALSE(melee->animator->GetBool("Dead"));
    EXPECT_TRUE(melee->animator->IsInState("Idle"));
    EXPECT_TRUE(ranged->gameObject()->activeSelf());
    EXPECT_TRUE(combattest::Errors().empty()) << "no parameter was used that the controllers lack";
}

}  // namespace
