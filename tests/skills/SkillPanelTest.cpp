// The skill screen driven by taps on its real template: what each box shows, upgrading to the top
// level, the new-skill badge across previews, the two choice marks, and the tutorial's locked close
// button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/StandardModules.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "skills/PreviewSkillManager.h"
#include "skills/SkillManager.h"
#include "skills/SkillPanel.h"
#include "tests/skills/SkillsTestSupport.h"

namespace {

using Stackfront::SaveManager;
using Stackfront::SkillManager;
using Stackfront::SkillPanel;
using Stackfront::StaticFuction;

// Drives the real panel template through pointer input and checks both what it shows and what it
// stores. A test first writes the levels, coins or new marks it needs, then calls Open, which
// builds the panel under the canvas, attaches counting callbacks and runs two frames. After that
// it acts with Tap, which runs its own frames, and reads the boxes through Part, Text and Shown.
class SkillPanelTest : public skillstest::SkillsOnShippedResources {
protected:
    void SetUp() override {
        // The base set-up must come first: it installs the store that SetLevel writes to and the
        // resource root that Open loads the template from.
        SkillsOnShippedResources::SetUp();
        // Level 21 is below 31, the first unlock level, so a test that wants more than slot 0 has
        // to store the skill levels itself.
        SaveManager::SetLevel(21);
        engine.CreateGameObject("Skills")->AddComponent<SkillManager>();
        canvas = engine.CreateGameObject("MainCanvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
    }

    // Returns null when the template is missing, so callers assert on the result before touching
    // panel.
    SkillPanel* Open(bool tutorial = false) {
        platform::GameObject* prefab = platform::Resources::LoadTemplate("Prefabs/UIPrefabs/SkillPanel");
        EXPECT_NE(prefab, nullptr);
        if (!prefab) return nullptr;
        platform::GameObject* g = platform::Instantiate(prefab, canvas->transform());
        panel = g->GetComponent<SkillPanel>();
        // The callbacks and the tutorial switch are set after instantiation but before the first
        // frame runs, so they are in place for whatever the panel does in its opening frames.
        panel->setNoticeInSkillPanelButton = [this](bool on) { hudBadge = on; };
        panel->activeSkillButtonsSelecting = [this] { ++closedCalls; };
        panel->setHandToStartButton = [this] { ++handToStart; };
        panel->activeHandTutorials = [this](float, float) { ++handMoves; };
        if (tutorial) panel->SetTutorial();
        Frames(2);
        return panel;
    }
    // Looks inside one slot's box, since the same child names repeat in every box. Text and Shown
    // dereference the result directly, so the name must exist in the template.
    platform::GameObject* Part(int slot, const char* name) const {
        return StaticFuction::FindChild(panel->Box(slot), name);
    }
    std::string Text(int slot, const char* name) const { return Part(slot, name)->GetComponent<platform::Text>()->text; }
    // Reads the element's own active flag, which says nothing about whether a parent is hidden.
    bool Shown(int slot, const char* name) const { return Part(slot, name)->activeSelf(); }

    platform::GameObject* canvas = nullptr;
    SkillPanel* panel = nullptr;
    // Starts true so that a false value can only come from the panel's callback.
    bool hudBadge = true;
    int closedCalls = 0, handToStart = 0, handMoves = 0;
};

TEST_F(SkillPanelTest, FirstOpeningShowsOnlyTheFirstSkillUnlocked) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Text(0, "SkillLevelText"), "Lv1");
    EXPECT_EQ(Text(0, "UpdatePriceText"), "20k");
    EXPECT_TRUE(Shown(0, "UpdateButton"));
    EXPECT_FALSE(Shown(0, "UnlockText"));
    // Indexed by slot, and therefore not in rising order. The -1 for slot 0 is never read, because
    // the loop starts at 1.
    const int unlockLevels[8] = {-1, 31, 51, 41, 71, 61, 81, 91};
    for (int slot = 1; slot < 8; ++slot) {
        SCOPED_TRACE(slot);
        // A locked box reuses the price text for the level that unlocks the skill.
        EXPECT_EQ(Text(slot, "UpdatePriceText"), "Lv " + std::to_string(unlockLevels[slot]));
        EXPECT_FALSE(Shown(slot, "SkillLevelText"));
        EXPECT_FALSE(Shown(slot, "UpdateButton"));
        EXPECT_TRUE(Shown(slot, "UnlockText"));
    }
    for (int slot = 0; slot < 8; ++slot) EXPECT_FALSE(Shown(slot, "SelectSkillMask")) << slot;
    // A locked box offers no button.
    EXPECT_FALSE(Shown(3, "SelectSkillButton"));
    EXPECT_FALSE(Shown(3, "PreviewSkillButton"));
    EXPECT_TRUE(Shown(0, "SelectSkillButton"));
}

