// The new-map announcement: the picture and name of the map just reached, a close button that
// ignores taps while the board pops, and the reward-track tutorial after the first new map only.
#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "progression/NewMapNotification.h"
#include "progression/ProgressionTestSupport.h"

namespace {

using Stackfront::NewMapNotification;
using progressiontest::Game;

// One game serves all seven cases. Each stores the level just below a new map and levels up once,
// so 19 becomes 20 and the living room is announced. The popup has to be closed before the next
// case, or the paths below could find the previous board.
TEST(NewMapAnnouncement, ShowsThePictureAndNameOfTheMapReached) {
    const struct {
        int from;
        const char* name;
        const char* picture;
    } cases[] = {
        {19, "Living room", "LivingRoomSprite"}, {39, "Kitchen", "KitchenSprite"}, {59, "Bathroom", "BathRoomSprite"},
        {79, "Bedroom", "BedRoomSprite"},        {99, "Attic", "AtticSprite"},     {119, "Rooftop", "RooftopSprite"},
        {139, "Basement", "BasementSprite"},
    };
    Game game;
    game.PlayAt(0);
    for (const auto& c : cases) {
        game.Run("pref set level int " + std::to_string(c.from));
        game.Run("levelup");
        auto* text = game.Find<platform::Text>("MainCanvas/NewMapNotificationPanel/NewMapBoard/MapNameText");
        auto* image = game.Find<platform::Image>("MainCanvas/NewMapNotificationPanel/NewMapBoard/PictureFrame/NewMapImage");
        ASSERT_NE(text, nullptr) << c.name;
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(text->text, c.name);
        ASSERT_NE(image->sprite, nullptr) << c.name;
        EXPECT_EQ(image->sprite->name, c.picture);
        // The close button ignores taps while the board pops in, so the tap has to wait. The
        // second wait lets the closing finish before the state is read.
        game.Run("wait 0.3");
        game.Run("tap MainCanvas/NewMapNotificationPanel/NewMapBoard/CloseButton");
        game.Run("wait 0.3");
        EXPECT_EQ(game.State()["newMapOpen"], false) << c.name;
    }
    EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{});
}

// A fresh game per case keeps the two level-ups independent: reaching 20 must run the tutorial
// hook once, reaching 40 must not run it at all.
TEST(NewMapAnnouncement, ClosingIgnoresTapsWhileTheBoardMovesAndStartsTheTutorialAtTwenty) {
    const struct {
        int from;
        int tutorials;
    } cases[] = {{19, 1}, {39, 0}};
    for (const auto& c : cases) {
        int tutorials = 0;
        // The hook is static and captures this pass's counter by reference. It is cleared at the
        // end of the pass, because a later call would otherwise write to a counter that no longer
        // exists.
        NewMapNotification::TutorialRewardDungeon = [&] { ++tutorials; };
        Game game;
        game.PlayAt(c.from);
        game.Run("levelup");
        ASSERT_EQ(game.State()["newMapOpen"], true);
        auto* popup = game.Find<NewMapNotification>("MainCanvas/NewMapNotificationPanel");
        ASSERT_NE(popup, nullptr);
        // Still popping in: the tap does nothing.
        popup->OnButtonClose();
        game.Run("wait 0.4");
        EXPECT_EQ(game.State()["newMapOpen"], true);
        // Two taps in a row close it once.
        popup->OnButtonClose();
        popup->OnButtonClose();
        game.Run("wait 0.4");
        EXPECT_EQ(game.State()["newMapOpen"], false);
        // One count checks two rules: the second tap of the pair must not run the hook again, and
        // only the first new map may run it.
        EXPECT_EQ(tutorials, c.tutorials) << "closing at stored level " << c.from + 1;
        NewMapNotification::TutorialRewardDungeon = nullptr;
    }
}

}  // namespace
