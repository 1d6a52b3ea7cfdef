// The interface helpers of StaticFuction, on a real canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FoundationTestSupport.h"
#include "foundation/SettingManager.h"
#include "foundation/StaticFuction.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

namespace {

using platform::GameObject;
using platform::Input;
using platform::PointerAction;
using platform::Vector2;
using Stackfront::StaticFuction;

class UiHelpersTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // Puts the canvas centre at (540, 960), the point that the pointer test below aims at.
        platform::Screen::SetSize(1080, 1920);
        canvas = engine.CreateGameObject("Canvas", nullptr, true);
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
    }
    void TearDown() override {
        // The screen size is static and outlives the fixture, so it has to go back to the default
        // or later tests would run on this one.
        platform::Screen::SetSize(platform::Screen::kDefaultWidth, platform::Screen::kDefaultHeight);
        FoundationTest::TearDown();
    }
    // A box of that size at that offset from the canvas centre.
    GameObject* Box(const char* name, Vector2 offset, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject* g = engine.CreateGameObject(name, canvas->transform(), true);
        platform::RectTransform* rt = g->rectTransform();
        rt->SetPivot(pivot);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(offset);
        return g;
    }
    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    platform::Engine engine;
    GameObject* canvas = nullptr;
};

TEST_F(UiHelpersTest, FullScreenImageCoversItsParentAsItsLastChild) {
    // An off-centre pivot, so covering needs the anchors rather than a zero position.
    GameObject* panel = Box("Panel", {100, 50}, {300, 200}, {0, 0});
    // An existing child shows that the image is appended after it: two children afterwards, with
    // the image at the back.
    engine.CreateGameObject("Old", panel->transform(), true);
    platform::Image* image = StaticFuction::CreateaImageFullScreen(panel->transform());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(panel->children().back().get(), image->gameObject());
    EXPECT_EQ(panel->children().size(), 2u);
    EXPECT_EQ(image->rectTransform()->screenRect(), panel->rectTransform()->screenRect());
    EXPECT_EQ(StaticFuction::CreateaImageFullScreen(nullptr), nullptr);
}

