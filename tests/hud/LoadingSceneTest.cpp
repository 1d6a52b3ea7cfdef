// The loading screen as the game starts: the fade, the dots, the bar to 80 % then full while the
// play scene waits at 0.9, the first-start set-up only once the bar is full, and the app-open
// advertisement, which must never leave the screen waiting: however it ends (closed, failed to
// show, or the show request turned away), the game goes on to the play scene exactly once.
#include <gtest/gtest.h>

#include "foundation/TimeManager.h"
#include "hud/LoadingScene.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/ui/Image.h"
#include "progression/ProgressionTestSupport.h"
#include "services/AdsMgr.h"
#include "services/MediatedAds.h"
#include "services/SceneDirectory.h"

namespace {

using progressiontest::Game;

constexpr const char* kOpening = "LoadingScene: opening the play scene";
constexpr float kFull = 583;

class LoadingSceneTest : public ::testing::Test {
protected:
    void Open(bool firstStart, const char* ads) {
        KestrelKit::TimeMgr::ResetAdsTimes();
        if (!firstStart) game.Run("pref set SetUpFirstTime int 1");
        game.Run(std::string("ads ") + ads);
        ASSERT_TRUE(platform::SceneManager::LoadScene("Loading"));
        loading = game.Find<Stackfront::LoadingScene>("LoadingCanvas");
        ASSERT_NE(loading, nullptr);
        start = game.time();
    }
    void At(double t) { game.RunTo(start + t); }
    // Runs until the play scene is up (at most 20 s of game).
    bool ReachPlayScene() {
        for (int i = 0; i < 1200 && game.Scene() != "PlayScene"; ++i) game.Frames(1);
        return game.Scene() == "PlayScene";
    }
    float FillWidth() { return loading->loadingFill->rectTransform()->sizeDelta().x; }
    std::vector<bool> Dots() {
        std::vector<bool> out;
        for (auto& d : loading->DotsImage) out.push_back(d->gameObject()->activeSelf());
        return out;
    }
    KestrelKit::MediatedAds* Adapter() {
        return dynamic_cast<KestrelKit::MediatedAds*>(Stackfront::Directory().adsMgr->dictAdsNetwork.at(KestrelKit::AdsNetwork::Mediated).get());
    }

    Game game;
    Stackfront::LoadingScene* loading = nullptr;
    double start = 0;
};

TEST_F(LoadingSceneTest, FadeDotsAndBarFollowTheirTimelineThenThePlaySceneOpens) {
    Open(false, "none");
    EXPECT_EQ(FillWidth(), 0);
    EXPECT_EQ(Dots(), (std::vector<bool>{false, false, false}));
    // Everything starts black and fades to white in 0.7 s.
    At(0.05);
    EXPECT_LT(loading->logoImage->color.r, 0.1f);
    At(0.4);
    EXPECT_GT(loading->logoImage->color.r, 0.5f);
    EXPECT_LT(loading->logoImage->color.r, 1.0f);
    At(0.85);
    EXPECT_FLOAT_EQ(loading->logoImage->color.r, 1.0f);
    EXPECT_FLOAT_EQ(loading->loadingFill->color.g, 1.0f);
    // Dots: after 0.7 s, one every 0.3 s, all hidden 0.5 s after the third.
    At(1.05);
    EXPECT_EQ(Dots(), (std::vector<bool>{true, false, false}));
    At(1.65);
    EXPECT_EQ(Dots(), (std::vector<bool>{true, true, true}));
    At(2.15);
    EXPECT_EQ(Dots(), (std::vector<bool>{false, false, false}));
    // The bar grows towards 80 % while the play scene waits, held, at 0.9.
    At(2.0);
    EXPECT_GT(FillWidth(), 0.3f * kFull);
    EXPECT_LT(FillWidth(), 0.8f * kFull);
    ASSERT_NE(loading->asyncLoad, nullptr);
    EXPECT_FLOAT_EQ(loading->asyncLoad->progress(), 0.9f);
    EXPECT_FALSE(loading->asyncLoad->allowSceneActivation);
    At(2.75);
    EXPECT_LE(FillWidth(), 0.8f * kFull + 0.01f);
    // Two seconds after the load reached 0.9, 0.2 s pause and 0.75 s of growth fill it.
    At(3.75);
    EXPECT_NEAR(FillWidth(), kFull, 0.01f);
    EXPECT_EQ(game.Scene(), "Loading");
    EXPECT_FALSE(loading->playSceneAllowed());
    // One second later everything turns black in 0.15 s, then the game opens.
    At(4.5);
    EXPECT_FLOAT_EQ(loading->logoImage->color.r, 1.0f);
    EXPECT_EQ(game.Scene(), "Loading");
    At(4.95);
    EXPECT_EQ(game.Scene(), "PlayScene");
    EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{});
}

