// The raid button: open in the hours from 10:00 and 20:00 unless a raid started less than an hour
// ago, otherwise grey with a countdown to one minute past the next raid hour; the wait notice;
// the recomputation when the game comes back from the background; starting a raid; the stored
// start time and what happens when it cannot be read.
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "foundation/SaveManager.h"
#include "hud/UIManager.h"
#include "platform/Clock.h"
#include "platform/PlayerPrefs.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionTestSupport.h"
#include "progression/RaidBossManager.h"
#include "services/SceneDirectory.h"

namespace {

using platform::LocalDateTime;
using progressiontest::Game;
using Stackfront::RaidBossManager;
using Look = RaidBossManager::Look;

// The clocks set by Boot and Recompute all fall on this day, so the start times stored in the
// tests below, dated the same day or the evening before, keep a fixed distance to them.
constexpr const char* kDay = "2026-03-02";

// The parse result is dereferenced without a check, so pass a date and a time that together form a
// readable ISO text, such as 2026-03-02 and 10:45:00.
LocalDateTime At(const std::string& date, const std::string& time) { return *LocalDateTime::ParseIso(date + "T" + time); }

// Gives a failed comparison something readable to print. Whatever is neither Hidden nor Grey comes
// out as yellow, so a further look would need its own branch here.
const char* Name(Look look) { return look == Look::Hidden ? "hidden" : look == Look::Grey ? "grey" : "yellow"; }

// A later start at level 5 on the given clock, the raid button found.
RaidBossManager* Boot(Game& game, const std::string& time, int level = 5) {
    // The clock is set before the play scene starts, because the button's first look depends on
    // the time it finds then.
    game.Run(std::string("clock ") + kDay + "T" + time);
    game.PlayAt(level);
    // Null when the scene has no raid button, so the tests assert on the result before they use
    // it.
    return Stackfront::Directory().raidBossManager.get();
}

// The clock moved to `time` and the button recomputed as after a return from the background.
void Recompute(Game& game, RaidBossManager& raid, const std::string& time) {
    game.Run(std::string("clock ") + kDay + "T" + time);
    // Stopped first, so that a countdown started for the previous time does not run on beside the
    // status worked out from the new one.
    raid.StopCountdown();
    raid.SetRaidBossStatus();
}

// Wait notices standing on the main screen.
int Notices(Game& game) {
    platform::GameObject* canvas = game.engine().Find("MainCanvas");
    // Minus one equals neither 0 nor 1, so a missing canvas fails the test instead of passing for
    // an empty screen.
    if (!canvas) return -1;
    int n = 0;
    for (int i = 0; i < canvas->transform()->childCount(); ++i) {
        platform::GameObject* g = canvas->transform()->GetChild(i)->gameObject();
        // A notice already marked for destruction can still hang under the canvas, so it is left
        // out. Only direct children with exactly this name count.
        n += g->name == "CantRaidBossPanel" && !g->pendingDestroy();
    }
    return n;
}

// The target is one minute past the given hour, taken on the next day once it has passed: 21:15 to
// 10:01 is 12 h 46 min, or 45960 s. At exactly 20:01:00 the answer for hour 20 is 0 and not a
// whole day.
TEST(RaidBossTime, SecondsToOneMinutePastTheRaidHour) {
    const struct {
        const char* now;
        int hour, seconds;
    } cases[] = {
        {"10:45:00", 20, 33360}, {"21:15:00", 10, 45960}, {"09:59:30", 10, 90},    {"20:30:00", 10, 48660},
        {"10:00:00", 10, 60},    {"10:00:30", 20, 36030}, {"23:59:59", 10, 36061}, {"00:00:00", 10, 36060},
        {"20:01:00", 20, 0},     {"19:59:59", 20, 61},
    };
    for (const auto& c : cases) {
        // No game is built here: the function is static, and setting the clock is enough to drive
        // it.
        platform::Clock::Set(At(kDay, c.now));
        EXPECT_EQ(RaidBossManager::GetRemainTimeToRaidBoss(c.hour), c.seconds) << c.now << " to " << c.hour << ":01:00";
    }
}

TEST(RaidBossButton, LookAndCountdownFollowTheClockAndTheLastRaid) {
    Game game;
    RaidBossManager* raid = Boot(game, "08:00:00");
    ASSERT_NE(raid, nullptr) << "the play scene has no raid button";
    // An open button has an empty countdown. Below one hour the text drops the hours, so 90
    // seconds read 01:30, while 10:45 to 20:01 reads 09:16:00.
    const struct {
        const char* now;
        const char* lastRaid;  // "" = none stored
        Look look;
        const char* countdown;
    } cases[] = {
        {"10:30:00", "", Look::Yellow, ""},
        {"10:45:00", "2026-03-02T10:30:00", Look::Grey, "09:16:00"},
        {"21:15:00", "", Look::Grey, "12:46:00"},
        {"09:59:30", "", Look::Grey, "01:30"},
        {"20:30:00", "2026-03-02T19:45:00", Look::Grey, "13:31:00"},
        {"20:30:00", "2026-03-02T19:20:00", Look::Yellow, ""},
        // Exactly an hour after the last start the raid is open again; a second before, not yet.
        {"20:30:00", "2026-03-02T19:30:00", Look::Yellow, ""},
        {"20:29:59", "2026-03-02T19:30:00", Look::Grey, "13:31:01"},
        // A raid yesterday evening does not hold back this morning's.
        {"10:00:10", "2026-03-01T20:05:00", Look::Yellow, ""},
        // Outside the raid hours a recent raid changes nothing: the countdown runs as always.
        {"11:00:00", "2026-03-02T10:50:00", Look::Grey, "09:01:00"},
    };
    for (const auto& c : cases) {
        // One game serves the whole table, so a row without a raid has to delete the key;
        // otherwise the start time of the row before would still hold the button back.
        if (*c.lastRaid) platform::PlayerPrefs::SetString(RaidBossManager::lastTimeRaidBossKey, c.lastRaid);
        else platform::PlayerPrefs::DeleteKey(RaidBossManager::lastTimeRaidBossKey);
        Recompute(game, *raid, c.now);
        // One side is made a std::string so that the texts are compared. Two plain char pointers
        // would be compared by address.
        EXPECT_EQ(Name(raid->look()), std::string(Name(c.look))) << c.now << " last raid " << c.lastRaid;
        EXPECT_EQ(raid->countdownText(), c.countdown) << c.now << " last raid " << c.lastRaid;
        EXPECT_EQ(raid->canRaidBoss, c.look == Look::Yellow) << c.now;
    }
    EXPECT_EQ(progressiontest::Errors(), std::vector<std::string>{});
}

// From 09:59:30 the countdown has 90 seconds to 10:01:00. It shows 00:00 for one more second while
// still grey, and the step after that opens the raid and clears the text.
TEST(RaidBossButton, CountdownRunsDownAndOpensTheRaidOneSecondAfterZero) {
    Game game;
    RaidBossManager* raid = Boot(game, "09:59:30");
    ASSERT_NE(raid, nullptr);
    // Boot has already let some game time pass, so the countdown is started afresh here and the
    // offsets below are measured from this moment.
    Recompute(game, *raid, "09:59:30");
    const double start = game.time();
    EXPECT_EQ(raid->countdownText(), "01:30");
    // The half second keeps each look at the text away from the moment it changes: at 30.5 s
    // thirty steps are done, and 90 - 30 leaves 01:00.
    game.RunTo(start + 30.5);
    EXPECT_EQ(raid->countdownText(), "01:00");
    game.RunTo(start + 90.5);
    EXPECT_EQ(raid->countdownText(), "00:00");
    EXPECT_EQ(raid->look(), Look::Grey);
    EXPECT_FALSE(raid->canRaidBoss);
    game.RunTo(start + 91.5);
    EXPECT_EQ(raid->look(), Look::Yellow);
    EXPECT_TRUE(raid->canRaidBoss);
    EXPECT_EQ(raid->countdownText(), "");
    // The countdown has to end itself when it opens the raid, not merely stop showing a text.
    EXPECT_FALSE(raid->timeElapseCorou);
}

TEST(RaidBossButton, HiddenAtLevelOneOrBelowWithoutNetworkOrWithABossOnTheField) {
    // 10:30 is within a raid hour and no raid is stored, so the level alone keeps the button
    // hidden, even when it is asked for outright.
    for (int level : {0, 1}) {
        Game game;
        RaidBossManager* raid = Boot(game, "10:30:00", level);
        ASSERT_NE(raid, nullptr);
        EXPECT_EQ(raid->look(), Look::Hidden) << "level " << level;
        raid->ShowRaidBossButton();
        EXPECT_EQ(raid->look(), Look::Hidden) << "level " << level;
    }
    Game game;
    // Level 2 is the lowest level that shows the button. The same game then goes through the other
    // two reasons to hide it, one at a time.
    RaidBossManager* raid = Boot(game, "10:30:00", 2);
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->look(), Look::Yellow);
    game.Run("network off");
    raid->ShowRaidBossButton();
    EXPECT_EQ(raid->look(), Look::Hidden);
    game.Run("network on");
    // The question whether a boss is on the field is a replaceable function, so the test answers
    // it without placing a boss.
    raid->isBossOnField = [] { return true; };
    raid->ShowRaidBossButton();
    EXPECT_EQ(raid->look(), Look::Hidden);
    raid->isBossOnField = [] { return false; };
    raid->ShowRaidBossButton();
    EXPECT_EQ(raid->look(), Look::Yellow);
}

