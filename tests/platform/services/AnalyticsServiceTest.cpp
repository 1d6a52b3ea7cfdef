/*
 * Logs events through the analytics service and reads them back from analytics.jsonl, one JSON
 * object per line, and from the service's short list of recent events. Each test gets its own
 * temporary folder, and the file is read afresh for each check, so a line is seen only once it has
 * really been written out. The service is given no engine, yet the times it writes follow the
 * fixture engine's ticks. The last tests cover file permissions, malformed input and a folder that
 * cannot be created.
 */
#include "platform/services/AnalyticsService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/Engine.h"
#include "platform/device/DeviceTestSupport.h"
#include "platform/device/FileSystem.h"

namespace {

using namespace devicetest;
using platform::AdFormat;
using platform::AdInfo;
using platform::AnalyticsService;
using platform::AnalyticsValue;
using platform::FileSystem;

class AnalyticsServiceTest : public QuietLogTest {
protected:
    // A missing file reads as no lines. A line that is not valid JSON makes parse throw, which
    // fails the test, so each caller also checks that the file is well formed. The ordered type
    // keeps keys as written; plain nlohmann::json would sort them and hide a wrong order.
    std::vector<nlohmann::ordered_json> Lines() {
        std::vector<nlohmann::ordered_json> out;
        std::istringstream in(FileSystem::ReadText(dir.File("analytics.jsonl")).value_or(""));
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::ordered_json::parse(line));
        return out;
    }
    static std::vector<std::string> Keys(const nlohmann::ordered_json& o) {
        std::vector<std::string> keys;
        for (auto it = o.begin(); it != o.end(); ++it) keys.push_back(it.key());
        return keys;
    }

    TempFolder dir;
    platform::Engine engine;
};

TEST_F(AnalyticsServiceTest, EventsBecomeJsonLinesWithOrderedParams) {
    AnalyticsService analytics(dir.path());
    // 0.5 and 0.25 are exact in binary, so the expected times 0.5 and 0.75 carry no rounding.
    engine.Tick(0.5f);
    analytics.LogEvent("app_open");
    engine.Tick(0.25f);
    // Each value probes something: zeta before alpha shows that nothing sorts the keys, the raw
    // newline would break the line in two if it were not escaped, and 1 << 40 does not fit in 32
    // bits.
    analytics.LogEvent("level_end", {{"zeta", 3}, {"alpha", "arena \"7\"\n"}, {"mid", 2.5}, {"big", std::int64_t{1} << 40}, {"neg", -4}});

    auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Keys(lines[0]), (std::vector<std::string>{"t", "kind", "name", "params"}));
    EXPECT_DOUBLE_EQ(lines[0]["t"].get<double>(), 0.5);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "app_open");
    EXPECT_TRUE(lines[0]["params"].is_object() && lines[0]["params"].empty());

    const auto& p = lines[1]["params"];
    EXPECT_DOUBLE_EQ(lines[1]["t"].get<double>(), 0.75);
    EXPECT_EQ(Keys(p), (std::vector<std::string>{"zeta", "alpha", "mid", "big", "neg"}));
    EXPECT_TRUE(p["zeta"].is_number_integer());
    EXPECT_EQ(p["zeta"].get<int>(), 3);
    EXPECT_EQ(p["alpha"], "arena \"7\"\n");
    EXPECT_TRUE(p["mid"].is_number_float());
    EXPECT_DOUBLE_EQ(p["mid"].get<double>(), 2.5);
    EXPECT_EQ(p["big"].get<std::int64_t>(), std::int64_t{1} << 40);
    EXPECT_EQ(p["neg"].get<int>(), -4);

    ASSERT_EQ(analytics.recent().size(), 2u);
    const auto& r = analytics.recent().back();
    EXPECT_EQ(r.name, "level_end");
    ASSERT_EQ(r.params.size(), 5u);
    EXPECT_EQ(r.params[1].first, "alpha");
    EXPECT_EQ(r.params[1].second, AnalyticsValue("arena \"7\"\n"));
    EXPECT_TRUE(DrainErrors().empty());
}

