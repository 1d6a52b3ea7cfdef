#pragma once
#include <string>

#include "platform/services/AnalyticsValue.h"

namespace platform {

// One line of the analytics sink: an event the game logged or an advert's revenue.
struct AnalyticsRecord {
    double t = 0;      // unscaled engine seconds
    std::string kind;  // "event" or "revenue"
    std::string name;
    AnalyticsParams params;
};

}  // namespace platform
