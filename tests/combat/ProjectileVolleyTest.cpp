// Show volleys: tracers and missiles launched one every 0.1 s from the owner's list of fakes,
// reused once they have landed, grown only while the last volley still flies, and cleared with
// their owner. They never deal damage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/projectiles/FakeBullet.h"
#include "combat/projectiles/FakeMechanicalDinoBullet.h"
#include "combat/projectiles/FakeVolley.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/StandardModules.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "combat/units/roster/RosterSupport.h"
#include "tests/combat/ProjectileTestSupport.h"

namespace {

using platform::GameObject;
using platform::Ref;
using platform::Vector3;
using namespace Stackfront;

// At 60 frames a second, six frames make the 0.1 s between two launches; the frame counts below
// rest on that.
constexpr float kDt = 1.0f / 60.0f;

// Stands in for the firing character: it owns the list and runs the volleys.
class VolleyOwner : public platform::Component {
public:
    // The volley fills and reuses this list while it runs, so the list and the sequence belong to
    // the same component. A Ref in it turns false once its object is destroyed.
    std::vector<Ref<FakeBullet>> fakeBullet;
};

// Reads a missile's flight clock in its own Update, to see whether the missile ran before it.
class ClockReader : public platform::Component {
public:
    Ref<FakeMechanicalDinoBullet> missile;
    // One entry for each Update that found the missile set, so nothing is recorded before the test
    // assigns it.
    std::vector<float> seen;
    void Update() override {
        if (missile) seen.push_back(missile->lifeTime);
    }
};

// Counts the fakes that still exist and are switched on. The Ref is tested before it is followed,
// since an entry may outlive its object; the bool adds 0 or 1.
int Active(const std::vector<Ref<FakeBullet>>& fakes) {
    int n = 0;
    for (const auto& f : fakes) n += f && f->gameObject()->activeSelf();
    return n;
}

class ProjectileVolley : public projectiletest::EngineOnTestResources {
protected:
    // A fixed seed makes the runs repeatable. With false, the base leaves the effects switch as it
    // finds it; it does not turn it off.
    ProjectileVolley() : EngineOnTestResources(3, false) {}
    void SetUp() override {
        // The base must come first, because it creates the engine that the lines below use.
        EngineOnTestResources::SetUp();
        GameObject* unit = engine->CreateGameObject("Unit");
        owner = unit->AddComponent<VolleyOwner>();
        muzzle = engine->CreateGameObject("Muzzle", unit->transform())->transform();
        muzzle->SetLocalPosition({0, 0.8f, 0.4f});
        flash = engine->CreateGameObject("Flash", unit->transform())->AddComponent<platform::ParticleSystem>();
        // Silent from the start, so a flash found playing later was started by a volley.
        flash->Stop(true, true);
        target = engine->CreateGameObject("Target")->transform();
        target->SetPosition({0, 0.6f, 6});
        engine->Tick(kDt);
    }
    void Tracers(int size) {
        // The sequence runs up to its first wait inside StartSequence: the tests find the list
        // filled and the first tracer out before a frame has passed.
        owner->StartSequence(FakeVolley::FireTracers(owner->fakeBullet, platform::Resources::LoadTemplate("Prefabs/FakeBullets/FakeMachineBullet"), size,
                                                     muzzle, target, flash));
    }
    // Even points lie on the left and odd ones on the right, each 0.1 further forward than the one
    // before: k = 3 gives (0.5, 1.5, 0.3). As children of the owner they move with it.
    std::vector<Ref<platform::Transform>> LaunchPoints(int n) {
        std::vector<Ref<platform::Transform>> points;
        for (int k = 0; k < n; ++k) {
            platform::Transform* p = engine->CreateGameObject("Launch" + std::to_string(k), owner->transform())->transform();
            p->SetLocalPosition({k % 2 == 0 ? -0.5f : 0.5f, 1.5f, 0.1f * static_cast<float>(k)});
            p->SetLocalEulerAngles({-30, 0, 0});
            points.emplace_back(p);
        }
        return points;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kDt);
    }

    // These four point into the engine's scene and are set anew by SetUp. They own nothing and
    // must not be used after the base TearDown has dropped the engine.
    VolleyOwner* owner = nullptr;
    platform::Transform* muzzle = nullptr;
    platform::Transform* target = nullptr;
    platform::ParticleSystem* flash = nullptr;

private:
};