TEST_F(SkillPanelTest, UpgradingToTheTopLevelSwapsTheButtonAndHidesThePrice) {
    // Slot 0 is stored under FireStrikeLevel, although its title is "Meteor".
    platform::PlayerPrefs::SetInt("FireStrikeLevel", 4);
    SaveManager::SetCoin(600000);
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Text(0, "UpdatePriceText"), "500k");
    Tap(Part(0, "UpdateButton"));
    EXPECT_EQ(SaveManager::GetSkillLevel("FireStrikeLevel"), 5);
    EXPECT_EQ(SaveManager::GetCoin(), 100000);
    EXPECT_EQ(Text(0, "SkillLevelText"), "Lv5");
    EXPECT_FALSE(Shown(0, "UpdatePriceText"));
    EXPECT_EQ(Part(0, "UpdateButton")->GetComponent<platform::Image>()->sprite, panel->maxLevelButtonSprite);
    // 600000 coins less the 500000 price leaves 100000, shown shortened to thousands.
    EXPECT_EQ(StaticFuction::FindChild(panel->transform(), "CoinText")->GetComponent<platform::Text>()->text, "100k");
    // At the top a tap only clicks.
    Tap(Part(0, "UpdateButton"));
    EXPECT_EQ(SaveManager::GetCoin(), 100000);
}

TEST_F(SkillPanelTest, TheBadgeGoesOffWhenAsManyPreviewsAsNewSkillsWereOpened) {
    // These keys belong to slots 1 and 3. They need a level as well as a mark, so that their boxes
    // are unlocked and offer a preview button.
    for (const char* key : {"StoneSkinLevel", "LifeStealLevel"}) {
        platform::PlayerPrefs::SetInt(key, 1);
        SaveManager::SetNewSkill(key);
    }
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(panel->newSkillCount, 2);
    EXPECT_TRUE(Shown(1, "NoticeImage"));
    EXPECT_TRUE(Shown(3, "NoticeImage"));
    // The panel compares the number of previews opened with newSkillCount, not which skills they
    // were: this one makes 1 of 2, so the badge stays on.
    Tap(Part(0, "PreviewSkillButton"));  // an old skill still counts
    EXPECT_TRUE(hudBadge);
    // The preview covers the panel until it is closed.
    Tap(StaticFuction::FindChild(panel->previewSkillScript->transform(), "ClosePreviewButton"));
    Tap(Part(1, "PreviewSkillButton"));
    EXPECT_FALSE(hudBadge) << "two previews for two new skills";
    EXPECT_FALSE(Shown(1, "NoticeImage"));
    EXPECT_TRUE(Shown(3, "NoticeImage")) << "the other new skill keeps its own badge";
    // Only the previewed skill loses its stored mark. LifeStealLevel stays new although the outer
    // badge is already off.
    EXPECT_FALSE(SaveManager::IsNewSkill("StoneSkinLevel"));
    EXPECT_TRUE(SaveManager::IsNewSkill("LifeStealLevel"));
}

TEST_F(SkillPanelTest, ChoosingThreeSkillsLeavesTheMarksOnTheLastTwo) {
    // Level 1 unlocks the three boxes, because a locked box hides its select button.
    for (const char* key : {"StoneSkinLevel", "WindrunLevel", "LifeStealLevel"}) platform::PlayerPrefs::SetInt(key, 1);
    ASSERT_NE(Open(), nullptr);
    // The stored pair goes {-1, 1}, {1, 2}, {2, 3}; the third choice pushes out slot 1, and its
    // mask must go with it.
    for (int slot : {1, 2, 3}) Tap(Part(slot, "SelectSkillButton"));
    EXPECT_FALSE(Shown(1, "SelectSkillMask"));
    EXPECT_TRUE(Shown(2, "SelectSkillMask"));
    EXPECT_TRUE(Shown(3, "SelectSkillMask"));
    EXPECT_EQ(SaveManager::GetSkillSelect(), (std::array<std::int32_t, 2>{2, 3}));
    // Closing tells the battle to show the chosen buttons and removes the panel.
    Tap(StaticFuction::FindChild(panel->transform(), "CloseButton"));
    EXPECT_EQ(closedCalls, 1);
    // Tap runs two frames after the release, which is time enough for the panel to be gone.
    EXPECT_EQ(engine.Find("//SkillPanel"), nullptr);
}

TEST_F(SkillPanelTest, InTheTutorialTheCloseButtonWaitsForTheFirstSkillsSelectButton) {
    ASSERT_NE(Open(true), nullptr);
    platform::GameObject* close = StaticFuction::FindChild(panel->transform(), "CloseButton");
    // The lock is the button's interactable flag; the button itself stays in place and can still
    // be tapped, as the next step does.
    EXPECT_FALSE(close->GetComponent<platform::Button>()->interactable);
    Tap(close);
    EXPECT_NE(engine.Find("//SkillPanel"), nullptr) << "the locked close button does nothing";
    EXPECT_EQ(handToStart, 0);
    Tap(Part(0, "SelectSkillButton"));
    EXPECT_TRUE(close->GetComponent<platform::Button>()->interactable);
    EXPECT_EQ(handMoves, 1);
    // Here 0 is the chosen first slot and -1 the place still empty.
    EXPECT_EQ(SaveManager::GetSkillSelect(), (std::array<std::int32_t, 2>{-1, 0}));
    Tap(close);
    // In the tutorial, closing also asks for the hand to move to the start button, and this
    // happens only once the close button has been released.
    EXPECT_EQ(handToStart, 1);
    EXPECT_EQ(engine.Find("//SkillPanel"), nullptr);
}

}  // namespace
