/*
 * Converts a channel's importance to and from its lower-case name; parsing tries the naming
 * function on each level, so both directions share one set of words.
 */
#include "platform/services/NotificationChannel.h"

namespace platform {

const char* NotificationImportanceName(NotificationImportance importance) {
    switch (importance) {
        case NotificationImportance::Low: return "low";
        case NotificationImportance::Default: return "default";
        case NotificationImportance::High: return "high";
    }
    return "default";
}

// The match is case-sensitive, and on failure out keeps its old value.
bool ParseNotificationImportance(const std::string& name, NotificationImportance& out) {
    for (auto i : {NotificationImportance::Low, NotificationImportance::Default, NotificationImportance::High}) {
        if (name == NotificationImportanceName(i)) {
            out = i;
            return true;
        }
    }
    return false;
}

}  // namespace platform
