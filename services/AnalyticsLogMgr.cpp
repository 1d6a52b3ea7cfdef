/*
 * Forwards game events and advertisement revenue to the current engine's analytics service. Each
 * call looks the service up afresh through Service, so no pointer outlives an engine, and a call
 * that finds none drops its event.
 */
#include "services/AnalyticsLogMgr.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/services/AdInfo.h"
#include "platform/services/AnalyticsService.h"

namespace Stackfront {

platform::AnalyticsService* AnalyticsLogMgr::Service() {
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    platform::AnalyticsService* service = engine ? engine->GetModule<platform::AnalyticsService>() : nullptr;
    if (!service) {
        // Said once per engine: analytics calls come from everywhere and would flood the log.
        static const platform::Engine* reportedFor = nullptr;
        // Just the last reported engine is remembered, so a different engine without the service
        // gets its own line. The pointer is compared, never dereferenced.
        if (engine != reportedFor) {
            reportedFor = engine;
            platform::Log::Error("AnalyticsLogMgr: the engine has no analytics service; events are dropped");
        }
    }
    return service;
}

void AnalyticsLogMgr::LogAnalyticsEvent(const std::string& customEventName) {
    if (auto* s = Service()) s->LogEvent(customEventName);
}

void AnalyticsLogMgr::LogAnalyticsEvent(const std::string& customEventName, const platform::AnalyticsParams& paras) {
    if (auto* s = Service()) s->LogEvent(customEventName, paras);
}

void AnalyticsLogMgr::TrackAdRevenue(const platform::AdInfo& impressionData) {
    platform::AnalyticsService* s = Service();
    if (!s) return;
    // One impression makes two reports: this named event, then the revenue record below. The value
    // is sent unchanged and labelled as dollars, so revenue must already be in that currency.
    s->LogEvent(eventName_AdImpression, {
                                            {"ad_platform", adPlatformName},
                                            {"ad_source", impressionData.networkName},
                                            {"ad_unit_name", impressionData.adUnitId},
                                            {"ad_format", platform::AdFormatName(impressionData.format)},
                                            {"value", impressionData.revenue},
                                            {"currency", "USD"},
                                        });
    // The attribution record: the impression's revenue in dollars, network, unit and placement.
    platform::AdInfo record;
    // Copied field by field into a fresh record; a field added to AdInfo reaches attribution only
    // if it is copied here too.
    record.adUnitId = impressionData.adUnitId;
    record.networkName = impressionData.networkName;
    record.placement = impressionData.placement;
    record.revenue = impressionData.revenue;
    record.revenuePrecision = impressionData.revenuePrecision;
    record.format = impressionData.format;
    s->LogAdRevenue(record);
}

}  // namespace Stackfront
