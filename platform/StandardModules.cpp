/*
 * Fills an engine with its subsystems, with the sequence of calls below setting the order in which
 * they are added. Types that bring their own Ensure go through it; the rest go through Add, which
 * looks the type up before building it.
 */
#include "platform/StandardModules.h"

#include <memory>

#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/animation/AnimatorModule.h"
#include "platform/audio/AudioModule.h"
#include "platform/input/InputModule.h"
#include "platform/particles/ParticlesModule.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/services/AdService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/NotificationService.h"
#include "platform/tween/TweenModule.h"
#include "platform/ui/EventSystem.h"

namespace platform {

namespace {
template <class M, class... Args>
void Add(Engine& engine, Args&&... args) {
    // The arguments are used only when the module gets built. For a type already present they are
    // dropped, so a different dataFolder on a second call does not reach it.
    if (!engine.GetModule<M>()) engine.AddModule(std::make_unique<M>(std::forward<Args>(args)...));
}
}  // namespace

void AddStandardModules(Engine& engine, const std::string& dataFolder) {
    InputModule::Ensure(engine);
    EventSystem::Ensure(engine);
    SceneManager::Get();
    PhysicsModule::Ensure(engine);
    AnimatorModule::Ensure(engine);
    Add<tween::TweenModule>(engine);
    ParticlesModule::Ensure(engine);
    Add<AudioModule>(engine);
    Add<AdService>(engine);
    Add<AnalyticsService>(engine, dataFolder);
    Add<NotificationService>(engine, dataFolder);
}

}  // namespace platform
