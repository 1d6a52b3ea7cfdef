/*
 * Converts civil dates to and from a count of local seconds, and supplies the current time from
 * the system or from a set starting point. Date arithmetic goes through days since 1970-01-01,
 * with negative counts for earlier dates. Setting the clock stores a base and the engine's
 * unscaled time at that moment, and each reading adds what has elapsed since.
 */
#include "platform/Clock.h"

#include <cstdio>
#include <ctime>

#include "platform/Engine.h"

namespace platform {
namespace {

// Days from civil date (proleptic Gregorian), after Howard Hinnant's algorithm.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 Gregorian years hold 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01,
    // which makes the latter day 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Integer division truncates towards zero, so negative values are shifted first to round down
    // and keep doe in 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t yy = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

struct ClockState {
    bool set = false;
    std::int64_t base = 0;   // local seconds when set
    double unscaledAtSet = 0;
};

ClockState& C() {
    static ClockState c;
    return c;
}

// Without a current engine this is 0, so a clock set and read that way stands still.
double Unscaled() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}

}  // namespace

std::int64_t LocalDateTime::ToSeconds() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(std::int64_t s) {
    // Rounds down for times before 1970 so the remainder is never negative: -1 gives day -1 and
    // remainder 86399, which is 1969-12-31 23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rem = s - days * 86400;
    LocalDateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rem / 3600);
    t.minute = static_cast<int>(rem % 3600 / 60);
    t.second = static_cast<int>(rem % 60);
    return t;
}

int LocalDateTime::DayOfWeek() const {
    std::int64_t d = DaysFromCivil(year, month, day);
    // The remainder of a negative day count can be negative, so 7 is added before the final
    // modulo. Day 0 gives 4, Thursday with Sunday as 0.
    return static_cast<int>(((d % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
}

std::string LocalDateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::ParseIso(const std::string& text) {
    LocalDateTime t;
    char sep = 0;
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d%n", &t.year, &t.month, &t.day, &sep, &t.hour, &t.minute,
                    &t.second, &consumed) != 7)
        return std::nullopt;
    // %n is not counted among the seven conversions; it stores how many characters were read, so
    // trailing text is rejected here.
    if (static_cast<std::size_t>(consumed) != text.size() || (sep != 'T' && sep != ' ')) return std::nullopt;
    // February allows 29 here because the leap-year check below turns it down in other years.
    static const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > days[t.month - 1] || t.hour > 23 || t.minute > 59 ||
        t.second > 59 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return std::nullopt;
    bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.month == 2 && t.day == 29 && !leap) return std::nullopt;
    return t;
}

LocalDateTime Clock::Now() {
    ClockState& c = C();
    // The cast drops the fraction, so the set clock moves in whole seconds.
    if (c.set) return LocalDateTime::FromSeconds(c.base + static_cast<std::int64_t>(Unscaled() - c.unscaledAtSet));
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

void Clock::Set(const LocalDateTime& t) {
    ClockState& c = C();
    c.set = true;
    c.base = t.ToSeconds();
    c.unscaledAtSet = Unscaled();
}

void Clock::UseRealClock() { C().set = false; }
bool Clock::isSet() { return C().set; }

}  // namespace platform
