#include "platform/Engine.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace platform {
namespace {

// Engines alive, oldest first; the newest is the current one, whatever order they end in.
std::vector<Engine*>& LiveEngines() {
    // Built on first use, so it is ready even for an engine created during static initialisation.
    static std::vector<Engine*> engines;
    return engines;
}

enum Step { kUpdate, kFixed, kLate };

// Parents come before their children. A rejected object cuts off its whole subtree, which suits an
// "active" filter, since nothing below an inactive object is active.
template <class F>
void PreOrder(GameObject* g, std::vector<GameObject*>& out, F&& filter) {
    if (!filter(g)) return;
    out.push_back(g);
    for (auto& c : g->children()) PreOrder(c.get(), out, filter);
}

// A snapshot of raw pointers. Callers that run callbacks while walking it must wrap them in Ref
// first, because a callback may free objects.
std::vector<GameObject*> Subtree(GameObject* root) {
    std::vector<GameObject*> out;
    PreOrder(root, out, [](GameObject*) { return true; });
    return out;
}

// Builds the structure only and records copy and source in `comps`. Field values wait until the
// whole tree exists, so that a reference to an object cloned later can already be found in the
// map.
std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map,
                                      std::vector<std::pair<Component*, const Component*>>& comps) {
    auto dst = std::make_unique<GameObject>(src.name, src.rectTransform() != nullptr);
    dst->layer = src.layer;
    dst->tag = src.tag;
    if (!src.activeSelf()) dst->SetActive(false);
    dst->transform()->CopyFrom(*src.transform());
    map.Add(&src, dst.get());
    map.Add(src.transform(), dst->transform());
    // Starts at 1 because the transform in slot 0 was made with the object and has just been
    // copied.
    for (std::size_t i = 1; i < src.components().size(); ++i) {
        const Component* c = src.components()[i].get();
        const ComponentType* type = ComponentRegistry::Instance().FindFor(*c);
        // The clone carries on without this component, and the map gets no entry for it.
        if (!type || !type->create) {
            Log::Error("cannot copy a component of type " + c->TypeName() + " on '" + src.name + "': it is not registered");
            continue;
        }
        auto copy = type->create();
        copy->SetEnabled(c->enabled());
        map.Add(c, copy.get());
        // The raw pointer must be taken before the move below; it stays good because only
        // ownership changes hands.
        comps.emplace_back(copy.get(), c);
        dst->AttachComponent(std::move(copy));
    }
    for (auto& child : src.children()) dst->InsertChild(CloneTree(*child, map, comps), -1);
    return dst;
}

}  // namespace

Engine::Engine()
    : active_(std::make_unique<Scene>("Untitled", this)), keepAlive_(std::make_unique<Scene>("DontDestroyOnLoad", this)) {
    sequences_.SetTime(&time_);
    LiveEngines().push_back(this);
    current_ = this;
}

Engine::~Engine() {
    // Every object first, with its callbacks, while the modules those callbacks reach (tweens,
    // audio, ...) still exist. OnDestroy may create objects; those are torn down in later rounds.
    for (int round = 0; round < 8 && (!active_->roots().empty() || !keepAlive_->roots().empty()); ++round) {
        TearDownScene(*active_);
        TearDownScene(*keepAlive_);
    }
    sequences_.Clear();
    // Forget the lookup before the modules go, so a module's destructor finds no dead neighbour.
    modulesBySlot_.clear();
    while (!modules_.empty()) modules_.pop_back();  // last added first
    active_.reset();
    keepAlive_.reset();
    auto& live = LiveEngines();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    current_ = live.empty() ? nullptr : live.back();
}

void Engine::NoEngine() { throw std::logic_error("no engine is running"); }

std::size_t Engine::NextModuleSlot() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1);
}

// Rethrowing is how the type behind the exception_ptr is recovered, so that what() can be logged.
// A component shows as "Hero/MeleeUnit"; module hooks pass null and show as "engine".
void Engine::ReportException(const char* what, Component* c, std::exception_ptr error) {
    std::string who = c && c->gameObject() ? c->gameObject()->name + "/" + c->TypeName() : std::string("engine");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error(std::string("exception in ") + what + " of " + who + ": " + e.what());
    } catch (...) {
        Log::Error(std::string("unknown exception in ") + what + " of " + who);
    }
}

