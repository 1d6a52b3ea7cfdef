// The piggy boss on the real play scene: its strength and look per stage, the reward that counts
// every hit's whole requested damage, the coin display that climbs towards it without touching
// the stored coins, the health panel with its trailing bar, the alternating special attack and
// the periodic target re-check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/UnitManager.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/GameManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "hud/UIManager.h"
#include "hud/WinPanelManager.h"
#include "modes/BossBase.h"
#include "modes/PiggyBoss.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionTestSupport.h"
#include "services/SceneDirectory.h"

namespace {

using progressiontest::Game;
using Stackfront::BossBase;
using Stackfront::PiggyBoss;
using Stackfront::PiggySkin;
using Stackfront::UnitBase;
using Stackfront::UnitManager;

// The play scene at a stored level and coin total, with the boss of a stage placed as a raid
// places it (the level's enemies cleared first) and through its first frame.
class BossOnBoard : public ::testing::Test {
protected:
    void Boot(int level, int coins = 100) {
        game.Run("pref set coin int " + std::to_string(coins));
        game.PlayAt(level);
        board = Stackfront::Directory().unitManager.get();
        ASSERT_NE(board, nullptr);
    }
    PiggyBoss* Place(int stage) {
        BossBase::SetLevel(stage);
        board->ClearEnemyUnit();
        board->LoadBossUnit();
        game.Frames(1);
        return dynamic_cast<PiggyBoss*>(Stackfront::Directory().bossBase.get());
    }
    void TearDown() override { BossBase::ResetLevel(); }

    Game game;
    UnitManager* board = nullptr;
};

platform::MeshRenderer* RendererOf(const UnitBase& unit, const char* part) {
    platform::GameObject* g = Stackfront::StaticFuction::FindChild(unit.transform(), part);
    return g ? g->GetComponent<platform::MeshRenderer>() : nullptr;
}

TEST_F(BossOnBoard, EachStageWearsItsSkinAndOrnamentAndTakesItsRowOfTheBossTable) {
    const struct {
        int stage;
        PiggySkin skin;
        const char* material;
        bool hat, horn;
    } stages[] = {
        {0, PiggySkin::piggyBank, "Prefabs/Units/Boss/BankPigMaterial", true, false},
        {1, PiggySkin::piggyZombie, "Prefabs/Units/Boss/ZombiePigMaterial", false, false},
        {2, PiggySkin::piggyEvil, "Prefabs/Units/Boss/EvilPigMaterial", false, true},
    };
    // Level 500 lies past the end of the tables: the last row serves.
    for (int level : {2, 57, 500}) {
        Boot(level);
        auto* data = Stackfront::Directory().dataDungeonMgr.get();
        ASSERT_NE(data, nullptr);
        const auto rows = data->GetDataBoss(level);
        for (const auto& s : stages) {
            SCOPED_TRACE("level " + std::to_string(level) + " stage " + std::to_string(s.stage));
            PiggyBoss* boss = Place(s.stage);
            ASSERT_NE(boss, nullptr);
            EXPECT_EQ(boss->currenSkin, s.skin);
            EXPECT_EQ(boss->dame, rows[static_cast<std::size_t>(s.stage)].first);
            EXPECT_EQ(boss->maxHeal, rows[static_cast<std::size_t>(s.stage)].second);
            EXPECT_EQ(boss->currenHeal, boss->maxHeal);
            EXPECT_GT(boss->maxHeal, 0);
            const auto skin = platform::Resources::Load<platform::Material>(s.material);
            ASSERT_NE(RendererOf(*boss, "Body"), nullptr);
            EXPECT_EQ(RendererOf(*boss, "Body")->material, skin);
            // The ears and the snout are dressed in the same skin as the body.
            EXPECT_EQ(RendererOf(*boss, "EarL")->material, skin);
            EXPECT_EQ(RendererOf(*boss, "Snout")->material, skin);
            EXPECT_EQ(boss->theHat->gameObject()->activeSelf(), s.hat);
            EXPECT_EQ(boss->theHorn->gameObject()->activeSelf(), s.horn);
            EXPECT_EQ(boss->attackDistance, 2);
            EXPECT_EQ(boss->bodyRadius(), 3);
            boss->DestroyBoss();
            game.Frames(1);
            EXPECT_EQ(Stackfront::Directory().bossBase.get(), nullptr);
        }
    }
    EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{});
}

TEST_F(BossOnBoard, TheStageClimbsToTheLastAndStaysThere) {
    Boot(5);
    PiggyBoss* boss = Place(0);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->maxLevel(), 2);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        boss->LevelUp();
        seen.push_back(BossBase::level());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 2}));
    BossBase::ResetLevel();
    EXPECT_EQ(BossBase::level(), 0);
}

