#pragma once
#include <functional>
#include <map>
#include <memory>

#include "platform/Component.h"
#include "services/AdditionAdsType.h"
#include "services/AdsNetwork.h"
#include "services/AdsType.h"
#include "services/BaseAds.h"

// The one door of game code to advertisements: each call names a network, a kind and a placement
// and is forwarded to that network's adapter. Callbacks run only when the advertisement succeeds
// (a rewarded video watched to its reward, a shown interstitial closed); a caller that must tell
// the player that nothing is available asks CheckAdsLoaded first. Created in the loading scene
// and kept for the whole run.
class AdsMgr : public platform::Component {
public:

    std::map<KestrelKit::AdsNetwork, std::unique_ptr<KestrelKit::BaseAds>> dictAdsNetwork;

    ~AdsMgr() override;
    void Awake() override;
    void OnDestroy() override;

    // Banner: show it; Interstitial: callinterClose runs when it closes; RewardVideo:
    // callbackReward runs when the reward is earned; AppOpenAds: shown when one is ready.
    void ShowAds(KestrelKit::AdsNetwork adsNetwork, KestrelKit::AdsType adsType, KestrelKit::AdditionAdsType additionAdsType,
                 std::function<void()> callbackReward = {}, std::function<void()> callinterClose = {});
    bool CheckAdsLoaded(KestrelKit::AdsNetwork adsNetwork, KestrelKit::AdsType adsType, KestrelKit::AdditionAdsType additionAdsType);
    void HideBanner(KestrelKit::AdsNetwork adsNetwork, KestrelKit::AdditionAdsType additionAdsType);
    void RequestAds(KestrelKit::AdsNetwork adsNetwork, KestrelKit::AdsType adsType, KestrelKit::AdditionAdsType additionAdsType);
    void InitAds(KestrelKit::AdsNetwork adsNetwork);

    // The adapter registered for a network, or nullptr (with an error line).
    KestrelKit::BaseAds* Adapter(KestrelKit::AdsNetwork adsNetwork);
};
