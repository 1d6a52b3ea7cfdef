#pragma once
#include "services/TimeMgr.h"

namespace Stackfront {

// The game's name for the one clock: the loading scene, the panels and the raid read
// TimeManager::GetTime() and write TimeManager::lastTimeShowInter. The clock itself is the
// framework's KestrelKit::TimeMgr (services/TimeMgr.h), which the advertisement adapter reads;
// this is the same class under a second name, so both names reach the very same timestamps.
using TimeManager = KestrelKit::TimeMgr;

}  // namespace Stackfront
