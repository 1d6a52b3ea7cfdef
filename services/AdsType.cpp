/*
 * Turns an advertisement type into its text name, used in log lines and matched against
 * configuration entries.
 */
#include "services/AdsType.h"

namespace KestrelKit {

const char* AdsTypeName(AdsType type) {
    switch (type) {
        case AdsType::Banner: return "Banner";
        case AdsType::Interstitial: return "Interstitial";
        case AdsType::RewardVideo: return "RewardVideo";
        case AdsType::AppOpenAds: return "AppOpenAds";
    }
    return "?";
}

}  // namespace KestrelKit
