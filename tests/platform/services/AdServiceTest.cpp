/*
 * Drives the advert service on a real engine, frame by frame, and checks which events come out, in
 * what order, and with which error codes and counters. The fixture's handlers append to shared
 * vectors; a typical test loads a unit, runs past the load delay, shows it, ticks, and compares
 * what Take returns. Calls such as Load, Show and CloseActive queue their events for a later
 * frame, so a check made without a tick in between sees nothing. Later tests swap the default
 * settings for the desktop ones, where an advert stays up until it is closed, dismissed or timed
 * out, and replace the wall clock to test the timeout.
 */
#include "platform/services/AdService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/device/DeviceTestSupport.h"

namespace {

using namespace devicetest;
using platform::AdError;
using platform::AdFormat;
using platform::AdInfo;
using platform::AdReward;
using platform::AdService;
using platform::AdServiceSettings;
using platform::AdShowOutcome;
using platform::BannerPosition;

// KeyNeverReachesTheLog searches the log for this whole string and also for a fragment of it, so
// that a shortened key is caught too. If this value changes, the fragment written out in that test
// has to change with it.
constexpr const char* kKey = "sk-test-8f3a1c9e-very-secret";

// An engine with the advertising stand-in initialised, one unit of each full-screen format and
// every event of every format written down as "event unit".
class AdServiceTest : public QuietLogTest {
protected:
    // The handlers are in place before Initialize, so nothing the service sends can be missed.
    // Banner handlers are set although no banner unit is added: handlers belong to a format, and
    // BannersLoadPayWhenOnScreenAndGo creates its banners later.
    void SetUp() override {
        QuietLogTest::SetUp();
        ads = engine.AddModule(std::make_unique<AdService>());
        ads->AddUnit("rewarded", AdFormat::Rewarded);
        ads->AddUnit("inter", AdFormat::Interstitial);
        ads->AddUnit("open", AdFormat::AppOpen);
        for (AdFormat f : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen, AdFormat::Banner}) {
            auto& h = ads->events(f);
            h.loaded = [this](const std::string& u, const AdInfo& i) { Note("loaded " + u, i); };
            // A failed load carries no AdInfo, so it bypasses Note. The events and infos vectors
            // therefore don't line up index by index once a load has failed.
            h.loadFailed = [this](const std::string& u, const AdError& e) {
                events.push_back("loadFailed " + u);
                errors.push_back(e);
            };
            h.shown = [this](const std::string& u, const AdInfo& i) { Note("shown " + u, i); };
            h.showFailed = [this](const std::string& u, const AdError& e, const AdInfo& i) {
                errors.push_back(e);
                Note("showFailed " + u, i);
            };
            h.clicked = [this](const std::string& u, const AdInfo& i) { Note("clicked " + u, i); };
            h.closed = [this](const std::string& u, const AdInfo& i) { Note("closed " + u, i); };
            h.rewardReceived = [this](const std::string& u, const AdReward& r, const AdInfo& i) {
                rewards.push_back(r);
                Note("reward " + u, i);
            };
            h.revenuePaid = [this](const std::string& u, const AdInfo& i) { Note("revenue " + u, i); };
        }
        ads->Initialize(kKey, [this] { events.push_back("initialised"); });
        engine.Tick(kFrame);
        // Taking the event here proves that initialisation has finished and leaves each test with
        // an empty list to start from. A fatal failure in SetUp also keeps the test body from
        // running.
        ASSERT_EQ(Take(), (std::vector<std::string>{"initialised"}));
    }
    void Note(const std::string& e, const AdInfo& i) {
        events.push_back(e);
        infos.push_back(i);
    }
    // Empties the event list, so each comparison covers just what came since the last one. infos,
    // errors and rewards are left alone and go on growing, which is why tests look at
    // errors.back().
    std::vector<std::string> Take() {
        auto out = events;
        events.clear();
        return out;
    }
    // Counts unscaled time, which still advances when game time is held, so the loop ends either
    // way. The 1e-9 keeps rounding in the summed float steps from adding a frame: Run(0.5) is
    // meant to be ten ticks of 0.05 s.
    void Run(double seconds) {
        double end = engine.time().unscaledTime + seconds;
        while (engine.time().unscaledTime + 1e-9 < end) engine.Tick(kFrame);
    }
    // Brings a unit to the state Show needs. Half a second covers the default load delay. The
    // exact match on Take means that no other event may be waiting when this is called. infos is
    // cleared so that a test can count the infos of the show alone. The ASSERT lines return from
    // this helper, not from the calling test.
    void LoadReady(const std::string& unit) {
        ads->Load(unit);
        Run(0.5);
        ASSERT_TRUE(ads->IsReady(unit)) << unit;
        ASSERT_EQ(Take(), std::vector<std::string>{"loaded " + unit});
        infos.clear();
    }
    static constexpr float kFrame = 0.05f;

