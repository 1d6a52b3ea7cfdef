// The skill catalogue and the rules that change a skill's stored state: unlocking on exactly the
// unlock level, upgrading with coins, the two-choice queue, the new-skill marks and the preview
// texts with their crossed slots.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/SaveManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/StandardModules.h"
#include "platform/services/AnalyticsService.h"
#include "services/SceneDirectory.h"
#include "skills/SkillManager.h"

namespace {

using Stackfront::SaveManager;
using Stackfront::SkillManager;

// Each test starts from a new in-memory prefs store and a new engine, so levels, coins, choices
// and marks stored by one test cannot leak into the next. The two callbacks write into the
// fixture, which lets tests check announcements without any UI.
class SkillCatalogueTest : public ::testing::Test {
protected:
    // Order matters: the new store must be in place before CheckFirstTimePlay, which writes the
    // first-start state that the tests build on. Draining first drops log lines left by an earlier
    // test, so Errors() counts this test's lines alone.
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::Drain();
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        platform::AddStandardModules(engine, "");
        SaveManager::CheckFirstTimePlay();
        skills = engine.CreateGameObject("Skills")->AddComponent<SkillManager>();
        skills->showNewSkillNotification = [this](const std::string& key) { notices.push_back(key); };
        skills->setNoticeInSkillPanelButton = [this](bool on) { badge = on; };
    }
    // Draining empties the log, so a second call returns only errors logged since the first; lines
    // of other levels are discarded along the way.
    std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (const auto& l : platform::Log::Drain())
            if (l.level == platform::LogLevel::Error) out.push_back(l.text);
        return out;
    }

    platform::Engine engine;
    SkillManager* skills = nullptr;
    std::vector<std::string> notices;
    bool badge = false;
};

TEST_F(SkillCatalogueTest, AFirstStartOwnsOnlyTheFirstSlotAtLevelOne) {
    EXPECT_EQ(SkillManager::LevelOf(0), 1);
    for (int slot = 1; slot < SkillManager::skillCount; ++slot) EXPECT_EQ(SkillManager::LevelOf(slot), 0) << slot;
    // -1 stands for an empty choice, so owning slot 0 does not select it.
    EXPECT_EQ(SaveManager::GetSkillSelect(), (std::array<std::int32_t, 2>{-1, -1}));
    // Slot 0 reads the meteor numbers.
    EXPECT_EQ(SkillManager::DescriptionOf(0, 1), "Target all enemy, \n dealing 10% damage.");
    EXPECT_EQ(SkillManager::TitleOf(0), "Meteor");
    EXPECT_EQ(SkillManager::TitleOf(4), "Fire Strike");
    EXPECT_FALSE(SkillManager::AtleastANewSkill());
}

TEST_F(SkillCatalogueTest, EachSkillUnlocksOnExactlyItsLevelAndOnlyOnce) {
    // Walking the levels one by one, as the victory flow raises them.
    std::vector<std::pair<int, int>> unlocked;  // (level, slot)
    // The walk runs well past the last unlock at 91, so an unexpected extra unlock would show up
    // in the list.
    for (int level = 1; level <= 120; ++level) {
        SaveManager::SetLevel(level);
        const int slot = skills->TryUnlockSkill();
        if (slot >= 0) unlocked.emplace_back(level, slot);
        EXPECT_EQ(skills->TryUnlockSkill(), -1) << "a second call at level " << level;
    }
    // Unlocks do not follow slot order: slot 3 comes at 41 before slot 2 at 51, and slot 5 at 61
    // before slot 4 at 71. Slot 0 is absent because the first start already owns it.
    const std::vector<std::pair<int, int>> expected{{31, 1}, {41, 3}, {51, 2}, {61, 5}, {71, 4}, {81, 6}, {91, 7}};
    EXPECT_EQ(unlocked, expected);
    for (int slot = 0; slot < SkillManager::skillCount; ++slot) EXPECT_EQ(SkillManager::LevelOf(slot), 1) << slot;
    // The callback receives the stored level key, not the title. Slot 4 therefore announces
    // "MeteorLevel" although its title is "Fire Strike".
    EXPECT_EQ(notices, (std::vector<std::string>{"StoneSkinLevel", "LifeStealLevel", "WindrunLevel", "DragonArmorLevel", "MeteorLevel",
                                                  "SnowBoulderLevel", "BashLevel"}));
    EXPECT_TRUE(badge);
    EXPECT_TRUE(SaveManager::IsNewSkill("BashLevel"));
    EXPECT_TRUE(SkillManager::AtleastANewSkill());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SkillCatalogueTest, ALevelSkippedPastAnUnlockLevelUnlocksNothing) {
    SaveManager::SetLevel(30);
    EXPECT_EQ(skills->TryUnlockSkill(), -1);
    // The unlock compares for equality, not for having reached the level, so going from 30 to 32
    // leaves slot 1 locked.
    SaveManager::SetLevel(32);  // 31 was never the stored level
    EXPECT_EQ(skills->TryUnlockSkill(), -1);
    EXPECT_EQ(SkillManager::LevelOf(1), 0);
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(badge);
}