TEST_F(BossOnBoard, EveryHitCountsItsWholeRequestedDamageTowardsTheReward) {
    Boot(5, 100);
    const struct {
        const char* what;
        int healLeft;  // health set before the hit (0: dead already)
        int hit;
        bool skill, stoneSkin, immortal;
        int healAfter;
    } cases[] = {
        {"a plain blow", 200, 30, false, false, false, 170},
        {"an overkill", 200, 500, false, false, false, 0},
        {"a skill past the health left", 50, 120, true, false, false, 0},
        {"a blow the stone skin absorbs", 200, 40, false, true, false, 200},
        {"a blow under the immortal army", 200, 40, false, false, true, 200},
        {"a blow on a boss already dead", 0, 25, false, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PiggyBoss* boss = Place(0);
        ASSERT_NE(boss, nullptr);
        boss->maxHeal = 1000;
        boss->currenHeal = c.healLeft;
        boss->remainStoneSkin = c.stoneSkin ? 2 : 0;
        if (Stackfront::Directory().gameManager) Stackfront::Directory().gameManager->ImmortalArmy = c.immortal;
        const int coinsBefore = Stackfront::SaveManager::GetCoin();
        const int playerCoinBefore = boss->playerCoin;
        boss->Hit(c.hit, c.skill);
        EXPECT_EQ(boss->coinGetFromBoss, c.hit);
        EXPECT_EQ(boss->GetCoinEarnFromBoss(), c.hit);
        EXPECT_EQ(boss->playerCoin, playerCoinBefore + c.hit);
        EXPECT_EQ(boss->currenHeal, c.healAfter);
        EXPECT_EQ(boss->bossHealText->text, std::to_string(c.healAfter));
        EXPECT_EQ(Stackfront::SaveManager::GetCoin(), coinsBefore) << "the reward is paid by the panels only";
        if (Stackfront::Directory().gameManager) Stackfront::Directory().gameManager->ImmortalArmy = false;
        boss->DestroyBoss();
        game.Frames(1);
    }
    // Hits add up; a reward near the top of 32 bits holds there rather than turning negative.
    PiggyBoss* boss = Place(0);
    boss->maxHeal = boss->currenHeal = 2147483647;
    boss->Hit(2000000000, true);
    boss->Hit(2000000000, true);
    EXPECT_EQ(boss->coinGetFromBoss, 2147483647);
    EXPECT_GT(boss->playerCoin, 0);
}

TEST_F(BossOnBoard, TheCoinDisplayClimbsInStepsOfATenthAndAtLeastTwoWithoutTouchingTheStoredCoins) {
    Boot(5, 100);
    const struct {
        int damage;
        std::vector<int> shown;  // what the display shows after each 0.1 s
    } cases[] = {
        {1000, {200, 290, 371, 443}},
        {5, {102, 104, 105, 105}},
        {1, {101, 101}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        PiggyBoss* boss = Place(0);
        ASSERT_NE(boss, nullptr);
        ASSERT_EQ(boss->coinShowing, 100);
        boss->maxHeal = boss->currenHeal = 100000;
        // The loop's own timer is replaced by steps taken here, one per 0.1 s.
        boss->Hit(c.damage, true);
        std::vector<int> shown;
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            boss->StepCoinDisplay();
            shown.push_back(boss->coinShowing);
        }
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Stackfront::SaveManager::GetCoin(), 100);
        boss->DestroyBoss();
        game.Frames(1);
    }
    // Left to itself the display reaches stored coins + damage and shows it on the main screen.
    PiggyBoss* boss = Place(0);
    boss->maxHeal = boss->currenHeal = 100000;
    boss->Hit(1000, true);
    game.Run("wait 0.35");
    EXPECT_EQ(boss->coinShowing, 371) << "three steps in 0.35 s";
    game.Run("wait 5");
    EXPECT_EQ(boss->coinShowing, 1100);
    EXPECT_EQ(game.State()["coinText"], "1k");
    EXPECT_EQ(Stackfront::SaveManager::GetCoin(), 100);

    // Once a result panel is open the coin display is the panel's: the boss writes nothing more.
    game.Run("panel win");
    game.Run("pref set coin int 5000000");
    game.Run("frames 1");
    auto* hud = Stackfront::Directory().uiManager.get();
    ASSERT_NE(hud, nullptr);
    hud->SetCoinText();
    boss->Hit(200000, true);
    game.Run("wait 1");
    EXPECT_EQ(game.State()["coinText"], "5m");
    EXPECT_EQ(boss->coinShowing, boss->playerCoin);
}

