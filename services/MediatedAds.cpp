/*
 * Drives the platform's advertising service as the adapter for the mediation network. Init
 * resolves the ad unit identifiers and starts the SDK, whose completion callback installs the
 * event handlers, registers the units and starts the first loads. From then on events drive the
 * cycle: failed loads of rewarded videos, interstitials and banners are retried with growing
 * waits, and a full-screen advertisement that closes or fails to show is loaded again. The three
 * full-screen formats share isShowAds, so none is shown over another. An empty identifier switches
 * its format off.
 */
#include "services/MediatedAds.h"

#include <algorithm>
#include <exception>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/AdService.h"
#include "services/AdsConfig.h"
#include "services/AnalyticsLogMgr.h"
#include "services/TimeMgr.h"

namespace KestrelKit {
namespace {

using platform::AdError;
using platform::AdFormat;
using platform::AdInfo;
using platform::Log;

std::string ErrorCodeName(const AdError& e) {
    switch (e.code) {
        case AdError::kNoFill: return "NoFill";
        case AdError::kNotReady: return "NotReady";
        case AdError::kNotInitialised: return "NotInitialised";
        case AdError::kAlreadyShowing: return "AlreadyShowing";
        case AdError::kDisplayFailed: return "DisplayFailed";
    }
    // Codes without a name keep their number, so the log line still tells them apart.
    return "Unspecified(" + std::to_string(e.code) + ")";
}

}  // namespace

// Static, so an action can be added without an adapter at hand and stays stored until an app-open
// closes or fails to show.
std::function<void()> MediatedAds::onDismissOpenAppQuill;

MediatedAds::MediatedAds(platform::Component* host) : host_(host) {}

// Adds to what is already stored instead of replacing it. Adding A, then B, then C nests as ((A,
// B), C) and runs in that order.
void MediatedAds::AddDismissOpenAppAction(std::function<void()> action) {
    if (!action) return;
    if (!onDismissOpenAppQuill) {
        onDismissOpenAppQuill = std::move(action);
        return;
    }
    // The old chain is moved into the closure before the assignment replaces it, so the new
    // function owns both parts.
    onDismissOpenAppQuill = [first = std::move(onDismissOpenAppQuill), then = std::move(action)] {
        first();
        then();
    };
}

// Doubles the wait with each failure in a row: 1 gives 2 seconds, 2 gives 4, 3 gives 8, and from 6
// on it stays at 64. The clamp also keeps the shift within the width of int.
float MediatedAds::RetryDelay(std::int32_t attempts) {
    return static_cast<float>(1 << std::clamp(attempts, 0, 6));
}

// Game time, the clock the show intervals are measured on. When the host is gone the current
// engine's clock is used, and without any engine the time is 0.
double MediatedAds::Now() const {
    platform::Component* host = host_.get();
    platform::Engine* engine = host ? host->engineState().engine : nullptr;
    if (!engine) engine = platform::Engine::CurrentOrNull();
    return engine ? engine->time().time : 0.0;
}

const std::string& MediatedAds::adUnitId(AdsType type) const {
    // The function returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    switch (type) {
        case AdsType::Banner: return bannerId_;
        case AdsType::Interstitial: return interstitialId_;
        case AdsType::RewardVideo: return rewardedId_;
        case AdsType::AppOpenAds: return appOpenId_;
    }
    return none;
}

// Gate for the placement argument. Callers test it first, so an unknown placement is logged and
// changes no state.
bool MediatedAds::Placement(AdditionAdsType additionType, const char* what) const {
    if (additionType == AdditionAdsType::General) return true;
    Log::Error(std::string("MediatedAds: ") + what + " for unknown placement " + std::to_string(static_cast<int>(additionType)));
    return false;
}

void MediatedAds::RunCallback(const char* what, const std::function<void()>& callback) {
    if (!callback) return;
    // A failing game callback must not stop the adapter's own bookkeeping that follows it.
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string("MediatedAds: the ") + what + " callback failed: " + e.what());
    } catch (...) {
        Log::Error(std::string("MediatedAds: the ") + what + " callback failed");
    }
}

void MediatedAds::RunDismissAction() {
    // Taken before it runs, so it runs once even if the action shows another app-open.
    std::function<void()> action = std::move(onDismissOpenAppQuill);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly; otherwise
    // a later dismissal could run the old action again.
    onDismissOpenAppQuill = nullptr;
    RunCallback("app-open dismissal", action);
}

// ---- start-up -----------------------------------------------------------------------------------

