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

    std::uint64_t nextId_ = 1;
    std::vector<std::unique_ptr<detail::SequenceTask>> tasks_;  // start order
    std::unordered_map<std::uint64_t, detail::SequenceTask*> live_;
    bool compactPending_ = false;
};

}  // namespace platform
