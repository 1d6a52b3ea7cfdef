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
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->isLive() || !gameObject_->activeInHierarchy()) return;
    if (enabled && state_.awoken && !state_.enabledDelivered) {
        state_.enabledDelivered = true;
        Engine::Guard("OnEnable", this, [this] { OnEnable(); });
    } else if (!enabled && state_.enabledDelivered) {
        state_.enabledDelivered = false;
        Engine::Guard("OnDisable", this, [this] { OnDisable(); });
    }
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine || !gameObject_ || !gameObject_->isLive() || !gameObject_->activeInHierarchy() || state_.destroyed) {
        Log::Error("a sequence cannot start on '" + name() + "': its object is not active");
        return {};
    }
    return engine->sequences().Start(this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle handle) {
    if (Engine* engine = Engine::CurrentOrNull()) {
        auto& ids = state_.sequences;
        for (auto id : ids)
            if (id == handle.id) {
                engine->sequences().Stop(handle);
                return;
            }
    }
}

void Component::StopAllSequences() {
    if (Engine* engine = Engine::CurrentOrNull()) engine->sequences().StopAll(this);
}

bool Component::IsSequenceRunning(SequenceHandle handle) const {
    Engine* engine = Engine::CurrentOrNull();
    return engine && engine->sequences().IsRunning(handle);
}

std::string Component::TypeName() const {
    if (const ComponentType* t = ComponentRegistry::Instance().FindFor(*this)) return t->name;
    return typeid(*this).name();
}

}  // namespace platform
