#include "combat/projectiles/BulletEffects.h"

#include "board/ScriptHolder.h"
#include "combat/effects/BulletDestroyPool.h"
#include "combat/effects/EffectPoolManager.h"
#include "foundation/SettingManager.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"

namespace Stackfront {
namespace {

// The pools lend effects as components (or objects); these give the object to place and switch on.
[[maybe_unused]] platform::GameObject* EffectObject(platform::GameObject* g) { return g; }
platform::GameObject* EffectObject(platform::Component* c) { return c ? c->gameObject() : nullptr; }
template <class T>
platform::GameObject* EffectObject(const platform::Ref<T>& r) { return EffectObject(r.get()); }

EffectPoolManager* EffectPools() {
    if (!ScriptHolder::instance) return nullptr;
    return dynamic_cast<EffectPoolManager*>(ScriptHolder::instance->effectPoolManager.get());
}

BulletDestroyPool* ImpactPools() {
    if (!ScriptHolder::instance) return nullptr;
    return dynamic_cast<BulletDestroyPool*>(ScriptHolder::instance->bulletDestroyPool.get());
}

void Place(platform::GameObject* effect, platform::Vector3 position) {
    if (!effect) return;
    effect->transform()->SetPosition(position);
    effect->SetActive(true);
}

void ReportMissing(const char* what, bool& reported) {
    if (reported) return;
    reported = true;
    platform::Log::Error(std::string("projectile: no ") + what + " in the scene; its effects are skipped");
}

}  // namespace

void BulletEffects::ShowFlash(Flash kind, platform::Vector3 position, bool& reported) {
    EffectPoolManager* pools = EffectPools();
    if (!pools) return ReportMissing("effect pool manager", reported);
    switch (kind) {
        case Flash::Critical: return Place(EffectObject(pools->GetStartCriticalPool()), position);
        case Flash::Freeze: return Place(EffectObject(pools->GetStartFreezePool()), position);
        case Flash::Poisoned: return Place(EffectObject(pools->GetStartPoisonedPool()), position);
        case Flash::Stun: return Place(EffectObject(pools->GetStartStunPool()), position);
    }
}

void BulletEffects::ShowImpact(Impact kind, platform::Vector3 position, bool& reported) {
    if (!SettingManager::graphicStatus) return;
    BulletDestroyPool* pools = ImpactPools();
    if (!pools) return ReportMissing("projectile impact pool", reported);
    switch (kind) {
        case Impact::Tank: return Place(EffectObject(pools->GetTankBulletDestroy()), position);
        case Impact::Bazooka: return Place(EffectObject(pools->GetBazookaBulletDestroy()), position);
        case Impact::Helicopter: return Place(EffectObject(pools->GetHelicopterBulletDestroy()), position);
        case Impact::BladeWolf: return Place(EffectObject(pools->GetBladeWolfBulletDestroy()), position);
        case Impact::BullEyes: return Place(EffectObject(pools->GetBullEyesBulletDestroy()), position);
    }
}

void BulletEffects::RemoveIdleImpact(Impact kind) {
    BulletDestroyPool* pools = ImpactPools();
    if (!pools) return;  // nothing was ever pooled without it
    switch (kind) {
        case Impact::Tank: pools->RemoveATankBulletDestroyEF(); return;
        case Impact::Bazooka: pools->RemoveABazookaBulletDestroyEF(); return;
        case Impact::Helicopter: pools->RemoveAHelicopterBulletDestroyEF(); return;
        case Impact::BladeWolf: pools->RemoveABladeWolfBulletDestroyEF(); return;
        case Impact::BullEyes: pools->RemoveABullEyesBulletDestroyEF(); return;
    }
}

platform::Vector3 BulletEffects::TowardsCamera(platform::Vector3 position, float k) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return position;
    return position + (camera->transform()->position() - position) * k;
}

}  // namespace Stackfront
