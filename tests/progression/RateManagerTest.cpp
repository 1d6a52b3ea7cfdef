// The rate prompt: offered at the listed levels until the player submits; stars only show the
// choice; "later" stores nothing; submitting stores the rating and opens the configured store
// page; the first tap locks both buttons.
#include <gtest/gtest.h>

#include "foundation/SaveManager.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "progression/ProgressionTestSupport.h"
#include "progression/RateManager.h"

namespace {

using Stackfront::RateManager;
using progressiontest::Game;

// Stored level 41 becomes 42, the first level that offers the prompt. The wait lets the popup
// finish opening before a test taps on it, and the result is null if none appeared.
RateManager* OpenPrompt(Game& game) {
    game.PlayAt(41);
    game.Run("levelup");
    game.Run("wait 0.4");
    return game.Find<RateManager>("MainCanvas/RatePopUp");
}

// The rule takes the level as an argument but the rated flag from the store. The rows include
// neighbours such as 41 and 45, to pin down where the offer begins and ends, and repeat 42 and 102
// with the flag set.
TEST(RateOffer, AtTheListedLevelsUntilRated) {
    const struct {
        int level;
        bool rated, offer;
    } cases[] = {{41, false, false}, {42, false, true},  {43, false, true},  {44, false, true},  {45, false, false},
                 {62, false, true},  {82, false, true},  {102, false, true}, {122, false, false}, {42, true, false},
                 {102, true, false}};
    for (const auto& c : cases) {
        // A new game per row starts on a fresh store, so a rated flag does not carry over to the
        // next row.
        Game game;
        if (c.rated) game.Run("pref set ConductRated int 1");
        EXPECT_EQ(RateManager::ShouldOffer(c.level), c.offer) << "stored level " << c.level << (c.rated ? ", rated" : "");
    }
}

TEST(RatePrompt, StarsLightUpToTheOneChosen) {
    Game game;
    RateManager* rate = OpenPrompt(game);
    ASSERT_NE(rate, nullptr);
    ASSERT_EQ(rate->stars.size(), 5u);
    // Draws the stars as text, "*" for active and "." for inactive, so a failure shows the whole
    // row at once.
    auto lit = [&] {
        std::string out;
        for (auto& s : rate->stars) out += s->activeSelf() ? '*' : '.';
        return out;
    };
    EXPECT_EQ(lit(), ".....");
    const struct {
        int star;
        const char* lit;
    } cases[] = {{2, "***.."}, {4, "*****"}, {0, "*...."}};
    // Stars are numbered from 0, so tapping star 2 lights three. Going from 4 back to 0 checks
    // that the later stars are switched off again.
    for (const auto& c : cases) {
        ASSERT_TRUE(rate->starsButton[static_cast<std::size_t>(c.star)]->Click());
        EXPECT_EQ(lit(), c.lit) << "star " << c.star;
    }
}

// "Later" only puts the question off: no rating is stored and no page is opened, so the next
// level-up, from 42 to 43, asks again.
TEST(RatePrompt, LaterStoresNothingAndOnlyTheFirstTapCounts) {
    Game game;
    RateManager* rate = OpenPrompt(game);
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->lateButton->Click());
    // Click() answers false on a locked button, which shows that the tap never reached the submit
    // handler.
    EXPECT_FALSE(rate->submitButton->Click()) << "the first tap locked both buttons";
    game.Run("wait 0.3");
    EXPECT_EQ(game.State()["ratePromptOpen"], false);
    EXPECT_FALSE(Stackfront::SaveManager::IsRated());
    EXPECT_EQ(platform::Device::lastOpenedURL(), "");
    // It comes back at the next listed level.
    game.Run("levelup");
    EXPECT_EQ(game.State()["ratePromptOpen"], true);
}

// Submitting needs no star. The rating is stored even so, and that ends the offers for good.
TEST(RatePrompt, SubmittingWithoutAStarStillRatesAndOpensTheStorePage) {
    Game game;
    RateManager* rate = OpenPrompt(game);
    ASSERT_NE(rate, nullptr);
    EXPECT_TRUE(rate->submitButton->Click());
    EXPECT_FALSE(rate->lateButton->Click());
    game.Frames(1);
    EXPECT_EQ(game.State()["ratePromptOpen"], false);
    EXPECT_TRUE(Stackfront::SaveManager::IsRated());
    EXPECT_EQ(platform::Device::lastOpenedURL(), RateManager::StorePageUrl());
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    EXPECT_EQ(platform::Device::lastOpenedURL().rfind("https://", 0), 0u);
    game.Run("levelup");
    // 43 is a listed level too, so only the stored rating can keep the prompt away.
    EXPECT_EQ(game.State()["ratePromptOpen"], false);
    EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{});
}

// A misspelt field and text that is not JSON give the same complaint, while an absent file has its
// own. In each case the address is empty and exactly one line is logged.
TEST(RateStorePage, ABadConfigurationIsLoggedAndOpensNothing) {
    const struct {
        const char* file;  // nullptr: no file at all
        const char* error;
    } cases[] = {{nullptr, "is missing"}, {R"({"storePage": "https://x.example"})", "has no \"storePageUrl\""}, {"{not json", "has no \"storePageUrl\""}};
    for (const auto& c : cases) {
        // A folder per case starts empty, so the case without a file really has none, and its
        // constructor clears the cached file of the case before.
        progressiontest::ScratchResources scratch;
        if (c.file) scratch.Write("Config/store.json", c.file);
        platform::Log::Drain();
        EXPECT_EQ(RateManager::StorePageUrl(), "");
        EXPECT_EQ(progressiontest::Count(progressiontest::Errors(), c.error), 1) << (c.file ? c.file : "no file");
    }
}

}  // namespace
