// The main screen in the real play scene: the set-up and battle screens by level, the start button
// (its guard during an auto-merge and its extra callbacks), the bag notice, the optional panels,
// the fade to black, the delayed result panels and the screen-fit rule.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "board/MergerSuggest.h"
#include "board/UnitShop.h"
#include "foundation/SaveManager.h"
#include "hud/AutoReizeUIComponent.h"
#include "foundation/StaticFuction.h"
#include "platform/Resources.h"
#include "platform/input/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "skills/SkillPanel.h"
#include "tests/hud/HudTestSupport.h"

namespace {

using hudtest::Shown;

class UIManagerTest : public hudtest::HudTest {};

TEST_F(UIManagerTest, BootsWithoutErrorsAndShowsTheCoins) {
    Boot(5, 1234);
    EXPECT_TRUE(bootErrors.empty()) << bootErrors.front();
    ASSERT_TRUE(hud->coinText);
    EXPECT_EQ(hud->coinText->text, "1k");
    // Skills come at level 21; the battle's skill bar is hidden on the set-up screen.
    EXPECT_FALSE(Shown(hud->skillPanelButton));
    EXPECT_FALSE(hud->skillParent->activeSelf());
    EXPECT_TRUE(Shown(hud->startBattleButton));
}

// After a battle the set-up screen comes back by the stored level's rules: level 1 is the buying
// lesson (no start, no archer) while the tutorial runs it, level 0 has no archer yet.
TEST_F(UIManagerTest, SetupScreenByLevel) {
    struct Case {
        std::int32_t level;
        bool tutorial, start, archer, autoMerge, skills;
    };
    const Case cases[] = {
        {0, false, true, false, false, false}, {1, true, false, false, false, false}, {1, false, true, false, false, false},
        {2, false, true, true, true, false},   {20, false, true, true, true, false},  {21, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.tutorial ? " in the tutorial" : ""));
        Boot(c.level);
        hud->inTutorial = c.tutorial;
        hud->HideSetupLevelUI();
        EXPECT_FALSE(Shown(hud->startBattleButton));
        EXPECT_FALSE(Shown(hud->unitShop->buyMeleeUnitButton));
        EXPECT_TRUE(hud->skillParent->activeSelf());
        hud->ShowSetupLevelUI();
        EXPECT_EQ(Shown(hud->startBattleButton), c.start);
        EXPECT_EQ(Shown(hud->unitShop->buyAcherUnitButton), c.archer);
        EXPECT_TRUE(Shown(hud->unitShop->buyMeleeUnitButton));
        EXPECT_EQ(Shown(hud->autoMergerButton), c.autoMerge);
        EXPECT_EQ(Shown(hud->bagButton), c.autoMerge);
        EXPECT_EQ(Shown(hud->skillPanelButton), c.skills);
        EXPECT_TRUE(Shown(hud->settingButton));
        EXPECT_TRUE(hud->levelPanel->activeInHierarchy());
        EXPECT_EQ(hud->skillParent->activeSelf(), c.level < 21) << "the bar stays until skills are unlocked";
    }
}

// Levels 20 and 21 have their own guides, so the set-up screen starts no merge hint there.
TEST_F(UIManagerTest, SetupScreenStartsTheMergeHintExceptOnGuideLevels) {
    const std::pair<std::int32_t, bool> cases[] = {{1, false}, {2, true}, {19, true}, {20, false}, {21, false}, {22, true}};
    for (const auto& [level, hint] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        Boot(level);
        Stackfront::MergerSuggest* suggest = hud->mergerSuggest.get();
        ASSERT_NE(suggest, nullptr);
        hud->HideSetupLevelUI();
        suggest->StopMergerSuggest();
        ASSERT_FALSE(suggest->mergerSuggestCorou);
        hud->ShowSetupLevelUI();
        EXPECT_EQ(static_cast<bool>(suggest->mergerSuggestCorou), hint);
        EXPECT_EQ(suggest->isActiveSuggestMerger, hint);
    }
}

TEST_F(UIManagerTest, StartButtonIsIgnoredWhileAnAutoMergeRuns) {
    Boot(3);
    int extra = 0;
    hud->AddFuctionToStartButton(&extra, "Count", [&extra] { ++extra; });
    board->SetIsMergingAuto(true);
    ASSERT_TRUE(hud->startBattleButton->Click());
    EXPECT_EQ(board->battlePhase, Stackfront::UnitManager::BattlePhase::Setup);
    EXPECT_TRUE(Shown(hud->startBattleButton));
    EXPECT_EQ(extra, 0) << "the whole press is ignored, extra callbacks too";

    board->SetIsMergingAuto(false);
    ASSERT_TRUE(hud->startBattleButton->Click());
    EXPECT_EQ(board->battlePhase, Stackfront::UnitManager::BattlePhase::Running);
    EXPECT_EQ(extra, 1);
    // The battle screen: set-up buttons gone, the skill bar up, the camera on its way.
    EXPECT_FALSE(Shown(hud->startBattleButton));
    EXPECT_FALSE(Shown(hud->bagButton));
    EXPECT_FALSE(hud->levelPanel->activeInHierarchy());
    EXPECT_TRUE(hud->skillParent->activeInHierarchy());
    EXPECT_EQ(hud->startBattleButton->transform()->localScale(), (platform::Vector3{1, 1, 1}));
}

