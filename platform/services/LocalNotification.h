#pragma once
#include <cstdint>
#include <string>

namespace platform {

// A notification the game asks the phone to show later, possibly again and again.
struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // When it first fires: seconds since 1970-01-01 00:00 in the device's local civil time (as
    // LocalDateTime::ToSeconds gives it), not UTC; the phone fires it at that wall-clock time.
    std::int64_t firstTime = 0;
    std::int64_t repeatIntervalSeconds = 0;  // 0: once

    bool operator==(const LocalNotification&) const = default;
};

}  // namespace platform
