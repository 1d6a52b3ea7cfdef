#pragma once

#include "platform/services/LocalNotification.h"

namespace platform {

// A notification in the schedule, with the id Schedule gave it.
struct ScheduledNotification {
    int id = 0;
    LocalNotification notification;
};

}  // namespace platform
