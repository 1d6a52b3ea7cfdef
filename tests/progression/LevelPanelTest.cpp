// The level panel: ten segments cover the twenty levels of a map (the second pass repaints the
// first), "Level N" and "k/20", the current and next map pictures, and the reward-track notice.
#include <gtest/gtest.h>

#include "platform/PlayerPrefs.h"
#include "platform/StandardModules.h"
#include "platform/ui/Sprite.h"
#include "progression/LevelPanelManager.h"
#include "progression/ProgressionTestSupport.h"

namespace {

using Stackfront::LevelPanelManager;
using progressiontest::Game;

// One letter a segment: '-' hidden, '1' first pass, '2' second pass, 'P' the level being played.
std::string Segments(int level) {
    std::string out;
    for (int i = 0; i < LevelPanelManager::segmentCount; ++i) {
        // The position in the string is the segment's index. The switch has no default, so a state
        // added later would leave the string short and fail the comparison.
        switch (LevelPanelManager::SegmentState(level, i)) {
            case LevelPanelManager::Segment::Hidden: out += '-'; break;
            case LevelPanelManager::Segment::First: out += '1'; break;
            case LevelPanelManager::Segment::Second: out += '2'; break;
            case LevelPanelManager::Segment::Playing: out += 'P'; break;
        }
    }
    return out;
}

// Only the place within the map matters, level % 20. Level 13 is 3 steps into the second pass:
// three segments repainted, the fourth playing, six still from the first pass. Level 145 gives 5,
// so five are filled, the sixth is playing and the rest are hidden.
TEST(LevelPanelSegments, TenSegmentsCoverTwentyLevels) {
    const struct {
        int level;
        const char* segments;
    } cases[] = {
        {0, "P---------"},   {1, "1P--------"},   {9, "111111111P"},   {10, "P111111111"},
        {13, "222P111111"},  {19, "222222222P"},  {20, "P---------"},  {33, "222P111111"},
        {145, "11111P----"}, {159, "222222222P"}, {160, "P---------"},
    };
    for (const auto& c : cases) EXPECT_EQ(Segments(c.level), c.segments) << "stored level " << c.level;
}

// The index is level / 20 held at 7: 139 gives 6, 140 gives 7, and 160, which would give 8, stays
// at 7.
TEST(LevelPanelSegments, MapPictureIndexStopsAtTheBasement) {
    const struct {
        int level, map;
    } cases[] = {{0, 0}, {19, 0}, {20, 1}, {39, 1}, {40, 2}, {119, 5}, {120, 6}, {139, 6}, {140, 7}, {160, 7}, {5000, 7}};
    for (const auto& c : cases) EXPECT_EQ(LevelPanelManager::MapOfLevel(c.level), c.map) << "stored level " << c.level;
}

// Turns the state names in the game's report into the letters of Segments(), so the two strings
// can be compared directly.
std::string Letters(const nlohmann::json& shown) {
    std::string out;
    for (const auto& s : shown) {
        const std::string v = s.get<std::string>();
        // An unknown name becomes '?', which matches no letter of Segments() and so fails the
        // comparison instead of going unnoticed.
        out += v == "hidden" ? '-' : v == "first" ? '1' : v == "second" ? '2' : v == "playing" ? 'P' : '?';
    }
    return out;
}

// The stored level counts from zero and both texts from one: stored 59 shows Level 60 and 59 % 20
// + 1 = 20/20. From 140 on there is no further map, so the next picture repeats the current one.
TEST(LevelPanelOnScreen, ShowsTheStoredLevel) {
    const struct {
        int level;
        const char* text;
        const char* progress;
        const char* current;
        const char* next;
    } cases[] = {
        {0, "Level 1", "1/20", "GardenSprite", "LivingRoomSprite"},
        {13, "Level 14", "14/20", "GardenSprite", "LivingRoomSprite"},
        {59, "Level 60", "20/20", "KitchenSprite", "BathRoomSprite"},
        {125, "Level 126", "6/20", "RooftopSprite", "BasementSprite"},
        {140, "Level 141", "1/20", "BasementSprite", "BasementSprite"},
        {173, "Level 174", "14/20", "BasementSprite", "BasementSprite"},
    };
    for (const auto& c : cases) {
        Game game;
        game.PlayAt(c.level);
        // Held by value, so the panel stays usable after the state it was taken from is gone.
        const auto panel = game.State()["levelPanel"];
        // Stops here if the panel is absent, because looking up keys in a constant JSON value
        // needs an object.
        ASSERT_TRUE(panel.is_object()) << "stored level " << c.level;
        EXPECT_EQ(panel["level"], c.text);
        EXPECT_EQ(panel["progress"], c.progress);
        EXPECT_EQ(panel["current"], c.current);
        EXPECT_EQ(panel["next"], c.next);
        // Ties what the panel shows to SegmentState(), whose own values are checked against the
        // table above.
        EXPECT_EQ(Letters(panel["segments"]), Segments(c.level)) << "stored level " << c.level;
        EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{}) << "stored level " << c.level;
    }
}

