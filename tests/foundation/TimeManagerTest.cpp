// The clock functions over the device's local clock, and the advertisement timestamps that the
// game's name and the framework's name must share.
#include "foundation/TimeManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/Clock.h"
#include "platform/Engine.h"

namespace {

using Stackfront::TimeManager;

class TimeManagerTest : public ::testing::Test {
protected:
    void TearDown() override {
        platform::Clock::UseRealClock();
        TimeManager::ResetAdsTimes();
    }
    platform::Engine engine;
};

TEST_F(TimeManagerTest, PartsOfNowFollowTheDeviceClockAsItRunsOn) {
    platform::Clock::Set({2024, 2, 29, 23, 59, 58});
    EXPECT_EQ(TimeManager::GetTime(), (platform::LocalDateTime{2024, 2, 29, 23, 59, 58}));
    EXPECT_EQ(TimeManager::GetTimeAsSeconds(), 58);
    EXPECT_EQ(TimeManager::GetTimeAsMinutes(), 59);
    EXPECT_EQ(TimeManager::GetTimeAsHours(), 23);
    EXPECT_EQ(TimeManager::GetTimeAsDays(), 29);
    // Three seconds later it is the first of March; the game's time scale does not matter.
    platform::Time::SetTimeScale(0);
    for (int i = 0; i < 48; ++i) engine.Tick(1.0f / 16);
    EXPECT_EQ(TimeManager::GetTime(), (platform::LocalDateTime{2024, 3, 1, 0, 0, 1}));
    EXPECT_EQ(TimeManager::GetTimeAsDays(), 1);
    EXPECT_EQ(TimeManager::GetTimeAsHours(), 0);
}

TEST_F(TimeManagerTest, AdvertisementTimesStartAtTheLowestFloatAndAreSharedWithTheFramework) {
    EXPECT_EQ(TimeManager::lastTimeShowInter, std::numeric_limits<float>::lowest());
    EXPECT_EQ(TimeManager::lastTimeShowReward, std::numeric_limits<float>::lowest());
    // The loading scene writes through the game's name; the adapter reads the framework's.
    TimeManager::lastTimeShowInter = 12.5f;
    EXPECT_EQ(KestrelKit::TimeMgr::lastTimeShowInter, 12.5f);
    KestrelKit::TimeMgr::lastTimeShowReward = 3.0f;
    EXPECT_EQ(TimeManager::lastTimeShowReward, 3.0f);
}

}  // namespace
