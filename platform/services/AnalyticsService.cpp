/*
 * Turns logged events and advert revenue into records, appends them to a file as JSON lines and
 * keeps the newest in memory. The public log calls build a record with its time and end in Record,
 * which writes the line first and then moves the record into the recent queue. WriteLine opens the
 * file when the first line needs it and keeps it open; a failed write closes it, so the next line
 * starts with a new open.
 */
#include "platform/services/AnalyticsService.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/device/Device.h"
#include "platform/device/FileSystem.h"

namespace platform {
namespace {

// Without a current engine the time is 0, so logging works before one exists.
double UnscaledNow() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}

// Picks the accessor that matches the stored type, so integers stay whole in the file. A NaN or
// infinite real is dumped as null, since JSON has no such numbers.
nlohmann::ordered_json ToJson(const AnalyticsValue& v) {
    switch (v.type()) {
        case AnalyticsValue::Type::Text: return v.text();
        case AnalyticsValue::Type::Integer: return v.integer();
        case AnalyticsValue::Type::Real: return v.real();
    }
    return nullptr;
}

}  // namespace

AnalyticsService::AnalyticsService(std::string dataFolder, std::size_t keepRecent)
    : folder_(std::move(dataFolder)), keep_(keepRecent) {}

AnalyticsService::~AnalyticsService() {
    if (file_) std::fclose(file_);
}

// The device's folder is stored once found, so later calls give the same path.
std::string AnalyticsService::filePath() {
    if (folder_.empty()) folder_ = Device::persistentDataPath();
    return (std::filesystem::path(folder_) / FileName).string();
}

void AnalyticsService::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsService::LogEvent(const std::string& name, const AnalyticsParams& params) {
    if (name.empty()) {
        Log::Error("analytics: an event without a name was dropped");
        return;
    }
    AnalyticsRecord r;
    r.t = UnscaledNow();
    r.kind = "event";
    r.name = name;
    // A key given twice keeps its first place and its last value: a JSON object has one of each.
    for (auto& [key, value] : params) {
        // clang 14 cannot capture a structured binding in a lambda, so the key is named first.
        const auto& wanted = key;
        // For example a=1, b=2, a=3 is recorded as a=3, b=2.
        auto same = std::find_if(r.params.begin(), r.params.end(), [&wanted](auto& p) { return p.first == wanted; });
        if (same == r.params.end()) {
            r.params.emplace_back(key, value);
        } else {
            Log::Error("analytics: event '" + name + "' gives parameter '" + key + "' twice; the last value is kept");
            same->second = value;
        }
    }
    Record(std::move(r));
}

void AnalyticsService::LogAdRevenue(const AdInfo& info) {
    AnalyticsRecord r;
    r.t = UnscaledNow();
    r.kind = "revenue";
    r.name = "ad_revenue";
    r.params = {
        {"network", info.networkName},   {"adUnitId", info.adUnitId},
        {"placement", info.placement},   {"format", AdFormatName(info.format)},
        {"revenue", info.revenue},       {"precision", info.revenuePrecision},
        {"currency", "USD"},
    };
    Record(std::move(r));
}

void AnalyticsService::Record(AnalyticsRecord r) {
    nlohmann::ordered_json line;
    line["t"] = r.t;
    line["kind"] = r.kind;
    line["name"] = r.name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (auto& [key, value] : r.params) params[key] = ToJson(value);
    line["params"] = std::move(params);
    // The game's texts are not checked for valid UTF-8; bad bytes become U+FFFD, not a throw.
    WriteLine(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));

    // Moved only after the line is built, since that reads r. With keep_ at 0 the record is
    // written and then dropped at once.
    recent_.push_back(std::move(r));
    while (recent_.size() > keep_) recent_.pop_front();
}

void AnalyticsService::WriteLine(const std::string& line) {
    std::string path = filePath();
    if (!file_) {
        // Tried again for every line, so writing resumes once the folder is back.
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code ec;
        if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) std::filesystem::create_directories(parent, ec);
        // A file of the data folder: the player's only (0600), whatever the umask.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            file_ = ::fdopen(fd, "a");
            // When fdopen fails it has not taken over the descriptor, which would leak if not
            // closed here.
            if (!file_) ::close(fd);
        }
    }
    // A null file_ fails this chain too, so open and write errors share the handling below. The
    // flush hands each line to the system before the call returns.
    bool ok = file_ && std::fputs(line.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
    if (ok) return;
    // Copied before fclose, which may change errno.
    std::string why = std::strerror(errno);
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
    // The flag is never reset, so a second outage after a recovery is not logged.
    if (!reportedFailure_) {
        reportedFailure_ = true;
        Log::Error("analytics: cannot write " + path + " (" + why + "); events are kept in memory only");
    }
}

}  // namespace platform