void MediatedAds::Init() {
    adsNetwork = AdsNetwork::Mediated;
    platform::Component* host = host_.get();
    platform::Engine* engine = host ? host->engineState().engine : nullptr;
    // Without a service ads_ stays null, the SDK is never started, and the readiness checks answer
    // false instead of calling through it.
    ads_ = engine ? engine->GetModule<platform::AdService>() : nullptr;
    if (!ads_) {
        Log::Error("MediatedAds: the engine has no advertising service; advertisements are off");
        return;
    }
    // The result is not needed: after a failed load the lookups below find nothing and the
    // identifiers become empty.
    AdsConfig::Load();
    // A missing entry is logged by GetAdUnitId and turned into "", which the load, show and setup
    // methods take as "this format is off".
    auto id = [](AdsType t) { return AdsConfig::GetAdUnitId(AdsNetwork::Mediated, t, AdditionAdsType::General).value_or(""); };
    bannerId_ = id(AdsType::Banner);
    interstitialId_ = id(AdsType::Interstitial);
    rewardedId_ = id(AdsType::RewardVideo);
    appOpenId_ = id(AdsType::AppOpenAds);

    // The service may hold this callback longer than the adapter lives. The weak token is tested
    // before this is touched, here and in each event handler below.
    std::weak_ptr<int> alive = alive_;
    ads_->Initialize(AdsConfig::SdkKey(), [this, alive] {
        if (!alive.expired()) OnSdkInitialised();
    });
}

void MediatedAds::OnSdkInitialised() {
    Log::Info("MediatedAds: the mediation SDK is initialised");
    // Must come before the four setup calls: the load methods they end in do nothing while this
    // flag is false, and the first loads would be lost.
    sdkReady_ = true;
    InitializeRewardedAds();
    InitializeInterstitialAds();
    InitializeBannerAds();
    InitializeAppOpenAds();
}

// ---- reloading ----------------------------------------------------------------------------------

void MediatedAds::LoadInterstitial() {
    // sdkReady_ is set by the callback that Init hands to the service, so ads_ has been found by
    // then and needs no test of its own.
    if (sdkReady_ && !interstitialId_.empty()) ads_->Load(interstitialId_);
}
void MediatedAds::LoadRewardedAd() {
    if (sdkReady_ && !rewardedId_.empty()) ads_->Load(rewardedId_);
}
void MediatedAds::LoadAppOpen() {
    if (sdkReady_ && !appOpenId_.empty()) ads_->Load(appOpenId_);
}
void MediatedAds::LoadBanner() {
    // isBannerRequested is set only after the identifier was found non-empty and the banner was
    // created, so it covers both conditions.
    if (sdkReady_ && isBannerRequested) ads_->Load(bannerId_);
}

// Runs the wait as a sequence on the host component, so a retry needs a live host. If the sequence
// cannot start, this retry is given up with an error line.
void MediatedAds::ScheduleReload(std::int32_t attempts, void (MediatedAds::*load)()) {
    platform::Component* host = host_.get();
    if (!host || !host->StartSequence(ReloadAfter(alive_, this, RetryDelay(attempts), load)))
        Log::Error("MediatedAds: cannot wait for the next load (the advertisement facade is gone or inactive)");
}

// Parameters are taken by value because the coroutine goes on after its caller has returned. The
// adapter may be destroyed during the wait, so self is used only after alive has been tested.
platform::Sequence MediatedAds::ReloadAfter(std::weak_ptr<int> alive, MediatedAds* self, float seconds, void (MediatedAds::*load)()) {
    // Real time: a paused or slowed game must not stretch the back-off.
    co_await platform::WaitRealtime(seconds);
    if (!alive.expired()) (self->*load)();
}

// ---- rewarded videos ----------------------------------------------------------------------------

