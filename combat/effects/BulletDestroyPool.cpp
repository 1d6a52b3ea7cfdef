/*
 * Binds five impact effects to five separate stacks. Awake gives each stack its parent, label and
 * template path and loads the matching template; from then on a Get lends from the stack, passing
 * the template along, and a Remove takes one idle instance away. Awake has to run before the first
 * Get, since the template references are empty until then.
 */
#include "combat/effects/BulletDestroyPool.h"

#include <string>

#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

using Stackfront::BulletDestroyPool;

// Registered without fields, because the templates and stacks are filled by code in Awake.
STACKFRONT_REGISTER_COMPONENT(BulletDestroyPool, platform::Component) {}

namespace Stackfront {

// The prefab comes in by reference so that the loaded template lands in the caller's public field.
void BulletDestroyPool::Setup(EffectStack& stack, platform::Ref<platform::GameObject>& prefab, const char* field,
                              const char* path) {
    stack.home = transform();
    // Gives each stack a distinct label, for example "BulletDestroyPool.tankBulletDestroyPool".
    stack.kind = std::string("BulletDestroyPool.") + field;
    stack.templatePath = path;
    prefab = platform::Resources::LoadTemplate(path);
}

void BulletDestroyPool::Awake() {
    // The name is a plain string beside the member, so renaming a stack means changing both by
    // hand.
    Setup(bazookaBulletDestroyPool, bazookaBulletDestroyEF, "bazookaBulletDestroyPool", StringHolder::BazookaBulletDestroyEffect);
    Setup(helicopterBulletDestroyPool, helicopterBulletDestroyEF, "helicopterBulletDestroyPool",
          StringHolder::HelicopterBulletDestroyEffect);
    Setup(tankBulletDestroyPool, tankBulletDestroyEF, "tankBulletDestroyPool", StringHolder::TankBulletDestroyEffect);
    Setup(bullEyesBulletDestroyPool, bullEyesBulletDestroyEF, "bullEyesBulletDestroyPool",
          StringHolder::BullEyesBulletDestroyEffect);
    Setup(bladeWolfBulletDestroyPool, bladeWolfBulletDestroyEF, "bladeWolfBulletDestroyPool",
          StringHolder::BladeWolfBulletDestroyEffect);
}

// In each getter the stack and the template must be of the same kind, or bursts of one projectile
// would end up among the idle ones of another. The true argument asks for a self-returning effect,
// so callers have nothing to hand back.
platform::ParticleSystem* BulletDestroyPool::GetBazookaBulletDestroy() { return bazookaBulletDestroyPool.Lend(bazookaBulletDestroyEF.get(), true).get(); }
platform::ParticleSystem* BulletDestroyPool::GetHelicopterBulletDestroy() {
    return helicopterBulletDestroyPool.Lend(helicopterBulletDestroyEF.get(), true).get();
}
platform::ParticleSystem* BulletDestroyPool::GetTankBulletDestroy() { return tankBulletDestroyPool.Lend(tankBulletDestroyEF.get(), true).get(); }
platform::ParticleSystem* BulletDestroyPool::GetBullEyesBulletDestroy() { return bullEyesBulletDestroyPool.Lend(bullEyesBulletDestroyEF.get(), true).get(); }
platform::ParticleSystem* BulletDestroyPool::GetBladeWolfBulletDestroy() {
    return bladeWolfBulletDestroyPool.Lend(bladeWolfBulletDestroyEF.get(), true).get();
}

// The Remove methods work on the stack alone and need no template.
void BulletDestroyPool::RemoveABazookaBulletDestroyEF() { bazookaBulletDestroyPool.DestroyOne(); }
void BulletDestroyPool::RemoveAHelicopterBulletDestroyEF() { helicopterBulletDestroyPool.DestroyOne(); }
void BulletDestroyPool::RemoveATankBulletDestroyEF() { tankBulletDestroyPool.DestroyOne(); }
void BulletDestroyPool::RemoveABullEyesBulletDestroyEF() { bullEyesBulletDestroyPool.DestroyOne(); }
void BulletDestroyPool::RemoveABladeWolfBulletDestroyEF() { bladeWolfBulletDestroyPool.DestroyOne(); }

}  // namespace Stackfront