TEST_F(SkillCatalogueTest, UpgradesPayTheLevelsPriceUpToFive) {
    auto* analytics = engine.GetModule<platform::AnalyticsService>();
    ASSERT_NE(analytics, nullptr);
    platform::PlayerPrefs::SetInt("StoneSkinLevel", 1);
    // Exactly the price of going from level 1 to 2: a balance equal to the price is enough and
    // ends at 0.
    SaveManager::SetCoin(20000);
    ASSERT_TRUE(skills->TryUpgradeSkill(1));
    EXPECT_EQ(SkillManager::LevelOf(1), 2);
    EXPECT_EQ(SaveManager::GetCoin(), 0);
    ASSERT_FALSE(analytics->recent().empty());
    EXPECT_EQ(analytics->recent().back().name, "ConsumeCoin");
    EXPECT_EQ(analytics->recent().back().params,
              (platform::AnalyticsParams{{"Source", "Update_Skill_StoneSkinLevel"}, {"Total", 20000}}));

    // Not enough coins: nothing changes.
    SaveManager::SetCoin(59999);
    // Refused at 59999, so the step from level 2 costs at least 60000, and a refusal must leave
    // both level and coins untouched.
    EXPECT_FALSE(skills->TryUpgradeSkill(1));
    EXPECT_EQ(SkillManager::LevelOf(1), 2);
    EXPECT_EQ(SaveManager::GetCoin(), 59999);

    platform::PlayerPrefs::SetInt("StoneSkinLevel", 4);
    SaveManager::SetCoin(600000);
    ASSERT_TRUE(skills->TryUpgradeSkill(1));
    EXPECT_EQ(SkillManager::LevelOf(1), 5);
    // The step from 4 to 5 cost 600000 - 100000 = 500000.
    EXPECT_EQ(SaveManager::GetCoin(), 100000);
    EXPECT_FALSE(skills->TryUpgradeSkill(1)) << "level 5 is the top";
    EXPECT_EQ(SaveManager::GetCoin(), 100000);

    // A locked skill has no upgrade.
    SaveManager::SetCoin(10'000'000);
    // Ten million coins far exceeds the 500000 paid above, so level 0 is what refuses the upgrade,
    // not the balance.
    EXPECT_FALSE(skills->TryUpgradeSkill(7));
    EXPECT_EQ(SkillManager::LevelOf(7), 0);
    EXPECT_EQ(SaveManager::GetCoin(), 10'000'000);
}

