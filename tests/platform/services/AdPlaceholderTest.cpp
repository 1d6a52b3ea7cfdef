// The advert card of the windowed front-ends: it covers the game while an advert is up, takes the
// player's input, pauses the game behind and ends the advert the way a player can.
#include "platform/services/AdPlaceholder.h"

#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/GameObject.h"
#include "platform/device/DeviceTestSupport.h"
#include "platform/input/InputModule.h"
#include "platform/input/Screen.h"
#include "platform/services/AdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

using namespace platform;
using devicetest::QuietLogTest;

constexpr float kFrame = 0.05f;

// The modules as the desktop front-end adds them, one unit of each full-screen kind loaded, and
// the advert events written down by kind.
struct AdWorld {
    explicit AdWorld(Engine& e) : engine(e) {
        InputModule::Ensure(engine);
        if (!engine.GetModule<AudioModule>()) engine.AddModule(std::make_unique<AudioModule>(std::make_unique<NullAudioBackend>()));
        ads = engine.AddModule(std::make_unique<AdService>(AdServiceSettings::Desktop()));
        card = engine.AddModule(std::make_unique<AdPlaceholder>());
        ads->AddUnit("rewarded", AdFormat::Rewarded);
        ads->AddUnit("inter", AdFormat::Interstitial);
        ads->AddUnit("open", AdFormat::AppOpen);
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
            auto& h = ads->events(f);
            h.rewardReceived = [this](const std::string& u, const AdReward&, const AdInfo&) { events.push_back("reward " + u); };
            h.closed = [this](const std::string& u, const AdInfo&) { events.push_back("closed " + u); };
            h.clicked = [this](const std::string& u, const AdInfo&) { events.push_back("clicked " + u); };
            h.showFailed = [this](const std::string& u, const AdError&, const AdInfo&) { events.push_back("showFailed " + u); };
        }
        ads->Initialize("key");
        for (const char* u : {"rewarded", "inter", "open"}) ads->Load(u);
        Run(0.6);
    }
    void Run(double seconds) {
        double end = engine.time().unscaledTime + seconds;
        while (engine.time().unscaledTime + 1e-9 < end) engine.Tick(kFrame);
    }
    // Shows an advert and runs the frame on which the card comes up.
    void Show(const std::string& unit, const std::string& placement = "General") {
        if (!ads->IsReady(unit)) {
            ads->Load(unit);
            Run(0.6);
        }
        ads->Show(unit, placement);
        engine.Tick(kFrame);
        events.clear();
    }
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }
    GameObject* Part(const std::string& name) { return engine.Find("AdPlaceholderCanvas/" + name); }
    std::string TextOf(const std::string& name) {
        GameObject* g = Part(name);
        return g && g->GetComponent<Text>() ? g->GetComponent<Text>()->text : "<missing " + name + ">";
    }
    // A press and release at a screen point, through the card as a front-end hands them over.
    bool Click(Vector2 p) {
        bool down = card->OfferPointer(PointerAction::Down, p);
        bool up = card->OfferPointer(PointerAction::Up, p);
        return down && up;
    }
    Vector2 CloseCentre() { return AdPlaceholder::LayoutFor(Screen::width(), Screen::height()).close.center(); }

    Engine& engine;
    AdService* ads = nullptr;
    AdPlaceholder* card = nullptr;
    std::vector<std::string> events;
};

class AdPlaceholderTest : public QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        Screen::SetSize(540, 960);
    }
    void TearDown() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        QuietLogTest::TearDown();
    }
    Engine engine;
    AdWorld w{engine};
};

TEST_F(AdPlaceholderTest, TheCardCountsDownThenItsCloseButtonEndsTheAdvert) {
    engine.time().timeScale = 0.5f;
    w.Show("rewarded", "DoubleCoins");
    ASSERT_TRUE(w.card->showing());
    GameObject* root = engine.Find("AdPlaceholderCanvas");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetComponent<Canvas>()->sortingOrder, AdPlaceholder::kSortingOrder);
    EXPECT_EQ(w.TextOf("Kind"), "Rewarded video");
    EXPECT_EQ(w.TextOf("Placement"), "Placement: DoubleCoins");
    EXPECT_EQ(w.TextOf("Countdown"), "Reward in 5 s");
    EXPECT_FALSE(w.Part("CloseButton")->activeSelf());
    EXPECT_FALSE(w.card->closeButtonRect());
    EXPECT_EQ(engine.time().EffectiveScale(), 0.0f);  // the game behind is paused, and silent
    EXPECT_TRUE(engine.GetModule<AudioModule>()->paused());

    // The close button is not there yet: a click where it will be is a click on the advert.
    EXPECT_TRUE(w.Click(w.CloseCentre()));
    w.Run(2);
    EXPECT_EQ(w.TextOf("Countdown"), "Reward in 3 s");
    EXPECT_NEAR(w.Part("Bar")->GetComponent<Image>()->fillAmount, 0.4f, 0.02f);
    EXPECT_EQ(w.Take(), (std::vector<std::string>{"clicked rewarded"}));
    EXPECT_TRUE(w.ads->activeFullscreen());
    const double gameTime = engine.time().time;

    w.Run(3.1);
    EXPECT_EQ(w.TextOf("Countdown"), "Reward earned: close to collect it");
    EXPECT_TRUE(w.Part("CloseButton")->activeSelf());
    ASSERT_TRUE(w.card->closeButtonRect());
    EXPECT_TRUE(w.card->closeButtonRect()->Contains(w.CloseCentre()));
    EXPECT_EQ(engine.time().time, gameTime);

    EXPECT_TRUE(w.Click(w.CloseCentre()));
    EXPECT_FALSE(w.ads->activeFullscreen());
    engine.Tick(kFrame);
    EXPECT_EQ(w.Take(), (std::vector<std::string>{"reward rewarded", "closed rewarded"}));
    EXPECT_FALSE(w.card->showing());
    engine.Tick(kFrame);
    EXPECT_FALSE(engine.Find("AdPlaceholderCanvas"));
    EXPECT_EQ(engine.time().EffectiveScale(), 0.5f);  // and runs on as before
    EXPECT_FALSE(engine.GetModule<AudioModule>()->paused());
}

