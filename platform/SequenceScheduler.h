#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/Sequence.h"

namespace platform {

class Component;
struct TimeState;

// Runs the timed sequences of one engine: starts them, resumes those whose wait is over once per
// frame (in the order they were started), and ends them on request or with their owner.
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // The clock waits are measured against; without one, the current engine's.
    void SetTime(const TimeState* time) { time_ = time; }

    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    void ResumeDue(const TimeState& time);
    std::size_t Count() const { return live_.size(); }
    // Ends every sequence (engine shutdown).
    void Clear();

private:
    void Run(detail::SequenceTask* task);
    void Finish(detail::SequenceTask* task);
    void DetachOwner(detail::SequenceTask* task);

    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<detail::SequenceTask>> tasks_;  // start order
    std::unordered_map<std::uint64_t, detail::SequenceTask*> live_;
    void Compact();

    bool compactPending_ = false;
    bool resuming_ = false;       // inside ResumeDue: tasks_ is walked by index
    std::size_t finished_ = 0;    // finished tasks still in tasks_
    const TimeState* time_ = nullptr;
};

}  // namespace platform