    platform::Engine engine;
    // Borrowed: the engine owns the module it was handed in SetUp, so this pointer is good for as
    // long as the engine lives.
    AdService* ads = nullptr;
    std::vector<std::string> events;
    std::vector<AdInfo> infos;
    std::vector<AdError> errors;
    std::vector<AdReward> rewards;
};

// With the default settings an advert has no watching time, so a whole successful show arrives in
// a single frame.
TEST_F(AdServiceTest, RewardedShowSendsShownRewardRevenueClosedInOrder) {
    LoadReady("rewarded");
    ads->Show("rewarded", "double_coins");
    EXPECT_FALSE(ads->IsReady("rewarded"));  // spent at once: it must be loaded again
    EXPECT_TRUE(events.empty());             // nothing from inside the call
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"shown rewarded", "reward rewarded", "revenue rewarded", "closed rewarded"}));

    // One info for each of the four events; LoadReady has already dropped the one that came with
    // the load. The loop then checks that the placement given to Show is carried by every event,
    // not just the first.
    ASSERT_EQ(infos.size(), 4u);
    for (auto& i : infos) {
        EXPECT_EQ(i.adUnitId, "rewarded");
        EXPECT_EQ(i.placement, "double_coins");
        EXPECT_EQ(i.networkName, "Stand-in");
        EXPECT_EQ(i.revenuePrecision, "estimated");
        EXPECT_DOUBLE_EQ(i.revenue, 0.001);
        EXPECT_EQ(i.format, AdFormat::Rewarded);
    }
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].label, "reward");
    EXPECT_EQ(rewards[0].amount, 1);

    auto& s = ads->stats();
    EXPECT_EQ(s.loadsRequested, 1);
    EXPECT_EQ(s.showsRequested, 1);
    EXPECT_EQ(s.shows, 1);
    EXPECT_EQ(s.showsOf(AdFormat::Rewarded), 1);
    EXPECT_EQ(s.showsOf(AdFormat::Interstitial), 0);
    EXPECT_EQ(s.rewards, 1);
    EXPECT_DOUBLE_EQ(s.revenue, 0.001);

    // Shown again without a new load: it fails.
    ads->Show("rewarded", "double_coins");
    // The first show used up the load, so this one ends as showFailed with code -1, the same code
    // that ShowingAnUnloadedUnitFails gets for a unit that was never loaded.
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"showFailed rewarded"}));
    EXPECT_EQ(errors.back().code, -1);
}

// Each row scripts the result of one show. Closing a rewarded advert early still pays revenue but
// gives no reward, while a failed show sends showFailed alone, with neither shown nor closed
// around it.
TEST_F(AdServiceTest, OutcomesDecideTheEvents) {
    struct Case {
        const char* unit;
        AdShowOutcome outcome;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"rewarded", AdShowOutcome::Close, {"shown rewarded", "revenue rewarded", "closed rewarded"}},
        {"rewarded", AdShowOutcome::Fail, {"showFailed rewarded"}},
        {"inter", AdShowOutcome::Reward, {"shown inter", "revenue inter", "closed inter"}},  // only rewarded ads reward
        {"inter", AdShowOutcome::Fail, {"showFailed inter"}},
        {"open", AdShowOutcome::Close, {"shown open", "revenue open", "closed open"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.unit + std::string(" outcome ") + std::to_string(static_cast<int>(c.outcome)));
        LoadReady(c.unit);
        ads->SetNextShowOutcome(c.outcome);
        ads->Show(c.unit, "p");
        engine.Tick(kFrame);
        EXPECT_EQ(Take(), c.expected);
        // The load is spent whatever the outcome, a failed display included, so each row has to
        // load its unit again.
        EXPECT_FALSE(ads->IsReady(c.unit));
    }
    EXPECT_TRUE(rewards.empty());
    // Two of the five rows use Fail, hence two errors; the other three must add none.
    EXPECT_EQ(errors.size(), 2u);
    for (auto& e : errors) EXPECT_EQ(e.code, AdError::kDisplayFailed);
}