TEST(RaidBossButton, TheMainScreenHidesItForBattleAndBagAndShowsItAgain) {
    Game game;
    // A time outside the raid hours is used on purpose: a grey button has a running countdown, so
    // the test can see it stop on hiding and start again on showing.
    RaidBossManager* raid = Boot(game, "21:15:00");
    auto* ui = game.Find<Stackfront::UIManager>("MainCanvas");
    ASSERT_NE(raid, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(raid->look(), Look::Grey);
    ui->HideSetupLevelUI();
    EXPECT_EQ(raid->look(), Look::Hidden);
    EXPECT_FALSE(raid->timeElapseCorou) << "a hidden button keeps no countdown";
    ui->ShowSetupLevelUI();
    EXPECT_EQ(raid->look(), Look::Grey);
    ui->HideUIWhenOpenBag();
    EXPECT_EQ(raid->look(), Look::Hidden);
    ui->ShowUIWhenCloseBag();
    EXPECT_EQ(raid->look(), Look::Grey);
    EXPECT_TRUE(raid->timeElapseCorou);
}

TEST(RaidBossButton, AClockThatJumpsInTheBackgroundTakesEffectOnReturn) {
    Game game;
    RaidBossManager* raid = Boot(game, "09:30:00");
    ASSERT_NE(raid, nullptr);
    EXPECT_EQ(raid->look(), Look::Grey);
    // From 09:30 to 10:01 are 31 minutes. The jump to 10:05 below passes over the rest of them
    // without the countdown having run down.
    EXPECT_EQ(raid->countdownText(), "31:00");
    game.Run("focus off");
    game.Run(std::string("clock ") + kDay + "T10:05:00");
    EXPECT_EQ(raid->look(), Look::Grey) << "nothing changes before the game is back";
    game.Run("focus on");
    EXPECT_EQ(raid->look(), Look::Yellow);
    EXPECT_FALSE(raid->timeElapseCorou);
    // And back past the raid hour: the countdown starts again from the new time.
    game.Run("focus off");
    // At 11:00 the morning raid hour is over, so the target becomes 20:01, which is 9 h 1 min
    // away.
    game.Run(std::string("clock ") + kDay + "T11:00:00");
    game.Run("focus on");
    EXPECT_EQ(raid->look(), Look::Grey);
    EXPECT_EQ(raid->countdownText(), "09:01:00");
    // A hidden button (battle running) is left alone by a focus change.
    raid->HideRaidBossButton();
    game.Run("focus on");
    EXPECT_EQ(raid->look(), Look::Hidden);
}

TEST(RaidBossTap, TheGreyButtonShowsOneWaitNoticeASecond) {
    Game game;
    RaidBossManager* raid = Boot(game, "21:15:00");
    ASSERT_NE(raid, nullptr);
    auto* button = raid->gameObject()->GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr);
    // The click must be accepted although the button is grey: grey is a look, and the tap still
    // has to reach the code that shows the notice.
    ASSERT_TRUE(button->Click());
    ASSERT_TRUE(button->Click());
    game.Frames(1);
    EXPECT_EQ(Notices(game), 1) << "two taps within a second";
    platform::GameObject* notice = game.engine().Find("MainCanvas/CantRaidBossPanel");
    ASSERT_NE(notice, nullptr);
    auto* text = game.Find<platform::Text>("MainCanvas/CantRaidBossPanel/OpeningLaterTimeText");
    ASSERT_NE(text, nullptr);
    // The notice carries the time left at the tap: 21:15 to 10:01 the next morning.
    EXPECT_EQ(text->text, "12:46:00");
    // It rises from -110 towards 50.
    EXPECT_GT(notice->transform()->localPosition().y, RaidBossManager::noticeStartY);
    EXPECT_LT(notice->transform()->localPosition().y, RaidBossManager::noticeEndY);
    const double start = game.time();
    // Just over a second after the first notice, a tap is answered again. A count of 1 then means
    // that the old notice is gone and that the new one was made.
    game.RunTo(start + 1.05);
    ASSERT_TRUE(button->Click());
    game.Frames(1);
    EXPECT_EQ(Notices(game), 1) << "the first has risen and gone, a second shows";
    // The second notice came at about 1.05 s, so by 2.2 s it too has had its second and is gone.
    game.RunTo(start + 2.2);
    EXPECT_EQ(Notices(game), 0);
    EXPECT_FALSE(raid->canRaidBoss);
    // A tap on the grey button must not store a start time, or it would block the next raid hour.
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(RaidBossManager::lastTimeRaidBossKey));
}