TEST_F(UIManagerTest, AStartCallbackThatRemovesItselfRunsOnce) {
    Boot(3);
    int once = 0, always = 0;
    const void* owner = &once;
    hud->AddFuctionToStartButton(owner, "Once", [&] {
        ++once;
        hud->RemoveFuctionFromPlayButton(owner, "Once");
    });
    hud->AddFuctionToStartButton(&always, "Always", [&] { ++always; });
    // Same operation name, other owner: not touched by the removal.
    int other = 0;
    hud->AddFuctionToStartButton(&other, "Once", [&] { ++other; });
    for (int press = 0; press < 3; ++press) {
        hud->ShowStartButton();
        ASSERT_TRUE(hud->startBattleButton->Click()) << press;
    }
    EXPECT_EQ(once, 1);
    EXPECT_EQ(always, 3);
    EXPECT_EQ(other, 3);
}

TEST_F(UIManagerTest, BagNoticeCountsTheStoredUnits) {
    Boot(3, 0, {"storeBagKey0 string Dretch", "storeBagKey4 string RifleMan", "storeBagKey11 string Tank"});
    ASSERT_TRUE(hud->noticeButtonBag);
    EXPECT_TRUE(hud->noticeButtonBag->activeSelf());
    EXPECT_EQ(hud->unitInBagSllText->text, "3");

    Boot(3);
    EXPECT_FALSE(hud->noticeButtonBag->activeSelf());
    hud->SetNoticeInBag(true, 7);
    EXPECT_TRUE(hud->noticeButtonBag->activeSelf());
    EXPECT_EQ(hud->unitInBagSllText->text, "7");
    hud->SetNoticeInBag();
    EXPECT_FALSE(hud->noticeButtonBag->activeSelf());
}

TEST_F(UIManagerTest, CardNoticeFollowsTheNewCardFlags) {
    Boot(3, 0, {"NewCardBasilisk int 1"});
    ASSERT_TRUE(hud->noticeCardButton);
    EXPECT_TRUE(hud->noticeCardButton->activeSelf());
    Boot(3);
    EXPECT_FALSE(hud->noticeCardButton->activeSelf());
}

