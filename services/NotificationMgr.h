#pragma once
#include <map>
#include <string>

#include "services/ContentNotification.h"

namespace platform {
class NotificationService;
}

namespace KestrelKit {

// The two daily reminders. Made when the play scene starts: it prepares both for today's date and
// SendAllNotification replaces whatever the phone has scheduled by two fresh ones, each on its own
// channel and with a new random minute.
class NotificationMgr {
public:
    static constexpr const char* ID_NOTIFICATION_DAILY = "daily_notify";
    static constexpr const char* ID_NOTIFICATION_DAILY2 = "daily_notify2";
    static constexpr const char* smallIcon = "icon_0";
    static constexpr const char* largeIcon = "icon_1";
    static constexpr std::int64_t oneDaySeconds = 24 * 60 * 60;

    // Prepares the list from the device clock and finds the notification service of the current
    // engine (an error line when it has none; then nothing is scheduled).
    NotificationMgr();

    std::map<std::string, ContentNotification> listnotifies;

    void SendAllNotification();

private:
    void Add(const char* id, const char* title, const char* content, int hours, int minutes, int seconds, int rdMinutes);
    platform::NotificationService* service_ = nullptr;
};

}  // namespace KestrelKit