// A scripted outcome is used up by one show, after which the service falls back to Reward. The
// second show proves it with the full four events: shown, reward, revenue and closed.
TEST_F(AdServiceTest, NextOutcomeAppliesToOneShow) {
    LoadReady("rewarded");
    ads->SetNextShowOutcome(AdShowOutcome::Fail);
    ads->Show("rewarded");
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"showFailed rewarded"}));
    EXPECT_EQ(ads->nextShowOutcome(), AdShowOutcome::Reward);
    LoadReady("rewarded");
    ads->Show("rewarded");
    engine.Tick(kFrame);
    EXPECT_EQ(Take().size(), 4u);
}

// A show that cannot start is still answered through an event on the next frame, and the info
// keeps the placement so that the game can tell which request failed. It counts as a failed show
// and not as a show.
TEST_F(AdServiceTest, ShowingAnUnloadedUnitFails) {
    ads->Show("inter", "level_end");
    EXPECT_TRUE(events.empty());
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"showFailed inter"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, -1);
    EXPECT_EQ(infos[0].placement, "level_end");
    EXPECT_EQ(ads->stats().showsFailed, 1);
    EXPECT_EQ(ads->stats().shows, 0);
}

// The two runs bracket the load delay: nothing has come after 0.4 s, and the failure is there by
// 0.55 s. A refused load thus takes its time like a filled one instead of failing at once.
TEST_F(AdServiceTest, NoFillFailsTheLoadAfterTheDelay) {
    ads->SetFill(false);
    ads->Load("rewarded");
    Run(0.4);
    EXPECT_TRUE(events.empty());
    Run(0.15);
    EXPECT_EQ(Take(), (std::vector<std::string>{"loadFailed rewarded"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].code, 204);
    EXPECT_EQ(errors[0].message, "no fill");
    EXPECT_FALSE(ads->IsReady("rewarded"));
    EXPECT_EQ(ads->stats().loadsFailed, 1);

    ads->SetFill(true);
    LoadReady("rewarded");
    EXPECT_EQ(ads->stats().loadsFilled, 1);
    // Counts requests, not successes: the refused load and the filled one make two, while
    // loadsFilled stands at one.
    EXPECT_EQ(ads->stats().loadsOf(AdFormat::Rewarded), 2);
}

// With no load delay, loading, showing and closing feed each other through the handlers. If events
// queued by a handler went out in the same frame, this chain would never let the frame end.
// Instead each tick delivers what was queued before it: first loaded, then shown, revenue and
// closed together, then loaded again.
TEST_F(AdServiceTest, EventsWaitForTheNextFrameEvenFromHandlers) {
    AdServiceSettings quick;
    quick.loadDelay = 0;
    ads->Configure(quick);
    // The game loads the next advert as soon as one closes, and shows as soon as one loads.
    ads->events(AdFormat::Interstitial).closed = [this](const std::string& u, const AdInfo&) {
        events.push_back("closed " + u);
        ads->Load(u);
    };
    ads->events(AdFormat::Interstitial).loaded = [this](const std::string& u, const AdInfo&) {
        events.push_back("loaded " + u);
        ads->Show(u, "auto");
    };
    ads->Load("inter");
    EXPECT_TRUE(events.empty());
    // Even a load without delay must not call back from inside Load; its answer sits in the queue
    // until the tick.
    EXPECT_EQ(ads->pendingEvents(), 1u);
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded inter"}));
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"shown inter", "revenue inter", "closed inter"}));
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded inter"}));
}

