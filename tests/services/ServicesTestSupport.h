#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/device/DeviceTestSupport.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "services/AdsConfig.h"
#include "services/AdsMgr.h"
#include "services/MediatedAds.h"
#include "services/SceneDirectory.h"
#include "services/TimeMgr.h"

namespace servicestest {

// The SDK key of the test configuration: 86 letters, digits, '-' and '_'.
inline const std::string kSdkKey = "SfTestSdkKey-0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_9876543210";
inline const std::string kBanner = "a00000000000000b";
inline const std::string kInter = "a00000000000000c";
inline const std::string kRewarded = "a00000000000000d";
inline const std::string kAppOpen = "a00000000000000e";

inline std::string TestConfig(const std::string& key = kSdkKey) {
    std::string units;
    const char* types[] = {"Banner", "Interstitial", "RewardVideo", "AppOpenAds"};
    const char* android[] = {"a00000000000000b", "a00000000000000c", "a00000000000000d", "a00000000000000e"};
    const char* ios[] = {"b00000000000000b", "b00000000000000c", "b00000000000000d", "b00000000000000e"};
    for (int p = 0; p < 2; ++p)
        for (int t = 0; t < 4; ++t) {
            if (!units.empty()) units += ",";
            units += std::string("{\"platform\": \"") + (p ? "ios" : "android") + "\", \"network\": \"Mediated\", \"type\": \"" + types[t] +
                     "\", \"addition\": \"General\", \"id\": \"" + (p ? ios[t] : android[t]) + "\"}";
        }
    return "{\"sdkKey\": \"" + key + "\", \"adUnits\": [" + units + "]}";
}

// Every log line written since the last call, errors and information alike.
inline std::vector<std::string> DrainAll() {
    std::vector<std::string> out;
    for (auto& l : platform::Log::Drain()) out.push_back(l.text);
    return out;
}
inline int Count(const std::vector<std::string>& lines, const std::string& exact) {
    int n = 0;
    for (auto& l : lines) n += l == exact;
    return n;
}

// One run of the game as far as advertisements go: an engine with the advertising stand-in and
// the analytics sink (in a folder of its own), the test configuration, and the facade on an object
// of the loading scene. Frames are 1/16 s so that times add up exactly.
struct AdsWorld {
    static constexpr float kFrame = 1.0f / 16;

    explicit AdsWorld(platform::AdServiceSettings settings = platform::AdServiceSettings::Headless(), bool fill = true,
                      bool withService = true) {
        platform::Log::SetEcho(false);
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        KestrelKit::AdsConfig::LoadFromText(TestConfig(), "test config");
        KestrelKit::TimeMgr::ResetAdsTimes();
        KestrelKit::MediatedAds::onDismissOpenAppQuill = nullptr;
        if (withService) {
            ads = engine.AddModule(std::make_unique<platform::AdService>(settings));
            ads->SetFill(fill);
        }
        analytics = engine.AddModule(std::make_unique<platform::AnalyticsService>(data.path()));
        mgr = engine.CreateGameObject("AdsMgr")->AddComponent<AdsMgr>();
    }
    ~AdsWorld() {
        KestrelKit::AdsConfig::Clear();
        KestrelKit::TimeMgr::ResetAdsTimes();
        KestrelKit::MediatedAds::onDismissOpenAppQuill = nullptr;
    }

    KestrelKit::MediatedAds& adapter() {
        return static_cast<KestrelKit::MediatedAds&>(*mgr->dictAdsNetwork.at(KestrelKit::AdsNetwork::Mediated));
    }
    // Real seconds of frames.
    void Run(double seconds) {
        double end = engine.time().unscaledTime + seconds;
        while (engine.time().unscaledTime + 1e-9 < end) engine.Tick(kFrame);
    }
    // Frames until the game clock has reached `gameTime`.
    void RunUntilGameTime(double gameTime) {
        while (engine.time().time + 1e-9 < gameTime) engine.Tick(kFrame);
    }
    double now() const { return engine.time().time; }

    using N = KestrelKit::AdsNetwork;
    using T = KestrelKit::AdsType;
    using A = KestrelKit::AdditionAdsType;
    void Show(T type, std::function<void()> reward = {}, std::function<void()> close = {}) {
        Stackfront::Directory().adsMgr->ShowAds(N::Mediated, type, A::General, std::move(reward), std::move(close));
    }
    bool Loaded(T type) { return Stackfront::Directory().adsMgr->CheckAdsLoaded(N::Mediated, type, A::General); }

    devicetest::TempFolder data;
    platform::Engine engine;
    platform::AdService* ads = nullptr;
    platform::AnalyticsService* analytics = nullptr;
    AdsMgr* mgr = nullptr;
};

// A quiet log for every test of this program, drained at the start.
class ServicesTest : public devicetest::QuietLogTest {};

}  // namespace servicestest
