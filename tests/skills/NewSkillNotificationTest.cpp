// The unlock notice as a level-up opens it: name and picture by level key, taps ignored during
// its pop, and the picture flying to the skill-panel button when it closes.
#include <gtest/gtest.h>

#include <memory>

#include "board/TransformHolder.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/StandardModules.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "skills/NewSkillNotification.h"
#include "skills/SkillManager.h"

namespace {

using Stackfront::SaveManager;
using Stackfront::StaticFuction;

// A small scene is built by hand: a canvas, the skill-panel button on it, a holder that names the
// canvas, and a skill manager. Setting the level and asking the manager to unlock opens the
// notice, and injected pointer events then close it. Time passes only through frames of 1/60 s, so
// the animations are followed by counting frames. The resource root is global, so it is saved and
// put back around each test.
class NewSkillNotificationTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::Drain();
        previousRoot_ = platform::Resources::Root();
        platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        platform::AddStandardModules(engine, "");
        SaveManager::CheckFirstTimePlay();
        canvas = engine.CreateGameObject("MainCanvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
        skillButton = engine.CreateGameObject("OpenSkillPanelButton", canvas->transform());
        auto* rect = dynamic_cast<platform::RectTransform*>(skillButton->transform());
        // Moves the button to the lower right, away from the middle of the canvas, so the picture
        // has a distance to fly.
        if (rect) rect->SetAnchors({0.9f, 0.1f}, {0.9f, 0.1f});
        platform::GameObject* holders = engine.CreateGameObject("Holders");
        // The canvas reference is filled in while the object is inactive, so activation finds it
        // already set.
        holders->SetActive(false);
        holders->AddComponent<Stackfront::TransformHolder>()->mainCanvas = canvas->transform();
        holders->SetActive(true);
        skills = engine.CreateGameObject("Skills")->AddComponent<Stackfront::SkillManager>();
    }
    void TearDown() override { platform::Resources::SetRoot(previousRoot_); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60.0f);
    }
    // Press and release fall on separate frames, so a tap costs two frames. A failed assertion in
    // here leaves only this helper, not the calling test.
    void Tap(platform::GameObject* g) {
        ASSERT_NE(g, nullptr);
        auto centre = platform::UiQuery::ScreenCenter(g);
        ASSERT_TRUE(centre.has_value());
        platform::Input::InjectPointer(platform::PointerAction::Down, *centre);
        Frames(1);
        platform::Input::InjectPointer(platform::PointerAction::Up, *centre);
        Frames(1);
    }
    // Searches afresh at each call, so it gives null once the notice is destroyed.
    platform::GameObject* Notice() { return engine.Find("//NewSkillNotificationPanel"); }

    platform::Engine engine;
    platform::GameObject* canvas = nullptr;
    platform::GameObject* skillButton = nullptr;
    Stackfront::SkillManager* skills = nullptr;

private:
    std::string previousRoot_;
};

TEST_F(NewSkillNotificationTest, ALevelUpOpensTheNoticeWithTheSkillsNameAndPicture) {
    SaveManager::SetLevel(41);
    // The returned index counts from zero while the pictures count from one, so skill 3 is
    // expected to show "Skill 4".
    ASSERT_EQ(skills->TryUnlockSkill(), 3);
    platform::GameObject* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(StaticFuction::FindChild(notice->transform(), "SkillNameText")->GetComponent<platform::Text>()->text, "Life  Steal");
    auto sprite = StaticFuction::FindChild(notice->transform(), "NewSkillImage")->GetComponent<platform::Image>()->sprite;
    ASSERT_NE(sprite, nullptr);
    // Compares the pointers, which relies on loading one path twice giving the same sprite object.
    EXPECT_EQ(sprite, platform::Resources::Load<platform::Sprite>("Sprite/SkillSprite/Skill 4"));
}

TEST_F(NewSkillNotificationTest, TapsDuringThePopAreIgnoredAndTheBoxFliesToTheSkillButton) {
    SaveManager::SetLevel(31);
    ASSERT_EQ(skills->TryUnlockSkill(), 1);
    platform::GameObject* notice = Notice();
    ASSERT_NE(notice, nullptr);
    platform::GameObject* close = StaticFuction::FindChild(notice->transform(), "CloseButton");
    // Two taps last four frames, about 0.07 s, so both land while the box is still growing.
    Tap(close);  // still popping in
    Tap(close);
    // Half a second lets the pop finish, and would also reveal a close that an early tap had
    // merely delayed.
    Frames(30);
    ASSERT_NE(Notice(), nullptr) << "taps during the pop close nothing";
    platform::GameObject* box = StaticFuction::FindChild(notice->transform(), "NewSkillBox");
    ASSERT_NE(box, nullptr);
    // This reference turns false when the object is destroyed, whereas the plain pointer would
    // dangle after the flight.
    platform::Ref<platform::GameObject> boxRef(box);
    Tap(close);
    // The move has to happen at the tap: left under the notice, the picture would be destroyed
    // along with it.
    EXPECT_EQ(box->transform()->parent(), canvas->transform()) << "the picture leaves the notice for the canvas";
    // Twenty frames are 0.33 s, past the 0.2 s shrink but short of the end of the flight. The
    // sixty frames further down add a full second, which is enough for the picture to arrive.
    Frames(20);
    EXPECT_EQ(Notice(), nullptr) << "the board shrinks in 0.2 s and the notice goes";
    ASSERT_TRUE(boxRef) << "the picture is still flying";
    Frames(60);
    EXPECT_FALSE(boxRef) << "the picture is gone once it reached the button";
}

}  // namespace
