/*
 * Shows pooled effects at a point in the scene and thins out the idle impact ones. Flashes and
 * impacts take the same path: find the manager through the scene directory, pick its getter by
 * kind, reduce what it lends to a game object, then place and activate that object. When the
 * manager is missing, showing goes to ReportMissing, which keeps one record per kind of manager,
 * while removal returns silently.
 */
#include "combat/projectiles/BulletEffects.h"

#include "combat/effects/BulletDestroyPool.h"
#include "combat/effects/EffectPoolManager.h"
#include "foundation/SettingManager.h"
#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "services/SceneDirectory.h"

namespace Stackfront {
namespace {

// The pools lend effects as components (or objects); these give the object to place and switch on.
[[maybe_unused]] platform::GameObject* EffectObject(platform::GameObject* g) { return g; }
// Passes a getter's none on as a null object, which Place then skips.
platform::GameObject* EffectObject(platform::Component* c) { return c ? c->gameObject() : nullptr; }
template <class T>
platform::GameObject* EffectObject(const platform::Ref<T>& r) { return EffectObject(r.get()); }

void Place(platform::GameObject* effect, platform::Vector3 position) {
    if (!effect) return;
    // Moved while still inactive, so the effect does not start playing where it last lay.
    effect->transform()->SetPosition(position);
    effect->SetActive(true);
}

// One line per scene registry (or per engine run without one) and kind of manager: every shot of
// a battle would otherwise repeat it.
struct Reported {
    platform::Ref<ScriptHolder> holder;  // empties when that registry goes
    const platform::Engine* engine = nullptr;
};
// Separate records, so reporting one missing manager does not silence the report about the other.
Reported g_reportedNoEffectPools, g_reportedNoImpactPools;

void ReportMissing(const char* what, Reported& reported) {
    const platform::Ref<ScriptHolder>& holder = Directory().scriptHolder;
    const platform::Engine* engine = platform::Engine::CurrentOrNull();
    // With a registry, silence requires that the same one was reported: the first shot under A
    // logs, later ones do not, and a new registry B logs again. Without one, the engine is
    // compared instead, and only if the record holds no live registry.
    if (holder ? reported.holder.get() == holder.get() : (!reported.holder && reported.engine == engine)) return;
    reported.holder = holder;
    reported.engine = engine;
    platform::Log::Error(std::string("projectiles: no ") + what + " in the scene; their effects are skipped");
}

}  // namespace

void BulletEffects::ShowFlash(Flash kind, platform::Vector3 position) {
    EffectPoolManager* pools = Directory().effectPoolManager.get();
    if (!pools) return ReportMissing("effect pool manager", g_reportedNoEffectPools);
    switch (kind) {
        case Flash::Critical: return Place(EffectObject(pools->GetStartCriticalPool()), position);
        case Flash::Freeze: return Place(EffectObject(pools->GetStartFreezePool()), position);
        case Flash::Poisoned: return Place(EffectObject(pools->GetStartPoisonedPool()), position);
        case Flash::Stun: return Place(EffectObject(pools->GetStartStunPool()), position);
    }
}

void BulletEffects::ShowImpact(Impact kind, platform::Vector3 position) {
    // Checked before the lookup, so with effects off nothing is lent and a missing pool goes
    // unreported.
    if (!SettingManager::graphicStatus) return;
    BulletDestroyPool* pools = Directory().bulletDestroyPool.get();
    if (!pools) return ReportMissing("projectile impact pool", g_reportedNoImpactPools);
    switch (kind) {
        case Impact::Tank: return Place(EffectObject(pools->GetTankBulletDestroy()), position);
        case Impact::Bazooka: return Place(EffectObject(pools->GetBazookaBulletDestroy()), position);
        case Impact::Helicopter: return Place(EffectObject(pools->GetHelicopterBulletDestroy()), position);
        case Impact::BladeWolf: return Place(EffectObject(pools->GetBladeWolfBulletDestroy()), position);
        case Impact::BullEyes: return Place(EffectObject(pools->GetBullEyesBulletDestroy()), position);
    }
}

// Ignores the effects switch, so instances pooled while it was on can still be removed after it is
// turned off.
void BulletEffects::RemoveIdleImpact(Impact kind) {
    BulletDestroyPool* pools = Directory().bulletDestroyPool.get();
    if (!pools) return;  // nothing was ever pooled without it
    switch (kind) {
        case Impact::Tank: pools->RemoveATankBulletDestroyEF(); return;
        case Impact::Bazooka: pools->RemoveABazookaBulletDestroyEF(); return;
        case Impact::Helicopter: pools->RemoveAHelicopterBulletDestroyEF(); return;
        case Impact::BladeWolf: pools->RemoveABladeWolfBulletDestroyEF(); return;
        case Impact::BullEyes: pools->RemoveABullEyesBulletDestroyEF(); return;
    }
}

// The factor is not clamped: 0 keeps the position and 1 lands on the camera. With the camera 10
// units away, 0.1 moves the point 1 unit towards it.
platform::Vector3 BulletEffects::TowardsCamera(platform::Vector3 position, float k) {
    platform::Camera* camera = platform::Camera::main();
    if (!camera) return position;
    return position + (camera->transform()->position() - position) * k;
}

}  // namespace Stackfront
