#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The engine's log: information and error lines go to stderr and into a bounded ring buffer that
// the scenario runner and tests read back. Lines are plain texts, as the game writes them.
class Log {
public:
    static void Info(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Lines written since the last Drain (oldest first); the ring keeps at most Capacity lines.
    static std::vector<LogLine> Drain();
    // Every line still in the ring, without consuming it.
    static std::vector<LogLine> Peek();
    static std::size_t ErrorCount();  // errors written since start or the last ResetCounters
    static void ResetCounters();

    // Echo to stderr (on by default; tests and the sim may quiet it).
    static void SetEcho(bool echo);
    static void SetEchoInfo(bool echo);

    static constexpr std::size_t Capacity = 4096;
};

// The game's debug channel: deliberately silent in every build.
struct DebugLogManager {
    static void QuillDebugLog(const std::string&) {}
};

}  // namespace platform
