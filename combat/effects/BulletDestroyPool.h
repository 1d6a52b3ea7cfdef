#pragma once
#include "combat/effects/EffectStack.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
class ParticleSystem;
}  // namespace platform

namespace Stackfront {

// Lends out the impact bursts of the five heavy projectile kinds, one stack of idle instances per
// kind. All are self-returning: the projectile positions and activates the effect and forgets it.
// A Get returns none when that kind's template failed to load (logged once); skip the burst then.
class BulletDestroyPool : public platform::Component {
public:
    platform::Ref<platform::GameObject> bazookaBulletDestroyEF;
    platform::Ref<platform::GameObject> helicopterBulletDestroyEF;
    platform::Ref<platform::GameObject> tankBulletDestroyEF;
    platform::Ref<platform::GameObject> bullEyesBulletDestroyEF;
    platform::Ref<platform::GameObject> bladeWolfBulletDestroyEF;

    EffectStack bazookaBulletDestroyPool;
    EffectStack helicopterBulletDestroyPool;
    EffectStack tankBulletDestroyPool;
    EffectStack bullEyesBulletDestroyPool;
    EffectStack bladeWolfBulletDestroyPool;

    platform::ParticleSystem* GetBazookaBulletDestroy();
    platform::ParticleSystem* GetHelicopterBulletDestroy();
    platform::ParticleSystem* GetTankBulletDestroy();
    platform::ParticleSystem* GetBullEyesBulletDestroy();
    platform::ParticleSystem* GetBladeWolfBulletDestroy();

    // Each destroys one idle impact effect of its kind, if any (a heavy projectile was destroyed).
    void RemoveABazookaBulletDestroyEF();
    void RemoveAHelicopterBulletDestroyEF();
    void RemoveATankBulletDestroyEF();
    void RemoveABullEyesBulletDestroyEF();
    void RemoveABladeWolfBulletDestroyEF();

    // Loads the five templates and points the stacks at this object.
    void Awake() override;

private:
    void Setup(EffectStack& stack, platform::Ref<platform::GameObject>& prefab, const char* field, const char* path);
};

}  // namespace Stackfront