// level / 20 maps are completed, at most eight, and one unclaimed gift among them is enough. At 45
// maps 0 and 1 are done, so claiming only map 1 leaves the notice on.
TEST(LevelPanelOnScreen, NoticeWhileACompletedMapsGiftIsUnclaimed) {
    const struct {
        int level;
        std::vector<int> claimed;
        bool notice;
    } cases[] = {
        {19, {}, false},                       // no map completed yet
        {20, {}, true},                        // the garden's gift waits
        {20, {0}, false},
        {45, {0}, true},                       // the living room's gift waits
        {45, {0, 1}, false},
        {45, {1}, true},
        {160, {0, 1, 2, 3, 4, 5, 6}, true},    // the basement's gift, map 7
        {160, {0, 1, 2, 3, 4, 5, 6, 7}, false},
        {400, {0, 1, 2, 3, 4, 5, 6, 7}, false},  // no map index beyond the eighth
    };
    for (const auto& c : cases) {
        // Every row needs a fresh game: the row that claims only map 1 follows one that claimed 0
        // and 1, and would fail if claims carried over.
        Game game;
        // Claims are stored before play starts, so the panel finds them when it first decides on
        // the notice.
        for (int map : c.claimed) game.Run("pref set rewardLevelGift" + std::to_string(map) + " int 1");
        game.PlayAt(c.level);
        EXPECT_EQ(game.State()["levelPanel"]["notice"], c.notice) << "stored level " << c.level;
    }
}

TEST(LevelPanelOnScreen, ALevelUpToANewMapLightsTheNotice) {
    // Every gift claimed, so only the level-up can light it.
    const struct {
        int from;
        bool notice;
    } cases[] = {{18, false}, {19, true}, {39, true}, {40, false}, {119, true}, {139, false}, {159, false}};
    // Reaching 20, 40 and 120 lights the notice. Reaching 19 or 41 stays within a map, and for the
    // steps to 140 and 160 the table expects it to stay dark too.
    for (const auto& c : cases) {
        Game game;
        for (int map = 0; map < 8; ++map) game.Run("pref set rewardLevelGift" + std::to_string(map) + " int 1");
        game.PlayAt(c.from);
        // The notice must be dark beforehand, or a lit one afterwards would say nothing about the
        // level-up.
        ASSERT_EQ(game.State()["levelPanel"]["notice"], false);
        game.Run("levelup");
        EXPECT_EQ(game.State()["levelPanel"]["notice"], c.notice) << "from stored level " << c.from;
    }
}

TEST(LevelPanelPictures, AnUnknownPictureInTheMapFolderIsLoggedAndIgnored) {
    // Declared first so that it is in place before anything loads and outlives the engine, which
    // is destroyed before it.
    progressiontest::ScratchResources scratch;
    scratch.CopyFromGame("Sprite/DungeonImage/KitchenSprite.png", "Sprite/DungeonImage/KitchenSprite.png");
    // A valid picture under a name no map uses, so the complaint is about the name and not about
    // decoding.
    scratch.CopyFromGame("Sprite/DungeonImage/GardenSprite.png", "Sprite/DungeonImage/Pond.png");
    platform::Engine engine;
    platform::AddStandardModules(engine, "");
    platform::Log::SetEcho(false);
    platform::Log::Drain();
    platform::GameObject* root = engine.CreateGameObject("LevelPanel", nullptr, true);
    // The panel loads its pictures while being added: the errors are read straight after, with no
    // frame run in between.
    auto* panel = root->AddComponent<LevelPanelManager>();
    const auto errors = progressiontest::Errors();
    EXPECT_EQ(progressiontest::Count(errors, "some thing is wrong: map picture \"Pond\""), 1);
    // The list keeps one slot for each map, and a missing picture leaves its slot null. The
    // kitchen therefore stays at index 2 even though it is the only one found.
    ASSERT_EQ(panel->GetLevelAvatar().size(), 8u);
    EXPECT_EQ(panel->GetLevelAvatar()[0], nullptr);
    ASSERT_NE(panel->GetLevelAvatar()[2], nullptr);
    EXPECT_EQ(panel->GetLevelAvatar()[2]->name, "KitchenSprite");
    EXPECT_EQ(panel->GetLevelAvatar("KitchenSprite"), panel->GetLevelAvatar()[2]);
    // Its missing parts were each named once; the panel still refreshes without them.
    EXPECT_EQ(progressiontest::Count(errors, "\"ProcessBar\""), 1);
    // The log was emptied by the read above, so the refresh is shown to add no errors of its own,
    // even with the parts still missing.
    panel->SetLevelPanel();
    EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{});
}

TEST(LevelPanelPictures, ANegativeStoredLevelShowsLevelOne) {
    Game game;
    game.Run("pref set SetUpFirstTime int 1");
    // Set before booting, so the game starts with the bad value. Taken as it is, -5 would show as
    // level -4.
    game.Run("pref set level int -5");
    game.Run("boot play");
    const auto panel = game.State()["levelPanel"];
    EXPECT_EQ(panel["level"], "Level 1");
    EXPECT_EQ(panel["progress"], "1/20");
    // At least one report is required, since more than one reader of the level may complain.
    EXPECT_GE(progressiontest::Count(progressiontest::Errors(), "stored level -5 is negative"), 1);
}

}  // namespace
