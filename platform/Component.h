#pragma once
#include <cstdint>
#include <string>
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
        std::uint32_t steps = 0;
        bool awoken = false;
        bool enabledDelivered = false;  // OnEnable delivered, OnDisable not yet
        bool started = false;
        bool destroyed = false;         // OnDestroy delivered
        bool pendingDestroy = false;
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

// Step mask of a component type, found by checking which virtual steps it overrides.
template <class T>
constexpr std::uint32_t StepsOf() {
    std::uint32_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Start), void (Component::*)()>) m |= StepStart;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= StepUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= StepFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= StepLateUpdate;
    return m;
}

}  // namespace platform
