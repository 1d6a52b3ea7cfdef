/*
 * Gives the game one entry point for advertisements. A caller names a network, a type and a
 * placement; Adapter finds the network's BaseAds object in dictAdsNetwork, and a switch on the
 * type forwards the call to it. Awake has to run first, since it creates and initialises the one
 * adapter registered here. A missing adapter or an unknown type is logged and the call ends
 * without effect.
 */
#include "services/AdsMgr.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/MediatedAds.h"
#include "services/SceneDirectory.h"

using KestrelKit::AdditionAdsType;
using KestrelKit::AdsNetwork;
using KestrelKit::AdsType;

STACKFRONT_REGISTER_COMPONENT(AdsMgr, platform::Component) {}

namespace {
void UnknownType(const char* call, AdsType type) {
    platform::Log::Error(std::string("AdsMgr.") + call + ": unknown advertisement type " + std::to_string(static_cast<int>(type)));
}
}  // namespace

// Covers an object that goes away without OnDestroy. After a normal OnDestroy this is a second
// release, so Release must accept a manager that no longer holds the slot.
AdsMgr::~AdsMgr() {
    Stackfront::SceneDirectory::Release(Stackfront::Directory().adsMgr, this);
}

void AdsMgr::Awake() {
    if (!Stackfront::SceneDirectory::Claim(Stackfront::Directory().adsMgr, this)) {
        engineState().engine->Destroy(gameObject());
        return;
    }
    dictAdsNetwork.clear();
    // The map owns the adapter, which gets a pointer back to this manager, so the adapter must not
    // be used after the manager is gone.
    dictAdsNetwork[AdsNetwork::Mediated] = std::make_unique<KestrelKit::MediatedAds>(this);
    dictAdsNetwork[AdsNetwork::Mediated]->Init();
    // Keeps the manager and its adapters across scene loads. A copy brought in by a later scene
    // fails the claim above and destroys itself.
    engineState().engine->DontDestroyOnLoad(gameObject());
}

void AdsMgr::OnDestroy() {
    Stackfront::SceneDirectory::Release(Stackfront::Directory().adsMgr, this);
}

// Uses find rather than [], which would add an empty entry for each unknown network.
KestrelKit::BaseAds* AdsMgr::Adapter(AdsNetwork adsNetwork) {
    auto it = dictAdsNetwork.find(adsNetwork);
    if (it == dictAdsNetwork.end() || !it->second) {
        platform::Log::Error(std::string("AdsMgr: no adapter is registered for network ") + KestrelKit::AdsNetworkName(adsNetwork));
        return nullptr;
    }
    return it->second.get();
}

// callbackReward reaches rewarded videos only and callinterClose interstitials only; for other
// types both are dropped. Without an adapter neither one runs, so a caller must not depend on a
// callback to continue.
void AdsMgr::ShowAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType, std::function<void()> callbackReward,
                     std::function<void()> callinterClose) {
    KestrelKit::BaseAds* ads = Adapter(adsNetwork);
    if (!ads) return;
    switch (adsType) {
        case AdsType::Banner: ads->ShowBanner(additionAdsType); break;
        case AdsType::Interstitial: ads->ShowInterstitial(additionAdsType, std::move(callinterClose)); break;
        case AdsType::RewardVideo: ads->ShowRewardvideo(additionAdsType, std::move(callbackReward)); break;
        case AdsType::AppOpenAds: ads->OnShowAppOpenIfReady(additionAdsType); break;
        default: UnknownType("ShowAds", adsType);
    }
}

// False also covers a missing adapter and an unknown type; the log tells those apart from an
// advertisement that is not loaded yet.
bool AdsMgr::CheckAdsLoaded(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType) {
    KestrelKit::BaseAds* ads = Adapter(adsNetwork);
    if (!ads) return false;
    switch (adsType) {
        case AdsType::Banner: return ads->IsBannerLoaded(additionAdsType);
        case AdsType::Interstitial: return ads->IsInterstitialLoaded(additionAdsType);
        case AdsType::RewardVideo: return ads->IsRewardVideoLoaded(additionAdsType);
        case AdsType::AppOpenAds: return ads->IsAppOpenReady(additionAdsType);
        default: UnknownType("CheckAdsLoaded", adsType);
    }
    return false;
}

void AdsMgr::HideBanner(AdsNetwork adsNetwork, AdditionAdsType additionAdsType) {
    if (KestrelKit::BaseAds* ads = Adapter(adsNetwork)) ads->HideBanner(additionAdsType);
}

void AdsMgr::RequestAds(AdsNetwork adsNetwork, AdsType adsType, AdditionAdsType additionAdsType) {
    KestrelKit::BaseAds* ads = Adapter(adsNetwork);
    if (!ads) return;
    switch (adsType) {
        case AdsType::Banner: ads->RequestBanner(additionAdsType); break;
        case AdsType::Interstitial: ads->RequestInterstitial(additionAdsType); break;
        case AdsType::RewardVideo: ads->RequestRewardvideo(additionAdsType); break;
        // Nothing is requested for this type here; the case keeps it from being logged as unknown.
        case AdsType::AppOpenAds: break;
        default: UnknownType("RequestAds", adsType);
    }
}

// Awake has already initialised the mediated adapter, so this can run the same adapter's Init
// again.
void AdsMgr::InitAds(AdsNetwork adsNetwork) {
    if (KestrelKit::BaseAds* ads = Adapter(adsNetwork)) ads->Init();
}
