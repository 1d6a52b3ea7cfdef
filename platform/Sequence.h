#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>

namespace platform {

class Component;
class SequenceScheduler;
struct TimeState;

namespace detail {
struct SequenceTask;
}

// A timed sequence: a coroutine that waits on game time, real time, frames or a condition and
// resumes from the frame loop. Written as a member function returning Sequence and started with
// Component::StartSequence, which runs it at once up to its first wait (or to its end).
// A Sequence owns its coroutine frame; destroying it destroys the frame and every nested sequence
// it is waiting on.
class Sequence {
public:
    struct promise_type {
        detail::SequenceTask* task = nullptr;
        std::coroutine_handle<> continuation;  // the sequence that awaits this one, if any
        std::exception_ptr error;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : h_(h) {}
    Sequence(Sequence&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Destroy(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }

    // Awaiting a sequence runs it as part of the awaiting one, to its end. Control passes between
    // the two frames through the scheduler's loop rather than by a direct jump from one frame to the
    // other, so no build needs tail calls (browsers without wasm tail calls run the same code).
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const {
            if (child && child.promise().error) std::rethrow_exception(child.promise().error);
        }
    };
    Awaiter operator co_await() const& noexcept { return {h_}; }

private:
    void Destroy() {
        if (h_) {
            h_.destroy();
            h_ = {};
        }
    }
    Handle h_;
};

// Identifies a running sequence so its owner can stop it. Zero means none.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

namespace detail {

enum class WaitKind { None, ScaledTime, RealTime, NextFrame, Until };

// One started sequence with everything it waits on. Owned by the scheduler.
struct SequenceTask {
    std::uint64_t id = 0;
    Component* owner = nullptr;       // cleared when the sequence is stopped while it runs
    std::string ownerName;            // kept for log lines once the owner link is cleared
    const TimeState* time = nullptr;  // the clock of the engine that runs it
    Sequence root;
    std::coroutine_handle<> current;  // innermost suspended frame: the one to resume
    bool resumeNow = false;           // current is to run at once (a nested sequence began or ended)
    WaitKind wait = WaitKind::None;
    double until = 0;                 // game time or real time, by kind
    std::uint64_t waitFrame = 0;      // frame on which the wait began: never resume on that frame
    std::function<bool()> predicate;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

}  // namespace detail

// Awaitables for use inside a Sequence.
struct WaitForSeconds {
    float seconds;
    bool realtime;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitCondition {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits in scaled game time (stands still while the time scale is 0).
inline WaitForSeconds Wait(float seconds) { return {seconds, false}; }
// Waits in real time, whatever the time scale.
inline WaitForSeconds WaitRealtime(float seconds) { return {seconds, true}; }
inline WaitNextFrame NextFrame() { return {}; }
inline WaitCondition WaitUntil(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace platform