// The second Load comes 0.2 s into the first and joins it. By 0.55 s the one answer is in,
// although the second request is then just 0.35 s old, so the delay runs from the first. The extra
// second shows that no late answer follows. Both calls are still counted as requests.
TEST_F(AdServiceTest, LoadsInFlightAreAnsweredOnce) {
    ads->Load("inter");
    Run(0.2);
    ads->Load("inter");
    Run(0.35);
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded inter"}));
    Run(1.0);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(ads->stats().loadsRequested, 2);
}

TEST_F(AdServiceTest, KeyNeverReachesTheLog) {
    // Everything that logs: set-up (already done), misuse, loads, shows, a second service.
    ads->Load("nope");
    ads->Show("nope", "x");
    LoadReady("rewarded");
    ads->Show("rewarded", "x");
    engine.Tick(kFrame);
    // Takes the paths the fixture's service has not: a load before Initialize, then Initialize
    // called more than once.
    AdService other;
    other.Load("rewarded");
    other.Initialize(kKey);
    other.Initialize("");
    auto lines = platform::Log::Drain();
    // Without this check the test would also pass on an empty log, where there is nothing to
    // search.
    bool sawInit = false;
    for (auto& l : lines) {
        EXPECT_EQ(l.text.find(kKey), std::string::npos) << l.text;
        EXPECT_EQ(l.text.find("8f3a1c9e"), std::string::npos) << l.text;
        if (l.text.find("ads: initialised") != std::string::npos) sawInit = true;
    }
    EXPECT_TRUE(sawInit);
}

TEST_F(AdServiceTest, MisuseIsReported) {
    ads->Load("missing");
    ads->Show("missing");
    auto errs = DrainErrors();
    EXPECT_TRUE(AnyContains(errs, "Load of unknown ad unit 'missing'"));
    EXPECT_TRUE(AnyContains(errs, "Show of unknown ad unit 'missing'"));

    // No engine ticks this service, so BeginFrame has to be called by hand. That separates the two
    // reports of a load before Initialize: the log line is written during the call, while the
    // loadFailed event waits for the frame.
    AdService cold;  // not in the engine: driven by hand
    cold.AddUnit("r", AdFormat::Rewarded);
    std::vector<int> codes;
    cold.events(AdFormat::Rewarded).loadFailed = [&](const std::string&, const AdError& e) { codes.push_back(e.code); };
    cold.Load("r");
    EXPECT_TRUE(AnyContains(DrainErrors(), "before Initialize"));
    EXPECT_TRUE(codes.empty());
    cold.BeginFrame(engine);
    EXPECT_EQ(codes, std::vector<int>{AdError::kNotInitialised});
}

// The throwing handler replaces the one that notes "shown", which is why that event is missing
// from the expected list. The rest of the same frame's events must still be delivered, and the
// exception's text must end up in the log.
TEST_F(AdServiceTest, ThrowingHandlerIsLoggedAndLaterEventsStillCome) {
    LoadReady("rewarded");
    ads->events(AdFormat::Rewarded).shown = [](const std::string&, const AdInfo&) { throw std::runtime_error("boom"); };
    ads->Show("rewarded");
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"reward rewarded", "revenue rewarded", "closed rewarded"}));
    EXPECT_TRUE(AnyContains(DrainErrors(), "boom"));
}

