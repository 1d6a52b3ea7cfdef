#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "platform/Component.h"

namespace platform {

class Engine;

// The enabled instances of one component type, so the renderer finds what to draw without walking
// the scene. Components add themselves in OnEnable and leave in OnDisable (and their destructor, in
// case they die without being disabled). Kept in enabling order, which keeps frames reproducible.
//
// Joining and leaving are O(1): a leaver's slot is emptied and remembered by an index, and the
// holes are squeezed out (order kept) once they are as many as the members, so walking stays
// proportional to the members.
template <class T>
class LiveList {
public:
    static void Add(T* c) {
        Remove(c);
        auto& s = State();
        s.index.emplace(c, s.items.size());
        s.items.push_back(c);
    }
    static void Remove(T* c) {
        auto& s = State();
        auto it = s.index.find(c);
        if (it == s.index.end()) return;
        s.items[it->second] = nullptr;
        s.index.erase(it);
        if (++s.holes > 16 && s.holes >= s.index.size() && s.walking == 0) Compact(s);
    }
    static std::size_t size() { return State().index.size(); }
    // Those of one engine, for the renderer of that engine.
    template <class F>
    static void ForEach(const Engine& engine, F&& f) {
        auto& s = State();
        // Members added while walking are not visited; a member removed while walking is skipped.
        ++s.walking;
        const std::size_t n = s.items.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* c = s.items[i]; c && c->engineState().engine == &engine) f(c);
        --s.walking;
    }

private:
    struct Lists {
        std::vector<T*> items;  // enabling order, nullptr where a member left
        std::unordered_map<T*, std::size_t> index;
        std::size_t holes = 0;
        int walking = 0;  // no squeezing while a walk is under way
    };
    static Lists& State() {
        static Lists lists;
        return lists;
    }
    static void Compact(Lists& s) {
        std::size_t out = 0;
        for (T* c : s.items) {
            if (!c) continue;
            s.index[c] = out;
            s.items[out++] = c;
        }
        s.items.resize(out);
        s.holes = 0;
    }
};

}  // namespace platform