TEST_F(ProjectileVolley, TracersLeaveTheMuzzleOneEveryTenthOfASecond) {
    target->SetPosition({0, 0.6f, 200});  // none lands while the volley goes out
    Tracers(7);
    ASSERT_EQ(owner->fakeBullet.size(), 7u);
    EXPECT_TRUE(flash->isPlaying());
    // Each pass checks first and then waits, so pass 1 looks at time zero and pass 7 after 36
    // frames, 0.6 s, when the last tracer has just left.
    for (int out = 1; out <= 7; ++out) {
        SCOPED_TRACE(out);
        EXPECT_EQ(Active(owner->fakeBullet), out);
        // Tracers leave in list order, so the newest one sits at index out - 1.
        FakeBullet* latest = owner->fakeBullet[static_cast<std::size_t>(out - 1)].get();
        EXPECT_EQ(latest->targetTransform.get(), target);
        EXPECT_FLOAT_EQ(latest->transform()->position().y, muzzle->position().y);
        Frames(6);  // 0.1 s
    }
    EXPECT_EQ(Active(owner->fakeBullet), 7);
    // The tracers hold the target's transform, so bringing it nearer lets them land within the two
    // seconds that follow.
    target->SetPosition({0, 0.6f, 6});
    Frames(120);
    EXPECT_EQ(Active(owner->fakeBullet), 0) << "every tracer reached its target";
}

TEST_F(ProjectileVolley, AVolleyReusesLandedTracersAndGrowsOnlyWhileTheLastStillFlies) {
    Tracers(7);
    Frames(180);  // all landed
    Tracers(7);
    EXPECT_EQ(owner->fakeBullet.size(), 7u);
    Frames(180);

    target->SetPosition({0, 0.6f, 200});  // far: the next volley is still out when the one after fires
    Tracers(7);
    // The seventh tracer leaves after 36 frames, so 50 are enough to have the whole volley in the
    // air.
    Frames(50);
    ASSERT_EQ(Active(owner->fakeBullet), 7);
    Tracers(7);
    ASSERT_EQ(owner->fakeBullet.size(), 14u);
    // No frame passes between the call and this check, so the new seven cannot have been spaced
    // 0.1 s apart.
    EXPECT_EQ(Active(owner->fakeBullet), 14) << "the missing seven leave at once";
}

TEST_F(ProjectileVolley, MissilesLeaveTheirLaunchPointsInOrderAndHalfOfThemBurst) {
    const std::vector<Ref<platform::Transform>> points = LaunchPoints(8);
    auto* left = engine->CreateGameObject("SpawnBulletEffectLeft")->AddComponent<platform::ParticleSystem>();
    auto* right = engine->CreateGameObject("SpawnBulletEffectRight")->AddComponent<platform::ParticleSystem>();
    left->Stop(true, true);
    right->Stop(true, true);
    GameObject* prefab = platform::Resources::LoadTemplate("Prefabs/FakeBullets/FakeMechanicalDinoBullet");
    owner->StartSequence(FakeVolley::FireMissiles(owner->fakeBullet, prefab, points, target, left, right));
    ASSERT_EQ(owner->fakeBullet.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        // The list holds the base type; the cast proves a missile was made and gives access to
        // explodeable.
        auto* missile = dynamic_cast<FakeMechanicalDinoBullet*>(owner->fakeBullet[i].get());
        ASSERT_NE(missile, nullptr);
        // In a volley that starts from an empty list, missiles 0, 2, 4 and 6 are set to burst.
        EXPECT_EQ(missile->explodeable, i % 2 == 0) << i;
    }
    EXPECT_TRUE(left->isPlaying());
    // The first missile leaves from a left point, so the right effect must wait for the second
    // launch six frames later.
    EXPECT_FALSE(right->isPlaying());
    const Vector3 start0 = owner->fakeBullet[0]->transform()->position();
    EXPECT_LT(Vector3::Distance(start0, points[0]->position()), 1e-4f);
    Frames(6);
    EXPECT_TRUE(right->isPlaying());
    EXPECT_EQ(Active(owner->fakeBullet), 2);
    // The bound is loose because the second missile may already have moved. Points 0 and 1 are
    // about 1.005 apart, so being within 0.5 still tells them apart.
    EXPECT_LT(Vector3::Distance(owner->fakeBullet[1]->transform()->position(), points[1]->position()), 0.5f);
    EXPECT_EQ(owner->fakeBullet[1]->targetTransform.get(), target);
}

TEST_F(ProjectileVolley, NewMissilesForARunOutListLeaveOneByOneAndBurstFromOddPoints) {
    const std::vector<Ref<platform::Transform>> points = LaunchPoints(8);
    target->SetPosition({0, 0.6f, 200});  // the missiles fly their full second
    GameObject* prefab = platform::Resources::LoadTemplate("Prefabs/FakeBullets/FakeMechanicalDinoBullet");
    // Both launch effects may be null; the volley then flies without them.
    owner->StartSequence(FakeVolley::FireMissiles(owner->fakeBullet, prefab, points, target, nullptr, nullptr));
    // The eighth missile leaves at 0.7 s and 45 frames are 0.75 s, so the first one is still short
    // of its full second.
    Frames(45);  // all eight out, none ended
    ASSERT_EQ(Active(owner->fakeBullet), 8);
    owner->StartSequence(FakeVolley::FireMissiles(owner->fakeBullet, prefab, points, target, nullptr, nullptr));
    // With no missile free, the list grows by one per launch: 9 at once, 10 after six frames, 16
    // after 42. Tracers differ, as their missing fakes are added together.
    EXPECT_EQ(owner->fakeBullet.size(), 9u);
    Frames(6);
    EXPECT_EQ(owner->fakeBullet.size(), 10u);
    Frames(60);
    ASSERT_EQ(owner->fakeBullet.size(), 16u);
    for (std::size_t i = 8; i < 16; ++i) {
        auto* missile = dynamic_cast<FakeMechanicalDinoBullet*>(owner->fakeBullet[i].get());
        // Missiles added to a list that ran out burst at odd places, here indices 9, 11, 13 and
        // 15, the reverse of the volley that filled an empty list.
        EXPECT_EQ(missile->explodeable, (i - 8) % 2 == 1) << i;
    }
}

