#pragma once
#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>

#include "platform/EngineModule.h"
#include "platform/services/AdInfo.h"
#include "platform/services/AnalyticsRecord.h"
#include "platform/services/AnalyticsValue.h"

namespace platform {

// The analytics and install-attribution stand-in: every event and every advert revenue the game
// reports becomes one JSON object per line in "<data folder>/analytics.jsonl", written and
// flushed as it comes, and the last few stay in memory for tests. Event names and keys are the
// game's own. A file that cannot be written is reported once; the game goes on without it.
class AnalyticsService : public EngineModule {
public:
    // An empty folder means the device's data folder, asked for at the first write.
    explicit AnalyticsService(std::string dataFolder = "", std::size_t keepRecent = 256);
    ~AnalyticsService() override;
    AnalyticsService(const AnalyticsService&) = delete;
    AnalyticsService& operator=(const AnalyticsService&) = delete;

    const char* ModuleName() const override { return "Analytics"; }

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const AnalyticsParams& params);
    // The attribution side: an advert impression's revenue, as the revenue-paid event gave it.
    void LogAdRevenue(const AdInfo& info);

    const std::deque<AnalyticsRecord>& recent() const { return recent_; }
    std::string filePath();

    static constexpr const char* FileName = "analytics.jsonl";

private:
    void Record(AnalyticsRecord record);
    void WriteLine(const std::string& line);

    std::string folder_;
    std::size_t keep_;
    std::deque<AnalyticsRecord> recent_;
    std::FILE* file_ = nullptr;
    bool reportedFailure_ = false;
};

}  // namespace platform
