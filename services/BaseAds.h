#pragma once
#include <functional>

#include "services/AdditionAdsType.h"
#include "services/AdsNetwork.h"
#include "services/AdsType.h"

namespace KestrelKit {

// One advertising network as the facade sees it. The base versions do nothing and report that
// nothing is loaded; its two show operations only remember the caller's callback.
class BaseAds {
public:
    virtual ~BaseAds() = default;

    // The callbacks of the last show request; either may be empty.
    std::function<void()> callbackRewardvideoDone;
    std::function<void()> callbackInterstitialClose;
    AdsNetwork adsNetwork = AdsNetwork::Mediated;

    virtual void Init() {}
    virtual void RequestBanner(AdditionAdsType) {}
    virtual void RequestInterstitial(AdditionAdsType) {}
    virtual void RequestRewardvideo(AdditionAdsType) {}
    virtual void ShowBanner(AdditionAdsType) {}
    virtual void HideBanner(AdditionAdsType) {}
    virtual void ShowInterstitial(AdditionAdsType, std::function<void()> callbackInterClose) {
        callbackInterstitialClose = std::move(callbackInterClose);
    }
    virtual void ShowRewardvideo(AdditionAdsType, std::function<void()> callbackrewardDone) {
        callbackRewardvideoDone = std::move(callbackrewardDone);
    }
    virtual bool IsBannerLoaded(AdditionAdsType) { return false; }
    virtual bool IsInterstitialLoaded(AdditionAdsType) { return false; }
    virtual bool IsRewardVideoLoaded(AdditionAdsType) { return false; }
    virtual bool IsAppOpenReady(AdditionAdsType) { return false; }
    virtual void OnShowAppOpenIfReady(AdditionAdsType) {}
};

}  // namespace KestrelKit