// Each panel button opens its shipped template as a new pop-up.
TEST_F(UIManagerTest, PanelButtonsOpenTheirTemplates) {
    struct Case {
        const char* path;
        const char* root;
        std::function<platform::Button*()> button;
    };
    const Case cases[] = {
        {Stackfront::UIManager::cardPanelPrefabPath, "CardPanel", [this] { return hud->cardButton.get(); }},
        {Stackfront::UIManager::skillPanelPrefabPath, "SkillPanel", [this] { return hud->skillPanelButton.get(); }},
        {Stackfront::UIManager::dungeonPanelPrefabPath, "DungeonPanel", [this] { return hud->GetLevelPanelButton(); }},
        {Stackfront::UIManager::settingPanelPrefabPath, "SettingPanel", [this] { return hud->settingButton.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Boot(22);
        ASSERT_TRUE(platform::Resources::FindFile(c.path, {".json"}).has_value()) << "every panel template ships";
        const int before = hud->transform()->childCount();
        platform::Button* button = c.button();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->Click());
        Wait(0.1f);
        EXPECT_EQ(hud->transform()->childCount(), before + 1);
        EXPECT_NE(hudtest::FindLive(hud, c.root), nullptr);
        EXPECT_TRUE(hudtest::Errors().empty());
    }

    // While the tutorial locks them, the level-panel and card buttons open nothing at all.
    Boot(22);
    hud->lockAboveButton = true;
    hud->dungeonPanelPrefab = hud->adsNotAvailablePrefab;  // any template: the lock must hold it back
    const int before = hud->transform()->childCount();
    ASSERT_TRUE(hud->cardButton->Click());
    ASSERT_TRUE(hud->GetLevelPanelButton()->Click());
    EXPECT_EQ(hud->transform()->childCount(), before);
}

// A broken install: the resource folder lacks one shipped panel template. An error line names the
// template's path, its button opens nothing, and the game goes on (a battle still starts).
TEST(UIManagerMissingTemplateTest, AMissingPanelTemplateIsAnErrorNamingItsPathAndTheGameGoesOn) {
    namespace fs = std::filesystem;
    using Stackfront::UIManager;
    struct Case {
        const char* path;
        std::function<platform::Button*(UIManager&)> button;
    };
    const Case cases[] = {
        {UIManager::cardPanelPrefabPath, [](UIManager& h) { return h.cardButton.get(); }},
        {UIManager::dungeonPanelPrefabPath, [](UIManager& h) { return h.GetLevelPanelButton(); }},
        {UIManager::settingPanelPrefabPath, [](UIManager& h) { return h.settingButton.get(); }},
    };
    const std::string previousRoot = platform::Resources::Root();
    platform::Log::SetEcho(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A folder of its own for each case: the store keeps what it loaded from a folder it knows.
        const fs::path folder = fs::temp_directory_path() / ("stackfront-missing-template-" + std::to_string(::getpid()) + "-" +
                                                             std::to_string(&c - cases));
        fs::remove_all(folder);
        fs::copy(STACKFRONT_RESOURCES_DIR, folder, fs::copy_options::recursive);
        ASSERT_TRUE(fs::remove(folder / (std::string(c.path) + ".json")));
        platform::Log::Drain();
        {
            stackfront::sim::SimOptions options;
            options.resources = folder.string();
            stackfront::sim::SimSession session{options};
            auto run = [&](const std::string& line) {
                auto answer = session.Execute(line).value_or(nlohmann::json());
                EXPECT_EQ(answer.value("ok", false), true) << line << ": " << answer.dump();
                return answer;
            };
            run("reset");
            run("pref set level int 22");
            run("boot play");
            auto* hud = Stackfront::Directory().uiManager.get();
            ASSERT_NE(hud, nullptr);
            platform::Log::Drain();
            const int before = hud->transform()->childCount();
            platform::Button* button = c.button(*hud);
            ASSERT_NE(button, nullptr);
            ASSERT_TRUE(button->Click());
            run("wait 0.1");
            EXPECT_EQ(hud->transform()->childCount(), before) << "nothing opens";
            const std::vector<std::string> errors = hudtest::Errors();
            ASSERT_FALSE(errors.empty());
            EXPECT_NE(errors.front().find(c.path), std::string::npos) << errors.front();
            ASSERT_TRUE(hud->startBattleButton->Click());
            EXPECT_EQ(run("state").value("battle", ""), "running");
        }
        fs::remove_all(folder);
    }
    platform::Resources::SetRoot(previousRoot);
    platform::Log::SetEcho(true);
}

// The skill panel opened from the skill button talks back to this screen: viewing the last new
// skill puts the button's badge out at once, an upgrade shows the coins left.
TEST_F(UIManagerTest, TheSkillPanelPutsTheBadgeOutAndShowsTheCoinsAfterAnUpgrade) {
    Boot(32, 100000,
         {"FireStrikeLevel int 1", "StoneSkinLevel int 1", "NewSkillNoticeFireStrikeLevel int 1", "NewSkillNoticeStoneSkinLevel int 1"});
    ASSERT_TRUE(hud->noticeSkillButton);
    EXPECT_TRUE(hud->noticeSkillButton->activeSelf());
    ASSERT_TRUE(hud->skillPanelButton->Click());
    Wait(0.1f);
    auto* panel = hudtest::FindLive(hud, "SkillPanel") ? hudtest::FindLive(hud, "SkillPanel")->GetComponent<Stackfront::SkillPanel>() : nullptr;
    ASSERT_NE(panel, nullptr);
    auto button = [&](int slot, const char* name) {
        platform::GameObject* g = Stackfront::StaticFuction::FindChild(panel->Box(slot), name);
        return g ? g->GetComponent<platform::Button>() : nullptr;
    };
    ASSERT_NE(button(0, "PreviewSkillButton"), nullptr);
    ASSERT_TRUE(button(0, "PreviewSkillButton")->Click());
    Wait(0.1f);
    EXPECT_TRUE(hud->noticeSkillButton->activeSelf()) << "one new skill is still unseen";
    ASSERT_TRUE(button(1, "PreviewSkillButton")->Click());
    Wait(0.1f);
    EXPECT_FALSE(hud->noticeSkillButton->activeSelf()) << "the last new skill was viewed";

    ASSERT_TRUE(button(0, "UpdateButton")->Click());  // level 2 of fire strike costs 20k
    Wait(0.1f);
    EXPECT_EQ(Stackfront::SaveManager::GetCoin(), 80000);
    EXPECT_EQ(hud->coinText->text, "80k");
}

TEST_F(UIManagerTest, FadeToBlackRunsItsCallbackAtFullBlackAndGoes) {
    Boot(3);
    int calls = 0;
    float alphaAtCall = -1;
    hud->ShowAFadeBlackPanel([&] {
        ++calls;
        platform::GameObject* sheet = hudtest::FindLive(hud, "FadeBlackPanel");
        if (sheet) alphaAtCall = sheet->GetComponent<platform::Image>()->color.a;
    });
    platform::GameObject* sheet = hudtest::FindLive(hud, "FadeBlackPanel");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->transform()->GetSiblingIndex(), sheet->transform()->parent()->childCount() - 1);
    Wait(0.5f);
    EXPECT_EQ(calls, 0);
    Wait(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(alphaAtCall, 1.0f);
    Wait(1.6f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hudtest::FindLive(hud, "FadeBlackPanel"), nullptr);
}

TEST_F(UIManagerTest, ResultPanelsOpenAfterTheirDelay) {
    Boot(3);
    hud->ShowWinPanelAfter(3.7f);
    Wait(3.5f);
    EXPECT_FALSE(win->IsOpen());
    Wait(0.3f);
    EXPECT_TRUE(win->IsOpen());
    win->HideWinPanel();

    hud->ShowLosePanelAfter(1.0f);
    Wait(0.9f);
    EXPECT_FALSE(lose->IsOpen());
    Wait(0.2f);
    EXPECT_TRUE(lose->IsOpen());
}

TEST_F(UIManagerTest, TheBattleFlowReachesThePanelsThroughTheBoard) {
    Boot(3);
    ASSERT_TRUE(board->events.showWinPanelAuto);
    board->events.showWinPanelAuto(0.5f);
    Wait(0.6f);
    EXPECT_TRUE(win->IsOpen());
    int black = 0;
    board->events.showAFadeBlackPanel([&] { ++black; });
    Wait(0.8f);
    EXPECT_EQ(black, 1);
}

TEST_F(UIManagerTest, StartButtonPulsesAndTheCoinShineSweeps) {
    Boot(3);
    platform::Transform* start = hud->startBattleButton->transform();
    platform::Transform* shine = hud->glimmerCoinImage->transform();
    EXPECT_FLOAT_EQ(shine->localPosition().x, -70);
    Wait(1.1f);
    EXPECT_GT(start->localScale().y, 1.0f) << "the pulse stretches the button after a second";
    Wait(3.5f);  // 4.6 s: the shine is on its way
    EXPECT_GT(shine->localPosition().x, -70);
    EXPECT_LT(shine->localPosition().x, 70);
    hud->HideSetupLevelUI();
    EXPECT_FLOAT_EQ(shine->localPosition().x, -70);
    EXPECT_EQ(start->localScale(), (platform::Vector3{1, 1, 1}));
    EXPECT_FALSE(platform::tween::Tween::IsTweening(shine));
    EXPECT_FALSE(platform::tween::Tween::IsTweening(start));
}

TEST(AutoReizeUIComponentTest, ShrinksOnlyOnNarrowerScreens) {
    struct Case {
        float w, h, expected;
    };
    const platform::Vector2 design{1080, 1920};
    const Case cases[] = {
        {1080, 1920, 1},                                // the design itself
        {1080, 2340, (1080.0f / 2340) / (1080.0f / 1920)},  // a tall phone
        {1536, 2048, 1},                                // a tablet is wider: left alone
        {0, 1920, 1},                                   // no screen yet
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(AutoReizeUIComponent::FitRatio(c.w, c.h, design), c.expected) << c.w << "x" << c.h;
}

// The result boards sit in a screen-fit holder: on a taller phone the board shrinks to stay on
// screen once its panel first opens (the holder starts with the panel).
TEST_F(UIManagerTest, ResultBoardsFitNarrowScreens) {
    struct Case {
        int w, h;
    };
    for (const Case& c : {Case{1080, 2400}, Case{1080, 1920}, Case{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        platform::Screen::SetSize(c.w, c.h);
        Boot(3);
        win->ShowWinPanel();
        Wait(0.05f);
        platform::GameObject* fit = Stackfront::StaticFuction::FindChild(win->transform(), "BoardFit");
        platform::Screen::SetSize(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight);
        ASSERT_NE(fit, nullptr);
        const float r = AutoReizeUIComponent::FitRatio(static_cast<float>(c.w), static_cast<float>(c.h), {1080, 1920});
        EXPECT_EQ(r < 1, c.h * 1080 > c.w * 1920);
        EXPECT_FLOAT_EQ(fit->transform()->localScale().x, r);
        EXPECT_FLOAT_EQ(fit->transform()->localScale().y, r);
    }
}

}  // namespace
