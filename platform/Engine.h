#pragma once
#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/SequenceScheduler.h"
#include "platform/Time.h"
#include "platform/Vector3.h"

namespace platform {

class Component;
class GameObject;
class Object;
class Transform;

// The engine: scenes, the frame loop, timed sequences, deferred destruction and the modules hooked
// into the loop. One engine is current at a time (the newest alive); the static helpers (Time,
// Instantiate, Destroy, ...) act on it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The newest engine alive; every Time and Physics shorthand asks, so it is one load.
    static Engine& Current() {
        if (!current_) NoEngine();
        return *current_;
    }
    static Engine* CurrentOrNull() { return current_; }

    // One frame of dt real seconds: input, Start/Update, fixed steps, sequences, tweens, LateUpdate,
    // destruction, end-of-frame modules. At a game speed above 1 that many such frames, sharing dt.
    void Tick(float dt);

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    SequenceScheduler& sequences() { return sequences_; }

    // Scenes. The active scene receives new objects; the keep-alive scene holds objects that
    // survive a scene change.
    Scene& activeScene() { return *active_; }
    Scene& keepAliveScene() { return *keepAlive_; }
    // Replaces the active scene by an empty one of that name; the old scene's objects are
    // disabled and destroyed first.
    Scene& ReplaceActiveScene(const std::string& name);
    std::array<Scene*, 2> scenes() { return {active_.get(), keepAlive_.get()}; }  // active first

    GameObject* CreateGameObject(const std::string& name, Transform* parent = nullptr, bool rectTransform = false);
    // Puts a detached object tree under `parent` (or as a root of the active scene) and brings it
    // to life: components register with the loop, active ones get Awake and OnEnable.
    GameObject* Adopt(std::unique_ptr<GameObject> tree, Transform* parent = nullptr, int siblingIndex = -1);

    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
    // Deep copy without bringing it to life (templates, pools of dormant objects).
    std::unique_ptr<GameObject> CloneDetached(const GameObject& original);

    // Destroys at the end of the frame (or after `delay` seconds of game time).
    void Destroy(Object* object, float delay = 0);
    void DontDestroyOnLoad(GameObject* root);

    void BroadcastFocus(bool focus);
    void BroadcastPause(bool paused);
    std::vector<Ref<Component>> ActiveComponents();

    // Modules.
    template <class M>
    M* AddModule(std::unique_ptr<M> module) {
        M* raw = module.get();
        const std::size_t slot = ModuleSlot<M>();
        if (modulesBySlot_.size() <= slot) modulesBySlot_.resize(slot + 1, nullptr);
        modulesBySlot_[slot] = raw;
        modules_.push_back(std::move(module));
        return raw;
    }
    // By the type it was added as. Asked many times a frame (every Ensure), so an index, not a hash.
    template <class M>
    M* GetModule() const {
        const std::size_t slot = ModuleSlot<M>();
        return slot < modulesBySlot_.size() ? static_cast<M*>(modulesBySlot_[slot]) : nullptr;
    }
    const std::vector<std::unique_ptr<EngineModule>>& modules() const { return modules_; }

    // Objects by path: "A/B/C" from a root of any scene, or "//Name" for the first object of that
    // name anywhere (active objects before inactive ones).
    GameObject* Find(const std::string& path);

    // Component bookkeeping (called by GameObject).
    void Register(Component* c);
    void Unregister(Component* c);
    void BringToLife(GameObject* root);
    void DeliverActivation(GameObject* obj);
    // The same for one component only (one just attached to an active object).
    void DeliverActivation(Component* c);
    // c may have become able to start (woken, enabled, its object active): the start phase looks
    // only at such components, in the order they registered.
    void MarkStartable(Component* c);
    // Runs f and logs any exception as an error naming the context; returns false on exception.
    static bool Guard(const char* what, Component* c, const std::function<void()>& f);
    // The same without wrapping f in a std::function: the frame loop calls this per component.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, std::function<void()>>>>
    static bool Guard(const char* what, Component* c, F&& f) {
        try {
            f();
            return true;
        } catch (...) {
            ReportException(what, c, std::current_exception());
            return false;
        }
    }
    // Logs the exception that escaped `what` of `c` (or of the engine when c is null).
    static void ReportException(const char* what, Component* c, std::exception_ptr error);

    std::size_t liveComponentCount() const { return liveComponents_; }
    bool insideTick() const { return insideTick_; }

private:
    [[noreturn]] static void NoEngine();
    // A small number per module type, handed out on first use, the same for every engine.
    static std::size_t NextModuleSlot();
    template <class M>
    static std::size_t ModuleSlot() {
        static const std::size_t slot = NextModuleSlot();
        return slot;
    }

    static inline Engine* current_ = nullptr;

    void RunFrame(float realDt, float gameDt);
    void RunStarts();
    void RunList(std::vector<Component*>& list, int step);
    void RunFixedSteps();
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* obj);
    void DestroyComponentNow(Component* c);
    void EndComponent(Component* c);
    void CompactLists();
    void TearDownScene(Scene& scene);
    void DeliverTo(Component* c, bool active);

    TimeState time_;
    SequenceScheduler sequences_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> keepAlive_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> modulesBySlot_;  // by ModuleSlot; null where none of that type

    std::vector<Component*> startList_, updateList_, fixedList_, lateList_;
    std::vector<Component*> startCandidates_;  // marked by MarkStartable since the last start phase
    std::vector<int> startBatch_;              // the start phase's slots, kept for reuse
    bool listsDirty_ = false;
    int iterating_ = 0;  // the step lists are being walked: compaction waits
    std::size_t liveComponents_ = 0;

    struct PendingDestroy {
        std::weak_ptr<void> life;
        Object* object;
        double at;  // game time; 0 = end of this frame
    };
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingDestroy> delayedDestroy_;
    bool insideTick_ = false;
};

// Shorthands on the current engine, as the game's code reads best.
GameObject* NewGameObject(const std::string& name, Transform* parent = nullptr, bool rectTransform = false);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
void Destroy(Object* object, float delay = 0);
void DontDestroyOnLoad(GameObject* root);

}  // namespace platform
