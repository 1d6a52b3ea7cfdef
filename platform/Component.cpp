/*
 * Links a component to the engine that runs it: enabling and disabling become callbacks, and
 * sequences are passed to the engine's scheduler. Both rest on the engine state stored in the
 * component, where one flag pairs each OnDisable with an earlier OnEnable and a list of ids tells
 * which sequences are its own.
 */
#include "platform/Component.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"

namespace platform {

Component::~Component() {
    if (state_.engine) state_.engine->Unregister(this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // A lasting empty string, so a reference can be returned even without an object.
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new value is already stored, so a change made on an inactive object is kept though no
    // callback runs here.
    if (!gameObject_ || !gameObject_->isLive() || !gameObject_->activeInHierarchy() || state_.destroyed) return;
    if (enabled && state_.engine) state_.engine->MarkStartable(this);
    if (enabled && state_.awoken && !state_.enabledDelivered) {
        // Set before the callback, so an OnEnable that disables its own component still gets the
        // matching OnDisable.
        state_.enabledDelivered = true;
        Engine::Guard("OnEnable", this, [this] { OnEnable(); });
    } else if (!enabled && state_.enabledDelivered) {
        state_.enabledDelivered = false;
        Engine::Guard("OnDisable", this, [this] { OnDisable(); });
    }
}

// Sequences belong to the engine that runs this component, which need not be the current one.
SequenceHandle Component::StartSequence(Sequence sequence) {
    Engine* engine = state_.engine;
    if (!engine || !gameObject_ || !gameObject_->isLive() || !gameObject_->activeInHierarchy() || state_.destroyed) {
        Log::Error("a sequence cannot start on '" + name() + "': its object is not active");
        return {};
    }
    return engine->sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (!state_.engine || !handle) return;
    // Only ids on this component's own list are passed on; a handle from another component is
    // ignored.
    for (auto id : state_.sequences)
        if (id == handle.id) {
            state_.engine->sequences().Stop(handle);
            return;
        }
}

void Component::StopAllSequences() {
    if (state_.engine) state_.engine->sequences().StopAll(this);
}

bool Component::IsSequenceRunning(SequenceHandle handle) const {
    if (!state_.engine || !handle) return false;
    for (auto id : state_.sequences)
        if (id == handle.id) return state_.engine->sequences().IsRunning(handle);
    return false;
}

std::string Component::TypeName() const {
    // An unregistered type falls back to the compiler's own name for it, which varies between
    // toolchains and should not be stored.
    if (const ComponentType* t = ComponentRegistry::Instance().FindFor(*this)) return t->name;
    return typeid(*this).name();
}

}  // namespace platform
