#include "platform/SequenceScheduler.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace platform {

using detail::SequenceTask;
using detail::WaitKind;

namespace {

SequenceTask* TaskOf(Sequence::Handle h) {
    SequenceTask* t = h.promise().task;
    if (!t) throw std::logic_error("a sequence was awaited outside a started sequence");
    return t;
}

std::string OwnerName(const Component* c) {
    if (!c || !c->gameObject()) return "(no owner)";
    return c->gameObject()->name + "/" + c->TypeName();
}

std::string OwnerName(const SequenceTask* t) { return t->owner ? OwnerName(t->owner) : (t->ownerName.empty() ? "(no owner)" : t->ownerName); }

const TimeState& ClockOf(const SequenceTask* t) { return t->time ? *t->time : Engine::Current().time(); }

// Times are written as floats ("Wait(0.3f)") and frame times arrive as floats, so a wait whose end
// falls on a frame boundary can miss it by a rounding error. Ten microseconds is far below a frame.
constexpr double kWaitTolerance = 1e-5;

}  // namespace

// A finished nested sequence hands control back to the one awaiting it: the scheduler's loop in Run
// resumes it as soon as this frame has suspended.
void Sequence::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (!p.task) return;
    p.task->current = p.continuation;
    p.task->resumeNow = static_cast<bool>(p.continuation);
}

bool Sequence::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    if (SequenceTask* t = child.promise().task) {
        // The parent suspends; the scheduler's loop starts the child straight away.
        t->current = child;
        t->resumeNow = true;
        return true;
    }
    // Not inside a started sequence: run the child here, and go on at once if it is already over.
    child.resume();
    return !child.done();
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    SequenceTask* t = TaskOf(h);
    const TimeState& time = ClockOf(t);
    t->current = h;
    t->wait = realtime ? WaitKind::RealTime : WaitKind::ScaledTime;
    t->until = (realtime ? time.unscaledTime : time.time) + static_cast<double>(seconds);
    t->waitFrame = time.frameCount;
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const {
    SequenceTask* t = TaskOf(h);
    t->current = h;
    t->wait = WaitKind::NextFrame;
    t->waitFrame = ClockOf(t).frameCount;
}

void WaitCondition::await_suspend(Sequence::Handle h) const {
    SequenceTask* t = TaskOf(h);
    t->current = h;
    t->wait = WaitKind::Until;
    t->predicate = predicate;
    t->waitFrame = ClockOf(t).frameCount;
}

SequenceScheduler::~SequenceScheduler() { Clear(); }

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence.valid() || sequence.done()) return {};
    // Sequences started and stopped between frames would otherwise pile up until the next one.
    if (!resuming_ && finished_ > 64 && finished_ * 2 > tasks_.size()) Compact();
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId_++;
    task->owner = owner;
    task->time = time_;
    task->root = std::move(sequence);
    task->root.handle().promise().task = task.get();
    task->current = task->root.handle();
    SequenceTask* raw = task.get();
    tasks_.push_back(std::move(task));
    live_[raw->id] = raw;
    if (owner) owner->engineState().sequences.push_back(raw->id);
    SequenceHandle handle{raw->id};
    Run(raw);
    return handle;
}

void SequenceScheduler::Run(SequenceTask* task) {
    if (task->finished || !task->current) return;
    task->running = true;
    task->wait = WaitKind::None;
    task->predicate = nullptr;
    // A frame that starts or ends a nested sequence suspends and asks for the next one to run now.
    do {
        task->resumeNow = false;
        task->current.resume();
    } while (task->resumeNow && task->current && !task->finished);
    task->running = false;
    if (task->root.done()) {
        if (auto err = task->root.handle().promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::Error("exception in a sequence of " + OwnerName(task) + ": " + e.what());
            } catch (...) {
                Log::Error("unknown exception in a sequence of " + OwnerName(task));
            }
        }
        Finish(task);
    } else if (task->stopRequested) {
        Finish(task);
    }
}

void SequenceScheduler::DetachOwner(SequenceTask* task) {
    if (!task->owner) return;
    auto& ids = task->owner->engineState().sequences;
    ids.erase(std::remove(ids.begin(), ids.end(), task->id), ids.end());
    task->owner = nullptr;
}

void SequenceScheduler::Finish(SequenceTask* task) {
    if (task->finished) return;
    task->finished = true;
    live_.erase(task->id);
    DetachOwner(task);
    // Destroying the root frame destroys every nested sequence it was awaiting.
    task->root = Sequence();
    task->current = {};
    task->predicate = nullptr;
    compactPending_ = true;
    ++finished_;
}

void SequenceScheduler::Compact() {
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->finished; }), tasks_.end());
    compactPending_ = false;
    finished_ = 0;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    auto it = live_.find(handle.id);
    if (it == live_.end()) return;
    SequenceTask* task = it->second;
    if (task->running) {
        // It ends at its next wait; its frame is still executing. The owner may be freed before
        // then (a scene change from inside the sequence), so the link to it goes now.
        task->stopRequested = true;
        if (task->owner) task->ownerName = OwnerName(task->owner);
        DetachOwner(task);
    } else {
        Finish(task);
    }
}

void SequenceScheduler::StopAll(Component* owner) {
    if (!owner) return;
    std::vector<std::uint64_t> ids = owner->engineState().sequences;
    for (auto id : ids) Stop(SequenceHandle{id});
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
    auto it = live_.find(handle.id);
    return it != live_.end() && !it->second->stopRequested;
}

void SequenceScheduler::ResumeDue(const TimeState& time) {
    // Sequences started while resuming wait at least until the next frame, so a snapshot of the
    // count is enough; tasks_ only grows at the back during the pass.
    const std::size_t count = tasks_.size();
    resuming_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        SequenceTask* t = tasks_[i].get();
        if (t->finished || t->running || t->stopRequested) continue;
        if (time.frameCount <= t->waitFrame && t->wait != WaitKind::None) continue;
        bool due = false;
        switch (t->wait) {
            case WaitKind::ScaledTime: due = time.time + kWaitTolerance >= t->until; break;
            case WaitKind::RealTime: due = time.unscaledTime + kWaitTolerance >= t->until; break;
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::Until:
                // Marked running while the condition runs, so that a condition which stops its own
                // sequence (or switches its owner off) does not free itself mid-call.
                t->running = true;
                try {
                    due = !t->predicate || t->predicate();
                } catch (const std::exception& e) {
                    Log::Error("exception in a wait condition of " + OwnerName(t) + ": " + e.what());
                    due = false;
                    t->stopRequested = true;
                } catch (...) {
                    Log::Error("unknown exception in a wait condition of " + OwnerName(t));
                    due = false;
                    t->stopRequested = true;
                }
                t->running = false;
                if (t->stopRequested) {
                    Finish(t);
                    continue;
                }
                break;
            case WaitKind::None: due = false; break;
        }
        if (due) Run(t);
    }
    resuming_ = false;
    if (compactPending_) Compact();
}

void SequenceScheduler::Clear() {
    for (auto& t : tasks_) {
        if (!t->finished) {
            t->finished = true;
            DetachOwner(t.get());
            t->root = Sequence();
        }
    }
    tasks_.clear();
    live_.clear();
    finished_ = 0;
    compactPending_ = false;
}

}  // namespace platform
