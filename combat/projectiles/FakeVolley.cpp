/*
 * Launches fakes from a list that the caller keeps, as sequences that suspend between launches.
 * Both fire sequences fill an empty list with inactive fakes, walk it for inactive ones, and
 * create more if launches are still owed at its end. A fake is free when its game object is
 * inactive, so ending a flight by deactivation is what returns it to use. The list is held by
 * reference across the waits and must outlive the sequence; a suspended volley compares its size
 * on resuming to learn that Clear has emptied it.
 */
#include "combat/projectiles/FakeVolley.h"

#include <string>

#include "combat/projectiles/FakeBullet.h"
#include "combat/projectiles/FakeMechanicalDinoBullet.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "services/SceneDirectory.h"

namespace Stackfront {
namespace {

// A null `from` leaves the fake where it last was. Missiles also take the launch point's rotation;
// tracers keep their own.
void Launch(FakeBullet* fake, const platform::Transform* from, platform::Transform* target, bool withRotation) {
    platform::GameObject* g = fake->gameObject();
    g->SetActive(true);
    if (from) {
        if (withRotation) fake->transform()->SetPositionAndRotation(from->position(), from->rotation());
        else fake->transform()->SetPosition(from->position());
    }
    fake->targetTransform = target;
    // The missile's clock runs towards maxLifeTime (1 s), so each launch starts it from zero; a
    // plain tracer has no clock.
    if (auto* missile = dynamic_cast<FakeMechanicalDinoBullet*>(fake)) missile->ActiveMissile();
}

void Play(platform::ParticleSystem* effect) {
    if (effect) effect->Play();
}

void MarkExplodeable(FakeBullet* fake, bool explodeable) {
    if (auto* missile = dynamic_cast<FakeMechanicalDinoBullet*>(fake)) missile->explodeable = explodeable;
}

}  // namespace

FakeBullet* FakeVolley::Create(platform::GameObject* prefab) {
    if (!prefab) {
        platform::Log::Error("show volley: no fake projectile template; the volley is skipped");
        return nullptr;
    }
    platform::Transform* parent = Directory().totalBulletHolder.get();
    platform::GameObject* made = platform::Instantiate(prefab, parent);
    FakeBullet* fake = made ? made->GetComponent<FakeBullet>() : nullptr;
    if (!fake) {
        platform::Log::Error("show volley: template '" + prefab->name + "' has no FakeBullet; the volley is skipped");
        // The copy is already in the scene and no list holds it, so it is removed here.
        if (made) platform::Destroy(made);
        return nullptr;
    }
    // Inactive marks it as free, which is what the walks in the fire sequences look for.
    made->SetActive(false);
    return fake;
}

// The Ref parameters are copied into the coroutine and read again at each launch, so the volley
// follows a muzzle that moves during the waits.
platform::Sequence FakeVolley::FireTracers(std::vector<platform::Ref<FakeBullet>>& fakes, platform::GameObject* prefab, int volleySize,
                                           platform::Ref<platform::Transform> muzzle, platform::Ref<platform::Transform> target,
                                           platform::Ref<platform::ParticleSystem> muzzleFlash) {
    if (fakes.empty()) {
        for (int i = 0; i < volleySize; ++i) {
            FakeBullet* fake = Create(prefab);
            if (!fake) co_return;
            fakes.emplace_back(fake);
        }
    }
    // With 7 tracers wanted and 5 free, launches go out at 0, 0.1, 0.2, 0.3 and 0.4 s; if none
    // frees up meanwhile, the 2 created ones leave together at 0.5 s.
    int remaining = volleySize;
    // Index walk: the list only grows at the end, and only below, after the walk. A list that
    // shrank meanwhile was cleared with its owner: the volley stops there.
    const std::size_t known = fakes.size();
    for (std::size_t i = 0; i < fakes.size() && remaining > 0; ++i) {
        FakeBullet* fake = fakes[i].get();
        // An active fake is still in flight; skipping it costs no wait.
        if (!fake || fake->gameObject()->activeSelf()) continue;
        --remaining;
        Launch(fake, muzzle.get(), target.get(), false);
        Play(muzzleFlash.get());
        if (remaining == 0) co_return;
        co_await platform::Wait(launchInterval);
        if (fakes.size() < known) co_return;
    }
    // The last volley is still flying: the missing tracers are new and leave together.
    for (; remaining > 0; --remaining) {
        FakeBullet* fake = Create(prefab);
        if (!fake) co_return;
        fakes.emplace_back(fake);
        Launch(fake, muzzle.get(), target.get(), false);
    }
}

platform::Sequence FakeVolley::FireMissiles(std::vector<platform::Ref<FakeBullet>>& fakes, platform::GameObject* prefab,
                                            std::vector<platform::Ref<platform::Transform>> launchPoints,
                                            platform::Ref<platform::Transform> targetCentre,
                                            platform::Ref<platform::ParticleSystem> leftEffect,
                                            platform::Ref<platform::ParticleSystem> rightEffect) {
    const int volleySize = static_cast<int>(launchPoints.size());
    if (volleySize == 0) co_return;
    if (fakes.empty()) {
        for (int i = 0; i < volleySize; ++i) {
            FakeBullet* fake = Create(prefab);
            if (!fake) co_return;
            // The flag stays with the missile when it is reused, whichever point it leaves from
            // later.
            MarkExplodeable(fake, i % 2 == 0);
            fakes.emplace_back(fake);
        }
    }
    int remaining = volleySize;
    int k = 0;  // launch point of the next missile within this volley
    std::size_t known = fakes.size();
    // k counts launches, not list positions: if entries 0 to 2 are still flying, entry 3 leaves
    // from point 0 with the left effect. k + remaining stays equal to volleySize, which keeps the
    // index within launchPoints.
    auto launchNext = [&](FakeBullet* fake) {
        Launch(fake, launchPoints[static_cast<std::size_t>(k)].get(), targetCentre.get(), true);
        Play(k % 2 == 0 ? leftEffect.get() : rightEffect.get());
        ++k;
        --remaining;
    };
    for (std::size_t i = 0; i < fakes.size() && remaining > 0; ++i) {
        FakeBullet* fake = fakes[i].get();
        if (!fake || fake->gameObject()->activeSelf()) continue;
        launchNext(fake);
        if (remaining == 0) co_return;
        co_await platform::Wait(launchInterval);
        if (fakes.size() < known) co_return;
    }
    // New missiles for the points still to fire, one every 0.1 s.
    while (remaining > 0) {
        FakeBullet* fake = Create(prefab);
        if (!fake) co_return;
        // Must come before launchNext, which moves k on to the next point.
        MarkExplodeable(fake, k % 2 == 1);
        fakes.emplace_back(fake);
        // Raised with the list, so the check after the wait compares against the size this volley
        // left behind.
        known = fakes.size();
        launchNext(fake);
        if (remaining == 0) co_return;
        co_await platform::Wait(launchInterval);
        if (fakes.size() < known) co_return;
    }
}

void FakeVolley::Clear(std::vector<platform::Ref<FakeBullet>>& fakes) {
    for (const platform::Ref<FakeBullet>& f : fakes) {
        FakeBullet* fake = f.get();
        if (!fake) continue;
        // Runs while the fake still exists, since it releases things held outside the fake's own
        // object.
        fake->ClearDependentComponent();
        platform::Destroy(fake->gameObject());
    }
    fakes.clear();
}

}  // namespace Stackfront
