// Casting skills in a battle on the board scene with probe units: which bar buttons show, the price
// that doubles within a battle and starts again in the next, the countdown and the shared tap
// filter, the refusals, the targets of bash and fire strike, the meteors, the effect of each cast,
// and the multiplier of the meteor and fire-strike buttons, which sit at each other's slot.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "board/TransformHolder.h"
#include "foundation/StaticFuction.h"
#include "platform/services/AnalyticsService.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"
#include "skills/SkillManager.h"
#include "tests/combat/CombatTestSupport.h"

namespace {

using combattest::CombatTest;
using combattest::Errors;
using combattest::ProbeMelee;
using combattest::ProbeRanged;
using Stackfront::SaveManager;
using Stackfront::SkillManager;
using Stackfront::StaticFuction;
using Stackfront::UnitBase;

constexpr std::int32_t W = 1000;  // win coins of every level in these tests

class SkillCastTest : public CombatTest {
protected:
    // A board at `level` with the choice `select`, every skill at `skillLevel`, `coins` coins, a
    // main canvas whose skill bar holds the eight buttons in the game's order, and the skill manager.
    void Start(std::array<std::int32_t, 2> select, std::int32_t coins = 100 * W, std::int32_t skillLevel = 1,
               std::int32_t level = 25) {
        notEnoughNotices = coinTexts = 0;
        SaveManager::CheckFirstTimePlay();
        SaveManager::SetLevel(level);
        SaveManager::SetCoin(coins);
        SaveManager::SetSkillSelect(select[0], select[1]);
        for (std::int32_t slot = 0; slot < SkillManager::skillCount; ++slot)
            platform::PlayerPrefs::SetInt(SkillManager::LevelKeyOf(slot), skillLevel);
        std::vector<ModelDataLevelDungeon> rows(40);
        for (auto& row : rows) row.winCoin = W;
        ASSERT_NE(Boot({}, rows), nullptr);
        platform::GameObject* canvas = engine->CreateGameObject("MainCanvas", nullptr, true);
        canvas->AddComponent<platform::Canvas>();
        ASSERT_NE(Stackfront::Directory().transformHolder.get(), nullptr);
        Stackfront::Directory().mainCanvas = canvas->transform();
        bar = engine->CreateGameObject("SkillParent", canvas->transform(), true);
        for (std::int32_t slot = 0; slot < SkillManager::skillCount; ++slot) {
            const std::int32_t cast = SkillManager::CastOfBarSlot(slot);
            platform::GameObject* b = engine->CreateGameObject(SkillManager::ButtonNameOf(cast), bar->transform(), true);
            b->AddComponent<platform::Image>();
            b->AddComponent<platform::Button>();
            engine->CreateGameObject("CountdownFill", b->transform(), true)->AddComponent<platform::Image>()->fillAmount = 0;
            engine->CreateGameObject("ActivePriceText", b->transform(), true)->AddComponent<platform::Text>();
        }
        skills = engine->CreateGameObject("Skills")->AddComponent<SkillManager>();
        skills->showNotEnoughCoinNotification = [this] { ++notEnoughNotices; };
        skills->setCoinText = [this] { ++coinTexts; };
        Frames(1);
    }

    // Enemies in entry order from a line pattern ("MRRM": melee, ranged, ...), all of them alive.
    std::vector<UnitBase*> Enemies(const std::string& pattern, std::int32_t health = 100) {
        std::vector<UnitBase*> out;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const std::string name = "E" + std::to_string(i);
            UnitBase* u = pattern[i] == 'M' ? static_cast<UnitBase*>(MakeProbe<ProbeMelee>(name, health))
                                            : static_cast<UnitBase*>(MakeProbe<ProbeRanged>(name, health));
            PutEnemy(u, static_cast<int>(i), static_cast<int>(i));
            out.push_back(u);
        }
        return out;
    }
    std::vector<UnitBase*> Players(const std::string& pattern) {
        std::vector<UnitBase*> out;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            const std::string name = "P" + std::to_string(i);
            UnitBase* u = pattern[i] == 'M' ? static_cast<UnitBase*>(MakeProbe<ProbeMelee>(name, 100))
                                            : static_cast<UnitBase*>(MakeProbe<ProbeRanged>(name, 100));
            PutPlayer(u, static_cast<int>(i));
            out.push_back(u);
        }
        return out;
    }
    // A battle with the given sides started.
    void Battle(const std::string& enemies = "MR", const std::string& players = "MR") {
        enemyUnits = Enemies(enemies);
        playerUnits = Players(players);
        board->StartBattle();
        Frames(1);
    }

    platform::GameObject* Child(std::int32_t slot) const { return bar->transform()->GetChild(slot)->gameObject(); }
    // A real tap on the button at bar slot `slot`.
    void Tap(std::int32_t slot) { Child(slot)->GetComponent<platform::Button>()->onClick.Invoke(); }
    std::string PriceLabel(std::int32_t slot) const {
        return StaticFuction::FindChild(Child(slot)->transform(), "ActivePriceText")->GetComponent<platform::Text>()->text;
    }
    float Fill(std::int32_t slot) const {
        return StaticFuction::FindChild(Child(slot)->transform(), "CountdownFill")->GetComponent<platform::Image>()->fillAmount;
    }
    std::vector<std::string> ShownButtons() const {
        std::vector<std::string> out;
        for (int i = 0; i < bar->transform()->childCount(); ++i)
            if (Child(i)->activeSelf()) out.push_back(Child(i)->name);
        return out;
    }
    // "UseSkill_..." sources and totals of the coins spent on skills, in order.
    std::vector<std::pair<std::string, std::int64_t>> SkillPayments() const {
        std::vector<std::pair<std::string, std::int64_t>> out;
        if (auto* s = engine->GetModule<platform::AnalyticsService>())
            for (const auto& r : s->recent()) {
                if (r.name != "ConsumeCoin" || r.params.size() != 2) continue;
                out.emplace_back(r.params[0].second.text(), r.params[1].second.integer());
            }
        return out;
    }
    static std::string Text(std::int32_t n) { return StaticFuction::ChangerNumberToText(n); }

    SkillManager* skills = nullptr;
    platform::GameObject* bar = nullptr;
    std::vector<UnitBase*> enemyUnits, playerUnits;
    int notEnoughNotices = 0, coinTexts = 0;
};