// One failing callback costs only itself: the error is logged, false is returned and the walk goes
// on to the next component.
bool Engine::Guard(const char* what, Component* c, const std::function<void()>& f) {
    try {
        f();
        return true;
    } catch (...) {
        ReportException(what, c, std::current_exception());
        return false;
    }
}

// ---- registration --------------------------------------------------------------------------------

void Engine::Register(Component* c) {
    auto& st = c->engineState();
    // Makes repeated calls harmless, for instance when BringToLife meets a component that already
    // joined an engine.
    if (st.engine) return;
    st.engine = this;
    ++liveComponents_;
    // Every component passes the start phase, Start of its own or not, so that none gets a frame
    // step in the frame it was made in once that frame's steps are under way.
    st.startSlot = static_cast<int>(startList_.size());
    startList_.push_back(c);
    if (st.steps & StepUpdate) {
        st.updateSlot = static_cast<int>(updateList_.size());
        updateList_.push_back(c);
    }
    if (st.steps & StepFixedUpdate) {
        st.fixedSlot = static_cast<int>(fixedList_.size());
        fixedList_.push_back(c);
    }
    if (st.steps & StepLateUpdate) {
        st.lateSlot = static_cast<int>(lateList_.size());
        lateList_.push_back(c);
    }
}

void Engine::Unregister(Component* c) {
    auto& st = c->engineState();
    if (st.engine != this) return;
    sequences_.StopAll(c);
    auto clear = [&](std::vector<Component*>& list, int& slot) {
        if (slot >= 0 && slot < static_cast<int>(list.size()) && list[slot] == c) list[slot] = nullptr;
        slot = -1;
    };
    clear(startList_, st.startSlot);
    clear(updateList_, st.updateSlot);
    clear(fixedList_, st.fixedSlot);
    clear(lateList_, st.lateSlot);
    if (st.startCandidate) {
        startCandidates_.erase(std::find(startCandidates_.begin(), startCandidates_.end(), c));
        st.startCandidate = false;
    }
    st.engine = nullptr;
    --liveComponents_;
    listsDirty_ = true;
}

// Closes the gaps and rewrites slots: [A, null, B] becomes [A, B] and B's slot goes from 2 to 1.
// While a list is being walked this does nothing, since shifting entries would make the walk skip
// some; the dirty flag stays set for a later call.
void Engine::CompactLists() {
    if (!listsDirty_ || iterating_ > 0) return;
    auto compact = [](std::vector<Component*>& list, int Component::EngineState::*slot) {
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (!list[r]) continue;
            list[w] = list[r];
            list[w]->engineState().*slot = static_cast<int>(w);
            ++w;
        }
        list.resize(w);
    };
    compact(startList_, &Component::EngineState::startSlot);
    compact(updateList_, &Component::EngineState::updateSlot);
    compact(fixedList_, &Component::EngineState::fixedSlot);
    compact(lateList_, &Component::EngineState::lateSlot);
    listsDirty_ = false;
}

// All components are registered before the first Awake, so a callback can meet any part of the
// tree in a registered state.
void Engine::BringToLife(GameObject* root) {
    std::vector<GameObject*> all = Subtree(root);
    // Flags first, silently: nothing has been told it exists yet.
    root->RecomputeActivation(false);
    for (GameObject* g : all)
        for (auto& c : g->components()) Register(c.get());
    // An Awake may free objects further on or switch them off; the handles give null for freed
    // ones, and the activity test skips the rest.
    std::vector<Ref<GameObject>> refs(all.begin(), all.end());
    for (auto& r : refs)
        if (GameObject* g = r.get(); g && g->activeInHierarchy() && g->isLive()) DeliverActivation(g);
}

// Activity is read again for each component, so if one Awake switches the object off, those after
// it are treated as inactive.
void Engine::DeliverActivation(GameObject* g) {
    // Index loop: a callback may add components to this object (they are brought up at once).
    for (std::size_t i = 0; i < g->components().size(); ++i) DeliverTo(g->components()[i].get(), g->activeInHierarchy());
}