// What the player's input does while the card is up, advert by advert.
// The game's own pause and the advert's both hold game time: whichever comes first or goes first,
// the game runs again only when neither holds it, at the speed it had chosen.
TEST_F(AdPlaceholderTest, AGamePauseOutlastsTheAdvertInEitherOrder) {
    for (bool pauseFirst : {true, false}) {
        engine.time().timeScale = 1;
        if (pauseFirst) engine.time().Hold("pause");
        w.Show("inter");
        ASSERT_TRUE(w.card->showing());
        if (!pauseFirst) engine.time().Hold("pause");
        EXPECT_EQ(engine.time().EffectiveScale(), 0.0f);
        w.Run(5.1);
        EXPECT_TRUE(w.card->OfferKey(KeyCode::Escape, true));
        EXPECT_TRUE(w.card->OfferKey(KeyCode::Escape, false));
        w.Run(0.1);
        ASSERT_FALSE(w.card->showing());
        const double t = engine.time().time;
        w.Run(0.5);
        EXPECT_EQ(engine.time().time, t) << "the pause still holds after the advert";
        engine.time().Release("pause");
        w.Run(0.5);
        EXPECT_GT(engine.time().time, t);
        EXPECT_EQ(engine.time().EffectiveScale(), 1.0f);
    }
}

