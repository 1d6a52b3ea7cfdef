// A ranged unit's own projectile pool seen from the projectiles: a landed shot is free again and
// is the one fired next, heavy shots grow the pool only while they are busy, and clearing the
// shooter takes its projectiles and their share of the impact pool with it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/effects/BulletDestroyPool.h"
#include "combat/projectiles/Bullet.h"
#include "combat/projectiles/TankBullet.h"
#include "combat/units/AcherUnit.h"
#include "foundation/SettingManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/StandardModules.h"
#include "platform/TemplateLoader.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "services/SceneDirectory.h"
#include "tests/combat/ProjectileTestSupport.h"

namespace reusetest {

// A target that counts the damage it takes.
class HitCounter : public Stackfront::UnitBase {
public:
    bool IsMeleeUnit() const override { return false; }
    void Hit(std::int32_t amount, bool fromSkill) override {
        hits.push_back(amount);
        UnitBase::Hit(amount, fromSkill);
    }
    std::vector<std::int32_t> hits;
};

}  // namespace reusetest

using reusetest::HitCounter;
STACKFRONT_REGISTER_COMPONENT_NAMED(HitCounter, Stackfront::UnitBase, "ProjectileReuseHitCounter") {}

namespace {

using platform::GameObject;
using platform::Vector3;
using namespace Stackfront;

constexpr float kDt = 1.0f / 60.0f;

class ProjectileReuse : public projectiletest::EngineOnTestResources {
protected:
    ProjectileReuse() : EngineOnTestResources(5, true) {}
    void TearDown() override {
        EngineOnTestResources::TearDown();
        puff.reset();
    }

    HitCounter* Target(Vector3 at) {
        auto tree = platform::TemplateLoader::FromJson(nlohmann::json::parse(R"({
          "name": "Target",
          "components": [{"type": "ProjectileReuseHitCounter", "dame": 1, "maxHeal": 100000, "isEnemy": true}],
          "children": [{"name": "Model"}, {"name": "Center", "position": [0, 0.6, 0]}, {"name": "FreezeParent"},
                       {"name": "StunParent"}, {"name": "PoisonedParent"}]})"),
                                                       "target");
        GameObject* g = engine->Adopt(std::move(tree));
        g->transform()->SetPosition(at);
        return g->GetComponent<HitCounter>();
    }

    // A ranged unit from the test unit templates, firing `projectile`, aimed at `target`.
    AcherUnit* Shooter(const std::string& projectile, UnitBase* target) {
        GameObject* prefab = platform::Resources::LoadTemplate("Prefabs/Units/AcherUnit/RifleMan");
        EXPECT_NE(prefab, nullptr);
        GameObject* g = engine->Instantiate(*prefab);
        auto* unit = g->GetComponent<AcherUnit>();
        unit->bulletPrefabs = platform::Resources::LoadTemplate(projectile);
        EXPECT_TRUE(unit->bulletPrefabs) << projectile;
        unit->unitTarget = target;
        engine->Tick(kDt);
        return unit;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kDt);
    }

    std::unique_ptr<GameObject> puff;

private:
};

TEST_F(ProjectileReuse, ALandedShotIsTheOneFiredNext) {
    HitCounter* target = Target({0, 0, 4});
    AcherUnit* shooter = Shooter("Prefabs/Bullets/RifleBullet", target);
    for (int shot = 1; shot <= 6; ++shot) {
        shooter->CreateBulletAndSetTargetForBullet();
        Frames(96);  // one shot every 1.6 s, as a ranged unit fires
        EXPECT_EQ(target->hits.size(), static_cast<std::size_t>(shot));
    }
    ASSERT_EQ(shooter->bulletPool.size(), 1u) << "a shot that lands before the next one needs no second projectile";
    EXPECT_EQ(target->hits.front(), shooter->dame);
}

TEST_F(ProjectileReuse, HeavyShotsGrowThePoolOnlyWhileTheyAreBusy) {
    HitCounter* target = Target({0, 0, 3.5f});
    AcherUnit* shooter = Shooter("Prefabs/Bullets/TankBullet", target);
    // Every 0.5 s: a shell is busy for its flight (0.1 s) and 0.75 s after impact, so two suffice.
    for (int shot = 0; shot < 12; ++shot) {
        shooter->CreateBulletAndSetTargetForBullet();
        Frames(30);
    }
    Frames(60);
    EXPECT_EQ(shooter->bulletPool.size(), 2u);
    EXPECT_EQ(target->hits.size(), 12u);
    for (const auto& b : shooter->bulletPool) EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(ProjectileReuse, ClearingTheShooterTakesItsProjectilesAndShrinksTheImpactPool) {
    GameObject* managers = engine->CreateGameObject("Managers");
    auto* impacts = managers->AddComponent<BulletDestroyPool>();
    Directory().bulletDestroyPool = impacts;
    // A one-shot puff stands in for the burst: it ends by itself and goes back to its stack.
    puff = std::make_unique<GameObject>("Puff");
    auto* ps = puff->AddComponent<platform::ParticleSystem>();
    ps->main.looping = false;
    ps->main.duration = 0.1f;
    ps->emission.rateOverTime = 0;
    impacts->tankBulletDestroyEF = puff.get();

    HitCounter* target = Target({0, 0, 3.5f});
    AcherUnit* shooter = Shooter("Prefabs/Bullets/TankBullet", target);
    shooter->CreateBulletAndSetTargetForBullet();
    Frames(15);
    shooter->CreateBulletAndSetTargetForBullet();  // the first is still bursting
    Frames(120);  // both bursts are back on their stack
    ASSERT_EQ(shooter->bulletPool.size(), 2u);
    ASSERT_EQ(impacts->tankBulletDestroyPool.Count(), 2u);

    std::vector<platform::Ref<GameObject>> shells;
    for (const auto& b : shooter->bulletPool) shells.emplace_back(b->gameObject());
    platform::Log::Drain();
    shooter->ClearDependentComponent();
    engine->Destroy(shooter->gameObject());
    Frames(2);
    for (const auto& s : shells) EXPECT_FALSE(s);
    EXPECT_EQ(impacts->tankBulletDestroyPool.Count(), 0u);
    for (const auto& l : platform::Log::Drain()) EXPECT_NE(l.level, platform::LogLevel::Error) << l.text;
}

TEST_F(ProjectileReuse, AShooterRemovedWithAShotInFlightLeavesNoProjectileBehind) {
    HitCounter* target = Target({0, 0, 6});
    AcherUnit* shooter = Shooter("Prefabs/Bullets/RifleBullet", target);
    shooter->CreateBulletAndSetTargetForBullet();
    platform::Ref<GameObject> shot(shooter->bulletPool.front()->gameObject());
    Frames(5);
    ASSERT_TRUE(shot->activeSelf());
    platform::Log::Drain();
    shooter->ClearDependentComponent();
    engine->Destroy(shooter->gameObject());
    Frames(60);
    EXPECT_FALSE(shot);
    EXPECT_TRUE(target->hits.empty()) << "the shot went with its shooter";
    EXPECT_TRUE(platform::Log::Drain().empty());
}

}  // namespace
