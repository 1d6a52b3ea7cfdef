#pragma once
#include <array>

#include "platform/services/AdInfo.h"

namespace platform {

// Counts of what the game asked of the advertising stand-in and what it got, for tests.
struct AdServiceStats {
    int loadsRequested = 0;
    int loadsFilled = 0;
    int loadsFailed = 0;
    int showsRequested = 0;
    int shows = 0;  // impressions: full-screen adverts displayed, banners put on screen
    int showsFailed = 0;
    int rewards = 0;
    int clicks = 0;
    double revenue = 0;
    std::array<int, kAdFormatCount> loadsByFormat{};
    std::array<int, kAdFormatCount> showsByFormat{};

    int loadsOf(AdFormat f) const { return loadsByFormat[static_cast<std::size_t>(f)]; }
    int showsOf(AdFormat f) const { return showsByFormat[static_cast<std::size_t>(f)]; }
};

}  // namespace platform
