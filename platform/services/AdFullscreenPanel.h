#pragma once
#include <string>

#include "platform/services/AdInfo.h"

namespace platform {

// The full-screen advert on screen, as a desktop front-end draws it: a placeholder panel with a
// countdown and a close button that works once `closable`.
struct AdFullscreenPanel {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    std::string placement;
    double secondsLeft = 0;
    bool closable = false;
};

}  // namespace platform