void MediatedAds::InitializeRewardedAds() {
    std::weak_ptr<int> alive = alive_;
    auto& h = ads_->events(AdFormat::Rewarded);
    h.loaded = [this, alive](const std::string& unit, const AdInfo&) {
        if (alive.expired() || unit != rewardedId_) return;
        Log::Info("Rewarded ad loaded");
        // A success ends the run of failures; the next failure waits 2 seconds again.
        rewardedRetryAttempt = 0;
    };
    h.loadFailed = [this, alive](const std::string& unit, const AdError& error) {
        if (alive.expired() || unit != rewardedId_) return;
        // Counted before scheduling, so the first failure passes 1 and waits 2 seconds, not 1.
        ++rewardedRetryAttempt;
        Log::Info("Rewarded ad failed to load with error code: " + ErrorCodeName(error));
        ScheduleReload(rewardedRetryAttempt, &MediatedAds::LoadRewardedAd);
    };
    h.showFailed = [this, alive](const std::string& unit, const AdError& error, const AdInfo&) {
        if (alive.expired()) return;
        // Cleared before the identifier check: if an event for another unit left it set, later
        // full-screen shows would return at once.
        isShowAds = false;
        if (unit != rewardedId_) return;
        Log::Info("Rewarded ad failed to display with error code: " + ErrorCodeName(error));
        callbackRewardvideoDone = nullptr;  // no reward for a video that never showed
        // Loads at once, without back-off; only a failed load makes the wait grow.
        LoadRewardedAd();
    };
    h.shown = nullptr;
    h.clicked = nullptr;
    h.rewardReceived = [this, alive](const std::string& unit, const platform::AdReward&, const AdInfo&) {
        // The token test stands first: once the adapter is gone, reading rewardedId_ would touch
        // freed memory.
        if (alive.expired() || unit != rewardedId_) return;
        // Taken before it runs: one watched video pays one reward, however often the event comes.
        std::function<void()> reward = std::move(callbackRewardvideoDone);
        callbackRewardvideoDone = nullptr;
        RunCallback("reward", reward);
        Log::Info("Rewarded ad received reward");
    };
    h.closed = [this, alive](const std::string& unit, const AdInfo&) {
        if (alive.expired()) return;
        isShowAds = false;
        if (unit != rewardedId_) return;
        Log::Info("Rewarded ad dismissed");
        callbackRewardvideoDone = nullptr;  // closed before the reward: it never pays later
        LoadRewardedAd();
    };
    h.revenuePaid = [this, alive](const std::string& unit, const AdInfo& info) {
        if (alive.expired() || unit != rewardedId_) return;
        Log::Info("Rewarded ad revenue paid");
        Stackfront::AnalyticsLogMgr::TrackAdRevenue(info);
    };
    // The handlers are in place by now but the service is given no unit, so nothing is loaded for
    // this format.
    if (rewardedId_.empty()) return;
    ads_->AddUnit(rewardedId_, AdFormat::Rewarded);
    LoadRewardedAd();
}

// Before the SDK is ready this does nothing and remembers nothing; setup starts its own first
// load.
void MediatedAds::RequestRewardvideo(AdditionAdsType additionType) {
    if (Placement(additionType, "RequestRewardvideo")) LoadRewardedAd();
}

bool MediatedAds::IsRewardVideoLoaded(AdditionAdsType additionType) {
    // The order guards the call: ads_ may still be null, and the service is never asked about an
    // empty identifier.
    return Placement(additionType, "IsRewardVideoLoaded") && ads_ && !rewardedId_.empty() && ads_->IsReady(rewardedId_);
}

void MediatedAds::ShowRewardvideo(AdditionAdsType additionType, std::function<void()> callbackrewardDone) {
    if (!Placement(additionType, "ShowRewardvideo")) return;
    // While a video is on screen its callback is the one that must pay; a second request would
    // take its place and lose that reward.
    if (isShowAds) return;
    double now = Now();
    // With the interval at 0 this returns only when the stored time lies ahead of now.
    if (now - static_cast<double>(TimeMgr::lastTimeShowReward) < AdsConfig::RewardVideo_Delay) return;
    callbackRewardvideoDone = std::move(callbackrewardDone);
    // The callback is dropped again when nothing is ready, so a later video cannot pay for this
    // request.
    if (!IsRewardVideoLoaded(additionType)) {
        callbackRewardvideoDone = nullptr;
        return;
    }
    // Set before Show, so that a failure or close reported from inside that call can clear it; set
    // afterwards, it would stay true.
    isShowAds = true;
    Stackfront::AnalyticsLogMgr::LogAnalyticsEvent("WatchAds");
    ads_->Show(rewardedId_, AdditionAdsTypeName(additionType));
    TimeMgr::lastTimeShowReward = static_cast<float>(now);
}

// ---- interstitials ------------------------------------------------------------------------------