TEST(RaidBossTap, WithoutABossInTheBuildTheOpenRaidOnlySaysSo) {
    Game game;
    RaidBossManager* raid = Boot(game, "10:30:00");
    ASSERT_NE(raid, nullptr);
    ASSERT_EQ(raid->look(), Look::Yellow);
    raid->loadBossUnit = nullptr;  // the boss fight left out of the game
    // Called for its effect on the log, with the result dropped, so that lines from starting the
    // game do not count in the totals below.
    progressiontest::Infos();
    raid->OnButtonPlayRaidBoss();
    // Two seconds are well beyond the 0.7 s fade, so a raid that started late after all would show
    // in the checks below.
    game.Run("wait 2");
    const auto lines = platform::Log::Drain();
    int said = 0, errors = 0;
    for (const auto& l : lines) {
        said += l.text.find("RaidBossManager: there is no raid boss") != std::string::npos;
        errors += l.level == platform::LogLevel::Error;
    }
    EXPECT_EQ(said, 1);
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(raid->look(), Look::Yellow);
    EXPECT_TRUE(raid->canRaidBoss);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(RaidBossManager::lastTimeRaidBossKey));
}

TEST(RaidBossTap, StartingARaidPlacesTheBossAtFullBlackAndStoresTheTime) {
    Game game;
    RaidBossManager* raid = Boot(game, "10:30:00");
    ASSERT_NE(raid, nullptr);
    std::vector<std::string> calls;
    // The three steps are replaced by entries in one list, which shows both that they ran and in
    // what order, without a real boss fight.
    raid->resetBossLevel = [&] { calls.push_back("reset"); };
    raid->clearEnemyUnit = [&] { calls.push_back("clear"); };
    raid->loadBossUnit = [&] { calls.push_back("load"); };
    raid->OnButtonPlayRaidBoss();
    // The level is reset at the tap itself. Clearing the enemies and loading the boss wait for the
    // black screen, so that the player does not see the field change.
    EXPECT_EQ(calls, std::vector<std::string>{"reset"});
    EXPECT_EQ(raid->look(), Look::Hidden);
    EXPECT_TRUE(raid->canRaidBoss) << "still open until the screen is black";
    game.Run("wait 0.5");
    EXPECT_EQ(calls.size(), 1u) << "the fade takes 0.7 s";
    // Together with the wait before, this makes 0.8 s, just past the 0.7 s fade.
    game.Run("wait 0.3");
    EXPECT_EQ(calls, (std::vector<std::string>{"reset", "clear", "load"}));
    EXPECT_FALSE(raid->canRaidBoss);
    EXPECT_EQ(platform::PlayerPrefs::GetString(RaidBossManager::lastTimeRaidBossKey, ""), "2026-03-02T10:30:00");
    // Back on the set-up screen a quarter of an hour later: grey until the evening raid hour.
    Recompute(game, *raid, "10:45:00");
    // Fifteen minutes after the stored start the raid is closed although 10:45 is in a raid hour.
    // At 20:00:30 the start lies more than nine hours back and no longer counts.
    EXPECT_EQ(raid->look(), Look::Grey);
    EXPECT_EQ(raid->countdownText(), "09:16:00");
    Recompute(game, *raid, "20:00:30");
    EXPECT_EQ(raid->look(), Look::Yellow);
}

