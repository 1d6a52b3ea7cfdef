/*
 * Keeps recent log lines in a bounded ring and echoes them to stderr, with one mutex guarding all
 * shared state. Write feeds the ring and the counters; Drain hands out the unread tail and marks
 * it read, while Peek leaves the unread count alone.
 */
#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;  // the sinks of background services may log from their own threads
    std::deque<LogLine> ring;
    std::size_t unread = 0;
    std::size_t errors = 0;
    bool echo = true;
    bool echoInfo = true;
};

// Built on first use, so logging works even during static initialization of other code.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.ring.size() == Capacity) {
        s.ring.pop_front();
        // The dropped line was itself unread only when all 4096 were; the increment below then
        // brings the count back to 4096.
        if (s.unread == Capacity) --s.unread;
    }
    s.ring.push_back({level, text});
    ++s.unread;
    if (level == LogLevel::Error) ++s.errors;
    if (s.echo && (level == LogLevel::Error || s.echoInfo)) {
        std::fprintf(stderr, "[%s] %s\n", level == LogLevel::Error ? "error" : "info", text.c_str());
    }
}

std::vector<LogLine> Log::Drain() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The unread count never exceeds the ring size, so this start stays inside the ring.
    std::vector<LogLine> out(s.ring.end() - static_cast<std::ptrdiff_t>(s.unread), s.ring.end());
    s.unread = 0;
    return out;
}

std::vector<LogLine> Log::Peek() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.ring.begin(), s.ring.end()};
}

std::size_t Log::ErrorCount() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.errors;
}

void Log::ResetCounters() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Only the error count restarts; buffered and unread lines stay.
    s.errors = 0;
}

void Log::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

void Log::SetEchoInfo(bool echo) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.echoInfo = echo;
}

}  // namespace platform
