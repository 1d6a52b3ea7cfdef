/*
 * Gives each advert format its analytics name, with "?" for a value outside the enum, and treats
 * all but Banner as full-screen.
 */
#include "platform/services/AdInfo.h"

namespace platform {

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::AppOpen: return "app_open";
        case AdFormat::Banner: return "banner";
    }
    return "?";
}

bool IsFullscreen(AdFormat format) { return format != AdFormat::Banner; }

}  // namespace platform