TEST(RaidBossStoredTime, WrittenInOneFixedFormThatReadsBackToTheSecond) {
    // A C++ locale that groups digits: the stored text must not depend on it.
    struct Grouping : std::numpunct<char> {
        char do_thousands_sep() const override { return '.'; }
        // Groups of three digits: a year written through a stream with this locale would come out
        // as 2.026.
        std::string do_grouping() const override { return "\3"; }
        char do_decimal_point() const override { return ','; }
    };
    // The locale takes over the facet made with new and frees it, so there is no delete. The
    // previous global locale is kept and put back after the loop, because later tests share it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
    // The rows cover single digits that need a leading zero, the last second of a year and a leap
    // day.
    const struct {
        LocalDateTime time;
        const char* text;
    } cases[] = {
        {{2026, 3, 2, 10, 30, 0}, "2026-03-02T10:30:00"},
        {{2026, 12, 31, 23, 59, 59}, "2026-12-31T23:59:59"},
        {{2028, 2, 29, 0, 0, 1}, "2028-02-29T00:00:01"},
        {{1999, 1, 1, 20, 5, 9}, "1999-01-01T20:05:09"},
    };
    for (const auto& c : cases) {
        RaidBossManager::SetLastTimeRaidBoss(c.time);
        const std::string stored = platform::PlayerPrefs::GetString(RaidBossManager::lastTimeRaidBossKey, "");
        EXPECT_EQ(stored, c.text);
        const auto back = RaidBossManager::GetLastTimeRaidBoss();
        ASSERT_TRUE(back.has_value()) << stored;
        EXPECT_EQ(*back, c.time) << stored;
    }
    std::locale::global(previous);
    platform::PlayerPrefs::DeleteKey(RaidBossManager::lastTimeRaidBossKey);
    EXPECT_FALSE(RaidBossManager::GetLastTimeRaidBoss().has_value());
    // An empty text is treated like a missing key: no start time comes back.
    platform::PlayerPrefs::SetString(RaidBossManager::lastTimeRaidBossKey, "");
    EXPECT_FALSE(RaidBossManager::GetLastTimeRaidBoss().has_value());
}

