#pragma once
#include <string>

namespace platform {

// Why an advert did not load or did not show.
struct AdError {
    int code = 0;
    std::string message;

    static constexpr int kNoFill = 204;          // nothing to show right now
    static constexpr int kNotReady = -1;         // shown before it loaded (or shown twice)
    static constexpr int kNotInitialised = -2;   // loaded before Initialize
    static constexpr int kAlreadyShowing = -3;   // another full-screen advert is up
    static constexpr int kDisplayFailed = -4;    // the advert failed to display
};

}  // namespace platform
