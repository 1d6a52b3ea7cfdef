#pragma once
#include "services/TimeMgr.h"

namespace Stackfront {

// The game's name for the framework clock: the loading scene and the panels write
// TimeManager::GetTime() and TimeManager::lastTimeShowInter. It adds nothing, so both names reach
// the very same timestamps that the advertisement adapter reads.
class TimeManager : public KestrelKit::TimeMgr {
public:
    TimeManager() = delete;
};

}  // namespace Stackfront
