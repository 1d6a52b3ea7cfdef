// The mediation adapter through the facade: load back-off in real time, interstitial spacing in
// game time, when the callbacks run, the busy flag, app-open dismissal and the banner.
#include "services/MediatedAds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ServicesTestSupport.h"
#include "platform/Time.h"
#include "services/SceneDirectory.h"

namespace {

using platform::AdFormat;
using platform::AdServiceSettings;
using platform::AdShowOutcome;
using servicestest::AdsWorld;
using servicestest::Count;
using servicestest::DrainAll;
using T = KestrelKit::AdsType;

// Adds nothing to the shared fixture; the separate name gives these tests their own suite.
class MediatedAdsTest : public servicestest::ServicesTest {};

TEST_F(MediatedAdsTest, FailedLoadsWaitTwoFourEightSixteenThirtyTwoThenSixtyFourRealSeconds) {
    AdsWorld w(AdServiceSettings::Headless(), /*fill=*/false);
    // Slow motion must not stretch the back-off.
    w.engine.time().timeScale = 0.25f;
    struct Kind {
        AdFormat format;
        // A pointer to member lets the same loop check the retry counter of either kind.
        std::int32_t KestrelKit::MediatedAds::*attempts;
        std::vector<double> loads;
        int seen = 0;
    } kinds[] = {{AdFormat::Interstitial, &KestrelKit::MediatedAds::interstitialRetryAttempt, {}},
                 {AdFormat::Rewarded, &KestrelKit::MediatedAds::rewardedRetryAttempt, {}}};
    // Eight loads give the seven gaps that are compared below.
    while (kinds[0].loads.size() < 8 || kinds[1].loads.size() < 8) {
        w.engine.Tick(AdsWorld::kFrame);
        for (Kind& k : kinds) {
            int n = w.ads->stats().loadsOf(k.format);
            // Notes the real time of the frame in which a load appears. The loop catches up should
            // the count grow by more than one in a frame.
            for (; k.seen < n; ++k.seen) k.loads.push_back(w.engine.time().unscaledTime);
        }
        // The waits add up to 190 s and the seven failures to 3.5 s, so the eighth load is due
        // near 194 s. The limit ends the test if loads stop coming.
        ASSERT_LT(w.engine.time().unscaledTime, 400.0);
    }
    // The wait doubles with each failure and stays at 64 from the sixth on.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (Kind& k : kinds) {
        SCOPED_TRACE(platform::AdFormatName(k.format));
        // Each load takes the stand-in's half second to fail; the wait is what remains.
        for (int i = 0; i < 7; ++i) EXPECT_NEAR(k.loads[i + 1] - k.loads[i] - 0.5, expected[i], 1e-6) << "after failure " << i + 1;
        // Seven and not eight: the loop ends as soon as the eighth load starts, before it can
        // fail.
        EXPECT_EQ(w.adapter().*k.attempts, 7);
    }
    auto lines = DrainAll();
    EXPECT_GE(Count(lines, "Interstitial failed to load with error code: NoFill"), 7);
    EXPECT_GE(Count(lines, "Rewarded ad failed to load with error code: NoFill"), 7);

    // A load that succeeds resets the back-off: the next failure waits two seconds again.
    w.ads->SetFill(true);
    // Run counts real seconds, so 70 of them outlast the longest wait of 64 even at quarter speed.
    w.Run(70);
    ASSERT_TRUE(w.Loaded(T::Interstitial));
    EXPECT_EQ(w.adapter().interstitialRetryAttempt, 0);
    EXPECT_EQ(w.adapter().rewardedRetryAttempt, 0);
    // The interstitial already loaded can still be shown; turning fill off affects the load that
    // follows it.
    w.ads->SetFill(false);
    w.Show(T::Interstitial);
    int before = w.ads->stats().loadsOf(AdFormat::Interstitial);
    w.Run(1);  // closes on the next frame and reloads at once; the load fails half a second later
    EXPECT_EQ(w.ads->stats().loadsOf(AdFormat::Interstitial), before + 1);
    EXPECT_EQ(w.adapter().interstitialRetryAttempt, 1);
    w.Run(1.4);  // 2.4 s after the load: 0.5 to fail, then most of the 2 s wait
    EXPECT_EQ(w.ads->stats().loadsOf(AdFormat::Interstitial), before + 1);
    // Now 2.6 s after the reload began, past the 0.5 s to fail and the 2 s wait. Had the counter
    // not been reset, the wait would be far longer.
    w.Run(0.2);
    EXPECT_EQ(w.ads->stats().loadsOf(AdFormat::Interstitial), before + 2);
}

