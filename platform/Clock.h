#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// A civil date and time on the device's local clock (no time zone attached).
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // Seconds since 1970-01-01 00:00:00 in local civil time (days of 86,400 s).
    std::int64_t ToSeconds() const;
    static LocalDateTime FromSeconds(std::int64_t seconds);
    LocalDateTime AddSeconds(std::int64_t s) const { return FromSeconds(ToSeconds() + s); }
    int DayOfWeek() const;  // 0 = Sunday
    // "YYYY-MM-DDTHH:MM:SS" — the one fixed form the game stores and the sim accepts.
    std::string ToIso() const;
    static std::optional<LocalDateTime> ParseIso(const std::string& text);
    bool operator==(const LocalDateTime&) const = default;
};

// The device's local clock. Real by default; tests and the scenario runner can set it, after
// which it runs on with the engine's unscaled time (a phone's clock does not stop with the game).
class Clock {
public:
    static LocalDateTime Now();
    static std::int64_t NowSeconds() { return Now().ToSeconds(); }
    static void Set(const LocalDateTime& t);
    static void UseRealClock();
    static bool isSet();
};

}  // namespace platform
