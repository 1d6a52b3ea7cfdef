#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace platform {

class GameObject;
class Transform;
class Engine;

// Which of the frame-loop steps a component type overrides; the engine only calls those.
enum ComponentSteps : std::uint32_t {
    StepStart = 1u << 0,
    StepUpdate = 1u << 1,
    StepFixedUpdate = 1u << 2,
    StepLateUpdate = 1u << 3,
    StepsAll = StepStart | StepUpdate | StepFixedUpdate | StepLateUpdate,
};

// A piece of behaviour or data attached to a game object. The engine calls the virtual steps:
// Awake and OnEnable when the object first becomes active in a live scene, Start before the
// component's first Update, Update / FixedUpdate / LateUpdate every frame while it is enabled and
// its object active, OnDisable when either stops being true, OnDestroy before it is freed.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the sequence at once up to its first wait, then from the frame loop. It belongs to this
    // component: deactivating or destroying its object ends it. Returns an empty handle (and logs)
    // when the object is not active.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle handle);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceHandle handle) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}

    // Name of the component's type in the component registry (what templates write as "type").
    std::string TypeName() const;

    // Internal state used by the engine.
    struct EngineState {
        // Set from the concrete type when it is known (AddComponent, the registry); a component
        // attached any other way is treated as overriding every step.
        std::uint32_t steps = StepsAll;
        bool awoken = false;
        bool enabledDelivered = false;  // OnEnable delivered, OnDisable not yet
        bool started = false;
        bool destroyed = false;         // OnDestroy delivered
        bool pendingDestroy = false;
        bool startCandidate = false;    // on the engine's list of components that may start now
        int updateSlot = -1, fixedSlot = -1, lateSlot = -1, startSlot = -1;
        Engine* engine = nullptr;
        std::vector<std::uint64_t> sequences;
    };
    EngineState& engineState() { return state_; }
    const EngineState& engineState() const { return state_; }

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    EngineState state_;
};

namespace detail {
// True unless the step named by `Member` is visibly Component's own empty one. A step the type
// declares private or protected cannot be named from here, and it can only be hidden like that
// because the type overrides it, so that counts as overridden.
#define STACKFRONT_STEP_OVERRIDDEN(Member)                                                         \
    template <class T>                                                                            \
    constexpr bool Overrides##Member() {                                                          \
        if constexpr (requires { &T::Member; })                                                   \
            return !std::is_same_v<decltype(&T::Member), void (Component::*)()>;                  \
        else                                                                                      \
            return true;                                                                          \
    }
STACKFRONT_STEP_OVERRIDDEN(Start)
STACKFRONT_STEP_OVERRIDDEN(Update)
STACKFRONT_STEP_OVERRIDDEN(FixedUpdate)
STACKFRONT_STEP_OVERRIDDEN(LateUpdate)
#undef STACKFRONT_STEP_OVERRIDDEN
}  // namespace detail

// Step mask of a component type, found by checking which virtual steps it overrides.
template <class T>
constexpr std::uint32_t StepsOf() {
    std::uint32_t m = 0;
    if constexpr (detail::OverridesStart<T>()) m |= StepStart;
    if constexpr (detail::OverridesUpdate<T>()) m |= StepUpdate;
    if constexpr (detail::OverridesFixedUpdate<T>()) m |= StepFixedUpdate;
    if constexpr (detail::OverridesLateUpdate<T>()) m |= StepLateUpdate;
    return m;
}

}  // namespace platform