// ---- the bar ----------------------------------------------------------------------------------

TEST_F(SkillCastTest, OnlyTheChosenButtonsShowEachWithItsPrice) {
    struct Case {
        std::array<std::int32_t, 2> select;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {{-1, -1}, {}},
        {{-1, 3}, {"LifeStealButton"}},
        {{0, 4}, {"MeteorButton", "FireStrikeButton"}},
        {{7, 2}, {"WindrunButton", "BashButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.select[0]) + "," + std::to_string(c.select[1]));
        TearDown();
        SetUp();
        Start(c.select);
        EXPECT_EQ(ShownButtons(), c.shown);
        for (std::int32_t slot : c.select)
            if (slot >= 0) {
                EXPECT_EQ(PriceLabel(slot), Text(W));
            }
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

TEST_F(SkillCastTest, TheMeteorAndFireStrikeButtonsSitAtTheSlotWhoseLevelTheyRead) {
    // Slot 0 is owned from the first start; its level drives the meteor, so its button is the
    // meteor's, and a level-1 player casting it reads no level 0.
    EXPECT_EQ(SkillManager::ButtonNameOf(SkillManager::CastOfBarSlot(0)), "MeteorButton");
    EXPECT_EQ(SkillManager::ButtonNameOf(SkillManager::CastOfBarSlot(4)), "FireStrikeButton");
    for (std::int32_t slot : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(SkillManager::CastOfBarSlot(slot), slot);
    Start({-1, 0}, 100 * W, 0);
    platform::PlayerPrefs::SetInt("FireStrikeLevel", 1);  // the first-start state: only slot 0 owned
    platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);  // the shipped meteor and its impact
    Battle("MMMMMM");
    Tap(0);
    Seconds(1);
    for (UnitBase* e : enemyUnits) EXPECT_EQ(e->currenHeal, 90) << e->gameObject()->name;
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

// ---- price --------------------------------------------------------------------------------------

TEST_F(SkillCastTest, PriceDoublesWithinABattleAndStartsAgainAfterAWinOrALoss) {
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "won" : "lost");
        TearDown();
        SetUp();
        Start({-1, 3});
        Battle();
        std::int32_t coins = SaveManager::GetCoin();
        for (std::int32_t price : {W, 2 * W, 4 * W}) {
            Tap(3);
            EXPECT_EQ(SaveManager::GetCoin(), coins - price);
            coins -= price;
            Seconds(4.1f);
        }
        EXPECT_EQ(PriceLabel(3), Text(8 * W));
        EXPECT_EQ(coinTexts, 3);
        if (win) board->WinBattle();
        else board->LoseBattle();
        EXPECT_EQ(skills->skill2TimeInLevel, 1);
        // The label waits for the next battle's preparation.
        EXPECT_EQ(PriceLabel(3), Text(8 * W));
        skills->UpdateSkillPriceText();
        EXPECT_EQ(PriceLabel(3), Text(W));
        board->StartBattle();
        Frames(1);
        Tap(3);
        EXPECT_EQ(SaveManager::GetCoin(), coins - W);
        const std::vector<std::pair<std::string, std::int64_t>> paid{
            {"UseSkill_LifeSteal", W}, {"UseSkill_LifeSteal", 2 * W}, {"UseSkill_LifeSteal", 4 * W}, {"UseSkill_LifeSteal", W}};
        EXPECT_EQ(SkillPayments(), paid);
    }
}

TEST_F(SkillCastTest, TheTappedButtonsSlotOwnsTheMultiplier) {
    // The meteor button pays as skill 4 but sits at slot 0 (and the fire-strike button the other
    // way round): its casts must double the multiplier of the choice at its slot, and its label
    // must rise, whichever of the two choices it is.
    struct Case {
        std::array<std::int32_t, 2> select;
        std::int32_t tapped, other;
        const char* source;
    };
    const Case cases[] = {
        {{0, 1}, 0, 1, "UseSkill_Meteor"},
        {{1, 0}, 0, 1, "UseSkill_Meteor"},
        {{4, 2}, 4, 2, "UseSkill_FireStrike"},
        {{2, 4}, 4, 2, "UseSkill_FireStrike"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.select[0]) + "," + std::to_string(c.select[1]));
        TearDown();
        SetUp();
        Start(c.select);
        Battle("MRMR", "MRMR");
        const std::int32_t coins = SaveManager::GetCoin();
        Tap(c.tapped);
        Seconds(4.1f);
        Tap(c.tapped);
        EXPECT_EQ(SaveManager::GetCoin(), coins - 3 * W);
        EXPECT_EQ(PriceLabel(c.tapped), Text(4 * W));
        EXPECT_EQ(PriceLabel(c.other), Text(W));
        Seconds(0.3f);
        Tap(c.other);
        EXPECT_EQ(SaveManager::GetCoin(), coins - 4 * W);
        EXPECT_EQ(PriceLabel(c.other), Text(2 * W));
        ASSERT_EQ(SkillPayments().size(), 3u);
        EXPECT_EQ(SkillPayments()[0].first, c.source);
        EXPECT_EQ(SkillPayments()[1].second, 2 * W);
    }
}

TEST_F(SkillCastTest, WithoutEnoughCoinsTheCastIsRefusedWithTheNotice) {
    Start({-1, 6}, W - 10);
    Battle();
    Tap(6);
    EXPECT_EQ(notEnoughNotices, 1);
    EXPECT_EQ(SaveManager::GetCoin(), W - 10);
    EXPECT_EQ(Fill(6), 0);
    for (UnitBase* e : enemyUnits) EXPECT_FALSE(e->isSnowBoulder);
    EXPECT_TRUE(SkillPayments().empty());
}

// ---- taps ---------------------------------------------------------------------------------------

TEST_F(SkillCastTest, TheCountdownRefusesTapsButStillBounces) {
    Start({-1, 5});
    Battle();
    const std::int32_t coins = SaveManager::GetCoin();
    Tap(5);
    EXPECT_EQ(Fill(5), 1);
    Seconds(1);
    EXPECT_NEAR(Fill(5), 0.75f, 0.02f);
    EXPECT_FALSE(platform::tween::Tween::IsTweening(Child(5)->transform()));
    Tap(5);
    EXPECT_TRUE(platform::tween::Tween::IsTweening(Child(5)->transform()));  // the bounce
    EXPECT_EQ(SaveManager::GetCoin(), coins - W);
    Seconds(3.1f);
    EXPECT_EQ(Fill(5), 0);
    Tap(5);
    EXPECT_EQ(SaveManager::GetCoin(), coins - 3 * W);
}

TEST_F(SkillCastTest, TapsWithinTwoTenthsOfASecondOfAnAcceptedOneAreDroppedOnEveryButton) {
    Start({1, 3});
    Battle();
    const std::int32_t coins = SaveManager::GetCoin();
    Tap(3);
    Seconds(0.1f);
    Tap(1);  // another button, too soon: no charge and no bounce
    EXPECT_EQ(SaveManager::GetCoin(), coins - W);
    EXPECT_EQ(Fill(1), 0);
    EXPECT_FALSE(platform::tween::Tween::IsTweening(Child(1)->transform()));
    Seconds(0.14f);
    Tap(1);
    EXPECT_EQ(SaveManager::GetCoin(), coins - 2 * W);
    EXPECT_EQ(Fill(1), 1);
}

TEST_F(SkillCastTest, ADecidedBattleRefusesCasts) {
    Start({-1, 7});
    Battle("M", "M");
    board->enemyAlive.clear();
    ASSERT_TRUE(board->CheckATeamIsClear());
    const std::int32_t coins = SaveManager::GetCoin();
    Tap(7);
    EXPECT_EQ(SaveManager::GetCoin(), coins);
    EXPECT_EQ(Fill(7), 0);
    EXPECT_EQ(notEnoughNotices, 0);
}

// ---- targets and effects -------------------------------------------------------------------------

TEST_F(SkillCastTest, BashAndFireStrikeTakeMeleeEnemiesFirstInListOrder) {
    struct Case {
        std::int32_t slot, level;
        std::string enemies;
        std::string hit;  // 'x' where an enemy is affected
    };
    const Case cases[] = {
        {7, 4, "RMRMRMRRM", "xxxxxx..x"},  // seven: the four melee, then the first three ranged
        {7, 4, "RMRMR", "xxxxx"},
        {7, 1, "RRMR", "xxx."},
        {4, 1, "RRMRRMR", "xxxx.x."},  // five: two melee, then three ranged
        {4, 1, "RM", "xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " " + c.enemies);
        TearDown();
        SetUp();
        Start({-1, c.slot}, 100 * W, c.level);
        Battle(c.enemies, "M");
        Tap(c.slot);
        std::string hit;
        for (UnitBase* e : enemyUnits)
            hit += (c.slot == 7 ? e->remainStunTime > 0 : e->remainTimeFireStrikeBurn > 0) ? 'x' : '.';
        EXPECT_EQ(hit, c.hit);
    }
}

TEST_F(SkillCastTest, EachCastReachesItsSideWithItsLevelsNumber) {
    // Every skill at level 3; players "MR", enemies "MR".
    struct Case {
        std::int32_t slot;
        bool (*affected)(const UnitBase&);
        std::string players, enemies;  // 'x' where affected
    };
    const Case cases[] = {
        {1, [](const UnitBase& u) { return u.remainStoneSkin > 0; }, ".x", ".."},
        {2, [](const UnitBase& u) { return u.remainTimeWindrunSpeed == 10.0f && u.windrunSpeedAdd > 0; }, "x.", ".."},
        {3, [](const UnitBase& u) { return u.remainTimeLifeSteal > 0; }, "xx", ".."},
        {5, [](const UnitBase& u) { return u.blockDameRatioDragonArmor == 0.3f; }, "xx", ".."},
        {6, [](const UnitBase& u) { return u.remainSnowBoulderTime == 4.0f; }, "..", "xx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        TearDown();
        SetUp();
        Start({-1, c.slot}, 100 * W, 3);
        platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);  // the shipped windrun effects
        Battle("MR", "MR");
        Tap(c.slot);
        std::string players, enemies;
        for (UnitBase* u : playerUnits) players += c.affected(*u) ? 'x' : '.';
        for (UnitBase* u : enemyUnits) enemies += c.affected(*u) ? 'x' : '.';
        EXPECT_EQ(players, c.players);
        EXPECT_EQ(enemies, c.enemies);
        EXPECT_EQ(Errors(), std::vector<std::string>{});
    }
}

TEST_F(SkillCastTest, SixEnemiesGetSixMeteorsLandingWhereTheyStood) {
    Start({-1, 0}, 100 * W, 2);  // meteor at level 2: 15 % of full health
    platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);  // the shipped meteor and its impact
    Battle("MRMRRM", "M");
    std::vector<platform::Vector3> spots;
    for (UnitBase* e : enemyUnits) spots.push_back(e->GetUnitCenter()->position());
    const int launchedBefore = skills->meteorsLaunched;
    Tap(0);
    EXPECT_EQ(skills->meteorsLaunched - launchedBefore, 6);
    auto meteors = [this] {
        std::vector<platform::GameObject*> out;
        for (const auto& owned : engine->activeScene().roots())
            if (platform::GameObject* g = owned.get(); g->name.rfind("Meteor", 0) == 0 && g->name.find("Destroy") == std::string::npos && !g->pendingDestroy())
                out.push_back(g);
        return out;
    };
    const auto flying = meteors();
    ASSERT_EQ(flying.size(), 6u);
    for (std::size_t i = 0; i < flying.size(); ++i) {
        const platform::Vector3 p = flying[i]->transform()->position();
        EXPECT_FLOAT_EQ(p.x, spots[i].x);
        EXPECT_FLOAT_EQ(p.z, spots[i].z);
        EXPECT_GE(p.y - spots[i].y, 6.0f - 0.2f);  // a frame of fall at most
        EXPECT_LE(p.y - spots[i].y, 6.5f);
    }
    Seconds(0.36f);
    for (UnitBase* e : enemyUnits) EXPECT_EQ(e->currenHeal, 100) << "landed before 0.4 s";
    Seconds(0.18f);
    for (UnitBase* e : enemyUnits) EXPECT_EQ(e->currenHeal, 85) << e->gameObject()->name;
    EXPECT_TRUE(meteors().empty());
    int impacts = 0;
    for (const auto& owned : engine->activeScene().roots())
        if (platform::GameObject* g = owned.get(); g->name.find("MeteorDestroy") != std::string::npos) {
            ++impacts;
            EXPECT_EQ(g->transform()->position().y, 0);
        }
    EXPECT_EQ(impacts, 6);
    EXPECT_EQ(Errors(), std::vector<std::string>{});
}

}  // namespace
