#pragma once
#include <cstddef>
#include <string>

namespace platform {

// The kinds of advert the game shows. Interstitial, Rewarded and AppOpen cover the screen; a
// banner sits at an edge while the game goes on.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner };
constexpr std::size_t kAdFormatCount = 4;

// "interstitial", "rewarded", "app_open", "banner": the names written to analytics.
const char* AdFormatName(AdFormat format);
bool IsFullscreen(AdFormat format);

// What an advert event tells the game about the advert it concerns.
struct AdInfo {
    std::string adUnitId;
    std::string networkName;  // who filled it ("Stand-in")
    std::string placement;    // where the game showed it (empty for load events)
    double revenue = 0;       // per impression, in dollars
    std::string revenuePrecision;  // "estimated"
    AdFormat format = AdFormat::Interstitial;
};

}  // namespace platform
