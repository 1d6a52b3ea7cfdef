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

}  // namespace

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->current = p.continuation;
        return p.continuation;
    }
    if (p.task) p.task->current = {};
    return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().task = parent.promise().task;
    child.promise().continuation = parent;
    if (child.promise().task) child.promise().task->current = child;
    return child;
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    SequenceTask* t = TaskOf(h);
    const TimeState& time = Engine::Current().time();
    t->current = h;
    t->wait = realtime ? WaitKind::RealTime : WaitKind::ScaledTime;
    t->until = (realtime ? time.unscaledTime : time.time) + static_cast<double>(seconds);
    t->waitFrame = time.frameCount;
}

void WaitNextFrame::await_suspend(Sequence::Handle h) const {
    SequenceTask* t = TaskOf(h);
    t->current = h;
    t->wait = WaitKind::NextFrame;
    t->waitFrame = Engine::Current().time().frameCount;
}

void WaitCondition::await_suspend(Sequence::Handle h) const {
    SequenceTask* t = TaskOf(h);
    t->current = h;
    t->wait = WaitKind::Until;
    t->predicate = predicate;
    t->waitFrame = Engine::Current().time().frameCount;
}

SequenceScheduler::~SequenceScheduler() { Clear(); }

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    if (!sequence.valid() || sequence.done()) return {};
    auto task = std::make_unique<SequenceTask>();
    task->id = nextId_++;
    task->owner = owner;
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
    task->current.resume();
    task->running = false;
    if (task->root.done()) {
        if (auto err = task->root.handle().promise().error) {
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                Log::Error("exception in a sequence of " + OwnerName(task->owner) + ": " + e.what());
            } catch (...) {
                Log::Error("unknown exception in a sequence of " + OwnerName(task->owner));
            }
        }
        Finish(task);
    } else if (task->stopRequested) {
        Finish(task);
    }
}

void SequenceScheduler::Finish(SequenceTask* task) {
    if (task->finished) return;
    task->finished = true;
    live_.erase(task->id);
    if (task->owner) {
        auto& ids = task->owner->engineState().sequences;
        ids.erase(std::remove(ids.begin(), ids.end(), task->id), ids.end());
    }
    // Destroying the root frame destroys every nested sequence it was awaiting.
    task->root = Sequence();
    task->current = {};
    task->predicate = nullptr;
    compactPending_ = true;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    auto it = live_.find(handle.id);
    if (it == live_.end()) return;
    SequenceTask* task = it->second;
    if (task->running) {
        task->stopRequested = true;  // it ends at its next wait; its frame is still executing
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
    for (std::size_t i = 0; i < count; ++i) {
        SequenceTask* t = tasks_[i].get();
        if (t->finished || t->running || t->stopRequested) continue;
        if (time.frameCount <= t->waitFrame && t->wait != WaitKind::None) continue;
        bool due = false;
        switch (t->wait) {
            case WaitKind::ScaledTime: due = time.time + 1e-9 >= t->until; break;
            case WaitKind::RealTime: due = time.unscaledTime + 1e-9 >= t->until; break;
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::Until:
                try {
                    due = !t->predicate || t->predicate();
                } catch (const std::exception& e) {
                    Log::Error("exception in a wait condition of " + OwnerName(t->owner) + ": " + e.what());
                    Finish(t);
                    continue;
                }
                break;
            case WaitKind::None: due = false; break;
        }
        if (due) Run(t);
    }
    if (compactPending_) {
        tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](auto& t) { return t->finished; }), tasks_.end());
        compactPending_ = false;
    }
}

void SequenceScheduler::Clear() {
    for (auto& t : tasks_) {
        if (!t->finished) {
            t->finished = true;
            if (t->owner) t->owner->engineState().sequences.clear();
            t->root = Sequence();
        }
    }
    tasks_.clear();
    live_.clear();
}

}  // namespace platform
