#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"

namespace KestrelKit {

// One prepared local reminder: its texts, the time of day it fires, how many minutes of random
// spread it gets and how often it repeats. Its id is also the id of its notification channel.
class ContentNotification {
public:
    std::string id;
    std::string title;
    std::string subtitle;  // never set; kept for platforms that show one
    std::string content;
    bool isRepeat = false;
    std::int32_t time_hours = 0;
    std::int32_t time_minutes = 0;
    std::int32_t time_seconds = 0;
    std::int32_t rd_minutes = 0;  // the first firing gets 0 .. rd_minutes-1 extra whole minutes
    platform::LocalDateTime timePushAndroid;  // first firing, before the random minutes
    std::optional<std::int64_t> intervalTime;  // seconds between firings
};

}  // namespace KestrelKit
