#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentCast.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace platform {

class Scene;
class Engine;

// A named node of a scene: always has a Transform (or RectTransform for interface objects), owns
// its other components and its children. Create objects through Engine (or the free functions of
// Engine.h) so they join a scene; objects outside any scene are dormant templates.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject", bool rectTransform = false);
    ~GameObject() override;

    std::string name;
    int layer = 0;
    std::string tag;

    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const { return rectTransform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Scene* scene() const { return scene_; }
    bool isLive() const;  // part of a scene the engine runs (not a template)
    bool pendingDestroy() const { return pendingDestroy_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->engineState().steps = StepsOf<T>();
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    // Attaches an already-made component (clones, templates); delivers Awake/OnEnable when live.
    Component* AttachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object and its descendants, depth-first pre-order; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Children in sibling order (also reachable through the transform).
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* parent() const { return parent_; }

    // Engine internals.
    // After the active flag or the parent changed; `deliver` false only updates the flags.
    void RecomputeActivation(bool deliver = true);
    void SetSceneRecursive(Scene* scene);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void InsertChild(std::unique_ptr<GameObject> child, int index);
    void RemoveComponentNow(Component* c);
    // Changes whenever this object gains or loses a component (a value of
    // HierarchyVersion::components, so never the same for two different sets).
    std::uint64_t componentsStamp() const { return componentsStamp_; }
    void MarkPendingDestroy() { pendingDestroy_ = true; }

private:
    friend class Transform;
    template <class F>
    void ForEachInTree(bool includeInactive, F&& f) const;
    void CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed);

    Transform* transform_ = nullptr;
    RectTransform* rectTransform_ = nullptr;  // transform_ when it is one (fixed at construction)
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    std::uint64_t componentsStamp_ = 0;
};

template <class F>
void GameObject::ForEachInTree(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!f(this)) return;
    for (auto& c : children_) c->ForEachInTree(includeInactive, f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInTree(includeInactive || !activeInHierarchy_, [&](const GameObject* g) {
        if (found) return false;
        if (!includeInactive && !g->activeSelf_ && g != this) return false;
        found = g->GetComponent<T>();
        return !found;
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    ForEachInTree(true, [&](const GameObject* g) {
        if (!includeInactive && !g->activeSelf_ && g != this) return false;
        for (auto* c : g->GetComponents<T>()) out.push_back(c);
        return true;
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (T* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace platform