void Engine::DeliverActivation(Component* c) {
    if (GameObject* g = c->gameObject()) DeliverTo(c, g->activeInHierarchy());
}

void Engine::DeliverTo(Component* c, bool active) {
    auto& st = c->engineState();
    if (st.destroyed) return;
    GameObject* g = c->gameObject();
    if (active) {
        if (!st.awoken) {
            st.awoken = true;
            Guard("Awake", c, [c] { c->Awake(); });
        }
        // Awake may have switched the object or the component off.
        if (g->activeInHierarchy() && c->enabled() && !st.enabledDelivered && !st.destroyed) {
            st.enabledDelivered = true;
            Guard("OnEnable", c, [c] { c->OnEnable(); });
        }
        MarkStartable(c);
    } else {
        if (st.enabledDelivered) {
            st.enabledDelivered = false;
            Guard("OnDisable", c, [c] { c->OnDisable(); });
        }
        sequences_.StopAll(c);
    }
}

// ---- objects -------------------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(const std::string& name, Transform* parent, bool rect) {
    return Adopt(std::make_unique<GameObject>(name, rect), parent);
}

// Takes ownership in every case: when null is returned for a template parent, the tree is freed on
// the way out. A null parent makes the tree a root of the active scene.
GameObject* Engine::Adopt(std::unique_ptr<GameObject> tree, Transform* parent, int siblingIndex) {
    if (!tree) return nullptr;
    GameObject* raw = tree.get();
    Scene* scene = active_.get();
    if (parent && parent->gameObject()) {
        GameObject* pg = parent->gameObject();
        if (!pg->isLive()) {
            Log::Error("cannot place '" + raw->name + "' under '" + pg->name + "': that parent is a template");
            return nullptr;
        }
        scene = pg->scene();
        pg->InsertChild(std::move(tree), siblingIndex);
    } else {
        scene->InsertRoot(std::move(tree), siblingIndex);
    }
    // Scene and transform are settled before the first callback, so Awake sees the object in its
    // new place.
    raw->SetSceneRecursive(scene);
    raw->transform()->MarkDirty();
    BringToLife(raw);
    return raw;
}

std::unique_ptr<GameObject> Engine::CloneDetached(const GameObject& original) {
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> comps;
    auto clone = CloneTree(original, map, comps);
    // The second pass, run once the map is complete; FindFor looks up the source's dynamic type.
    for (auto& [dst, src] : comps)
        if (const ComponentType* t = ComponentRegistry::Instance().FindFor(*src)) t->CopyAll(*dst, *src, map);
    clone->RecomputeActivation();
    return clone;
}

// Without worldPositionStays the copied local values are kept and simply apply under the new
// parent.
GameObject* Engine::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    auto clone = CloneDetached(original);
    if (worldPositionStays) {
        Vector3 p = original.transform()->position();
        Quaternion r = original.transform()->rotation();
        Vector3 s = original.transform()->lossyScale();
        Transform* t = clone->transform();
        // Expressed relative to the new parent before the copy is placed under it.
        t->SetLocalPosition(parent ? parent->InverseTransformPoint(p) : p);
        // Undoing the parent's rotation first means that parent times local gives the world
        // rotation again.
        t->SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * r : r);
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        // World scale 2 under a parent scaled 4 gives local scale 0.5. On an axis where the
        // parent's scale is 0 there is no such value, so the world scale is used as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        t->SetLocalScale({div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)});
    }
    return Adopt(std::move(clone), parent);
}

// Position and rotation are in world space even when a parent is given; the scale stays the
// original's local scale.
GameObject* Engine::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent) {
    auto clone = CloneDetached(original);
    Transform* t = clone->transform();
    t->SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    t->SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
    return Adopt(std::move(clone), parent);
}

