/*
 * Recycles debris pieces through a stack of idle bodies. A burst takes pieces from the stack, or
 * clones random templates once it is empty, places them around the given point and throws them. A
 * delayed shrink tween then switches each piece off, restores its scale and pushes it back.
 * activePartsCount follows the pieces between throw and return and decides how large the next
 * burst is.
 */
#include "combat/debris/PlasticPartsManager.h"

#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"

using Stackfront::PlasticPartsManager;

// Only the tuning values can be set from a scene; the stack, the templates and the counter are
// runtime state.
STACKFRONT_REGISTER_COMPONENT(PlasticPartsManager, platform::Component) {
    type.Field("randomPositionAdd", &PlasticPartsManager::randomPositionAdd)
        .Field("explodeVelocity", &PlasticPartsManager::explodeVelocity)
        .Field("explodeAngular", &PlasticPartsManager::explodeAngular);
}

namespace Stackfront {

void PlasticPartsManager::Awake() {
    plasticPrefabs.clear();
    for (platform::GameObject* t : platform::Resources::LoadAllTemplates(StringHolder::SoldierPlasticParts))
        if (t) plasticPrefabs.emplace_back(t);
}

// Counts only pieces PopIdle would hand out: a body already marked for destruction can still be
// referenced here, so it is skipped.
std::int32_t PlasticPartsManager::IdleCount() const {
    std::int32_t n = 0;
    for (const auto& p : plasticParts)
        if (p && !p->gameObject()->pendingDestroy()) ++n;
    return n;
}

// Dead or dying entries met on the way down are dropped for good, so the stack cleans itself as it
// is used.
platform::Rigidbody* PlasticPartsManager::PopIdle() {
    while (!plasticParts.empty()) {
        platform::Rigidbody* top = plasticParts.back().get();
        plasticParts.pop_back();
        if (top && !top->gameObject()->pendingDestroy()) return top;
    }
    return nullptr;
}

platform::Rigidbody* PlasticPartsManager::NewPiece() {
    std::vector<platform::GameObject*> usable;
    for (const auto& p : plasticPrefabs)
        if (p) usable.push_back(p.get());
    if (usable.empty()) {
        // The flag limits the message to one per manager; otherwise every fall would log it again.
        if (!reportedNoTemplates_) {
            reportedNoTemplates_ = true;
            platform::Log::Error(std::string("PlasticPartsManager: no plastic part templates in ") +
                                 StringHolder::SoldierPlasticParts + "; fallen soldiers leave no debris");
        }
        return nullptr;
    }
    platform::GameObject* t = usable[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(usable.size())))];
    platform::GameObject* go = platform::Instantiate(t, transform(), false);
    if (!go) return nullptr;
    auto* body = go->GetComponent<platform::Rigidbody>();
    // Pieces are thrown and pooled through their Rigidbody, so a template without one gets it
    // here.
    if (!body) {
        body = go->AddComponent<platform::Rigidbody>();
        body->useGravity = true;
    }
    return body;
}

void PlasticPartsManager::CreateADeadEffect(platform::Vector3 position) {
    // The size is drawn once, before any piece is thrown. The upper bound is exclusive: with 12
    // pieces flying a fall still throws 4 or 5, with 13 it throws 2 or 3.
    const int count = activePartsCount < manyPartsFlying ? platform::Random::Range(4, 6) : platform::Random::Range(2, 4);
    for (int i = 0; i < count; ++i) {
        const platform::Vector3 offset(platform::Random::Range(-randomPositionAdd.x, randomPositionAdd.x),
                                       platform::Random::Range(-randomPositionAdd.y, randomPositionAdd.y),
                                       platform::Random::Range(-randomPositionAdd.z, randomPositionAdd.z));
        bool reused = true;
        platform::Rigidbody* piece = PopIdle();
        if (!piece) {
            reused = false;
            piece = NewPiece();
            if (!piece) return;
        }
        // The position must be set before Throw, which derives the flight direction from it.
        piece->transform()->SetPosition(position + offset);
        piece->gameObject()->SetActive(true);
        Throw(piece, position, reused);
        ++activePartsCount;
    }
}

void PlasticPartsManager::Throw(platform::Rigidbody* piece, platform::Vector3 centre, bool reused) {
    const platform::Vector3 away = piece->transform()->position() - centre;
    // A piece exactly at the centre has no direction to fly in, so it only drops and spins.
    piece->velocity = away.sqrMagnitude() > 0 ? away.normalized() * explodeVelocity : platform::Vector3::zero();
    // Each axis independently draws -1, 0 or 1, so with the default 540 it spins at -540, 0 or
    // 540.
    piece->angularVelocity = platform::Vector3(explodeAngular * static_cast<float>(platform::Random::Range(-1, 2)),
                                               explodeAngular * static_cast<float>(platform::Random::Range(-1, 2)),
                                               explodeAngular * static_cast<float>(platform::Random::Range(-1, 2)));
    // The callback runs seconds later, about 3 s for a new piece and 2.7 s for a reused one, so it
    // holds references it can test instead of raw pointers.
    platform::Ref<platform::Rigidbody> body(piece);
    platform::Ref<PlasticPartsManager> self(this);
    platform::tween::Tween::Scale(piece->transform(), 0.0f, shrinkTime)
        .SetDelay(reused ? reusedPieceShrinkDelay : newPieceShrinkDelay)
        .OnComplete([body, self] {
            if (!body || !self) return;
            // Hidden first, so the piece is not seen popping back to full size. The scale has to
            // be restored because the tween left it at 0 and a later throw does not set it.
            body->gameObject()->SetActive(false);
            body->transform()->SetLocalScale(platform::Vector3::one());
            self->plasticParts.push_back(body);
            --self->activePartsCount;
        });
}

void PlasticPartsManager::ClearUpPlasticBodyParts() {
    // Pieces still in flight are not on the stack and are left alone. With 25 idle, 5 are
    // destroyed; with 20 or fewer, none.
    while (IdleCount() > plasticPartAtleast) {
        platform::Rigidbody* piece = PopIdle();
        if (!piece) break;
        platform::Destroy(piece->gameObject());
    }
}

}  // namespace Stackfront