TEST_F(MediatedAdsTest, InterstitialsAreAtLeastFortyFiveSecondsOfGameTimeApart) {
    AdsWorld w;
    w.Run(1);
    ASSERT_TRUE(w.Loaded(T::Interstitial));
    int closedFirst = 0, closedSecond = 0, closedThird = 0;
    double t0 = w.now();
    w.Show(T::Interstitial, {}, [&] { ++closedFirst; });
    EXPECT_EQ(w.ads->stats().showsOf(AdFormat::Interstitial), 1);
    // The moment of the show is stored as a float in game time, so the expected value is narrowed
    // the same way before comparing.
    EXPECT_FLOAT_EQ(KestrelKit::TimeMgr::lastTimeShowInter, static_cast<float>(t0));
    w.Run(1);
    EXPECT_EQ(closedFirst, 1);
    // An advertisement is ready again, so the refusals below can come only from the spacing.
    ASSERT_TRUE(w.Loaded(T::Interstitial));

    for (double offset : {30.0, 44.9}) {
        // The offsets count from the show and not from the closing. At 44.9 s the request is still
        // refused; at 45.1 s it is accepted.
        w.RunUntilGameTime(t0 + offset);
        w.Show(T::Interstitial, {}, [&] { ++closedSecond; });
        w.Run(0.5);
        EXPECT_EQ(w.ads->stats().showsOf(AdFormat::Interstitial), 1) << offset;
    }
    w.RunUntilGameTime(t0 + 45.1);
    double t1 = w.now();
    w.Show(T::Interstitial, {}, [&] { ++closedThird; });
    EXPECT_EQ(w.ads->stats().showsOf(AdFormat::Interstitial), 2);
    w.Run(1);
    EXPECT_EQ(closedFirst, 1);
    EXPECT_EQ(closedSecond, 0);  // refused requests never run their callback, not even later
    EXPECT_EQ(closedThird, 1);

    // Game time, not real time: at half speed sixty real seconds are only thirty.
    w.engine.time().timeScale = 0.5f;
    // Sixty real seconds at half speed add 30 to the one second already run since the second show,
    // about 31 s of game time and so short of 45.
    w.Run(60);
    w.Show(T::Interstitial);
    EXPECT_EQ(w.ads->stats().showsOf(AdFormat::Interstitial), 2);
    w.RunUntilGameTime(t1 + 45.5);
    w.Show(T::Interstitial);
    EXPECT_EQ(w.ads->stats().showsOf(AdFormat::Interstitial), 3);
}

