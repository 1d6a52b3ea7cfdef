#pragma once
#include <limits>

#include "platform/Clock.h"

namespace KestrelKit {

// The one clock of the game: its functions and the two advertisement timestamps. The game's code
// calls it Stackfront::TimeManager (an alias, foundation/TimeManager.h). The date and time come
// from the device's local clock; the timestamps are seconds of game time, so the two are never
// compared with each other.
class TimeMgr {
public:
    // Game time of the last interstitial and rewarded advertisement. They start at the lowest
    // float so that the first show of each is never held back by an interval.
    static float lastTimeShowInter;
    static float lastTimeShowReward;
    static constexpr float neverShown = std::numeric_limits<float>::lowest();

    static platform::LocalDateTime GetTime();
    static int GetTimeAsSeconds();  // 0..59
    static int GetTimeAsMinutes();  // 0..59
    static int GetTimeAsHours();    // 0..23
    static int GetTimeAsDays();     // day of the month, 1..31

    // Both timestamps back to "never shown" (a new run, tests).
    static void ResetAdsTimes();
};

}  // namespace KestrelKit
