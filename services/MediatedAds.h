#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "services/BaseAds.h"

namespace platform {
class AdService;
class Component;
struct AdError;
struct AdInfo;
}  // namespace platform

namespace KestrelKit {

// The adapter for the mediation network, over the engine's advertising service. It keeps one
// advertisement of each kind loading or ready at all times, retries failed loads with a back-off
// in real time (2, 4, 8, 16, 32, then 64 seconds), holds interstitials at least 45 seconds of game
// time apart, remembers the caller's callback for the advertisement on screen and reports every
// impression's revenue. All of it runs on the main thread between frames.
class MediatedAds : public BaseAds {
public:
    // `host` is the facade's component: it runs the reload waits and its engine holds the
    // advertising service.
    explicit MediatedAds(platform::Component* host);

    bool isBannerRequested = false;
    std::int32_t interstitialRetryAttempt = 0;  // consecutive load failures
    std::int32_t rewardedRetryAttempt = 0;
    bool isShowAds = false;  // a full-screen advertisement is on screen

    // Run once when the next app-open advertisement closes (or fails to show), then cleared. The
    // loading scene puts its continuation here.
    static std::function<void()> onDismissOpenAppQuill;
    // Adds an action after the ones already waiting.
    static void AddDismissOpenAppAction(std::function<void()> action);

    // Real seconds before the reload after `attempts` consecutive load failures.
    static float RetryDelay(std::int32_t attempts);

    void Init() override;
    void RequestBanner(AdditionAdsType additionType) override;
    void RequestInterstitial(AdditionAdsType additionType) override;
    void RequestRewardvideo(AdditionAdsType additionType) override;
    void ShowBanner(AdditionAdsType additionType) override;
    void HideBanner(AdditionAdsType additionType) override;
    void ShowInterstitial(AdditionAdsType additionType, std::function<void()> callbackInterClose) override;
    void ShowRewardvideo(AdditionAdsType additionType, std::function<void()> callbackrewardDone) override;
    bool IsBannerLoaded(AdditionAdsType additionType) override;
    bool IsInterstitialLoaded(AdditionAdsType additionType) override;
    bool IsRewardVideoLoaded(AdditionAdsType additionType) override;
    bool IsAppOpenReady(AdditionAdsType additionType) override;
    void OnShowAppOpenIfReady(AdditionAdsType adsType) override;

    platform::AdService* service() const { return ads_; }
    bool sdkInitialised() const { return sdkReady_; }
    const std::string& adUnitId(AdsType type) const;

private:
    void OnSdkInitialised();
    void InitializeRewardedAds();
    void InitializeInterstitialAds();
    void InitializeBannerAds();
    void InitializeAppOpenAds();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadAppOpen();
    void LoadBanner();
    void ScheduleReload(std::int32_t attempts, void (MediatedAds::*load)());
    static platform::Sequence ReloadAfter(std::weak_ptr<int> alive, MediatedAds* self, float seconds, void (MediatedAds::*load)());
    static void RunCallback(const char* what, const std::function<void()>& callback);
    static void RunDismissAction();
    bool Placement(AdditionAdsType additionType, const char* what) const;
    double Now() const;

    platform::Ref<platform::Component> host_;
    platform::AdService* ads_ = nullptr;
    std::string bannerId_, interstitialId_, rewardedId_, appOpenId_;
    bool sdkReady_ = false;
    bool bannerWanted_ = false;  // shown before the banner existed
    std::int32_t bannerRetryAttempt_ = 0;
    // Watched by the service's callbacks and the reload waits: a dropped adapter is not called.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace KestrelKit