TEST_F(BossOnBoard, TheHealthPanelShowsInBattleWithABarAndATrailingBarThatEasesDown) {
    Boot(5, 100);
    PiggyBoss* boss = Place(0);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->bossHealPanel);
    ASSERT_TRUE(boss->secondHealFill);
    EXPECT_FALSE(boss->bossHealPanel->gameObject()->activeSelf()) << "hidden on the set-up screen";
    EXPECT_EQ(boss->bossHealText->text, std::to_string(boss->maxHeal));
    EXPECT_EQ(boss->bossNameText->text, "Bank Piggy");
    // The panel's bar is the unit's own health fill now.
    platform::GameObject* mainFill = Stackfront::StaticFuction::FindChild(boss->bossHealPanel.get(), "HealFill");
    ASSERT_NE(mainFill, nullptr);
    EXPECT_EQ(boss->healFill.get(), mainFill->GetComponent<platform::Image>());

    // The boss alone starts its battle (nobody of the player's side fights): the bars are watched
    // without other hits.
    boss->StartBattle();
    game.Frames(1);
    EXPECT_TRUE(boss->bossHealPanel->gameObject()->activeSelf());
    ASSERT_TRUE(boss->healCanvas);
    EXPECT_FALSE(boss->healCanvas->enabled()) << "the small bar over the boss stays hidden";
    boss->maxHeal = boss->currenHeal = 1000;
    boss->Hit(500, true);
    EXPECT_FLOAT_EQ(boss->healFill->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(boss->secondHealFill->fillAmount, 1.0f) << "the trailing bar starts where the health was";
    EXPECT_EQ(boss->bossRewardText->text, "+500");
    float last = boss->secondHealFill->fillAmount;
    for (int i = 0; i < 90; ++i) {
        game.Frames(1);
        const float now = boss->secondHealFill->fillAmount;
        EXPECT_LE(now, last);
        EXPECT_GE(now, 0.5f);
        last = now;
    }
    // speed 5: the gap shrinks by about 8 % a frame, so after 1.5 s it is almost closed.
    EXPECT_NEAR(boss->secondHealFill->fillAmount, 0.5f, 0.01f);
    EXPECT_GT(boss->secondHealFill->fillAmount, 0.5f - 1e-6f);

    // Death hides the panel; the boss's removal destroys it.
    boss->Hit(5000, true);
    EXPECT_FALSE(boss->bossHealPanel->gameObject()->activeSelf());
    platform::GameObject* panel = boss->bossHealPanel->gameObject();
    platform::Ref<platform::GameObject> panelRef(panel);
    boss->DestroyBoss();
    game.Frames(1);
    EXPECT_FALSE(panelRef) << "the panel goes with the boss";
    EXPECT_EQ(Stackfront::Directory().bossBase.get(), nullptr);
    EXPECT_FALSE(board->IsBossFightOn());
}

TEST_F(BossOnBoard, SpecialAttacksComeHalfTheTimeButNeverTwiceInARow) {
    Boot(5);
    PiggyBoss* boss = Place(0);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->attackClip[0]);
    ASSERT_TRUE(boss->attackClip[1]);
    for (int seed : {1, 7, 42}) {
        platform::Random::InitState(seed);
        int specials = 0, previous = 0;
        for (int i = 0; i < 300; ++i) {
            boss->PlayAnimation("Attack");
            const int clip = boss->installedAttackClip();
            EXPECT_EQ(clip == 1, boss->isLastAttackSpecial);
            EXPECT_FALSE(previous == 1 && clip == 1) << "seed " << seed << ", attack " << i;
            specials += clip;
            previous = clip;
        }
        // After a normal attack the chance is one half, after a special none: one in three overall.
        EXPECT_GT(specials, 70);
        EXPECT_LT(specials, 130);
    }
    // Other animations leave the clip alone.
    const int before = boss->installedAttackClip();
    boss->PlayAnimation("Walk");
    EXPECT_EQ(boss->installedAttackClip(), before);
}

