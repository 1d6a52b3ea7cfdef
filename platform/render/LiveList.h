#pragma once
#include <algorithm>
#include <vector>

#include "platform/Component.h"

namespace platform {

class Engine;

// The enabled instances of one component type, so the renderer finds what to draw without walking
// the scene. Components add themselves in OnEnable and leave in OnDisable (and their destructor, in
// case they die without being disabled). Kept in enabling order, which keeps frames reproducible.
template <class T>
class LiveList {
public:
    static void Add(T* c) {
        Remove(c);
        Items().push_back(c);
    }
    static void Remove(T* c) {
        auto& v = Items();
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
    static const std::vector<T*>& All() { return Items(); }
    // Those of one engine, for the renderer of that engine.
    template <class F>
    static void ForEach(const Engine& engine, F&& f) {
        for (T* c : Items())
            if (c->engineState().engine == &engine) f(c);
    }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace platform
