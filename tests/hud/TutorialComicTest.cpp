// The opening comic on the first start, from the loading screen: the pictures fade in one after
// another on their timeline, a tap shows the next one at once (with the ring where it touched),
// the hero and his bubble close it, and the play scene opens after it.
#include <gtest/gtest.h>

#include <string>

#include "foundation/StaticFuction.h"
#include "hud/TutorialManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/hud/HudTestSupport.h"

namespace {

class TutorialComicTest : public hudtest::HudTest {
protected:
    void Open() {
        Exec("reset");
        Exec("comic");
        platform::GameObject* g = session.engine().Find("//ComicPanel");
        ASSERT_NE(g, nullptr);
        comic = g->GetComponent<Stackfront::TutorialManager>();
        ASSERT_NE(comic, nullptr);
        ASSERT_EQ(comic->comic.size(), 5u);
        start = Now();
    }
    double Now() { return Exec("state").value("time", 0.0); }
    void At(double t) {
        const double wait = start + t - Now();
        if (wait > 0) Exec("wait " + std::to_string(wait));
    }
    float Alpha(int i) const { return comic->comic[static_cast<std::size_t>(i)]->color.a; }
    std::string Scene() const { return platform::SceneManager::GetActiveScene().name(); }
    bool ReachPlayScene(double limit) {
        for (int i = 0; i < 60 * 30 && Scene() != "PlayScene" && Now() - start < limit; ++i) Exec("frames 1");
        return Scene() == "PlayScene";
    }

    Stackfront::TutorialManager* comic = nullptr;
    double start = 0;
};

TEST_F(TutorialComicTest, PicturesFollowTheirTimelineThenTheGameOpens) {
    Open();
    // The first picture is there at once: the page never opens blank.
    EXPECT_EQ(Alpha(0), 1);
    EXPECT_EQ(comic->comicIndex, 1);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Alpha(i), 0) << i;
    EXPECT_FALSE(comic->machineGunImage->activeSelf());
    EXPECT_FALSE(comic->talkBox->activeSelf());
    ASSERT_TRUE(comic->skipButton);
    EXPECT_TRUE(comic->skipButton->activeInHierarchy());
    // Then a picture every 1.75 s, each fading in over 0.5 s.
    At(1.7);
    EXPECT_EQ(Alpha(1), 0);
    At(2.0);
    EXPECT_GT(Alpha(1), 0);
    EXPECT_LT(Alpha(1), 1);
    At(2.35);
    EXPECT_EQ(Alpha(1), 1);
    EXPECT_EQ(comic->comicIndex, 2);
    EXPECT_EQ(Alpha(2), 0);
    At(3.7);
    EXPECT_GT(Alpha(2), 0);
    At(8.6);
    EXPECT_EQ(Alpha(4), 1);
    EXPECT_FALSE(comic->blurImage->activeSelf());
    // Then the hero slides in (0.75 s) and speaks; 2.5 s after his entrance the game opens.
    At(8.9);
    EXPECT_TRUE(comic->blurImage->activeSelf());
    EXPECT_TRUE(comic->machineGunImage->activeSelf());
    EXPECT_LT(comic->machineGunImage->transform()->localPosition().x, 0);
    EXPECT_FALSE(comic->talkBox->activeSelf());
    At(9.6);
    EXPECT_FLOAT_EQ(comic->machineGunImage->transform()->localPosition().x, 0);
    EXPECT_TRUE(comic->talkBox->activeSelf());
    // The bubble says something.
    platform::GameObject* line = Stackfront::StaticFuction::FindChild(comic->talkBox->transform(), "TalkText");
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->GetComponent<platform::Text>(), nullptr);
    EXPECT_FALSE(line->GetComponent<platform::Text>()->text.empty());
    EXPECT_TRUE(line->activeInHierarchy());
    At(11.1);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_FALSE(comic->finished());
    EXPECT_TRUE(ReachPlayScene(12.2));
    EXPECT_TRUE(hudtest::Errors().empty());
}

// The skip button ends the comic at once and the game opens exactly as after the last page: the
// same scene, tutorial step, screen and store.
TEST_F(TutorialComicTest, SkippingLeadsWhereTheLastPageLeads) {
    auto settled = [this] {
        for (int i = 0; i < 120; ++i) Exec("frames 1");
        nlohmann::json state = Exec("state");
        nlohmann::json out;
        for (const char* key : {"scene", "tutorial", "panels", "visible", "board", "coins", "level", "bag", "battle", "coinText"})
            out[key] = state.value(key, nlohmann::json());
        return out;
    };
    Open();
    ASSERT_TRUE(ReachPlayScene(14.0));
    const nlohmann::json watched = settled();

    Open();
    At(1.0);
    ASSERT_FALSE(comic->finished());
    Exec("tap //SkipButton");
    ASSERT_TRUE(ReachPlayScene(1.5)) << "the skip opens the game at once";
    const nlohmann::json skipped = settled();
    EXPECT_EQ(skipped, watched);
    EXPECT_EQ(skipped["scene"], "PlayScene");
    EXPECT_EQ(skipped["tutorial"]["inTutorial"], true);
    EXPECT_EQ(skipped["tutorial"]["fake"], "StartBattleButton");
    EXPECT_TRUE(hudtest::Errors().empty());
}

TEST_F(TutorialComicTest, ATapShowsTheNextPictureAtOnce) {
    Open();
    At(0.5);
    // Before the second picture is due: the tap shows it, and rings where the finger went down.
    Exec("tap //ComicPanel");
    EXPECT_EQ(Alpha(1), 1);
    EXPECT_EQ(comic->comicIndex, 2);
    ASSERT_TRUE(comic->childCircle);
    EXPECT_TRUE(comic->childCircle->activeSelf());
    const platform::Vector3 ring = comic->targetCircle->transform()->position();
    EXPECT_NEAR(ring.x, 540, 1);
    EXPECT_NEAR(ring.y, 960, 1);
    // While a picture fades in, a tap finishes it and moves on.
    At(1.9);
    ASSERT_GT(Alpha(2), 0);
    ASSERT_LT(Alpha(2), 1);
    Exec("tap //ComicPanel");
    EXPECT_EQ(Alpha(2), 1);
    EXPECT_EQ(comic->comicIndex, 3);
    EXPECT_EQ(Alpha(3), 0);
    // The ring shrinks away.
    At(2.7);
    EXPECT_FALSE(comic->childCircle->activeSelf());
    // Tapping through every picture shortens the comic; extra taps show nothing more.
    for (int i = 0; i < 6; ++i) Exec("tap //ComicPanel");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Alpha(i), 1) << i;
    EXPECT_EQ(comic->comicIndex, 5);
    EXPECT_TRUE(ReachPlayScene(9.0)) << "the hero comes as soon as the last picture's page is done";
}

}  // namespace