// On the desktop settings Show puts the panel up at once, before any tick, with five seconds to
// count down. Until they have passed CloseActive refuses and returns false.
TEST_F(AdServiceTest, DesktopPanelCountsDownAndClosesOnTheButton) {
    ads->Configure(AdServiceSettings::Desktop());
    LoadReady("rewarded");
    ads->Show("rewarded", "chest");
    auto panel = ads->activeFullscreen();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->format, AdFormat::Rewarded);
    EXPECT_EQ(panel->adUnitId, "rewarded");
    EXPECT_NEAR(panel->secondsLeft, 5.0, 1e-9);
    EXPECT_FALSE(panel->closable);
    EXPECT_FALSE(ads->CloseActive());

    Run(2.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"shown rewarded"}));
    // The tolerance is wider than the 1e-9 above because forty float steps of 0.05 s have added
    // their rounding by now.
    EXPECT_NEAR(ads->activeFullscreen()->secondsLeft, 3.0, 1e-5);
    EXPECT_TRUE(ads->ClickActive());
    Run(3.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"clicked rewarded"}));
    ASSERT_TRUE(ads->activeFullscreen());
    EXPECT_TRUE(ads->activeFullscreen()->closable);
    Run(10.0);  // it waits for the button
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(ads->CloseActive());
    EXPECT_FALSE(ads->activeFullscreen());
    // The panel goes away inside CloseActive, but its events wait for the tick. The reward comes
    // with them, ahead of closed, and not when the countdown ends: the ten seconds of waiting
    // above brought no event.
    EXPECT_TRUE(events.empty());
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"reward rewarded", "revenue rewarded", "closed rewarded"}));
}

// A watching time splits the show over frames: shown comes at the start, revenue and closed once
// two seconds have passed. The checks at 1.9 s and 2.05 s stand on either side of that moment.
TEST_F(AdServiceTest, HeadlessWatchTimeDelaysTheClose) {
    AdServiceSettings s;
    s.watchTime = 2;
    ads->Configure(s);
    LoadReady("inter");
    ads->Show("inter");
    Run(1.9);
    EXPECT_EQ(Take(), (std::vector<std::string>{"shown inter"}));
    Run(0.15);
    EXPECT_EQ(Take(), (std::vector<std::string>{"revenue inter", "closed inter"}));
}

// The watching time keeps the first advert up while the second is asked for. The refusal differs
// from a failed display: the rewarded unit keeps its load and can be shown later without another
// one.
TEST_F(AdServiceTest, OneFullscreenAdAtATime) {
    AdServiceSettings s;
    s.watchTime = 1;
    ads->Configure(s);
    LoadReady("inter");
    LoadReady("rewarded");
    ads->Show("inter");
    ads->Show("rewarded");
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"shown inter", "showFailed rewarded"}));
    EXPECT_EQ(errors.back().code, AdError::kAlreadyShowing);
    EXPECT_TRUE(ads->IsReady("rewarded"));  // it was never shown
}

// A banner needs no Load call: creating it starts the load, and it may be made visible before that
// load is in. Revenue is due once it is both loaded and visible.
TEST_F(AdServiceTest, BannersLoadPayWhenOnScreenAndGo) {
    ads->CreateBanner("bottom", BannerPosition::BottomCenter);
    ads->ShowBanner("bottom");
    auto banners = ads->banners();
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_TRUE(banners[0].visible);
    EXPECT_FALSE(banners[0].loaded);
    Run(0.55);
    // The load came in while visible: the impression is paid on the frame after.
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"loaded bottom", "revenue bottom"}));
    EXPECT_EQ(infos.back().format, AdFormat::Banner);
    EXPECT_TRUE(ads->banners()[0].loaded);
    EXPECT_EQ(ads->stats().showsOf(AdFormat::Banner), 1);

    EXPECT_TRUE(ads->ClickBanner("bottom"));
    ads->HideBanner("bottom");
    EXPECT_FALSE(ads->ClickBanner("bottom"));
    // Showing a hidden banner again counts as a new impression, so a second revenue event follows.
    // The click made while it was hidden was refused and left no event, hence the single
    // "clicked".
    ads->ShowBanner("bottom");
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"clicked bottom", "revenue bottom"}));

    ads->Show("bottom");
    EXPECT_TRUE(AnyContains(DrainErrors(), "banner"));
    ads->DestroyBanner("bottom");
    EXPECT_TRUE(ads->banners().empty());
    ads->ShowBanner("bottom");
    EXPECT_TRUE(AnyContains(DrainErrors(), "never created"));

    ads->SetFill(false);
    ads->CreateBanner("top", BannerPosition::TopCenter);
    Run(0.6);
    EXPECT_EQ(Take(), (std::vector<std::string>{"loadFailed top"}));
    EXPECT_EQ(errors.back().code, 204);
}

}  // namespace