void MediatedAds::InitializeInterstitialAds() {
    std::weak_ptr<int> alive = alive_;
    auto& h = ads_->events(AdFormat::Interstitial);
    h.loaded = [this, alive](const std::string& unit, const AdInfo&) {
        if (alive.expired() || unit != interstitialId_) return;
        Log::Info("Interstitial loaded");
        interstitialRetryAttempt = 0;
    };
    h.loadFailed = [this, alive](const std::string& unit, const AdError& error) {
        if (alive.expired() || unit != interstitialId_) return;
        ++interstitialRetryAttempt;
        Log::Info("Interstitial failed to load with error code: " + ErrorCodeName(error));
        ScheduleReload(interstitialRetryAttempt, &MediatedAds::LoadInterstitial);
    };
    // The busy flag is cleared before the identifier check, as for rewarded videos: a flag left
    // set would block every later full-screen advertisement.
    h.showFailed = [this, alive](const std::string& unit, const AdError&, const AdInfo&) {
        if (alive.expired()) return;
        isShowAds = false;
        if (unit != interstitialId_) return;
        // Dropped without being run: the close callback belongs to an interstitial that was really
        // shown.
        callbackInterstitialClose = nullptr;
        LoadInterstitial();
    };
    h.shown = nullptr;
    h.clicked = nullptr;
    h.rewardReceived = nullptr;
    h.closed = [this, alive](const std::string& unit, const AdInfo&) {
        if (alive.expired()) return;
        isShowAds = false;
        if (unit != interstitialId_) return;
        // The member is emptied before the callback runs, so a callback that asks for another
        // interstitial can store a new one without having it wiped here.
        std::function<void()> onClose = std::move(callbackInterstitialClose);
        callbackInterstitialClose = nullptr;
        RunCallback("interstitial close", onClose);
        LoadInterstitial();
    };
    h.revenuePaid = [this, alive](const std::string& unit, const AdInfo& info) {
        if (alive.expired() || unit != interstitialId_) return;
        Log::Info("Interstitial revenue paid");
        Stackfront::AnalyticsLogMgr::TrackAdRevenue(info);
    };
    if (interstitialId_.empty()) return;
    ads_->AddUnit(interstitialId_, AdFormat::Interstitial);
    LoadInterstitial();
}

void MediatedAds::RequestInterstitial(AdditionAdsType additionType) {
    if (Placement(additionType, "RequestInterstitial")) LoadInterstitial();
}

bool MediatedAds::IsInterstitialLoaded(AdditionAdsType additionType) {
    return Placement(additionType, "IsInterstitialLoaded") && ads_ && !interstitialId_.empty() && ads_->IsReady(interstitialId_);
}

void MediatedAds::ShowInterstitial(AdditionAdsType additionType, std::function<void()> callbackInterClose) {
    if (!Placement(additionType, "ShowInterstitial")) return;
    if (isShowAds) return;  // keeps the close callback of the advertisement on screen
    double now = Now();
    // The interval runs from the start of the last show, not from its close. With 45 seconds and a
    // show at 100, a request at 144 returns and one at 145 goes on.
    if (now - static_cast<double>(TimeMgr::lastTimeShowInter) < AdsConfig::Interstitial_Delay) return;
    callbackInterstitialClose = std::move(callbackInterClose);
    if (!IsInterstitialLoaded(additionType)) {
        callbackInterstitialClose = nullptr;  // nothing was shown, so nothing may close later
        return;
    }
    isShowAds = true;
    // Recorded only when something is shown; a request that found nothing ready does not start a
    // new interval.
    TimeMgr::lastTimeShowInter = static_cast<float>(now);
    ads_->Show(interstitialId_, AdditionAdsTypeName(additionType));
}

// ---- banner -------------------------------------------------------------------------------------

void MediatedAds::InitializeBannerAds() {
    std::weak_ptr<int> alive = alive_;
    auto& h = ads_->events(AdFormat::Banner);
    h.loaded = [this, alive](const std::string& unit, const AdInfo&) {
        if (alive.expired() || unit != bannerId_) return;
        Log::Info("Banner ad loaded");
        bannerRetryAttempt_ = 0;
    };
    h.loadFailed = [this, alive](const std::string& unit, const AdError& error) {
        if (alive.expired() || unit != bannerId_) return;
        Log::Info("Banner ad failed to load with error code: " + ErrorCodeName(error));
        // The service does not refresh a banner by itself; without a retry one failed load would
        // leave the bottom of the screen empty for the whole run.
        ScheduleReload(++bannerRetryAttempt_, &MediatedAds::LoadBanner);
    };
    h.clicked = [this, alive](const std::string& unit, const AdInfo&) {
        if (alive.expired() || unit != bannerId_) return;
        Log::Info("Banner ad clicked");
    };
    h.revenuePaid = [this, alive](const std::string& unit, const AdInfo& info) {
        if (alive.expired() || unit != bannerId_) return;
        Log::Info("Banner ad revenue paid");
        Stackfront::AnalyticsLogMgr::TrackAdRevenue(info);
    };
    if (bannerId_.empty()) return;
    // The stand-in draws no background; on a phone the banner sits on black at the bottom centre.
    ads_->CreateBanner(bannerId_, platform::BannerPosition::BottomCenter);
    // Means that the banner object exists. LoadBanner, ShowBanner and HideBanner rely on it and
    // must not reach the service with bannerId_ before this point.
    isBannerRequested = true;
    if (bannerWanted_) ads_->ShowBanner(bannerId_);
}

