#pragma once

namespace KestrelKit {

// The four kinds of advertisement the game shows.
enum class AdsType { Banner = 0, Interstitial = 1, RewardVideo = 2, AppOpenAds = 3 };

const char* AdsTypeName(AdsType type);

}  // namespace KestrelKit
