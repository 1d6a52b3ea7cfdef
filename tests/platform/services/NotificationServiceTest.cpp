/*
 * Drives the notification service against a folder on disk: a test changes one instance, then
 * builds another on the same folder to see what reached notifications.json. Channels are
 * registered first, because a notification naming an unknown channel is refused with id 0.
 * Refusals and damaged entries show up in the error log, which the tests drain after each step so
 * that one step's messages don't count for the next.
 */
#include "platform/services/NotificationService.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/device/DeviceTestSupport.h"
#include "platform/device/FileSystem.h"

namespace {

using namespace devicetest;
using platform::FileSystem;
using platform::LocalDateTime;
using platform::LocalNotification;
using platform::NotificationChannel;
using platform::NotificationImportance;
using platform::NotificationService;

class NotificationServiceTest : public QuietLogTest {
protected:
    // Calls with the same arguments give equal notifications, so a test can rebuild the expected
    // value instead of keeping the one it scheduled.
    static LocalNotification Daily(const std::string& title, int hour) {
        LocalNotification n;
        n.channelId = "daily";
        n.title = title;
        // The inner quotes have to be escaped in JSON, so the comparison after a reload also
        // covers escaping.
        n.text = "Your chest is ready \"now\"";
        n.smallIcon = "icon_small";
        n.largeIcon = "icon_large";
        n.firstTime = LocalDateTime{2024, 3, 9, hour, 30, 0}.ToSeconds();
        n.repeatIntervalSeconds = 86400;
        return n;
    }
    // The order matters: tests read daily as channels()[0] and events as channels()[1]. The empty
    // description of events is valid, unlike an empty id.
    static void AddChannels(NotificationService& s) {
        s.RegisterChannel({"daily", "Daily rewards", "Reminders for the daily chest", NotificationImportance::High});
        s.RegisterChannel({"events", "Events", "", NotificationImportance::Low});
    }
    TempFolder dir;
};

TEST_F(NotificationServiceTest, ScheduleSurvivesARestart) {
    // Declared outside the block so the ids outlive the first service and can be compared with the
    // loaded ones.
    int a = 0, b = 0;
    {
        NotificationService s(dir.path());
        AddChannels(s);
        a = s.Schedule(Daily("Morning", 9));
        LocalNotification once = Daily("Evening", 20);
        once.channelId = "events";
        // Zero means no repeat and is accepted; only a negative interval is refused.
        once.repeatIntervalSeconds = 0;
        b = s.Schedule(once);
        EXPECT_GT(a, 0);
        EXPECT_GT(b, a);
    }
    NotificationService again(dir.path());
    ASSERT_EQ(again.channels().size(), 2u);
    EXPECT_EQ(again.channels()[0].name, "Daily rewards");
    EXPECT_EQ(again.channels()[0].description, "Reminders for the daily chest");
    EXPECT_EQ(again.channels()[0].importance, NotificationImportance::High);
    EXPECT_EQ(again.channels()[1].importance, NotificationImportance::Low);
    ASSERT_EQ(again.Scheduled().size(), 2u);
    EXPECT_EQ(again.Scheduled()[0].id, a);
    // Compares with a freshly built value, so the text and icons must survive the file as well as
    // the title.
    EXPECT_EQ(again.Scheduled()[0].notification, Daily("Morning", 9));
    EXPECT_EQ(again.Scheduled()[1].id, b);
    EXPECT_EQ(again.Scheduled()[1].notification.repeatIntervalSeconds, 0);

    // The file is for people too: the local time is written out.
    auto json = nlohmann::json::parse(FileSystem::ReadText(again.filePath()).value_or("{}"));
    // If the file were missing, the text would be {} and the non-const operator[] would create the
    // absent keys as null, so this fails as a comparison rather than with an exception.
    EXPECT_EQ(json["scheduled"][0]["firstTimeLocal"], "2024-03-09T09:30:00");

    // Ids go on from where they were, never reused.
    EXPECT_GT(again.Schedule(Daily("Noon", 12)), b);
    EXPECT_TRUE(DrainErrors().empty());
}

TEST_F(NotificationServiceTest, CancelAllThenScheduleLeavesOnlyTheNewOnes) {
    NotificationService s(dir.path());
    AddChannels(s);
    s.Schedule(Daily("Old 1", 8));
    s.Schedule(Daily("Old 2", 9));
    s.CancelAll();
    int fresh = s.Schedule(Daily("New", 10));
    ASSERT_EQ(s.Scheduled().size(), 1u);
    EXPECT_EQ(s.Scheduled()[0].notification.title, "New");

    // The first service is still alive here, so the new state must have been written by the calls
    // themselves and not by its destructor.
    NotificationService reloaded(dir.path());
    ASSERT_EQ(reloaded.Scheduled().size(), 1u);
    EXPECT_EQ(reloaded.Scheduled()[0].id, fresh);
    EXPECT_EQ(reloaded.Scheduled()[0].notification.title, "New");

    EXPECT_TRUE(reloaded.Cancel(fresh));
    // The id went with the first Cancel, so a second one finds nothing and answers false.
    EXPECT_FALSE(reloaded.Cancel(fresh));
    EXPECT_TRUE(NotificationService(dir.path()).Scheduled().empty());
    // Every change rewrote the file through a temporary one that is gone now.
    EXPECT_EQ(FileSystem::List(dir.path()), std::vector<std::string>{"notifications.json"});
}

// Rescheduling everything in a batch writes the file once, at the batch's end; a batch that ends
// where the file already is writes nothing at all.
TEST_F(NotificationServiceTest, ABatchWritesOnceAndOnlyWhatChanged) {
    NotificationService s(dir.path());
    const std::string file = s.filePath();
    {
        // Holds back the writes of the calls below until its destructor runs at the closing brace,
        // hence the inner block.
        NotificationService::Batch batch(s);
        AddChannels(s);
        s.Schedule(Daily("Morning", 9));
        s.CancelAll();
        s.Schedule(Daily("Noon", 12));
        // ReadText gives an empty optional for a file that does not exist, so neither the
        // constructor nor the four steps above have written one.
        EXPECT_FALSE(FileSystem::ReadText(file)) << "written before the batch ended";
    }
    ASSERT_EQ(NotificationService(dir.path()).Scheduled().size(), 1u);
    EXPECT_EQ(NotificationService(dir.path()).Scheduled()[0].notification.title, "Noon");

    // A channel changed and changed back: the text is what the file holds, so it is not rewritten
    // (the file removed behind the service's back stays removed).
    ASSERT_TRUE(std::filesystem::remove(file));
    {
        NotificationService::Batch batch(s);
        // Differs from the file only for a moment; what counts is the text when the batch ends,
        // after the next line restores the empty description.
        s.RegisterChannel({"events", "Events", "changed", NotificationImportance::Low});
        s.RegisterChannel({"events", "Events", "", NotificationImportance::Low});
    }
    EXPECT_FALSE(FileSystem::ReadText(file));
    // A real change outside a batch is written at once.
    s.RegisterChannel({"events", "Events", "changed", NotificationImportance::Low});
    // Index 1 shows that registering a known id again replaces the channel in its place instead of
    // appending a third. Daily is still at index 0 although the file had been removed, so a write
    // puts out the full state, not just the change.
    EXPECT_EQ(NotificationService(dir.path()).channels()[1].description, "changed");
}

TEST_F(NotificationServiceTest, RefusesWhatThePhoneWouldNotTake) {
    NotificationService s(dir.path());
    AddChannels(s);
    LocalNotification unknown = Daily("X", 9);
    unknown.channelId = "nope";
    // Real ids are above 0, which leaves 0 free to mean refused.
    EXPECT_EQ(s.Schedule(unknown), 0);
    EXPECT_TRUE(AnyContains(DrainErrors(), "unknown channel 'nope'"));
    LocalNotification negative = Daily("Y", 9);
    negative.repeatIntervalSeconds = -5;
    EXPECT_EQ(s.Schedule(negative), 0);
    EXPECT_TRUE(AnyContains(DrainErrors(), "negative repeat"));
    s.RegisterChannel({"", "Nameless", "", NotificationImportance::Default});
    EXPECT_TRUE(AnyContains(DrainErrors(), "needs an id"));
    // None of the refused calls may leave a trace: no notification, and still just the two
    // channels from AddChannels.
    EXPECT_TRUE(s.Scheduled().empty());
    EXPECT_EQ(s.channels().size(), 2u);
}

TEST_F(NotificationServiceTest, DamagedFilesAreReportedAndSkipped) {
    // Has to be the name the service itself uses, and the text must be in place before a service
    // is built, since loading happens in the constructor.
    std::string file = dir.File("notifications.json");
    ASSERT_TRUE(FileSystem::WriteText(file, "{ this is not json"));
    EXPECT_TRUE(NotificationService(dir.path()).Scheduled().empty());
    // Draining here also keeps this message out of the count of four below.
    EXPECT_TRUE(AnyContains(DrainErrors(), "not valid JSON"));

    // One good entry between bad ones survives.
    ASSERT_TRUE(FileSystem::WriteText(file, R"({"nextId": 2, "channels": [{"id": "daily", "importance": "loud"}, {"id": "daily"}],
        "scheduled": [{"id": "x"}, {"id": 7, "channelId": "daily", "title": "Kept", "firstTime": 100},
                      {"id": 8, "repeatIntervalSeconds": -1}, 5]})"));
    NotificationService s(dir.path());
    auto errors = DrainErrors();
    // An exact count, so an extra report or a silently dropped entry changes it. Of the scheduled
    // entries only id 7 stays: "x" is no number, 8 has a negative repeat and 5 is no object.
    EXPECT_EQ(errors.size(), 4u);
    ASSERT_EQ(s.channels().size(), 1u);
    ASSERT_EQ(s.Scheduled().size(), 1u);
    EXPECT_EQ(s.Scheduled()[0].id, 7);
    EXPECT_EQ(s.Scheduled()[0].notification.title, "Kept");
    EXPECT_EQ(s.Scheduled()[0].notification.firstTime, 100);
    EXPECT_GT(s.Schedule(s.Scheduled()[0].notification), 7);  // past the highest id, whatever nextId said
}

}  // namespace