TEST_F(BossOnBoard, TheAttackStatePlaysTheSpecialClipWhileItIsInstalled) {
    Boot(5);
    PiggyBoss* boss = Place(0);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(boss->animator);
    // Find a seed whose first roll picks the special clip, then watch the state play it.
    for (int seed = 1; seed < 50; ++seed) {
        platform::Random::InitState(seed);
        boss->isLastAttackSpecial = false;
        boss->PlayAnimation("Attack");
        if (boss->installedAttackClip() == 1) break;
    }
    ASSERT_EQ(boss->installedAttackClip(), 1);
    game.Frames(2);
    ASSERT_TRUE(boss->animator->IsInState("Attack"));
    ASSERT_NE(boss->animator->GetCurrentClip(0), nullptr);
    EXPECT_EQ(boss->animator->GetCurrentClip(0)->name, "SpecialAttack");
    game.Run("wait 1.2");
    boss->PlayAnimation("Attack");  // after a special: the normal clip
    game.Frames(2);
    ASSERT_TRUE(boss->animator->IsInState("Attack"));
    EXPECT_EQ(boss->animator->GetCurrentClip(0)->name, "Attack");
}

TEST_F(BossOnBoard, BothAttackClipsLandExactlyOneBlowOnATargetInReach) {
    Boot(5);
    board->AddPlayerUnit("Tyrant", 2);
    UnitBase* target = board->GetPlayerInFloor(2);
    ASSERT_NE(target, nullptr);
    PiggyBoss* boss = Place(0);
    ASSERT_NE(boss, nullptr);
    ASSERT_GT(boss->dame, 0);
    // Within reach (2 plus the target's radius), in front of the boss.
    target->transform()->SetPosition(boss->transform()->position() + platform::Vector3{0, 0, -2});
    boss->unitTarget = target;
    game.Frames(1);
    ASSERT_TRUE(boss->InAttackRange());
    for (int clip = 0; clip < 2; ++clip) {
        SCOPED_TRACE(clip == 0 ? "normal attack" : "special attack");
        target->currenHeal = target->maxHeal;
        boss->animator->OverrideClip("Attack", clip == 0 ? nullptr : boss->attackClip[1]);
        boss->UnitBase::PlayAnimation("Attack");
        game.Run("wait 1.05");
        EXPECT_EQ(target->maxHeal - target->currenHeal, boss->dame) << "one blow of the boss's damage";
        EXPECT_FALSE(boss->animator->IsInState("Attack")) << "the clip has ended";
    }
    EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{});
}

TEST_F(BossOnBoard, EveryThreeSecondsATargetBeyondTwiceTheReachIsTradedForTheNearest) {
    Boot(5);
    // Two riflemen (they never walk): one in the middle of the front row, one in the far corner.
    board->AddPlayerUnit("RifleMan", 2);
    board->AddPlayerUnit("RifleMan", 14);
    UnitBase* nearest = board->GetPlayerInFloor(2);
    UnitBase* decoy = board->GetPlayerInFloor(14);
    ASSERT_NE(nearest, nullptr);
    ASSERT_NE(decoy, nullptr);
    PiggyBoss* boss = Place(0);
    ASSERT_NE(boss, nullptr);
    boss->normalMoveSpeed = boss->moveSpeed = 0;  // the boss stands still too
    game.Run("battle start");
    game.Run("wait 0.3");
    ASSERT_EQ(boss->unitTarget.get(), nearest);
    const float gap = platform::Vector3::Distance(boss->transform()->position(), nearest->transform()->position());
    ASSERT_GT(gap, 2 * boss->attackDistance) << "the boss must stand out of reach for this test";

    // The far one as the target: the re-check trades it for the nearest.
    boss->unitTarget = decoy;
    boss->RecheckTarget();
    EXPECT_EQ(boss->unitTarget.get(), nearest);

    // A target within twice the reach is kept, even with a nearer one about.
    decoy->transform()->SetPosition(boss->transform()->position() + platform::Vector3{0, 0, -3.5f});
    nearest->transform()->SetPosition(boss->transform()->position() + platform::Vector3{0, 0, -2.5f});
    boss->unitTarget = decoy;
    boss->RecheckTarget();
    EXPECT_EQ(boss->unitTarget.get(), decoy);

    // The loop itself: the far target is swapped only at the next 3 s mark.
    decoy->transform()->SetPosition(boss->transform()->position() + platform::Vector3{0, 0, -12});
    boss->unitTarget = decoy;
    const double start = game.time();
    int swappedAfter = -1;
    for (int frame = 0; frame < 60 * 4 && swappedAfter < 0; ++frame) {
        game.Frames(1);
        if (boss->unitTarget.get() != decoy) swappedAfter = static_cast<int>((game.time() - start) * 1000);
    }
    EXPECT_GE(swappedAfter, 0) << "never re-checked";
    EXPECT_LE(swappedAfter, 3000) << "re-checks come every 3 s";
    EXPECT_EQ(boss->unitTarget.get(), nearest);
}

}  // namespace