TEST_F(AdPlaceholderTest, InputBelongsToTheAdvertWhileItShows) {
    const auto layout = AdPlaceholder::LayoutFor(540, 960);
    struct Case {
        const char* name;
        const char* unit;
        double watched;
        std::function<void(AdWorld&)> act;
        std::vector<std::string> events;
        bool stillUp;
    } cases[] = {
        {"a press on the backdrop", "inter", 6, [&](AdWorld& a) { a.Click({5, 5}); }, {}, true},
        {"a press on the card is a click on the advert", "inter", 1, [&](AdWorld& a) { a.Click(layout.card.center()); }, {"clicked inter"}, true},
        {"a drag off the close button", "inter", 6,
         [&](AdWorld& a) {
             a.card->OfferPointer(PointerAction::Down, a.CloseCentre());
             a.card->OfferPointer(PointerAction::Up, {5, 5});
         },
         {}, true},
        {"a tap on the close button", "open", 6,
         [&](AdWorld& a) {
             a.card->OfferTouch(3, PointerAction::Down, a.CloseCentre());
             a.card->OfferTouch(3, PointerAction::Up, a.CloseCentre());
         },
         {"closed open"}, false},
        {"Escape before the end of a video: no reward", "rewarded", 2, [](AdWorld& a) { a.card->OfferKey(KeyCode::Escape, true); },
         {"closed rewarded"}, false},
        {"Escape after the end of a video: the reward", "rewarded", 6, [](AdWorld& a) { a.card->OfferKey(KeyCode::Escape, true); },
         {"reward rewarded", "closed rewarded"}, false},
        {"another key", "inter", 6, [](AdWorld& a) { a.card->OfferKey(KeyCode::Space, true); }, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.Show(c.unit);
        w.Run(c.watched);
        w.Take();
        c.act(w);
        w.Run(0.1);
        EXPECT_EQ(w.Take(), c.events);
        EXPECT_EQ(w.ads->activeFullscreen().has_value(), c.stillUp);
        // Nothing of it reached the game.
        EXPECT_EQ(engine.GetModule<InputModule>()->pending(), 0u);
        if (w.ads->activeFullscreen()) w.card->OfferKey(KeyCode::Escape, true);
        w.card->OfferKey(KeyCode::Escape, false);
        w.card->OfferKey(KeyCode::Space, false);
        w.Run(0.1);
        EXPECT_FALSE(w.card->showing());
    }
}

// The press that closed the advert ends after it: its release and the key's release stay with the
// advert, and the game gets back a pointer it can use.
TEST_F(AdPlaceholderTest, TheGameResumesWithNoHalfPress) {
    Input::InjectPointer(PointerAction::Down, {100, 100});
    engine.Tick(kFrame);
    ASSERT_TRUE(Input::GetMouseButton(0));
    w.Show("inter");
    engine.Tick(kFrame);
    EXPECT_FALSE(Input::GetMouseButton(0));  // the held press was let go when the advert came up

    w.Run(5.1);
    EXPECT_TRUE(w.card->OfferPointer(PointerAction::Down, w.CloseCentre()));
    EXPECT_TRUE(w.card->OfferKey(KeyCode::Escape, true));
    w.Run(0.1);
    EXPECT_FALSE(w.card->showing());
    EXPECT_TRUE(w.card->OfferPointer(PointerAction::Move, {10, 10}));
    EXPECT_TRUE(w.card->OfferPointer(PointerAction::Up, {10, 10}));
    EXPECT_TRUE(w.card->OfferKey(KeyCode::Escape, false));
    // The next press is the game's again.
    EXPECT_FALSE(w.card->OfferPointer(PointerAction::Down, {10, 10}));
    EXPECT_FALSE(w.card->OfferKey(KeyCode::Escape, true));
}

TEST_F(AdPlaceholderTest, InputKeepsTheWatchdogAway) {
    double wall = 0;
    w.ads->SetWallClock([&] { return wall; });
    w.Show("open");
    for (int i = 0; i < 4; ++i) {
        wall += 50;
        w.card->OfferPointer(PointerAction::Move, {10, 10});
        engine.Tick(kFrame);
    }
    EXPECT_TRUE(w.ads->activeFullscreen());
    wall += 60;
    w.Run(0.1);
    EXPECT_FALSE(w.ads->activeFullscreen());
    EXPECT_EQ(w.Take(), (std::vector<std::string>{"showFailed open"}));
    EXPECT_FALSE(w.card->showing());
    EXPECT_EQ(engine.time().EffectiveScale(), 1.0f);
    EXPECT_EQ(devicetest::DrainErrors().size(), 1u);
}

// The card fits the portrait picture whatever the window's shape, with the close button inside it.
TEST(AdPlaceholderLayout, TheCardFitsEveryScreen) {
    for (auto [w, h] : {std::pair{540, 960}, {1080, 1920}, {270, 480}, {1200, 700}, {400, 1300}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto l = AdPlaceholder::LayoutFor(w, h);
        auto inside = [](const RectTransform::Rect& in, const RectTransform::Rect& out) {
            return in.x >= out.x - 0.01f && in.y >= out.y - 0.01f && in.x + in.width <= out.x + out.width + 0.01f &&
                   in.y + in.height <= out.y + out.height + 0.01f;
        };
        EXPECT_TRUE(inside(l.card, l.screen));
        for (const auto* part : {&l.close, &l.title, &l.kind, &l.placement, &l.countdown, &l.bar, &l.hint}) EXPECT_TRUE(inside(*part, l.card));
        EXPECT_NEAR(l.card.center().x, w / 2.0f, 0.5f);
        EXPECT_NEAR(l.card.center().y, h / 2.0f, 0.5f);
        EXPECT_GE(l.close.width, 10.0f);
        EXPECT_GE(l.textSize, 8);
    }
}

// The card is drawn over the game by the renderer with the rest of the interface.
class AdPlaceholderRenderTest : public rendertest::RenderFixture {};

TEST_F(AdPlaceholderRenderTest, TheCardCoversTheGameInTheSameFrame) {
    MakeCamera({0, 0, -10}, {0, 0, 0}, Color::Hex(0xE0E0E0));
    AdWorld w(engine);
    rendertest::Frame before = Draw();
    w.Show("inter");
    w.Run(5.1);
    rendertest::Frame frame = Draw();
    auto l = AdPlaceholder::LayoutFor(kWidth, kHeight);
    // The game's light background is dimmed around the card, the card has its own colour, the
    // close button its red.
    EXPECT_TRUE(rendertest::Near(before.At(5, 5), {0xE0, 0xE0, 0xE0}));
    EXPECT_LT(frame.At(5, 5).r, 0x50);
    EXPECT_TRUE(rendertest::Near(frame.At(l.card.center() + Vector2{0, -l.card.height * 0.45f}), rendertest::ToRgb(Color::Hex(0x1E2A38)), 8));
    auto red = frame.At(l.close.center() + Vector2{l.close.width * 0.4f, 0});
    EXPECT_GT(red.r, 0xC0);
    EXPECT_LT(red.g, 0x60);
    EXPECT_GT(frame.CountDifferent(static_cast<int>(l.kind.x), static_cast<int>(l.kind.y), static_cast<int>(l.kind.x + l.kind.width),
                                   static_cast<int>(l.kind.y + l.kind.height), rendertest::ToRgb(Color::Hex(0x1E2A38))),
              20);  // the kind's text is written
}

}  // namespace
