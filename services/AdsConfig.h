#pragma once
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "services/AdditionAdsType.h"
#include "services/AdsNetwork.h"
#include "services/AdsType.h"

namespace KestrelKit {

// The advertisement configuration: the SDK key, the ad unit identifier of every (network, type,
// placement) per platform, and the minimum intervals between shows. Keys and identifiers come
// from the configuration file "Config/ads" of the resource store (format in docs/ads.md). The SDK
// key is held in memory only: no log line, file or analytics record ever carries it.
class AdsConfig {
public:
    using Key = std::tuple<AdsNetwork, AdsType, AdditionAdsType>;

    static std::map<Key, std::string> AdsKeyAndroid;
    static std::map<Key, std::string> AdsKeyIOS;
    // Application identifiers of the second network; kept for completeness, nothing reads them.
    static std::string AppIdAaaobAndroid;
    static std::string AppIdAaaobIOS;

    // Seconds of game time between two interstitials, and between two rewarded videos.
    static constexpr float Interstitial_Delay = 45;
    static constexpr float RewardVideo_Delay = 0;

    static constexpr const char* ConfigPath = "Config/ads";
    static constexpr std::size_t SdkKeyLength = 86;
    static constexpr std::size_t AdUnitIdLength = 16;
    static constexpr std::size_t AppIdLength = 38;

    static const std::string& SdkKey();

    // Reads the configuration file once (later calls keep what was read). Faults are logged and
    // skipped entry by entry; false when nothing usable was read.
    static bool Load();
    // The same from a text (tests, tools); replaces whatever was loaded before.
    static bool LoadFromText(const std::string& json, const std::string& source);
    static bool loaded();
    static void Clear();

    // The identifier from the Android map, which the adapter uses on every platform. A missing
    // entry is a lookup failure: an error line and nothing.
    static std::optional<std::string> GetAdUnitId(AdsNetwork network, AdsType type, AdditionAdsType addition);

    static bool IsWellFormedSdkKey(const std::string& key);
    static bool IsWellFormedAdUnitId(const std::string& id);
};

}  // namespace KestrelKit
