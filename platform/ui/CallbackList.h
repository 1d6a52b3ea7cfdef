#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/Engine.h"

namespace platform {

class Component;

// Listeners of one interface event (a button's onClick, a scroll view's onValueChanged). Listeners
// are known by the id AddListener returns, so a listener may remove itself (or others) while the
// event is being delivered: removed ones do not run, and one added during a delivery waits for the
// next. An exception from a listener is logged and the other listeners still run.
template <class... Args>
class CallbackList {
public:
    using ListenerId = std::uint64_t;
    using Fn = std::function<void(Args...)>;

    CallbackList() = default;
    // Listeners are code, not content: copies start empty.
    CallbackList(const CallbackList&) {}
    CallbackList& operator=(const CallbackList&) { return *this; }

    ListenerId AddListener(Fn fn) {
        ListenerId id = ++nextId_;
        listeners_.push_back({id, std::make_shared<Fn>(std::move(fn))});
        return id;
    }
    // False when no listener has that id (already removed).
    bool RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) { InvokeFor(nullptr, "listener", args...); }
    // As Invoke, naming the owner and the event in the log line of a failing listener.
    void InvokeFor(Component* owner, const char* what, Args... args) {
        // Snapshot: the list may change under us; the shared function keeps a self-removing
        // listener alive until it returns.
        std::vector<Entry> snapshot = listeners_;
        for (auto& e : snapshot) {
            if (!Contains(e.id)) continue;
            const std::shared_ptr<Fn> fn = e.fn;
            if (!*fn) continue;
            Engine::Guard(what, owner, [&] { (*fn)(args...); });
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Fn> fn;
    };
    bool Contains(ListenerId id) const {
        for (auto& e : listeners_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> listeners_;
    ListenerId nextId_ = 0;
};

}  // namespace platform