TEST_F(AnalyticsServiceTest, RevenueLinesCarryTheAdvert) {
    AnalyticsService analytics(dir.path());
    AdInfo info;
    info.adUnitId = "unit-rw";
    info.networkName = "Stand-in";
    info.placement = "chest";
    info.revenue = 0.001;
    info.revenuePrecision = "estimated";
    info.format = AdFormat::Rewarded;
    analytics.LogAdRevenue(info);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["kind"], "revenue");
    const auto& p = lines[0]["params"];
    EXPECT_EQ(p["adUnitId"], "unit-rw");
    EXPECT_EQ(p["placement"], "chest");
    EXPECT_EQ(p["format"], "rewarded");
    EXPECT_EQ(p["network"], "Stand-in");
    EXPECT_DOUBLE_EQ(p["revenue"].get<double>(), 0.001);
    EXPECT_EQ(p["precision"], "estimated");
}

TEST_F(AnalyticsServiceTest, AppendsAcrossRestartsAndKeepsOnlyTheLastInMemory) {
    {
        // The limit of 3 applies to memory, not to the file: of e0 to e4 the list keeps e2, e3 and
        // e4, oldest first, while all five lines are on disk.
        AnalyticsService first(dir.path(), 3);
        for (int i = 0; i < 5; ++i) first.LogEvent("e" + std::to_string(i));
        ASSERT_EQ(first.recent().size(), 3u);
        EXPECT_EQ(first.recent().front().name, "e2");
        // Flushed per line: readable while the service is still open.
        EXPECT_EQ(Lines().size(), 5u);
    }
    AnalyticsService second(dir.path(), 3);
    second.LogEvent("after_restart");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.back()["name"], "after_restart");
}

TEST_F(AnalyticsServiceTest, TheFileIsThePlayersOnlyWhateverTheUmask) {
    // With a umask of 0 the system takes no permission bits away, so the 0600 found below must
    // have been asked for by the service. The umask belongs to the whole process and is put back
    // before an ASSERT can leave the test.
    const mode_t saved = ::umask(0);
    {
        AnalyticsService service(dir.path(), 3);
        service.LogEvent("first");
    }
    ::umask(saved);
    struct stat file {};
    ASSERT_EQ(::stat(dir.File("analytics.jsonl").c_str(), &file), 0);
    // The mask drops the file type and keeps the permissions with the setuid, setgid and sticky
    // bits.
    EXPECT_EQ(file.st_mode & 07777, 0600u);
}

TEST_F(AnalyticsServiceTest, BadInputIsReportedAndDoesNotBreakTheFile) {
    AnalyticsService analytics(dir.path());
    analytics.LogEvent("");
    EXPECT_TRUE(AnyContains(DrainErrors(), "without a name"));
    // A repeated key keeps its first place but takes the last value, so k stays ahead of other and
    // reads "last".
    analytics.LogEvent("dup", {{"k", 1}, {"other", 2}, {"k", "last"}});
    EXPECT_TRUE(AnyContains(DrainErrors(), "'k' twice"));
    // 0xff can't occur in UTF-8, and 0xc3 opens a two-byte character that never ends. nlohmann's
    // dump throws on such text by default, yet the event must still give a line that parses.
    analytics.LogEvent(std::string("bad\xff\xfe utf8"), {{"v", std::string("\xc3")}});
    auto lines = Lines();
    // The nameless event wrote nothing, so two lines remain of three calls.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Keys(lines[0]["params"]), (std::vector<std::string>{"k", "other"}));
    EXPECT_EQ(lines[0]["params"]["k"], "last");
    EXPECT_NE(lines[1]["name"].get<std::string>().find("utf8"), std::string::npos);
}

TEST_F(AnalyticsServiceTest, UnwritableFolderIsReportedOnceAndEventsStayInMemory) {
    // A plain file stands where a parent folder is needed, so creating the folder fails whatever
    // rights the user running the test has.
    ASSERT_TRUE(FileSystem::WriteText(dir.File("blocker"), "a file where the folder should be"));
    AnalyticsService analytics(dir.File("blocker/data"));
    for (int i = 0; i < 4; ++i) analytics.LogEvent("e");
    auto errors = DrainErrors();
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_TRUE(AnyContains(errors, "blocker"));
    EXPECT_EQ(analytics.recent().size(), 4u);
}

}  // namespace
