/*
 * Draws a beam between this object and a given end point and keeps a glow at each end. Awake looks
 * up the parts, StartEffect opens the gate for position updates and StopEffect closes it. A
 * missing line or glow is skipped, so the remaining parts still work.
 */
#include "combat/projectiles/BladeWolfLase.h"

#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/LineRenderer.h"

using Stackfront::BladeWolfLase;

STACKFRONT_REGISTER_COMPONENT(BladeWolfLase, platform::Component) {
    type.Field("playEffect", &BladeWolfLase::playEffect);
}

namespace Stackfront {
namespace {

// Yields null when there is no parent, no child of that name or no particle system on it.
platform::ParticleSystem* EffectUnder(const platform::Transform* parent, const char* name) {
    platform::GameObject* g = parent ? StaticFuction::FindChild(parent, name) : nullptr;
    return g ? g->GetComponent<platform::ParticleSystem>() : nullptr;
}

}  // namespace

void BladeWolfLase::Awake() {
    laseLine = GetComponent<platform::LineRenderer>();
    // The glows are siblings of the beam (or deeper under the same parent).
    const platform::Transform* parent = transform()->parent();
    startEffect = EffectUnder(parent, "StartEffect");
    endEffect = EffectUnder(parent, "EndEffect");
    if (!laseLine) platform::Log::Error("BladeWolfLase on " + gameObject()->name + ": no line renderer on its object");
}

void BladeWolfLase::StartEffect() {
    // Repeated calls do nothing, so a running glow is not started again.
    if (playEffect) return;
    playEffect = true;
    if (startEffect) startEffect->Play();
    if (endEffect) endEffect->Play();
}

void BladeWolfLase::StopEffect() {
    if (!playEffect) return;
    playEffect = false;
    if (startEffect) startEffect->Stop();
    if (endEffect) endEffect->Stop();
}

void BladeWolfLase::SetLaseLineEndPos(platform::Vector3 endPos) {
    // End points given while the beam is off are dropped, not stored, so the caller has to send
    // one after StartEffect.
    if (!playEffect) return;
    const platform::Vector3 from = transform()->position();
    // The end takes the beam's own height: from (0, 1.5, 0), an end point of (4, 0, 3) becomes (4,
    // 1.5, 3).
    const platform::Vector3 to{endPos.x, from.y, endPos.z};
    if (laseLine) {
        // Both points are world positions, so the line must not read them as local ones.
        laseLine->useWorldSpace = true;
        laseLine->SetPositions({from, to});
    }
    if (startEffect) startEffect->transform()->SetPosition(from);
    if (endEffect) endEffect->transform()->SetPosition(to);
}

}  // namespace Stackfront