// Callbacks run only when the advertisement succeeds.
TEST_F(MediatedAdsTest, CallbacksRunOnlyWhenTheAdvertisementSucceeds) {
    enum class Setup { Ready, NotReady, TooSoon };
    // The rows that are not ready or too soon name an outcome that would have run the callback, so
    // their zero comes from the refusal and not from the outcome.
    struct Case {
        const char* name;
        T type;
        Setup setup;
        AdShowOutcome outcome;
        int expected;
    } const cases[] = {
        {"rewarded watched", T::RewardVideo, Setup::Ready, AdShowOutcome::Reward, 1},
        {"rewarded closed early", T::RewardVideo, Setup::Ready, AdShowOutcome::Close, 0},
        {"rewarded failed to show", T::RewardVideo, Setup::Ready, AdShowOutcome::Fail, 0},
        {"rewarded not ready", T::RewardVideo, Setup::NotReady, AdShowOutcome::Reward, 0},
        {"interstitial closed", T::Interstitial, Setup::Ready, AdShowOutcome::Close, 1},
        {"interstitial failed to show", T::Interstitial, Setup::Ready, AdShowOutcome::Fail, 0},
        {"interstitial not ready", T::Interstitial, Setup::NotReady, AdShowOutcome::Close, 0},
        {"interstitial too soon", T::Interstitial, Setup::TooSoon, AdShowOutcome::Close, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a fresh world, and the row that must not be ready gets one whose loads
        // fail.
        AdsWorld w(AdServiceSettings::Headless(), c.setup != Setup::NotReady);
        w.Run(1);
        // Pretends that an interstitial was shown ten seconds ago, well within the 45 s.
        if (c.setup == Setup::TooSoon) KestrelKit::TimeMgr::lastTimeShowInter = static_cast<float>(w.now() - 10);
        int runs = 0;
        w.ads->SetNextShowOutcome(c.outcome);
        // The first callback is the reward and the second the closing action. A video uses the
        // first and an interstitial the second.
        if (c.type == T::RewardVideo) w.Show(c.type, [&] { ++runs; });
        else w.Show(c.type, {}, [&] { ++runs; });
        w.Run(1);
        EXPECT_EQ(runs, c.expected);
        EXPECT_FALSE(w.adapter().isShowAds);
        // A callback that did not run stays dead: the next success runs only its own callback.
        w.ads->SetFill(true);
        // Clears the spacing, which would otherwise refuse the second interstitial of this row.
        KestrelKit::TimeMgr::ResetAdsTimes();
        // Long enough for a failed load's two-second wait and the half second the next load takes.
        w.Run(3);
        ASSERT_TRUE(w.Loaded(c.type));
        int next = 0;
        if (c.type == T::RewardVideo) w.Show(c.type, [&] { ++next; });
        else w.Show(c.type, {}, [&] { ++next; });
        w.Run(1);
        EXPECT_EQ(runs, c.expected);
        EXPECT_EQ(next, 1);
    }
}

TEST_F(MediatedAdsTest, AFullWatchPaysExactlyOnceAndAnEarlyCloseLoadsTheNextVideo) {
    AdsWorld w;
    w.Run(1);
    // Some networks send the reward event twice for one video; the reward is still paid once.
    auto original = w.ads->events(AdFormat::Rewarded).rewardReceived;
    // The adapter must have registered its handler by now; the wrapper below calls it and would
    // otherwise have nothing to call.
    ASSERT_TRUE(original);
    // Replaces the handler with one that passes the same event on twice, with the adapter's own
    // code doing the work both times.
    w.ads->events(AdFormat::Rewarded).rewardReceived = [original](const std::string& unit, const platform::AdReward& r,
                                                                   const platform::AdInfo& info) {
        original(unit, r, info);
        original(unit, r, info);
    };
    int paid = 0;
    w.Show(T::RewardVideo, [&] { ++paid; });
    EXPECT_TRUE(w.adapter().isShowAds);
    w.Run(0.25);
    EXPECT_EQ(paid, 1);
    auto lines = DrainAll();
    // Two log lines prove that the second event did arrive, so the single payment is due to the
    // adapter. The analytics event must not be doubled either.
    EXPECT_EQ(Count(lines, "Rewarded ad received reward"), 2);
    EXPECT_EQ(Count(lines, "Rewarded ad dismissed"), 1);
    int watchAds = 0;
    for (auto& r : w.analytics->recent()) watchAds += r.name == "WatchAds";
    EXPECT_EQ(watchAds, 1);

    w.Run(1);
    ASSERT_TRUE(w.Loaded(T::RewardVideo));
    int early = 0;
    // The outcome is set before the show. Closing early dismisses the video without a reward, and
    // the next one loads all the same.
    w.ads->SetNextShowOutcome(AdShowOutcome::Close);
    w.Show(T::RewardVideo, [&] { ++early; });
    w.Run(0.25);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(Count(DrainAll(), "Rewarded ad dismissed"), 1);
    w.Run(1);
    EXPECT_TRUE(w.Loaded(T::RewardVideo));
    EXPECT_EQ(early, 0);
}

TEST_F(MediatedAdsTest, WhileAVideoIsOnScreenOtherRequestsNeitherReplaceItsRewardNorShowAnAppOpen) {
    AdServiceSettings slow = AdServiceSettings::Headless();
    // The video stays on screen for five seconds, which leaves time to make other requests during
    // it.
    slow.watchTime = 5;
    AdsWorld w(slow);
    w.Run(1);
    // The app-open is ready, so it can be held back only because the video is showing.
    ASSERT_TRUE(w.Loaded(T::AppOpenAds));
    int first = 0, second = 0;
    w.Show(T::RewardVideo, [&] { ++first; });
    w.Run(1);
    ASSERT_TRUE(w.ads->activeFullscreen());
    w.Show(T::RewardVideo, [&] { ++second; });
    DrainAll();
    w.Show(T::AppOpenAds);  // the application lost focus meanwhile
    // The refusal comes before this line is written. An app-open that is merely not ready does
    // write it, as a later test shows.
    EXPECT_EQ(Count(DrainAll(), "OnShowAppOpen"), 0);
    // One second has passed already, so the five-second video is over and its own callback has
    // been paid.
    w.Run(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(w.ads->stats().showsOf(AdFormat::AppOpen), 0);
    EXPECT_EQ(w.ads->stats().showsFailed, 0);
    EXPECT_FALSE(w.adapter().isShowAds);
}

TEST_F(MediatedAdsTest, AFailedShowClearsTheBusyFlagAndReloads) {
    AdsWorld w;
    w.Run(1);
    w.ads->SetNextShowOutcome(AdShowOutcome::Fail);
    w.Show(T::RewardVideo, [] {});
    // The flag goes up with the request, before it is known that the show fails, so the failure
    // has to take it down again. If it stayed up, later advertisements would be refused.
    EXPECT_TRUE(w.adapter().isShowAds);
    w.Run(0.25);
    EXPECT_FALSE(w.adapter().isShowAds);
    EXPECT_EQ(Count(DrainAll(), "Rewarded ad failed to display with error code: DisplayFailed"), 1);
    w.Run(1);
    EXPECT_TRUE(w.Loaded(T::RewardVideo));
    // Not stuck: an app-open shows now.
    w.Show(T::AppOpenAds);
    EXPECT_EQ(w.ads->stats().showsOf(AdFormat::AppOpen), 1);
}

TEST_F(MediatedAdsTest, TheAppOpenDismissalActionRunsOnceWhenTheAdvertisementGoesAway) {
    for (AdShowOutcome outcome : {AdShowOutcome::Close, AdShowOutcome::Fail}) {
        SCOPED_TRACE(outcome == AdShowOutcome::Close ? "closed" : "failed to show");
        AdsWorld w;
        w.Run(1);
        ASSERT_TRUE(w.Loaded(T::AppOpenAds));
        int continued = 0;
        // The action is kept in a static member, not in the adapter of this world, and is set
        // before the show that should use it up.
        KestrelKit::MediatedAds::AddDismissOpenAppAction([&] { ++continued; });
        w.ads->SetNextShowOutcome(outcome);
        w.Show(T::AppOpenAds);
        // The show itself must not run the action. It waits until the advertisement has closed or
        // failed.
        EXPECT_EQ(continued, 0);
        w.Run(0.25);
        EXPECT_EQ(continued, 1);
        // The action is emptied after its run. Left in place, it would run again at the next
        // app-open and still refer to the counter of this round.
        EXPECT_FALSE(KestrelKit::MediatedAds::onDismissOpenAppQuill);
        EXPECT_FALSE(w.adapter().isShowAds);
        // The next app-open (focus lost later) runs nothing of the loading scene's.
        w.Run(1);
        ASSERT_TRUE(w.Loaded(T::AppOpenAds));
        w.Show(T::AppOpenAds);
        w.Run(0.5);
        EXPECT_EQ(continued, 1);
    }
}

// A window whose advert nobody closes: the watchdog ends it as a failed show, and the game goes on
// as after any failed show (the loading scene's dismissal action runs, a video pays nothing).
TEST_F(MediatedAdsTest, AnAdvertNobodyClosesEndsAsAFailedShowAfterAMinute) {
    // Declared before the world, because the clock function refers to it and it must outlive the
    // service that calls it.
    double wall = 0;
    AdsWorld w(AdServiceSettings::Desktop());
    w.ads->SetWallClock([&] { return wall; });
    w.Run(1);
    ASSERT_TRUE(w.Loaded(T::AppOpenAds));
    ASSERT_TRUE(w.Loaded(T::RewardVideo));
    int continued = 0, paid = 0;
    KestrelKit::MediatedAds::AddDismissOpenAppAction([&] { ++continued; });
    w.Show(T::AppOpenAds);
    // Ten engine seconds pass while the wall clock stands still, and the watchdog does not count
    // them.
    w.Run(10);
    wall += 59.5;
    w.Run(1);
    EXPECT_TRUE(w.adapter().isShowAds);
    EXPECT_EQ(continued, 0);
    // Makes exactly 60 s of wall time: at 59.5 s the advertisement was still up, at 60 s it is
    // ended.
    wall += 0.5;
    w.Run(0.25);
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(w.adapter().isShowAds);
    auto lines = DrainAll();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("still on screen after 60 s") != std::string::npos; }), 1);

    w.Show(T::RewardVideo, [&] { ++paid; });
    w.Run(10);  // watched to the end, but never closed
    // The video was watched, but it ends through the watchdog and therefore as a failed show,
    // which pays nothing and loads the next one.
    wall += 120;
    w.Run(0.25);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(w.adapter().isShowAds);
    EXPECT_EQ(Count(DrainAll(), "Rewarded ad failed to display with error code: DisplayFailed"), 1);
    w.Run(1);
    EXPECT_TRUE(w.Loaded(T::RewardVideo));
}

