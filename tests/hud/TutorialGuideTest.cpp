// The feature guides on the real play scene: reaching level 21 offers the skill button's copy,
// which opens the skill panel in its tutorial variant and walks the hand through it; closing the
// new map's announcement at level 20 offers the level panel's copy, which opens the reward track
// in its tutorial variant with the hand on the first gift.
#include <gtest/gtest.h>

#include <string>

#include "foundation/SaveManager.h"
#include "hud/FakeUI.h"
#include "hud/UnlockFunctionManger.h"
#include "modes/DungeonPanel.h"
#include "platform/ui/Button.h"
#include "services/SceneDirectory.h"
#include "skills/SkillPanel.h"
#include "tests/hud/HudTestSupport.h"

namespace {

using Stackfront::FakeUI;
using Stackfront::UnlockFunctionManger;

class TutorialGuideTest : public hudtest::HudTest {
protected:
    std::string Fake() const {
        FakeUI* overlay = Stackfront::Directory().fakeUI.get();
        if (!overlay || overlay->gameObject()->pendingDestroy() || !overlay->fakeButton()) return "";
        return overlay->fakeName();
    }
    // The copy's own handler, whatever pop-up the level-up put over it.
    void ClickCopy() {
        ASSERT_NE(Stackfront::Directory().fakeUI.get(), nullptr);
        ASSERT_TRUE(Stackfront::Directory().fakeUI->fakeButton()->GetComponent<platform::Button>()->Click());
        Exec("frames 2");
    }
    void WinLevel() {
        Exec("panel win");
        Wait(3.2f);
        Exec("tap //NextLevelWinButton");
        Wait(0.3f);
    }
    platform::Button* ButtonIn(platform::GameObject* root, const char* name) {
        platform::GameObject* g = Stackfront::StaticFuction::FindChild(root->transform(), name);
        return g ? g->GetComponent<platform::Button>() : nullptr;
    }
    // The hand points 80 right and 80 down of the point given.
    bool HandNear(platform::Vector3 target) const {
        UnlockFunctionManger* guide = Stackfront::Directory().unlockFunctionManger.get();
        const platform::Vector3 p = guide->handPosition();
        return guide->handShown() && std::abs(p.x - target.x - 80) < 1 && std::abs(p.y - target.y + 80) < 1;
    }
};

TEST_F(TutorialGuideTest, SkillButtonGuideAtLevel21) {
    Boot(20, 1000);
    WinLevel();
    ASSERT_EQ(Stackfront::SaveManager::GetLevel(), 21);
    ASSERT_EQ(Fake(), "OpenSkillPanelButton");
    EXPECT_TRUE(HandNear(Stackfront::Directory().fakeUI->fakeButton()->transform()->position()));

    ClickCopy();
    platform::GameObject* g = hudtest::FindLive(hud, "SkillPanel");
    ASSERT_NE(g, nullptr);
    auto* panel = g->GetComponent<Stackfront::SkillPanel>();
    platform::Button* close = ButtonIn(g, "CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->interactable) << "the tutorial variant";
    EXPECT_EQ(Fake(), "");
    EXPECT_TRUE(HandNear(panel->GetFireStrikePosition()));

    // Choosing the first skill frees the close button and the hand moves onto it.
    ASSERT_TRUE(ButtonIn(g, "SelectSkillButton")->Click());
    EXPECT_TRUE(close->interactable);
    EXPECT_TRUE(HandNear(close->transform()->position()));
    ASSERT_TRUE(close->Click());
    Exec("frames 2");
    EXPECT_EQ(hudtest::FindLive(hud, "SkillPanel"), nullptr);
    EXPECT_TRUE(HandNear(Stackfront::Directory().unlockFunctionManger->handPositionInStartBt->position()));
    // The next start press hides the hand, once.
    hud->startBattleButton->onClick.Invoke();
    EXPECT_FALSE(Stackfront::Directory().unlockFunctionManger->handShown());
    EXPECT_TRUE(hudtest::Errors().empty());
}

TEST_F(TutorialGuideTest, RewardTrackGuideAfterTheLevel20Announcement) {
    Boot(19, 1000);
    WinLevel();
    ASSERT_EQ(Stackfront::SaveManager::GetLevel(), 20);
    EXPECT_EQ(Fake(), "") << "the guide waits for the announcement";
    platform::GameObject* notice = hudtest::FindLive(hud, "NewMapNotificationPanel");
    ASSERT_NE(notice, nullptr);
    Wait(0.4f);
    Exec("tap MainCanvas/NewMapNotificationPanel/NewMapBoard/CloseButton");
    Wait(0.4f);
    ASSERT_EQ(Fake(), "LevelPanel");
    EXPECT_TRUE(HandNear(Stackfront::Directory().fakeUI->fakeButton()->transform()->position()));
    EXPECT_FALSE(hud->levelPanel->activeSelf()) << "the copy stands in for it";

    ClickCopy();
    EXPECT_TRUE(hud->levelPanel->activeSelf()) << "the real panel is back";
    platform::GameObject* g = hudtest::FindLive(hud, "DungeonPanel");
    ASSERT_NE(g, nullptr);
    auto* panel = g->GetComponent<Stackfront::DungeonPanel>();
    EXPECT_TRUE(panel->handToCloseBt) << "the tutorial variant";
    EXPECT_FALSE(ButtonIn(g, "CloseDungeonButton")->interactable);
    Wait(1.2f);
    EXPECT_TRUE(HandNear(panel->GetFirstRewardPosition())) << "once the track has settled";
    // The panel's tap on the first gift switches the hand off and frees the close button.
    ASSERT_NE(panel->Box(0), nullptr);
    ASSERT_TRUE(ButtonIn(panel->Box(0)->gameObject(), "RewardGiftButton")->Click());
    EXPECT_FALSE(Stackfront::Directory().unlockFunctionManger->handShown());
    EXPECT_TRUE(ButtonIn(g, "CloseDungeonButton")->interactable);
}

}  // namespace
