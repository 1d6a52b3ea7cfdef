#pragma once

#include "platform/services/AdReward.h"

namespace platform {

// How the advertising stand-in behaves. Times are real (unscaled) seconds.
struct AdServiceSettings {
    double loadDelay = 0.5;  // from Load to its loaded / load-failed event
    double watchTime = 0;    // how long a full-screen advert runs before it may close
    // Close a full-screen advert by itself once it has run (headless). A desktop front-end turns
    // this off, draws the panel and calls CloseActive when its close button is pressed.
    bool autoClose = true;
    // An advert still on screen this long (real seconds, wall clock) after it was shown or after
    // the player last touched it is ended as a failed show, so a front-end that never closes it
    // cannot hold the game. 0 turns the watchdog off.
    double watchdogSeconds = 60;
    double revenuePerImpression = 0.001;
    AdReward reward{"reward", 1};

    static AdServiceSettings Headless() { return {}; }
    static AdServiceSettings Desktop() {
        AdServiceSettings s;
        s.watchTime = 5;
        s.autoClose = false;
        return s;
    }
};

}  // namespace platform
