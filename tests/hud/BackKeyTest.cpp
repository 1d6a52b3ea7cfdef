// The back key (Escape) on the main screen: the pop-up on top closes as with its own close button;
// the tutorial's overlay and the result panels keep it.
#include "hud/BackKey.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "tests/hud/HudTestSupport.h"

namespace {

class BackKeyTest : public hudtest::HudTest {
protected:
    void Back() {
        platform::Input::InjectKey(platform::KeyCode::Escape, true);
        platform::Input::InjectKey(platform::KeyCode::Escape, false);
        Wait(0.5f);
    }
    std::string Top() {
        platform::GameObject* g = Stackfront::BackKey::TopPopUp(session.engine());
        return g ? g->name : "";
    }
};

TEST_F(BackKeyTest, ClosesThePopUpOnTopOneAtATime) {
    Boot(22);
    Back();  // nothing open: nothing happens
    EXPECT_TRUE(hudtest::Errors().empty());
    ASSERT_TRUE(hud->cardButton->Click());
    Wait(0.5f);
    ASSERT_TRUE(hud->settingButton->Click());
    Wait(0.5f);
    ASSERT_EQ(Top(), "SettingPanel");
    Back();
    EXPECT_EQ(hudtest::FindLive(hud, "SettingPanel"), nullptr);
    EXPECT_EQ(Top(), "CardPanel");
    Back();
    EXPECT_EQ(hudtest::FindLive(hud, "CardPanel"), nullptr);
    EXPECT_EQ(Top(), "");
    EXPECT_TRUE(hudtest::Errors().empty());
}

TEST_F(BackKeyTest, TheTutorialOverlayAndTheResultPanelsKeepTheKey) {
    Boot(0);  // the first level: the overlay offers the start copy
    ASSERT_NE(hudtest::FindLive(hud, "TutorialPanel"), nullptr);
    ASSERT_TRUE(hud->settingButton);
    Back();
    EXPECT_NE(hudtest::FindLive(hud, "TutorialPanel"), nullptr);
    EXPECT_FALSE(Stackfront::BackKey::CloseTop(session.engine()));

    Boot(22);
    Exec("panel win");
    Back();
    EXPECT_TRUE(win->IsOpen());
    EXPECT_TRUE(hudtest::Errors().empty());
}

}  // namespace