TEST_F(ProjectileVolley, ClearingDestroysEveryFakeAndABadTemplateIsReportedOnce) {
    Tracers(5);
    // Taken before Clear empties the list, so the objects can still be asked after.
    std::vector<Ref<GameObject>> objects;
    for (const auto& f : owner->fakeBullet) objects.emplace_back(f->gameObject());
    FakeVolley::Clear(owner->fakeBullet);
    EXPECT_TRUE(owner->fakeBullet.empty());
    // Twelve frames, 0.2 s, span two more launch times, so the volley that was cut short gets the
    // chance to go on with its emptied list.
    Frames(12);
    for (const auto& g : objects) EXPECT_FALSE(g);
    EXPECT_TRUE(owner->fakeBullet.empty()) << "a volley whose list was cleared makes no new fakes";

    // Earlier lines are thrown away so that the count below covers the null template alone.
    platform::Log::Drain();
    owner->StartSequence(FakeVolley::FireTracers(owner->fakeBullet, nullptr, 5, muzzle, target, flash));
    Frames(12);
    EXPECT_TRUE(owner->fakeBullet.empty());
    int errors = 0;
    for (const auto& l : platform::Log::Drain()) errors += l.level == platform::LogLevel::Error;
    // Five tracers were asked for and time for several launches has passed, yet the missing
    // template is reported a single time.
    EXPECT_EQ(errors, 1);
}

TEST_F(ProjectileVolley, ADormantMissileComesToLifeWhenItIsMadeNotWhenItWasCopied) {
    GameObject* prefab = platform::Resources::LoadTemplate("Prefabs/FakeBullets/FakeMechanicalDinoBullet");
    GameObject* other = platform::Resources::LoadTemplate("Prefabs/FakeBullets/FakeMachineBullet");
    ASSERT_NE(prefab, nullptr);
    ASSERT_NE(other, nullptr);
    const std::size_t objectsBefore = engine->ActiveComponents().size();
    DormantFakes dormant;
    dormant.Fill(prefab, 2);
    EXPECT_EQ(dormant.size(), 2u);
    EXPECT_EQ(engine->ActiveComponents().size(), objectsBefore) << "a dormant copy is not in the scene";

    // Made after the copies, before the missile: a new missile would run after it.
    auto* reader = engine->CreateGameObject("Reader")->AddComponent<ClockReader>();
    // One flag goes through the four MakeFake calls and must still be false at the end, since both
    // templates are good.
    bool reported = false;
    FakeBullet* made = RosterSupport::MakeFake(prefab, "Dino", reported, &dormant);
    auto* missile = dynamic_cast<FakeMechanicalDinoBullet*>(made);
    ASSERT_NE(missile, nullptr);
    EXPECT_EQ(dormant.size(), 1u);
    // MakeFake hands the missile over switched off; the caller activates it and then launches it
    // with ActiveMissile.
    EXPECT_FALSE(missile->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(missile->moveSpeed, 600) << "the template's values";
    EXPECT_NE(missile->rb.get(), nullptr) << "its set-up ran when it came to life";
    missile->gameObject()->SetActive(true);
    missile->ActiveMissile();
    reader->missile = missile;
    Frames(1);
    ASSERT_EQ(reader->seen.size(), 1u);
    // Had the missile kept the place in the update order from when it was copied, it would have
    // run before the reader, and its clock would already have moved on.
    EXPECT_EQ(reader->seen[0], 0) << "the missile runs after what was made before it came to life";

    // Another template takes no copy of this one; the one left still serves, then new copies.
    FakeBullet* tracer = RosterSupport::MakeFake(other, "Dino", reported, &dormant);
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(dynamic_cast<FakeMechanicalDinoBullet*>(tracer), nullptr);
    EXPECT_EQ(dormant.size(), 1u);
    EXPECT_NE(RosterSupport::MakeFake(prefab, "Dino", reported, &dormant), nullptr);
    // The call before took the last dormant copy, so this one has to make a fresh missile.
    EXPECT_NE(RosterSupport::MakeFake(prefab, "Dino", reported, &dormant), nullptr);
    EXPECT_EQ(dormant.size(), 0u);
    EXPECT_FALSE(reported);

    // Copies of an unused template are dropped with their holder, never having run.
    DormantFakes unused;
    unused.Fill(prefab, 3);
    // Filling with a null template neither adds copies nor drops the three already held.
    unused.Fill(nullptr, 3);
    EXPECT_EQ(unused.size(), 3u) << "no template, nothing changes";
}

}  // namespace