TEST_F(MediatedAdsTest, AnAppOpenThatIsNotReadyStartsALoad) {
    AdsWorld w(AdServiceSettings::Headless(), false);
    w.Run(1);
    int loads = w.ads->stats().loadsOf(AdFormat::AppOpen);
    DrainAll();
    w.Show(T::AppOpenAds);
    EXPECT_EQ(Count(DrainAll(), "OnShowAppOpen"), 1);
    // The load starts within the call itself, with no frame run in between. The busy flag stays
    // down because nothing came on screen.
    EXPECT_EQ(w.ads->stats().loadsOf(AdFormat::AppOpen), loads + 1);
    EXPECT_FALSE(w.adapter().isShowAds);
    w.ads->SetFill(true);
    // The second request comes with fill on, so the load it leads to succeeds within the second
    // that follows.
    w.Show(T::AppOpenAds);
    w.Run(1);
    EXPECT_TRUE(w.Loaded(T::AppOpenAds));
    EXPECT_EQ(Count(DrainAll(), "App open loaded"), 1);
}

TEST_F(MediatedAdsTest, TheBannerAskedForBeforeTheSdkIsUpAppearsAtTheBottomOnceItIs) {
    AdsWorld w;
    // No frame has run, so the request has to be remembered until the banner can be made.
    w.Show(T::Banner);  // the play scene starts on the same frame
    EXPECT_FALSE(w.Loaded(T::Banner));
    w.Run(1);
    EXPECT_TRUE(w.Loaded(T::Banner));
    auto banners = w.ads->banners();
    // Exactly one banner may exist, and the check also protects the access to the first element
    // below.
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0].adUnitId, servicestest::kBanner);
    EXPECT_EQ(banners[0].position, platform::BannerPosition::BottomCenter);
    EXPECT_TRUE(banners[0].visible);
    EXPECT_TRUE(banners[0].loaded);
    Stackfront::Directory().adsMgr->HideBanner(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdditionAdsType::General);
    EXPECT_FALSE(w.ads->banners()[0].visible);
    // Showing after hiding makes the same banner visible again, and the log below still holds a
    // single load.
    w.Show(T::Banner);
    EXPECT_TRUE(w.ads->banners()[0].visible);
    auto lines = DrainAll();
    EXPECT_EQ(Count(lines, "Banner ad loaded"), 1);
    EXPECT_EQ(Count(lines, "Banner ad revenue paid"), 1);  // the first impression arrives next frame
    w.Run(0.25);
    EXPECT_EQ(Count(DrainAll(), "Banner ad revenue paid"), 1);
}

TEST_F(MediatedAdsTest, ABannerThatFailedToLoadIsTriedAgain) {
    AdsWorld w(AdServiceSettings::Headless(), false);
    w.Show(T::Banner);
    w.Run(1);
    EXPECT_EQ(Count(DrainAll(), "Banner ad failed to load with error code: NoFill"), 1);
    // The banner exists although its load failed, so the retry has something to load into.
    EXPECT_FALSE(w.ads->banners()[0].loaded);
    w.ads->SetFill(true);
    // The first load fails after half a second and the retry is due two seconds later. By 3.5 s in
    // all, the banner has loaded.
    w.Run(2.5);
    EXPECT_TRUE(w.ads->banners()[0].loaded);
    EXPECT_EQ(Count(DrainAll(), "Banner ad loaded"), 1);
}

}  // namespace