// Nothing to do: the banner is created once during setup, and failed loads are retried from its
// own handler.
void MediatedAds::RequestBanner(AdditionAdsType) {}

void MediatedAds::ShowBanner(AdditionAdsType additionType) {
    if (!Placement(additionType, "ShowBanner")) return;
    // The play scene asks for the banner as it starts, which may be before the SDK is up: the
    // wish is kept and the banner appears once it exists.
    bannerWanted_ = true;
    if (isBannerRequested) ads_->ShowBanner(bannerId_);
}

void MediatedAds::HideBanner(AdditionAdsType additionType) {
    if (!Placement(additionType, "HideBanner")) return;
    // Also cancels a wish made before the SDK was up, so the banner does not appear by itself once
    // it is created.
    bannerWanted_ = false;
    if (isBannerRequested) ads_->HideBanner(bannerId_);
}

// True from the banner's creation on, whether or not an advertisement has filled it; the placement
// is not looked at.
bool MediatedAds::IsBannerLoaded(AdditionAdsType) { return isBannerRequested; }

// ---- app-open -----------------------------------------------------------------------------------

void MediatedAds::InitializeAppOpenAds() {
    std::weak_ptr<int> alive = alive_;
    auto& h = ads_->events(AdFormat::AppOpen);
    h.loaded = [this, alive](const std::string& unit, const AdInfo&) {
        if (alive.expired() || unit != appOpenId_) return;
        Log::Info("App open loaded");
    };
    h.loadFailed = [this, alive](const std::string& unit, const AdError& error) {
        if (alive.expired() || unit != appOpenId_) return;
        // No back-off here: the next request for an app-open starts a new load.
        Log::Info("App open failed to load with error code: " + ErrorCodeName(error));
    };
    h.showFailed = [this, alive](const std::string& unit, const AdError&, const AdInfo&) {
        if (alive.expired()) return;
        // Cleared before the dismissal action runs, so that action may itself show a full-screen
        // advertisement.
        isShowAds = false;
        if (unit != appOpenId_) return;
        LoadAppOpen();
        // Whoever waited for this advertisement to go away (the loading scene) goes on now;
        // otherwise a reported-ready advertisement that fails would hold the game at the logo.
        RunDismissAction();
    };
    h.shown = nullptr;
    h.clicked = nullptr;
    h.rewardReceived = nullptr;
    h.closed = [this, alive](const std::string& unit, const AdInfo&) {
        if (alive.expired()) return;
        isShowAds = false;
        if (unit != appOpenId_) return;
        // The replacement load is started before the action, so whatever the action does finds the
        // reload already requested.
        LoadAppOpen();
        RunDismissAction();
    };
    h.revenuePaid = [this, alive](const std::string& unit, const AdInfo& info) {
        if (alive.expired() || unit != appOpenId_) return;
        Stackfront::AnalyticsLogMgr::TrackAdRevenue(info);
    };
    if (appOpenId_.empty()) return;
    ads_->AddUnit(appOpenId_, AdFormat::AppOpen);
    LoadAppOpen();
}

bool MediatedAds::IsAppOpenReady(AdditionAdsType additionType) {
    return Placement(additionType, "IsAppOpenReady") && ads_ && !appOpenId_.empty() && ads_->IsReady(appOpenId_);
}

// Unlike the other two full-screen formats it has no minimum interval and takes no callback; what
// should follow the advertisement is registered through AddDismissOpenAppAction.
void MediatedAds::OnShowAppOpenIfReady(AdditionAdsType adsType) {
    if (!Placement(adsType, "OnShowAppOpenIfReady")) return;
    if (isShowAds) return;
    Log::Info("OnShowAppOpen");
    if (!IsAppOpenReady(adsType)) {
        // Stands in for the missing back-off: a request that finds nothing ready starts a load for
        // a later one. A stored dismissal action is not run on this path and stays stored.
        LoadAppOpen();
        return;
    }
    isShowAds = true;
    ads_->Show(appOpenId_, AdditionAdsTypeName(adsType));
}

}  // namespace KestrelKit