// The back key leaves an advert at any time: before its end a rewarded advert pays nothing, after
// it the reward is paid as from the close button.
TEST_F(AdServiceTest, DismissingLeavesAtOnceAndPaysOnlyAWatchedReward) {
    ads->Configure(AdServiceSettings::Desktop());
    // With no advert up there is nothing to leave, and the call says so by returning false.
    EXPECT_FALSE(ads->DismissActive());
    struct Case {
        const char* unit;
        double watched;
        std::vector<std::string> events;
    } cases[] = {
        {"rewarded", 2, {"revenue rewarded", "closed rewarded"}},
        {"rewarded", 5.05, {"reward rewarded", "revenue rewarded", "closed rewarded"}},
        {"inter", 1, {"revenue inter", "closed inter"}},
        {"open", 0.05, {"revenue open", "closed open"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " after " + std::to_string(c.watched) + " s");
        LoadReady(c.unit);
        ads->Show(c.unit, "p");
        Run(c.watched);
        // Drops the shown event, so the comparison below holds just what the dismissal caused.
        Take();
        EXPECT_TRUE(ads->DismissActive());
        EXPECT_FALSE(ads->activeFullscreen());
        engine.Tick(kFrame);
        EXPECT_EQ(Take(), c.events);
    }
}

// A front-end that never closes the advert (or a player who walked away) cannot hold the game:
// after a minute of wall-clock time with no input the advert ends as a failed show.
TEST_F(AdServiceTest, WatchdogFailsAnAdvertLeftOnScreenWithNoInput) {
    // A clock the test moves by hand. The ticks add 0.05 s each to engine time, so the minute can
    // pass on the wall clock alone. The advert comes up at 1000; at 1059 it still stands and
    // activity is noted; at 1118 that is 59 s old; at 1119 the full 60 s are reached and the
    // advert ends, so the limit itself already counts.
    double wall = 1000;
    ads->SetWallClock([&] { return wall; });
    ads->Configure(AdServiceSettings::Desktop());
    LoadReady("rewarded");
    ads->Show("rewarded", "chest");
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"shown rewarded"}));

    wall += 59;
    engine.Tick(kFrame);
    ASSERT_TRUE(ads->activeFullscreen());
    ads->NoteActivity();  // the player moved the mouse: a fresh minute
    wall += 59;
    engine.Tick(kFrame);
    ASSERT_TRUE(ads->activeFullscreen());
    EXPECT_TRUE(DrainErrors().empty());

    wall += 1;
    engine.Tick(kFrame);
    EXPECT_FALSE(ads->activeFullscreen());
    auto lines = DrainErrors();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(AnyContains(lines, "rewarded advert 'rewarded' (placement 'chest') was still on screen after 60 s with no input"));
    // By the end of this frame the failure has to be delivered. It is a failed show in full: no
    // reward, no revenue and no closed event.
    engine.Tick(kFrame);
    EXPECT_EQ(Take(), (std::vector<std::string>{"showFailed rewarded"}));
    EXPECT_EQ(errors.back().code, AdError::kDisplayFailed);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(ads->stats().showsFailed, 1);
    EXPECT_EQ(ads->stats().revenue, 0.0);
    // The unit works again after a reload.
    LoadReady("rewarded");
    ads->Show("rewarded");
    EXPECT_TRUE(ads->activeFullscreen());
}

// A limit of 0 means no limit: an hour without input leaves the advert up and logs nothing.
TEST_F(AdServiceTest, WatchdogCanBeTurnedOff) {
    double wall = 0;
    ads->SetWallClock([&] { return wall; });
    AdServiceSettings s = AdServiceSettings::Desktop();
    s.watchdogSeconds = 0;
    ads->Configure(s);
    LoadReady("inter");
    ads->Show("inter");
    wall += 3600;
    engine.Tick(kFrame);
    EXPECT_TRUE(ads->activeFullscreen());
    EXPECT_TRUE(DrainErrors().empty());
}