TEST_F(LoadingSceneTest, FirstStartSetsUpOnlyOnceTheBarIsFullAndStopsTheDots) {
    Open(true, "ready");
    At(4.5);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey("SetUpFirstTime"));
    // An advertisement already on screen (say an interstitial) turns the app-open request away:
    // the loading screen waits for it to go and does not hang.
    Adapter()->isShowAds = true;
    At(5.2);
    EXPECT_EQ(game.Scene(), "Loading");
    EXPECT_TRUE(loading->firstStart());
    EXPECT_TRUE(platform::PlayerPrefs::HasKey("SetUpFirstTime"));
    const auto dots = Dots();
    At(6.5);
    EXPECT_EQ(Dots(), dots) << "the dots stop on the first start";
    EXPECT_EQ(game.Scene(), "Loading");
    Adapter()->isShowAds = false;
    game.Frames(3);
    // The opening comic plays on the loading screen, then the play scene opens, without an error.
    EXPECT_EQ(game.Scene(), "Loading");
    EXPECT_NE(game.engine().Find("//ComicPanel"), nullptr);
    EXPECT_TRUE(ReachPlayScene());
    const auto lines = platform::Log::Drain();
    int opening = 0;
    for (const auto& l : lines) {
        EXPECT_NE(l.level, platform::LogLevel::Error) << l.text;
        opening += l.text == kOpening;
    }
    EXPECT_EQ(opening, 1);
}

TEST_F(LoadingSceneTest, APluggedComicRunsOnThePanelAndThePlaySceneOpensWhenItEnds) {
    // A comic plugged in its place is asked once, on the comic panel; the game opens when it ends.
    int asked = 0;
    std::string panelName;
    Stackfront::LoadingScene::StartComic = [&](platform::GameObject& panel, std::function<void()> onComplete) {
        ++asked;
        panelName = panel.name;
        onComplete();
        return true;
    };
    Open(true, "none");
    EXPECT_TRUE(ReachPlayScene());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(panelName, "ComicPanel");
    Stackfront::LoadingScene::StartComic = nullptr;
}

struct AdvertCase {
    const char* outcome;
    const char* what;
};

class LoadingAdvertTest : public LoadingSceneTest, public ::testing::WithParamInterface<AdvertCase> {};

TEST_P(LoadingAdvertTest, TheContinuationRunsOnceHoweverTheAdvertEnds) {
    Open(false, "ready");
    game.Run(std::string("ads next ") + GetParam().outcome);
    ASSERT_TRUE(ReachPlayScene()) << GetParam().what;
    game.Frames(30);
    EXPECT_EQ(game.Scene(), "PlayScene");
    // The advertisement was really shown, and marks the interstitial spacing.
    EXPECT_GT(Stackfront::TimeManager::lastTimeShowInter, 4.0f);
    EXPECT_FALSE(KestrelKit::MediatedAds::onDismissOpenAppQuill) << "the dismissal action is left clear";
    int opening = 0;
    for (const auto& l : platform::Log::Drain()) {
        EXPECT_NE(l.level, platform::LogLevel::Error) << l.text;
        opening += l.text == kOpening;
    }
    EXPECT_EQ(opening, 1) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LoadingAdvertTest,
                         ::testing::Values(AdvertCase{"close", "closed by the player"}, AdvertCase{"fail", "reported ready, then failed to show"},
                                           AdvertCase{"reward", "watched to the end"}));

}  // namespace