void Engine::Destroy(Object* object, float delay) {
    if (!object) return;
    if (delay > 0) {
        // The deadline runs on scaled time, so it does not come closer while timeScale is 0. The
        // object is not marked pending yet, and the life token shows later whether it still
        // exists.
        delayedDestroy_.push_back({object->lifeToken(), object, time_.time + delay});
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(object)) {
        // A second request for the same object finds the mark and is ignored.
        if (g->pendingDestroy()) return;
        if (!g->isLive()) {
            Log::Error("'" + g->name + "' is a template and cannot be destroyed");
            return;
        }
        g->MarkPendingDestroy();
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Log::Error("a transform cannot be destroyed on its own; destroy its object");
            return;
        }
        if (c->engineState().pendingDestroy) return;
        c->engineState().pendingDestroy = true;
    }
    destroyQueue_.push_back({object->lifeToken(), object, 0});
}

// The object must already be marked pending, as Destroy and TearDownScene do, since that mark is
// what turns the subtree inactive.
void Engine::DestroyNow(GameObject* g) {
    // Deactivate: OnDisable and the end of sequences for everything below.
    g->RecomputeActivation();  // pendingDestroy makes the whole subtree inactive
    // Then OnDestroy for everything still below it (callbacks may have moved things out).
    std::vector<Ref<GameObject>> refs;
    for (GameObject* o : Subtree(g)) refs.emplace_back(o);
    for (auto& r : refs) {
        GameObject* o = r.get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components().size(); ++i) EndComponent(o->components()[i].get());
    }
    if (!g->pendingDestroy()) return;
    // Taken out of its parent or scene before being freed, so while the destructors run no list of
    // children or roots still holds it.
    std::unique_ptr<GameObject> owned;
    if (GameObject* p = g->parent()) owned = p->DetachChild(g);
    else if (g->scene()) owned = g->scene()->DetachRoot(g);
    owned.reset();  // frees the tree; components unregister in their destructors
}

// The last callbacks of a component about to be freed: OnDisable if it was enabled, OnDestroy if
// it ever woke, and the end of its sequences (again after OnDestroy, which may have started one).
void Engine::EndComponent(Component* c) {
    auto& st = c->engineState();
    if (st.enabledDelivered) {
        st.enabledDelivered = false;
        Guard("OnDisable", c, [c] { c->OnDisable(); });
    }
    sequences_.StopAll(c);
    if (st.awoken && !st.destroyed) {
        st.destroyed = true;
        Guard("OnDestroy", c, [c] { c->OnDestroy(); });
    }
    // A component that never woke gets no OnDestroy, but it must still count as destroyed so that
    // DeliverTo passes it by.
    st.destroyed = true;
    sequences_.StopAll(c);
}

void Engine::DestroyComponentNow(Component* c) {
    EndComponent(c);
    if (GameObject* g = c->gameObject()) g->RemoveComponentNow(c);
}

void Engine::ProcessDestroyQueue() {
    for (int round = 0; round < 64 && !destroyQueue_.empty(); ++round) {
        // Swapping gives the loop a list of its own: a Destroy made inside a callback goes to the
        // emptied queue and is handled in the next round. Whatever is left after 64 rounds waits
        // for the next call.
        std::vector<PendingDestroy> batch;
        batch.swap(destroyQueue_);
        for (auto& d : batch) {
            // If a parent and its child were both queued, freeing the parent has already freed the
            // child.
            if (d.life.expired()) continue;
            if (auto* g = dynamic_cast<GameObject*>(d.object)) DestroyNow(g);
            else if (auto* c = dynamic_cast<Component*>(d.object)) DestroyComponentNow(c);
        }
    }
}

void Engine::DontDestroyOnLoad(GameObject* root) {
    if (!root || root->parent()) {
        Log::Error("only root objects can be kept across scene changes");
        return;
    }
    if (root->scene() == keepAlive_.get()) return;
    // Ownership passes from one scene to the other without deactivating anything, so no callbacks
    // run.
    auto owned = root->scene() ? root->scene()->DetachRoot(root) : nullptr;
    if (!owned) return;
    keepAlive_->InsertRoot(std::move(owned));
    root->SetSceneRecursive(keepAlive_.get());
}

