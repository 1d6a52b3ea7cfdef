// The opening comic on the first start, from the loading screen: the pictures fade in one after
// another on their timeline, a tap shows the next one at once (with the ring where it touched),
// the hero and his bubble close it, and the play scene opens after it.
#include <gtest/gtest.h>

#include <string>

#include "hud/TutorialManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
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
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Alpha(i), 0) << i;
    EXPECT_FALSE(comic->machineGunImage->activeSelf());
    EXPECT_FALSE(comic->talkBox->activeSelf());
    At(1.7);
    EXPECT_EQ(comic->comicIndex, 0);
    EXPECT_EQ(Alpha(0), 0);
    // 1.8 s, then a picture every 1.75 s, each fading in over 0.5 s.
    At(2.0);
    EXPECT_GT(Alpha(0), 0);
    EXPECT_LT(Alpha(0), 1);
    At(2.45);
    EXPECT_EQ(Alpha(0), 1);
    EXPECT_EQ(comic->comicIndex, 1);
    EXPECT_EQ(Alpha(1), 0);
    At(3.7);
    EXPECT_GT(Alpha(1), 0);
    At(10.5);
    EXPECT_EQ(Alpha(4), 1);
    EXPECT_FALSE(comic->blurImage->activeSelf());
    // Then the hero slides in (0.75 s) and speaks; 2.5 s after his entrance the game opens.
    At(10.7);
    EXPECT_TRUE(comic->blurImage->activeSelf());
    EXPECT_TRUE(comic->machineGunImage->activeSelf());
    EXPECT_LT(comic->machineGunImage->transform()->localPosition().x, 0);
    EXPECT_FALSE(comic->talkBox->activeSelf());
    At(11.4);
    EXPECT_FLOAT_EQ(comic->machineGunImage->transform()->localPosition().x, 0);
    EXPECT_TRUE(comic->talkBox->activeSelf());
    At(12.9);
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_FALSE(comic->finished());
    EXPECT_TRUE(ReachPlayScene(14.0));
    EXPECT_TRUE(hudtest::Errors().empty());
}

TEST_F(TutorialComicTest, ATapShowsTheNextPictureAtOnce) {
    Open();
    At(0.5);
    // Before the first picture is due: the tap shows it, and rings where the finger went down.
    Exec("tap //ComicPanel");
    EXPECT_EQ(Alpha(0), 1);
    EXPECT_EQ(comic->comicIndex, 1);
    ASSERT_TRUE(comic->childCircle);
    EXPECT_TRUE(comic->childCircle->activeSelf());
    const platform::Vector3 ring = comic->targetCircle->transform()->position();
    EXPECT_NEAR(ring.x, 540, 1);
    EXPECT_NEAR(ring.y, 960, 1);
    // While a picture fades in, a tap finishes it and moves on.
    At(1.9);
    ASSERT_GT(Alpha(1), 0);
    ASSERT_LT(Alpha(1), 1);
    Exec("tap //ComicPanel");
    EXPECT_EQ(Alpha(1), 1);
    EXPECT_EQ(comic->comicIndex, 2);
    EXPECT_EQ(Alpha(2), 0);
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
