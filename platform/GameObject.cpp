/*
 * Keeps the object tree consistent: ownership of children and components, the scene pointer, the
 * activation flags and the change counters that caches compare against. A switch of the active
 * flag first updates the flags of the whole subtree and then, for live objects, has the engine
 * deliver the change to each object affected. DetachChild and InsertChild only move ownership and
 * the parent link, so the caller must follow them with SetSceneRecursive and RecomputeActivation
 * where scene or parent activity differ.
 */
#include "platform/GameObject.h"
#include "platform/HierarchyVersion.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"

namespace platform {
namespace {

// The lists RecomputeActivation works with, kept for reuse: objects switch on and off many times
// a frame in battle. One set per nesting level, since a delivered OnEnable or OnDisable may switch
// other objects.
struct ActivationScratch {
    std::vector<GameObject*> changed;
    std::vector<Ref<GameObject>> refs;
};
// Held by pointer so that growing the vector for a deeper level does not move the sets that outer
// levels still refer to.
thread_local std::vector<std::unique_ptr<ActivationScratch>> activationScratch;
thread_local std::size_t activationDepth = 0;

// Claims one set for the duration of a scope. Take runs before the depth is raised, so the
// outermost call uses set 0 and a call nested in its callbacks set 1.
struct ScratchLevel {
    ActivationScratch& lists;
    ScratchLevel() : lists(Take()) { ++activationDepth; }
    ~ScratchLevel() {
        --activationDepth;
        lists.changed.clear();
        lists.refs.clear();  // lets go of the objects' life tokens
    }
    static ActivationScratch& Take() {
        if (activationScratch.size() <= activationDepth) activationScratch.push_back(std::make_unique<ActivationScratch>());
        return *activationScratch[activationDepth];
    }
};

}  // namespace

GameObject::GameObject(std::string name_, bool rect) : name(std::move(name_)) {
    std::unique_ptr<Transform> t = rect ? std::make_unique<RectTransform>() : std::make_unique<Transform>();
    t->engineState().steps = rect ? StepsOf<RectTransform>() : StepsOf<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    if (rect) rectTransform_ = static_cast<RectTransform*>(t.get());
    // Added directly, as AttachComponent refuses transforms. It stays at index 0, which the
    // destructor and RemoveComponentNow rely on.
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then our own components, the transform last.
    ++HierarchyVersion::structure;
    children_.clear();
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

bool GameObject::isLive() const { return scene_ && scene_->engine(); }

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RecomputeActivation();
}

// Parents are listed before their children. An object already inactive by its own flag does not
// change when its parent goes off, so it is not listed.
void GameObject::CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed) {
    // The whole subtree is visited: children built or moved while detached may not agree yet.
    bool now = parentActive && activeSelf_ && !pendingDestroy_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (auto& c : children_) c->CollectActivationChanges(now, changed);
}

void GameObject::RecomputeActivation(bool deliver) {
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    ScratchLevel level;
    std::vector<GameObject*>& changed = level.lists.changed;
    CollectActivationChanges(parentActive, changed);
    if (!deliver || changed.empty() || !isLive()) return;
    Engine* engine = scene_->engine();
    std::vector<Ref<GameObject>>& refs = level.lists.refs;
    // A callback may destroy objects later in the list, so each is held by Ref and looked up again
    // just before its turn.
    refs.assign(changed.begin(), changed.end());
    for (auto& r : refs)
        if (GameObject* g = r.get()) engine->DeliverActivation(g);
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("an object has exactly one transform; '" + name + "' refused another");
        return nullptr;
    }
    component->gameObject_ = this;
    // Taken before the move empties the unique_ptr.
    Component* raw = component.get();
    components_.push_back(std::move(component));
    ++HierarchyVersion::structure;
    componentsStamp_ = ++HierarchyVersion::components;
    // Registration comes first and happens even when the object is inactive; activation is
    // delivered only if it is active.
    if (isLive()) {
        Engine* engine = scene_->engine();
        engine->Register(raw);
        // Only the newcomer: the others may be in the middle of their own Awake.
        if (activeInHierarchy_) engine->DeliverActivation(raw);
    }
    return raw;
}

// Hands ownership to the caller, or returns null if `child` is not a direct child.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == child) {
            auto out = std::move(*it);
            children_.erase(it);
            out->parent_ = nullptr;
            ++HierarchyVersion::structure;
            return out;
        }
    }
    return nullptr;
}

// `child` must not be null. With three children, index 1 makes it the second, while 3 or -1
// appends it.
void GameObject::InsertChild(std::unique_ptr<GameObject> child, int index) {
    ++HierarchyVersion::structure;
    child->parent_ = this;
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
}

void GameObject::RemoveComponentNow(Component* c) {
    // Starts past index 0, so the transform cannot be removed. The component is destroyed at once,
    // and an unknown pointer changes nothing.
    for (auto it = components_.begin() + 1; it != components_.end(); ++it) {
        if (it->get() == c) {
            components_.erase(it);
            ++HierarchyVersion::structure;
            componentsStamp_ = ++HierarchyVersion::components;
            return;
        }
    }
}

}  // namespace platform
