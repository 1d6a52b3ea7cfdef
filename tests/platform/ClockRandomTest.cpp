/*
 * Checks date and time values, the device clock and seeded random draws. ISO text is parsed into
 * an optional value, which converts to seconds and back and does its arithmetic across calendar
 * boundaries. The clock and the random generator are static state, so the clock test hands back
 * the real clock and each random test seeds before drawing.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Random.h"

using namespace platform;

TEST(LocalDateTime, IsoTextRoundTripsToTheSecond) {
    for (const char* text : {"2026-03-01T10:30:00", "1999-12-31T23:59:59", "2024-02-29T00:00:00", "1970-01-01T00:00:00"}) {
        auto t = LocalDateTime::ParseIso(text);
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(t->ToIso(), text);
        EXPECT_EQ(LocalDateTime::FromSeconds(t->ToSeconds()), *t) << text;
    }
}

// 2026 is not a leap year, so its 29 February is refused, while 2024's is accepted above.
TEST(LocalDateTime, RejectsTextThatIsNotADateAndTime) {
    for (const char* text : {"", "2026-13-01T00:00:00", "2026-02-29T00:00:00", "2026-04-31T10:00:00",
                             "2026-03-01T24:00:00", "2026-03-01T10:60:00", "2026-03-01T10:30:00Z", "03/01/2026 10:30",
                             "2026-03-01T10:30", "2026-03-01X10:30:00"}) {
        EXPECT_FALSE(LocalDateTime::ParseIso(text)) << text;
    }
}

TEST(LocalDateTime, ArithmeticCrossesDaysMonthsAndYears) {
    auto t = *LocalDateTime::ParseIso("2026-12-31T23:59:30");
    EXPECT_EQ(t.AddSeconds(45).ToIso(), "2027-01-01T00:00:15");
    EXPECT_EQ(t.AddSeconds(-86400 * 365).ToIso(), "2025-12-31T23:59:30");
    // Days count from Sunday as 0, so Thursday is 4. The 1969 date has negative seconds, where a
    // plain remainder would come out negative.
    EXPECT_EQ(LocalDateTime::ParseIso("1970-01-01T00:00:00")->DayOfWeek(), 4);
    EXPECT_EQ(LocalDateTime::ParseIso("2026-12-23T12:00:00")->DayOfWeek(), 3);
    EXPECT_EQ(LocalDateTime::ParseIso("1969-12-31T12:00:00")->DayOfWeek(), 3);
}

TEST(Clock, ASetClockRunsOnWithRealTimeNotGameTime) {
    Engine engine;
    Clock::Set(*LocalDateTime::ParseIso("2026-03-01T09:59:30"));
    Time::SetTimeScale(0);  // a paused game does not stop the device's clock
    // 60 * 31 ticks of 1/60 second make 31 seconds, carrying 09:59:30 to 10:00:01.
    for (int i = 0; i < 60 * 31; ++i) engine.Tick(1 / 60.f);
    EXPECT_EQ(Clock::Now().ToIso(), "2026-03-01T10:00:01");
    Clock::UseRealClock();
    EXPECT_FALSE(Clock::isSet());
}

TEST(Random, TheSameSeedReplaysTheSameDraws) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(1, 101));
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(1, 101), a[static_cast<std::size_t>(i)]);
}

TEST(Random, RangesHoldTheirBounds) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        // The integer form excludes its upper bound, so 101 is needed to roll 100.
        int r = Random::Range(1, 101);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 100);
        seen.insert(r);
        float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_EQ(seen.size(), 100u) << "every roll of 1..100 comes up";
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed range yields the first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}