TEST_F(UiHelpersTest, FadeChangesOnlyTheAlpha) {
    platform::Image* image = Box("Img", {0, 0}, {10, 10})->AddComponent<platform::Image>();
    // Three different colour values, so a channel that was overwritten or swapped would show.
    image->color = {0.2f, 0.4f, 0.6f, 1.0f};
    StaticFuction::SetFadeImage(image, 0.25f);
    EXPECT_FLOAT_EQ(image->color.r, 0.2f);
    EXPECT_FLOAT_EQ(image->color.g, 0.4f);
    EXPECT_FLOAT_EQ(image->color.b, 0.6f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    // A null image is accepted; returning without a crash is the whole check.
    StaticFuction::SetFadeImage(nullptr, 0.5f);
}

TEST_F(UiHelpersTest, SpriteByExactName) {
    auto named = [](const char* name) {
        auto s = std::make_shared<platform::Sprite>();
        s->name = name;
        return s;
    };
    // The null first entry has to be stepped over, and the repeated name settles ties: the match
    // nearest the front wins, so the result is sprites[1] and not sprites[3]. The comparison is by
    // pointer, which tells the two apart.
    const std::vector<std::shared_ptr<platform::Sprite>> sprites = {nullptr, named("TankSprite"), named("JeepSprite"),
                                                                    named("TankSprite")};
    EXPECT_EQ(StaticFuction::GetSpriteFromArray(sprites, "TankSprite"), sprites[1]);
    EXPECT_EQ(StaticFuction::GetSpriteFromArray(sprites, "JeepSprite"), sprites[2]);
    EXPECT_EQ(StaticFuction::GetSpriteFromArray(sprites, "tanksprite"), nullptr);
    EXPECT_EQ(StaticFuction::GetSpriteFromArray({}, "TankSprite"), nullptr);
}

TEST_F(UiHelpersTest, SpringsButtonDipsToSevenTenthsAndBack) {
    platform::Transform* t = Box("Button", {0, 0}, {100, 100})->transform();
    StaticFuction::SpringsButton(t);
    // Carried across both loops, because the lowest scale may be reached before or after the
    // second press.
    float lowest = 1;
    for (int i = 0; i < 3; ++i) {
        Frames(1, 0.01f);
        lowest = std::min(lowest, t->localScale().x);
    }
    // A second press while it springs changes nothing: the spring still ends 0.11 s after the
    // first press, not 0.11 s after the second.
    StaticFuction::SpringsButton(t);
    // Ten more frames bring the clock to 0.13 s. A spring from the first press is over by 0.11 s,
    // whereas one restarted at 0.03 s would run until 0.14 s and still be tweening at the checks
    // below.
    for (int i = 3; i < 13; ++i) {
        Frames(1, 0.01f);
        lowest = std::min(lowest, t->localScale().x);
    }
    EXPECT_NEAR(lowest, 0.7f, 1e-4f);
    EXPECT_FLOAT_EQ(t->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(t->localScale().y, 1.0f);
    EXPECT_FALSE(platform::tween::Tween::IsTweening(t));
    StaticFuction::SpringsButton(nullptr);
}

TEST_F(UiHelpersTest, PressActsOnTheBoardOnlyAwayFromTheInterface) {
    Box("Panel", {0, 0}, {300, 120})->AddComponent<platform::Image>();
    const Vector2 overPanel{540, 960}, board{540, 300};

    Input::InjectPointer(PointerAction::Move, overPanel);
    Frames(1);
    // The result is true when the press belongs to the board and false when the pointer is over
    // the interface, the reverse of how the name reads. Callers have to use it in that sense.
    EXPECT_FALSE(StaticFuction::IsClickOverUI());
    Input::InjectPointer(PointerAction::Move, board);
    Frames(1);
    EXPECT_TRUE(StaticFuction::IsClickOverUI());

    Input::InjectTouch(0, PointerAction::Down, board);
    Frames(1);
    EXPECT_TRUE(StaticFuction::IsClickOverUI());
    Input::InjectTouch(1, PointerAction::Down, {100, 100});
    Frames(1);
    EXPECT_FALSE(StaticFuction::IsClickOverUI());  // two fingers: a gesture, not a press
    // Both fingers are lifted and a few frames pass, so the next touch counts as a single finger
    // and not as part of the gesture.
    Input::InjectTouch(1, PointerAction::Up, {100, 100});
    Input::InjectTouch(0, PointerAction::Up, board);
    Frames(4);
    Input::InjectTouch(0, PointerAction::Down, overPanel);
    Frames(1);
    EXPECT_FALSE(StaticFuction::IsClickOverUI());
    // Leaves no finger down when the test ends.
    Input::InjectTouch(0, PointerAction::Up, overPanel);
    Frames(3);
}

}  // namespace

// The light rays behind rewards turn for ever, unless the player asked for reduced motion: then
// they stand still where they are.
TEST_F(UiHelpersTest, LightRaysTurnUnlessMotionIsReduced) {
    // The setting is static, so it is saved here and put back after the loop; the checks inside
    // are EXPECTs, which do not leave the test early.
    const bool previous = Stackfront::SettingManager::reduceMotionStatus;
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduced motion" : "full motion");
        Stackfront::SettingManager::reduceMotionStatus = reduce;
        // Each pass gets its own object, because the one from the full motion pass is still
        // turning.
        platform::Transform* rays = Box("Rays", {0, 0}, {100, 100})->transform();
        // Starting from 10 degrees separates standing still from being reset to zero.
        rays->SetLocalEulerAngles({0, 0, 10});
        StaticFuction::TurnAboutZForever(rays, 4);
        // Ten frames of 0.1 s make one second of a four-second turn, which is 90 degrees: from 10
        // to 100 with full motion. With reduced motion no tween may exist and the angle stays at
        // 10.
        Frames(10, 0.1f);  // a quarter turn
        EXPECT_EQ(platform::tween::Tween::IsTweening(rays), !reduce);
        EXPECT_NEAR(rays->localEulerAngles().z, reduce ? 10.0f : 100.0f, 0.5f);
    }
    Stackfront::SettingManager::reduceMotionStatus = previous;
}
