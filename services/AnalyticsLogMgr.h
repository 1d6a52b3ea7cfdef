#pragma once
#include <string>

#include "platform/services/AnalyticsValue.h"

namespace platform {
class AnalyticsService;
struct AdInfo;
}  // namespace platform

namespace Stackfront {

// The game's way to the analytics and install-attribution services: named events with their
// parameters in the caller's order, and each advertisement impression's revenue reported to both
// services from the one revenue event. Calls are one-way; a missing service only logs.
class AnalyticsLogMgr {
public:
    static constexpr const char* eventName_ConsumeCoin = "ConsumeCoin";
    static constexpr const char* eventName_ReceiveCoin = "ReceiveCoin";
    static constexpr const char* eventName_WatchAds = "WatchAds";
    static constexpr const char* eventName_AdImpression = "ad_impression";
    // What "ad_platform" names: the mediation service the adapter drives.
    static constexpr const char* adPlatformName = "PlatformAdService";

    static void LogAnalyticsEvent(const std::string& customEventName);
    static void LogAnalyticsEvent(const std::string& customEventName, const platform::AnalyticsParams& paras);

    // First "ad_impression" to analytics (ad_platform, ad_source, ad_unit_name, ad_format, value,
    // currency), then the revenue record to attribution.
    static void TrackAdRevenue(const platform::AdInfo& impressionData);

private:
    static platform::AnalyticsService* Service();
};

}  // namespace Stackfront
