#pragma once
#include <string>

namespace platform {

// How insistently the phone presents a channel's notifications.
enum class NotificationImportance { Low, Default, High };

const char* NotificationImportanceName(NotificationImportance importance);
bool ParseNotificationImportance(const std::string& name, NotificationImportance& out);

// A group of notifications the player can switch on or off in the phone's settings.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

}  // namespace platform