TEST(RaidBossStoredTime, AnUnreadableTimeCountsAsNoRaidWithOneErrorLine) {
    Game game;
    RaidBossManager* raid = Boot(game, "08:00:00");
    ASSERT_NE(raid, nullptr);
    progressiontest::Errors();
    // In turn: another date order, no date at all, an hour past 23, a day February does not have,
    // and a time without seconds.
    const char* bad[] = {"02/03/2026 10:20:00", "garbage", "2026-03-02T25:00:00", "2026-02-30T10:00:00", "2026-03-02T10:20"};
    for (const char* text : bad) {
        platform::PlayerPrefs::SetString(RaidBossManager::lastTimeRaidBossKey, text);
        // At 10:30 with no usable start time the button must be open. A bad text must not lock the
        // player out of the raid.
        Recompute(game, *raid, "10:30:00");
        EXPECT_EQ(raid->look(), Look::Yellow) << text;
        EXPECT_TRUE(raid->canRaidBoss) << text;
        // Read again on the next return from the background: no second line for the same text.
        game.Run("focus off");
        game.Run("focus on");
        EXPECT_EQ(raid->look(), Look::Yellow) << text;
        const auto errors = progressiontest::Errors();
        // The text has been read at least twice by now, yet one line is expected. The next text in
        // the list differs, so it gets a line of its own.
        ASSERT_EQ(errors.size(), 1u) << text;
        EXPECT_NE(errors[0].find(text), std::string::npos) << errors[0];
    }
}

}  // namespace
