// The two daily reminders: their fixed texts and times, the random minute, and a schedule that
// holds exactly two reminders however often the play scene starts.
#include "services/NotificationMgr.h"

#include <gtest/gtest.h>

#include <set>

#include "ServicesTestSupport.h"
#include "platform/Clock.h"
#include "platform/Random.h"
#include "platform/services/NotificationService.h"

namespace {

using KestrelKit::NotificationMgr;
using platform::LocalDateTime;
using platform::NotificationService;

// A manager prepares its reminders when constructed and hands them to the current engine's
// notification service when told to send, and the tests compare both stages with a clock fixed at
// 15:00 on one day. That clock makes the expected times exact except for the random minute. Start
// replaces the engine over the same folder, which stands for closing and reopening the game. The
// clock is global, so it is put back after each test.
class NotificationMgrTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // Set before the engine starts, so nothing in the test sees the real time.
        platform::Clock::Set({2024, 3, 9, 15, 0, 0});
        Start();
    }
    // The game starting: a new engine whose notification service reads the saved schedule.
    void Start() {
        // Destroys the old engine before the new one is built. Plain assignment would keep both
        // alive for a moment over the same saved schedule.
        engine.reset();
        engine = std::make_unique<platform::Engine>();
        service = engine->AddModule(std::make_unique<NotificationService>(data.path()));
    }
    void TearDown() override {
        platform::Clock::UseRealClock();
        ServicesTest::TearDown();
    }
    // Declared before the engine, so the folder outlives the service that uses it, and shared by
    // successive engines so that the schedule survives a restart.
    devicetest::TempFolder data;
    std::unique_ptr<platform::Engine> engine;
    NotificationService* service = nullptr;
};

TEST_F(NotificationMgrTest, PreparesTheTwoRemindersForTodayWithTheirFixedTexts) {
    NotificationMgr mgr;
    ASSERT_EQ(mgr.listnotifies.size(), 2u);
    const auto& first = mgr.listnotifies.at("daily_notify");
    EXPECT_EQ(first.title, "Bonus Reward");
    EXPECT_EQ(first.content, "Commanders, your Army are helping you collected a bonus reward. Come back and claim it now !");
    EXPECT_EQ(first.timePushAndroid, (LocalDateTime{2024, 3, 9, 11, 0, 0}));  // already past at 15:00: still today
    const auto& second = mgr.listnotifies.at("daily_notify2");
    EXPECT_EQ(second.title, "Brawlcraft");
    EXPECT_EQ(second.content, "Alien are alive here ! Come get your free coins.");
    EXPECT_EQ(second.timePushAndroid, (LocalDateTime{2024, 3, 9, 21, 0, 0}));
    for (const auto& [id, n] : mgr.listnotifies) {
        EXPECT_EQ(n.id, id);
        EXPECT_TRUE(n.isRepeat);
        // An exclusive upper bound: the minutes drawn are 0 to 29. The interval below is one day,
        // 24 * 60 * 60 seconds.
        EXPECT_EQ(n.rd_minutes, 30);
        EXPECT_EQ(n.intervalTime, 86400);
        EXPECT_TRUE(n.subtitle.empty());
    }
}

TEST_F(NotificationMgrTest, SchedulingTwiceLeavesExactlyTwoRemindersEachInTheFirstHalfHour) {
    // Starts 0 and 1 share one engine. Start 2 runs on a new one that knows the reminders only
    // from the saved file.
    for (int start = 0; start < 3; ++start) {
        // A new play scene, and once the whole game started again from the saved schedule.
        if (start == 2) {
            Start();
            // Checked before anything is sent, so these two were read back and not newly
            // scheduled.
            ASSERT_EQ(service->Scheduled().size(), 2u);
        }
        NotificationMgr mgr;
        mgr.SendAllNotification();
        const auto& scheduled = service->Scheduled();
        ASSERT_EQ(scheduled.size(), 2u) << "start " << start;
        const std::int64_t base[] = {LocalDateTime{2024, 3, 9, 11, 0, 0}.ToSeconds(), LocalDateTime{2024, 3, 9, 21, 0, 0}.ToSeconds()};
        const char* channels[] = {"daily_notify", "daily_notify2"};
        for (int i = 0; i < 2; ++i) {
            const auto& n = scheduled[i].notification;
            EXPECT_EQ(n.channelId, channels[i]);
            // The random part in seconds. A reminder at 11:17 gives 1020, which is 17 whole
            // minutes with nothing left over.
            std::int64_t extra = n.firstTime - base[i];
            EXPECT_EQ(extra % 60, 0);
            EXPECT_GE(extra / 60, 0);
            EXPECT_LE(extra / 60, 29);
            EXPECT_EQ(n.repeatIntervalSeconds, 86400);
            EXPECT_EQ(n.smallIcon, "icon_0");
            EXPECT_EQ(n.largeIcon, "icon_1");
        }
        EXPECT_EQ(scheduled[0].notification.title, "Bonus Reward");
        EXPECT_EQ(scheduled[1].notification.title, "Brawlcraft");
    }
    ASSERT_EQ(service->channels().size(), 2u);
    for (const auto& c : service->channels()) EXPECT_EQ(c.importance, platform::NotificationImportance::High);
}

TEST_F(NotificationMgrTest, TheRandomMinuteCoversZeroToTwentyNine) {
    std::set<std::int64_t> minutes;
    const std::int64_t base = LocalDateTime{2024, 3, 9, 11, 0, 0}.ToSeconds();
    // Fixed seeds make the draws repeatable, and 200 of them are enough to hit all 30 values. The
    // seed is set before the manager exists, so it governs a draw made at either stage.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        platform::Random::InitState(seed);
        NotificationMgr mgr;
        mgr.SendAllNotification();
        // Sending replaces the previous schedule, so index 0 stays the 11:00 reminder throughout.
        minutes.insert((service->Scheduled().at(0).notification.firstTime - base) / 60);
    }
    ASSERT_FALSE(minutes.empty());
    EXPECT_EQ(*minutes.begin(), 0);
    EXPECT_EQ(*minutes.rbegin(), 29);
    // Thirty different whole minutes between 0 and 29 leave no gap.
    EXPECT_EQ(minutes.size(), 30u);
}

TEST_F(NotificationMgrTest, WithoutANotificationServiceNothingIsScheduled) {
    platform::Engine bare;
    NotificationMgr mgr;
    // The missing service is already reported by the constructor. Sending afterwards must still be
    // harmless.
    EXPECT_TRUE(devicetest::AnyContains(devicetest::DrainErrors(), "no notification service"));
    mgr.SendAllNotification();
    EXPECT_TRUE(service->Scheduled().empty());
}

}  // namespace