void Engine::TearDownScene(Scene& scene) {
    // DestroyNow takes roots out of the scene, so the loop needs its own list. Roots made
    // meanwhile are not in it, which is why callers repeat this in rounds.
    std::vector<GameObject*> roots;
    for (auto& r : scene.roots()) roots.push_back(r.get());
    for (GameObject* r : roots) {
        r->MarkPendingDestroy();
        DestroyNow(r);
    }
}

// Kept objects stay as they are, except those already queued for destruction. Modules hear of the
// change only once the new scene is in place and the old objects are gone.
Scene& Engine::ReplaceActiveScene(const std::string& name) {
    // OnDestroy may create objects in the scene being torn down; they go in later rounds.
    for (int round = 0; round < 8 && !active_->roots().empty(); ++round) TearDownScene(*active_);
    ProcessDestroyQueue();
    CompactLists();
    active_ = std::make_unique<Scene>(name, this);
    // Index loops: a hook may add a module.
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        EngineModule* mod = modules_[i].get();
        Guard("SceneChanged", nullptr, [this, mod] { mod->SceneChanged(*this); });
    }
    return *active_;
}

// Two forms: "//Panel" finds that name at any depth, active objects first, while "UI/Panel" walks
// down from a root. Empty parts are dropped, so "/UI/Panel/" means the same as "UI/Panel".
GameObject* Engine::Find(const std::string& path) {
    auto search = [&](bool activeOnly, const std::string& name) -> GameObject* {
        for (Scene* s : scenes())
            for (auto& r : s->roots()) {
                std::vector<GameObject*> all;
                PreOrder(r.get(), all, [&](GameObject* g) { return !activeOnly || g->activeInHierarchy(); });
                for (GameObject* g : all)
                    if (g->name == name) return g;
            }
        return nullptr;
    };
    if (path.rfind("//", 0) == 0) {
        std::string name = path.substr(2);
        if (GameObject* g = search(true, name)) return g;
        return search(false, name);
    }
    std::vector<std::string> parts;
    std::string cur;
    for (char ch : path) {
        if (ch == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    if (parts.empty()) return nullptr;
    // At each level prefer an active match, then an inactive one.
    auto pick = [](const std::vector<std::unique_ptr<GameObject>>& list, const std::string& name) -> GameObject* {
        // Siblings share their ancestors' state, so activeSelf alone is enough to rank them.
        GameObject* inactive = nullptr;
        for (auto& g : list) {
            if (g->name != name) continue;
            if (g->activeSelf()) return g.get();
            if (!inactive) inactive = g.get();
        }
        return inactive;
    };
    GameObject* g = nullptr;
    // The choice at each level is final. If the active scene has a root UI without a Panel,
    // "UI/Panel" gives null even when the other scene has both.
    for (Scene* s : scenes())
        if ((g = pick(s->roots(), parts[0]))) break;
    for (std::size_t i = 1; g && i < parts.size(); ++i) g = pick(g->children(), parts[i]);
    return g;
}

// Every active and enabled component of every scene, taken before any is called, so a callback
// that creates or destroys objects does not disturb the walk.
std::vector<Ref<Component>> Engine::ActiveComponents() {
    std::vector<Ref<Component>> all;
    for (Scene* s : scenes())
        for (auto& r : s->roots())
            for (GameObject* g : Subtree(r.get()))
                if (g->activeInHierarchy())
                    for (auto& c : g->components()) all.emplace_back(c.get());
    return all;
}

// Each component is checked again just before its call, because an earlier callback may have
// disabled or freed it. ActiveComponents filters by object, so this is also where the component's
// own enabled state is tested.
void Engine::BroadcastFocus(bool focus) {
    for (auto& r : ActiveComponents())
        if (Component* c = r.get(); c && c->isActiveAndEnabled())
            Guard("OnApplicationFocus", c, [c, focus] { c->OnApplicationFocus(focus); });
}

void Engine::BroadcastPause(bool paused) {
    for (auto& r : ActiveComponents())
        if (Component* c = r.get(); c && c->isActiveAndEnabled())
            Guard("OnApplicationPause", c, [c, paused] { c->OnApplicationPause(paused); });
}

// ---- the frame loop ----------------------------------------------------------------------------

namespace {
// Holds back list compaction while a step list is walked by index.
struct Iterating {
    // A counter rather than a flag, so nested walks hold compaction back until the outermost one
    // ends.
    int& depth;
    explicit Iterating(int& d) : depth(d) { ++depth; }
    ~Iterating() { --depth; }
};
}  // namespace

void Engine::MarkStartable(Component* c) {
    auto& st = c->engineState();
    if (st.engine != this || st.started || st.startSlot < 0 || st.startCandidate) return;
    st.startCandidate = true;
    startCandidates_.push_back(c);
}

// Only a component that has woken, is enabled and has an active object can start, and each of
// those got there through MarkStartable; the hundreds of dormant ones (pools, templates' copies
// waiting to be shown) are not visited. The candidates run in registration order, which is the
// start list's, exactly as a walk of the whole list would meet them.
void Engine::RunStarts() {
    if (startCandidates_.empty()) return;
    Iterating walking(iterating_);
    // Components made during this pass (in another's Start) wait for the next frame.
    const std::size_t count = startList_.size();
    std::vector<int> batch;
    batch.swap(startBatch_);  // a nested frame (a Start that ticks) gets a list of its own
    // Moves the candidates the walk has still to reach (slots in (after, count)) into the batch;
    // the others (behind the walk, or made during it) stay for the next frame.
    auto take = [&](int after) {
        std::size_t keep = 0;
        for (Component* c : startCandidates_) {
            auto& st = c->engineState();
            if (st.started) {  // already started in this pass: nothing left to do for it
                st.startCandidate = false;
                continue;
            }
            if (st.startSlot > after && st.startSlot < static_cast<int>(count)) {
                st.startCandidate = false;
                batch.push_back(st.startSlot);
            } else {
                startCandidates_[keep++] = c;
            }
        }
        startCandidates_.resize(keep);
    };
    take(-1);
    std::sort(batch.begin(), batch.end());
    for (std::size_t k = 0; k < batch.size(); ++k) {
        const int slot = batch[k];
        if (k > 0 && batch[k - 1] == slot) continue;
        Component* c = startList_[static_cast<std::size_t>(slot)];
        if (!c) continue;
        auto& st = c->engineState();
        if (st.started || !st.awoken || !c->isActiveAndEnabled()) continue;
        st.started = true;
        startList_[static_cast<std::size_t>(slot)] = nullptr;
        st.startSlot = -1;
        listsDirty_ = true;
        if (st.steps & StepStart) {
            Guard("Start", c, [c] { c->Start(); });
            // Start may have woken or enabled others further along the list.
            if (!startCandidates_.empty()) {
                const std::size_t before = batch.size();
                take(slot);
                if (batch.size() != before) std::sort(batch.begin() + static_cast<std::ptrdiff_t>(k) + 1, batch.end());
            }
        }
    }
    batch.clear();
    startBatch_.swap(batch);
}

void Engine::RunList(std::vector<Component*>& list, int step) {
    Iterating walking(iterating_);
    // Components appended by a callback lie beyond this count and are left for a later walk. The
    // list is indexed afresh each time because such an append may move its storage.
    const std::size_t count = list.size();
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        // Components live apart on the heap; with thousands of them each visit would otherwise
        // wait on memory.
        if (i + kAhead < count) __builtin_prefetch(list[i + kAhead]);
        Component* c = list[i];
        if (!c) continue;
        const auto& st = c->engineState();
        // enabledDelivered is "enabled and its object active", kept on the component itself so the
        // walk does not reach into every object.
        if (!st.started || st.destroyed || !st.enabledDelivered) continue;
        switch (step) {
            case kUpdate: Guard("Update", c, [c] { c->Update(); }); break;
            case kFixed: Guard("FixedUpdate", c, [c] { c->FixedUpdate(); }); break;
            default: Guard("LateUpdate", c, [c] { c->LateUpdate(); }); break;
        }
    }
}

// Time that does not fill a step is carried over: with a step of 0.02 and a delta of 0.05, two
// steps run and 0.01 remains for the next frame.
void Engine::RunFixedSteps() {
    const double step = time_.fixedDeltaTime;
    if (step <= 0) return;
    time_.fixedAccumulator += time_.deltaTime;
    // As many steps as the scaled time allows (deltaTime is already clamped, so this is bounded);
    // the count cap only protects against a corrupted accumulator.
    int guard = static_cast<int>(std::ceil(time_.fixedAccumulator / step)) + 1;
    // The small tolerance lets a step run when rounding leaves the sum just short of it. The
    // remainder can then fall slightly below zero, which the last line of this method resets.
    while (time_.fixedAccumulator + 1e-7 >= step && guard-- > 0) {
        time_.fixedAccumulator -= step;
        time_.inFixedStep = true;
        RunList(fixedList_, kFixed);
        for (std::size_t i = 0; i < modules_.size(); ++i) {
            EngineModule* mod = modules_[i].get();
            Guard("FixedStep", nullptr, [this, mod] { mod->FixedStep(*this); });
        }
        time_.inFixedStep = false;
    }
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;
}

void Engine::Tick(float dt) {
    if (dt < 0) dt = 0;
    // A faster game runs more whole frames per tick, each as long in game time as this tick's
    // frame would be: every frame-by-frame step (state machines, sequences checked once a frame)
    // sees exactly what it sees at the usual speed. They share the tick's real time.
    const int frames = std::max(1, time_.gameSpeed);
    const float gameDt = std::min(dt, time_.maximumDeltaTime);
    for (int i = 0; i < frames; ++i) {
        time_.lastFrameOfTick = i + 1 == frames;
        RunFrame(dt / static_cast<float>(frames), gameDt);
    }
    time_.lastFrameOfTick = true;
}

void Engine::RunFrame(float realDt, float gameDt) {
    insideTick_ = true;
    time_.unscaledDeltaTime = realDt;
    time_.deltaTime = gameDt * time_.EffectiveScale();
    time_.time += time_.deltaTime;
    time_.unscaledTime += realDt;
    ++time_.frameCount;

    auto hook = [this](const char* what, void (EngineModule::*fn)(Engine&)) {
        for (std::size_t i = 0; i < modules_.size(); ++i) {
            EngineModule* mod = modules_[i].get();
            Guard(what, nullptr, [this, mod, fn] { (mod->*fn)(*this); });
        }
    };

    hook("BeginFrame", &EngineModule::BeginFrame);
    hook("Input", &EngineModule::Input);
    RunStarts();
    RunList(updateList_, kUpdate);
    hook("AfterUpdate", &EngineModule::AfterUpdate);
    RunFixedSteps();
    sequences_.ResumeDue(time_);
    hook("Tweens", &EngineModule::Tweens);
    hook("AfterTweens", &EngineModule::AfterTweens);
    RunList(lateList_, kLate);

    if (!delayedDestroy_.empty()) {
        std::vector<PendingDestroy> keep;
        std::vector<PendingDestroy> due;
        for (auto& d : delayedDestroy_) (d.at <= time_.time + 1e-9 ? due : keep).push_back(d);
        delayedDestroy_.swap(keep);
        for (auto& d : due)
            if (!d.life.expired()) Destroy(d.object);
    }
    ProcessDestroyQueue();
    CompactLists();
    hook("EndFrame", &EngineModule::EndFrame);
    insideTick_ = false;
}

// ---- shorthands ----------------------------------------------------------------------------------

GameObject* NewGameObject(const std::string& name, Transform* parent, bool rect) {
    // Like the other shorthands, this acts on the newest engine and throws std::logic_error when
    // there is none.
    return Engine::Current().CreateGameObject(name, parent, rect);
}
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    // A null template throws here, before an engine is looked up.
    if (!original) throw MissingReference("Instantiate of a missing template");
    return Engine::Current().Instantiate(*original, parent, worldPositionStays);
}
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!original) throw MissingReference("Instantiate of a missing template");
    return Engine::Current().Instantiate(*original, position, rotation, parent);
}
// A null object is ignored, but an engine must be running even then.
void Destroy(Object* object, float delay) { Engine::Current().Destroy(object, delay); }
void DontDestroyOnLoad(GameObject* root) { Engine::Current().DontDestroyOnLoad(root); }

}  // namespace platform