TEST_F(SkillCatalogueTest, TheSelectionIsAQueueOfTwo) {
    struct Step {
        int slot;
        std::array<std::int32_t, 2> after;
    };
    std::array<std::int32_t, 2> pair{-1, -1};
    // A new choice enters on the right and pushes the left one out: 3 gives {-1, 3}, 5 gives {3,
    // 5}, 1 gives {5, 1}. Choosing 5 or 1 again neither duplicates nor reorders them, and 9, which
    // is no slot, changes nothing.
    for (const Step& s : {Step{3, {-1, 3}}, Step{5, {3, 5}}, Step{1, {5, 1}}, Step{5, {5, 1}}, Step{1, {5, 1}}, Step{9, {5, 1}}}) {
        pair = SkillManager::ChooseSkill(pair, s.slot);
        EXPECT_EQ(pair, s.after) << "after choosing " << s.slot;
        // ChooseSkill saves the pair as well as returning it, so both must agree after every step.
        EXPECT_EQ(SaveManager::GetSkillSelect(), s.after) << "stored after choosing " << s.slot;
    }
}

TEST_F(SkillCatalogueTest, DescriptionsReadTheCrossedTablesAtTheStoredLevel) {
    struct Case {
        int slot, level;
        std::string text;
    };
    for (const Case& c : {Case{0, 5, "Target all enemy, \n dealing 30% damage."},
                          Case{1, 3, "Damage Block Two Hit all \n Armymen for 15s."},
                          Case{2, 1, "Speed Bonus all melee 100% for 10s."},
                          Case{3, 4, "All Regen 5% HP in 3s."},
                          Case{4, 1, "Target 05 enemy, Has to burn the enemy, dealing 15% HP each for 5s."},
                          Case{5, 2, "All Damage Block Chance : 20% each 5s."},
                          Case{6, 4, "Target all enemy, Freezes all melee enemies for time 7s."},
                          Case{7, 5, "Stunt the 10 enemy for 2s."}}) {
        EXPECT_EQ(SkillManager::DescriptionOf(c.slot, c.level), c.text) << c.slot;
    }
    // This name follows the stored key, whereas TitleOf(4) is "Fire Strike"; the two are not
    // interchangeable. Indexes outside 0 to 7 give an empty string without logging an error.
    EXPECT_EQ(SkillManager::ConvertSkillIndexToName(4), "Meteor");
    EXPECT_EQ(SkillManager::ConvertSkillIndexToName(8), "");
    EXPECT_EQ(SkillManager::ConvertSkillIndexToName(-1), "");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SkillCatalogueTest, ALockedLevelNeverReadsOutsideTheEffectTables) {
    EXPECT_EQ(SkillManager::EffectAt(7, 0), 3) << "level 0 reads level 1, not index -1";
    EXPECT_EQ(SkillManager::EffectAt(7, 9), 10);
    // Levels 0 and 9 are each clamped into 1 to 5 and each logs an error. Reading them here also
    // clears them, so the unknown slot 12 below accounts for exactly one.
    EXPECT_EQ(Errors().size(), 2u);
    EXPECT_EQ(SkillManager::EffectAt(12, 1), 0);
    EXPECT_EQ(Errors().size(), 1u);
}

TEST_F(SkillCatalogueTest, ANewMarkLastsUntilTheSkillIsLookedAt) {
    SaveManager::SetLevel(41);
    ASSERT_EQ(skills->TryUnlockSkill(), 3);
    EXPECT_TRUE(SkillManager::AtleastANewSkill());
    // The mark is stored: a second manager (a restart) sees it.
    engine.Destroy(skills->gameObject());
    // The tick lets the destroyed manager go before its successor is created, so the directory
    // check below sees the new one.
    engine.Tick(0.02f);
    SkillManager* again = engine.CreateGameObject("Skills")->AddComponent<SkillManager>();
    EXPECT_EQ(Stackfront::Directory().skillManager.get(), again);
    EXPECT_TRUE(SkillManager::AtleastANewSkill());
    // Slot 3 holds the only mark, so clearing its key leaves no new skill at all.
    SaveManager::SetSkillToOld("LifeStealLevel");
    EXPECT_FALSE(SkillManager::AtleastANewSkill());
}

}  // namespace
