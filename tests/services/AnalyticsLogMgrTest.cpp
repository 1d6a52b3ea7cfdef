// Analytics events as the game logs them, and each impression's revenue reported to analytics and
// to attribution from one revenue event.
#include "services/AnalyticsLogMgr.h"

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"

namespace {

using platform::AdFormat;
using platform::AnalyticsRecord;
using platform::AnalyticsValue;
using servicestest::AdsWorld;
using Stackfront::AnalyticsLogMgr;
using T = KestrelKit::AdsType;

// Static logger calls go in, and what reached the analytics service is read back from its recent()
// list. The logger is handed no engine, so it finds the service through the current one, which is
// the fixture's until a test builds a newer engine. Revenue is checked twice: once from a
// hand-filled impression, and once from advertisements shown through the facade in an AdsWorld,
// where it arrives by the adapter's own events.
class AnalyticsLogMgrTest : public servicestest::ServicesTest {
protected:
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // service gets its path and is still there when the engine goes.
    devicetest::TempFolder data;
    platform::Engine engine;
    // The engine owns the service. This pointer only borrows it and is valid as long as the engine
    // is.
    platform::AnalyticsService* analytics = engine.AddModule(std::make_unique<platform::AnalyticsService>(data.path()));
};

TEST_F(AnalyticsLogMgrTest, EventsKeepTheirNameParametersOrderAndTypes) {
    AnalyticsLogMgr::LogAnalyticsEvent("WinLevel_" + std::to_string(7));
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ConsumeCoin, {{"Source", "UseSkill_StoneSkin"}, {"Total", 500}});
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ReceiveCoin, {{"Source", "NextLevel"}, {"Total", 1200}, {"Level", 7}});
    const auto& recent = analytics->recent();
    // An assertion, not an expectation: a short list must end the test before the indexing below
    // reads past it.
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(recent[0].name, "WinLevel_7");
    EXPECT_TRUE(recent[0].params.empty());
    EXPECT_EQ(recent[1].name, "ConsumeCoin");
    EXPECT_EQ(recent[1].params, (platform::AnalyticsParams{{"Source", "UseSkill_StoneSkin"}, {"Total", 500}}));
    // The number must stay an integer inside the value, not become a real number or text.
    EXPECT_EQ(recent[1].params[1].second.type(), AnalyticsValue::Type::Integer);
    EXPECT_EQ(recent[2].name, "ReceiveCoin");
    EXPECT_EQ(recent[2].params.size(), 3u);
    EXPECT_EQ(recent[2].params[2].first, "Level");
}

TEST_F(AnalyticsLogMgrTest, OneImpressionGivesAnAnalyticsEventAndAnAttributionRecord) {
    platform::AdInfo info;
    info.adUnitId = "a00000000000000d";
    info.networkName = "Stand-in";
    info.placement = "General";
    info.revenue = 0.0125;
    info.revenuePrecision = "estimated";
    info.format = AdFormat::Rewarded;
    AnalyticsLogMgr::TrackAdRevenue(info);
    const auto& recent = analytics->recent();
    // One call adds two records to the same list, the analytics event first and the attribution
    // record second.
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].kind, "event");
    EXPECT_EQ(recent[0].name, "ad_impression");
    // The whole list is compared, so the order and number of the parameters count too. The network
    // name goes out as ad_source, the unit id as ad_unit_name, and the enum value Rewarded as the
    // text "rewarded".
    EXPECT_EQ(recent[0].params, (platform::AnalyticsParams{{"ad_platform", AnalyticsLogMgr::adPlatformName},
                                                           {"ad_source", "Stand-in"},
                                                           {"ad_unit_name", "a00000000000000d"},
                                                           {"ad_format", "rewarded"},
                                                           {"value", 0.0125},
                                                           {"currency", "USD"}}));
    EXPECT_EQ(recent[1].kind, "revenue");
    // Looks a parameter up by key, so the attribution record may hold its parameters in any order.
    // It gives null for a missing key, and the pointer leads into the record itself.
    auto param = [&](const std::string& key) -> const AnalyticsValue* {
        for (auto& [k, v] : recent[1].params)
            if (k == key) return &v;
        return nullptr;
    };
    // Each of the five keys must exist before the lines below follow its pointer.
    ASSERT_TRUE(param("revenue") && param("network") && param("adUnitId") && param("placement") && param("currency"));
    EXPECT_DOUBLE_EQ(param("revenue")->real(), 0.0125);
    EXPECT_EQ(param("network")->text(), "Stand-in");
    EXPECT_EQ(param("adUnitId")->text(), "a00000000000000d");
    EXPECT_EQ(param("placement")->text(), "General");
    EXPECT_EQ(param("currency")->text(), "USD");
}

TEST_F(AnalyticsLogMgrTest, WithoutAnAnalyticsServiceEventsAreDroppedWithOneLine) {
    platform::Engine bare;  // the newest engine is the current one
    AnalyticsLogMgr::LogAnalyticsEvent("WatchAds");
    AnalyticsLogMgr::LogAnalyticsEvent("ConsumeCoin", {{"Total", 1}});
    AnalyticsLogMgr::TrackAdRevenue(platform::AdInfo{});
    // Three calls found no service, two events and one impression, yet the log holds a single
    // error.
    EXPECT_EQ(devicetest::DrainErrors().size(), 1u);
    // The fixture's engine is still alive, so this shows that the calls did not fall back to its
    // service.
    EXPECT_TRUE(analytics->recent().empty());
}

// Every kind of advertisement reports its revenue through both services, once per impression.
TEST(AnalyticsRevenueTest, EachKindOfImpressionIsReportedTwiceOnceToEachService) {
    AdsWorld w;
    w.Show(T::Banner);
    // A second is 16 frames, enough for the banner asked for above to load and give its first
    // impression, and for the full-screen kinds to get ready.
    w.Run(1);
    for (T t : {T::Interstitial, T::RewardVideo, T::AppOpenAds}) {
        w.Show(t, [] {}, [] {});
        w.Run(1);
    }
    for (const char* format : {"banner", "interstitial", "rewarded", "app_open"}) {
        // Both services' records share one list and are told apart by name or kind. The event
        // names the format under "ad_format", the attribution record under "format". A lost report
        // would leave a count at 0, a doubled one would make it 2.
        int events = 0, records = 0;
        for (const AnalyticsRecord& r : w.analytics->recent()) {
            for (auto& [k, v] : r.params) {
                if (r.name == "ad_impression" && k == "ad_format" && v.text() == format) ++events;
                if (r.kind == "revenue" && k == "format" && v.text() == format) ++records;
            }
        }
        EXPECT_EQ(events, 1) << format;
        EXPECT_EQ(records, 1) << format;
    }
    // AdsWorld switches the log echo off and does not restore it, and this plain test has no
    // fixture to do so.
    platform::Log::SetEcho(true);
}

}  // namespace
