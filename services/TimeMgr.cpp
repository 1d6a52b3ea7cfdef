/*
 * Holds the shared advertisement timestamps and picks single fields out of the device's local
 * time, with a fresh clock reading on each call.
 */
#include "services/TimeMgr.h"

namespace KestrelKit {

float TimeMgr::lastTimeShowInter = TimeMgr::neverShown;
float TimeMgr::lastTimeShowReward = TimeMgr::neverShown;

platform::LocalDateTime TimeMgr::GetTime() { return platform::Clock::Now(); }
// The seconds field alone, not a running total: 14:05:09 gives 9.
int TimeMgr::GetTimeAsSeconds() { return GetTime().second; }
int TimeMgr::GetTimeAsMinutes() { return GetTime().minute; }
int TimeMgr::GetTimeAsHours() { return GetTime().hour; }
int TimeMgr::GetTimeAsDays() { return GetTime().day; }

void TimeMgr::ResetAdsTimes() {
    lastTimeShowInter = neverShown;
    lastTimeShowReward = neverShown;
}

}  // namespace KestrelKit
