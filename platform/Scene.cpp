/*
 * Holds a scene's root objects and passes their ownership in and out. InsertRoot and DetachRoot
 * both advance HierarchyVersion::structure, which tells cached element orders to be gathered
 * again. MoveRoot chains the two, so it advances twice.
 */
#include "platform/Scene.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/HierarchyVersion.h"

namespace platform {

Scene::Scene(std::string name, Engine* engine) : name_(std::move(name)), engine_(engine) {}

// Defined here because destroying the roots needs the complete GameObject type, which the header
// only forward-declares.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& name, bool activeFirst) const {
    GameObject* inactive = nullptr;
    for (auto& r : roots_) {
        if (r->name != name) continue;
        if (!activeFirst || r->activeSelf()) return r.get();
        // Remembers the first inactive match, returned only if no active one follows.
        if (!inactive) inactive = r.get();
    }
    return inactive;
}

GameObject* Scene::InsertRoot(std::unique_ptr<GameObject> obj, int index) {
    GameObject* raw = obj.get();
    ++HierarchyVersion::structure;
    if (index < 0 || index >= static_cast<int>(roots_.size())) {
        roots_.push_back(std::move(obj));
    } else {
        roots_.insert(roots_.begin() + index, std::move(obj));
    }
    return raw;
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* obj) {
    for (auto it = roots_.begin(); it != roots_.end(); ++it) {
        if (it->get() == obj) {
            auto out = std::move(*it);
            roots_.erase(it);
            ++HierarchyVersion::structure;
            return out;
        }
    }
    return nullptr;
}

int Scene::RootIndex(const GameObject* obj) const {
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (roots_[i].get() == obj) return static_cast<int>(i);
    return -1;
}

void Scene::MoveRoot(GameObject* obj, int index) {
    // The index counts after removal: moving A to 1 in A, B, C gives B, A, C.
    auto owned = DetachRoot(obj);
    if (owned) InsertRoot(std::move(owned), index);
}

}  // namespace platform
