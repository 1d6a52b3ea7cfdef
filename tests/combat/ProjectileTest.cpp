// Projectiles in flight and on arrival: each kind's damage and special roll, the level flight to a
// moving target's centre, the heavy kinds' impact pause, reuse, the show volleys, and shots whose
// shooter or target vanished while they flew.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "hud/ScriptHolder.h"
#include "services/SceneDirectory.h"
#include "combat/effects/BulletDestroyPool.h"
#include "combat/effects/EffectPoolManager.h"
#include "combat/projectiles/BazookaBullet.h"
#include "combat/projectiles/BladeWolfBullet.h"
#include "combat/projectiles/BladeWolfLase.h"
#include "combat/projectiles/BullsEyeBullet.h"
#include "combat/projectiles/CriticalBullet.h"
#include "combat/projectiles/FakeBullet.h"
#include "combat/projectiles/FakeMechanicalDinoBullet.h"
#include "combat/projectiles/FreezeBullet.h"
#include "combat/projectiles/HelicopterBullet.h"
#include "combat/projectiles/JeepBullet.h"
#include "combat/projectiles/MachineBullet.h"
#include "combat/projectiles/MechanicalDinoBullet.h"
#include "combat/projectiles/NormalBullet.h"
#include "combat/projectiles/PoisonedBullet.h"
#include "combat/projectiles/StunBullet.h"
#include "combat/projectiles/TankBullet.h"
#include "combat/units/UnitBase.h"
#include "foundation/SettingManager.h"
#include "platform/Camera.h"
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
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "tests/combat/ProjectileTestSupport.h"

namespace projectiletest {

// A unit that notes every hit and stun it receives and otherwise behaves like any unit.
class TargetDummy : public Stackfront::UnitBase {
public:
    bool IsMeleeUnit() const override { return false; }
    // The amount is noted before anything can fail, so a broken target still shows how often it
    // was struck. The throw comes before UnitBase::Hit, which leaves the health untouched in that
    // case.
    void Hit(std::int32_t amount, bool fromSkill) override {
        hits.push_back(amount);
        if (brokenHit) throw std::runtime_error("broken target");
        UnitBase::Hit(amount, fromSkill);
    }
    // Noted before the base class decides what to do with it, so the list shows stuns that were
    // asked for, whether or not the unit took them.
    void AttackStun(float time) override {
        stuns.push_back(time);
        UnitBase::AttackStun(time);
    }
    // Raw amounts in the order they came. Poison ticks arrive through Hit as well and are listed
    // beside the direct strikes.
    std::vector<std::int32_t> hits;
    std::vector<float> stuns;
    bool brokenHit = false;  // its Hit throws, as a unit missing a part would
};

}  // namespace projectiletest

using projectiletest::TargetDummy;
// DummyJson names the component by a string, so the class has to be registered under that name,
// with UnitBase as its base, before a dummy can be loaded.
STACKFRONT_REGISTER_COMPONENT(TargetDummy, Stackfront::UnitBase) {}

namespace {

using platform::GameObject;
using platform::Vector3;
using namespace Stackfront;

// A fixed step turns frame counts into time: 30 frames are 0.5 s, 45 frames are 0.75 s and 60
// frames are one second. The limits in the tests below rest on this value.
constexpr float kDt = 1.0f / 60.0f;

// The parts a unit finds by name, with the dummy unit component.
nlohmann::json DummyJson(bool enemy) {
    // The raw string is split so that true or false goes in as a bare JSON literal. The health of
    // 100000 keeps the unit alive through long tests: 400 strikes of at most 4 take 1600. The
    // centre at height 0.6 matches the muzzle height used by most tests, so those shots have no
    // height to make up.
    return nlohmann::json::parse(R"({
      "name": "Dummy",
      "components": [{"type": "TargetDummy", "dame": 1, "maxHeal": 100000, "isEnemy": )" + std::string(enemy ? "true" : "false") + R"(},
                     {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [0.6, 1, 0.6]}],
      "children": [
        {"name": "Model"}, {"name": "Center", "position": [0, 0.6, 0]},
        {"name": "PoisonedParent"}, {"name": "FreezeParent"}, {"name": "StunParent"},
        {"name": "FireBurnParent"}, {"name": "DragonArmorParent"}, {"name": "LifeStealParent"},
        {"name": "StoneSkinParent"},
        {"name": "Canvas", "rect": {"sizeDelta": [1, 0.2]}, "position": [0, 2, 0],
         "components": [{"type": "Canvas", "renderMode": "WorldSpace"}],
         "children": [{"name": "HealBar", "rect": {"sizeDelta": [1, 0.2]},
                       "children": [{"name": "Fill", "rect": {"sizeDelta": [1, 0.2]}, "components": [{"type": "Image", "fillAmount": 1}]}]}]}
      ]})");
}

// Drains the whole log, so lines of other levels are dropped too and a second call sees only what
// was logged in between. Call it once for each count.
std::vector<std::string> LinesOf(platform::LogLevel level) {
    std::vector<std::string> out;
    for (const auto& l : platform::Log::Drain())
        if (l.level == level) out.push_back(l.text);
    return out;
}

class ProjectileTest : public projectiletest::EngineOnTestResources {
protected:
    ProjectileTest() : EngineOnTestResources(11, true) {}
    // The heavy kinds place their bursts relative to this camera, and the burst test repeats the
    // position in a constant of its own, so the two must change together. One frame runs before
    // the test body starts.
    void SetUp() override {
        EngineOnTestResources::SetUp();
        GameObject* cam = engine->CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<platform::Camera>();
        cam->transform()->SetPosition({0, 10, -10});
        engine->Tick(kDt);
    }
    // The fixture owns the puff and the pools merely refer to it, so the base class tears down
    // first and the template is released last.
    void TearDown() override {
        EngineOnTestResources::TearDown();
        effectTemplate.reset();
    }

    TargetDummy* Dummy(Vector3 at, bool enemy = true) {
        auto tree = platform::TemplateLoader::FromJson(DummyJson(enemy), "dummy");
        // The engine owns the tree from here on; the returned pointer is borrowed and ends with
        // the object. isEnemy is written again after adoption, so the side asked for holds
        // whatever start-up did to the field.
        GameObject* g = engine->Adopt(std::move(tree));
        g->transform()->SetPosition(at);
        auto* unit = g->GetComponent<TargetDummy>();
        unit->isEnemy = enemy;
        return unit;
    }

    // A live projectile of the named kind at `from` (a muzzle).
    template <class T>
    T* Shot(Vector3 from) {
        // The projectile is created through the registry, by way of T's registered name, so T must
        // be registered. EXPECT is used because ASSERT returns without a value and will not
        // compile in a function that returns a pointer.
        const platform::ComponentType* type = platform::ComponentRegistry::Instance().Find(KindName<T>());
        EXPECT_NE(type, nullptr);
        GameObject* g = engine->CreateGameObject("Shot");
        g->transform()->SetPosition(from);
        auto* bullet = static_cast<T*>(g->AttachComponent(type->create()));
        return bullet;
    }
    // The same for a kind chosen at run time. The result is null for an unknown kind, for one that
    // cannot be created, and for a component that is not a Bullet.
    Bullet* ShotOf(const std::string& kind, Vector3 from) {
        const platform::ComponentType* type = platform::ComponentRegistry::Instance().Find(kind);
        if (!type || !type->create) {
            ADD_FAILURE() << "no projectile kind " << kind;
            return nullptr;
        }
        GameObject* g = engine->CreateGameObject(kind);
        g->transform()->SetPosition(from);
        return dynamic_cast<Bullet*>(g->AttachComponent(type->create()));
    }
    template <class T>
    static std::string KindName() {
        return platform::ComponentRegistry::Instance().Find(std::type_index(typeid(T)))->name;
    }

    // A shooter: a plain object whose child "Center" the projectile remembers.
    GameObject* Shooter(Vector3 at) {
        GameObject* g = engine->CreateGameObject("Shooter");
        g->transform()->SetPosition(at);
        GameObject* centre = engine->CreateGameObject("Center", g->transform());
        centre->transform()->SetLocalPosition({0, 0.6f, 0});
        return g;
    }
    static platform::Transform* CentreOf(GameObject* shooter) { return shooter->transform()->Find("Center"); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(kDt);
    }
    // Runs frames until `done` or `limit` frames; returns the frames run.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The frame runs before the condition is asked, so success returns at least 1 even if the
        // condition held beforehand. A timeout returns -1, which is why callers assert that the
        // result is above 0. The standard limit of 600 frames is ten seconds.
        for (int i = 1; i <= limit; ++i) {
            engine->Tick(kDt);
            if (done()) return i;
        }
        return -1;
    }

    // The scene's effect pools, as the play scene has them.
    void AddPools() {
        GameObject* managers = engine->CreateGameObject("Managers");
        pools = managers->AddComponent<EffectPoolManager>();
        impacts = managers->AddComponent<BulletDestroyPool>();
        // Projectiles reach the pools through the directory and are never handed them, so a test
        // must call AddPools before its first strike if it wants to see effects.
        Directory().effectPoolManager = pools;
        Directory().bulletDestroyPool = impacts;
        // A one-shot puff stands in for every flash and burst the test resources lack.
        effectTemplate = std::make_unique<GameObject>("Puff");
        auto* ps = effectTemplate->AddComponent<platform::ParticleSystem>();
        // Not looping and lasting 0.1 s, the puff is over after about 6 frames and can go back to
        // its pool. With the emission rate at zero, no steady stream of particles keeps it alive
        // longer.
        ps->main.looping = false;
        ps->main.duration = 0.1f;
        ps->emission.rateOverTime = 0;
        // The same template goes into each slot, so tests can count effects and compare positions
        // but cannot tell a critical flash from a stun flash by its object.
        for (EffectPoolManager::StackPool* p : {&pools->startCriticalStack, &pools->startFreezeStack, &pools->startPoisonedStack, &pools->startStunStack})
            p->poolPrefabs = effectTemplate.get();
        for (platform::Ref<GameObject>* t : {&impacts->tankBulletDestroyEF, &impacts->bazookaBulletDestroyEF, &impacts->helicopterBulletDestroyEF,
                                             &impacts->bladeWolfBulletDestroyEF, &impacts->bullEyesBulletDestroyEF})
            *t = effectTemplate.get();
        // Lines logged while the pools started without templates must not show up in a test's own
        // count.
        platform::Log::Drain();
    }

    EffectPoolManager* pools = nullptr;
    BulletDestroyPool* impacts = nullptr;
    std::unique_ptr<GameObject> effectTemplate;

private:
};

// ---- arrival: damage and the special roll -------------------------------------------------

struct ArrivalCase {
    std::string kind;
    int rate;  // the kind's chance field
    // Compared as a whole list, so {14} means one doubled strike and two strikes of 7 would fail.
    std::vector<std::int32_t> hits;  // of a 7-damage projectile
    int stuns, freezes, poisons;
};

// Sets the chance on whichever effect class the projectile derives from, so TankBullet takes the
// CriticalBullet branch; a NormalBullet matches none and stays as it is. The comma keeps both
// assignments under one if. The durations 3 and 1 are the ones the arrival test expects to find on
// the target.
void SetRate(Bullet* b, int rate) {
    if (auto* c = dynamic_cast<CriticalBullet*>(b)) c->criticalRate = rate;
    if (auto* f = dynamic_cast<FreezeBullet*>(b)) f->freezeRate = rate, f->freezeTime = 3;
    if (auto* p = dynamic_cast<PoisonedBullet*>(b)) p->poisonedRate = rate;
    if (auto* s = dynamic_cast<StunBullet*>(b)) s->stunRate = rate, s->stunTime = 1;
}

TEST_F(ProjectileTest, EachKindDealsItsDamageAndItsEffectOnArrival) {
    // The rates are the two ends of the scale, which takes chance out of the test: a roll from 1
    // to 100 is never above 100 and never as low as 0.
    const std::vector<ArrivalCase> cases = {
        {"NormalBullet", 0, {7}, 0, 0, 0},
        {"CriticalBullet", 100, {14}, 0, 0, 0},
        {"CriticalBullet", 0, {7}, 0, 0, 0},
        {"TankBullet", 100, {14}, 0, 0, 0},
        {"BladeWolfBullet", 100, {14}, 0, 0, 0},
        {"BullsEyeBullet", 100, {14}, 0, 0, 0},
        {"MachineBullet", 100, {14}, 0, 0, 0},
        {"FreezeBullet", 100, {7}, 0, 1, 0},
        {"FreezeBullet", 0, {7}, 0, 0, 0},
        {"JeepBullet", 100, {7}, 0, 1, 0},
        {"PoisonedBullet", 100, {7}, 0, 0, 1},
        {"PoisonedBullet", 0, {7}, 0, 0, 0},
        {"StunBullet", 100, {7}, 1, 0, 0},
        {"StunBullet", 0, {7}, 0, 0, 0},
        {"BazookaBullet", 100, {7}, 1, 0, 0},
        {"HelicopterBullet", 100, {7}, 1, 0, 0},
        {"MechanicalDinoBullet", 100, {7}, 1, 0, 0},
    };
    for (const ArrivalCase& c : cases) {
        SCOPED_TRACE(c.kind + " at rate " + std::to_string(c.rate));
        TargetDummy* target = Dummy({0, 0, 5});
        Bullet* shot = ShotOf(c.kind, {0, 0.6f, 0});
        ASSERT_NE(shot, nullptr);
        shot->gameObject()->SetActive(false);  // struck by hand, not in flight
        shot->SetDame(7);
        SetRate(shot, c.rate);
        shot->SetTarget(target->GetUnitCenter(), target);
        // DameMethod strikes the target given to SetTarget without any flight, so the target must
        // be set first. A damage of 7 makes a doubled strike easy to tell at 14.
        shot->DameMethod();
        EXPECT_EQ(target->hits, c.hits);
        EXPECT_EQ(static_cast<int>(target->stuns.size()), c.stuns);
        if (c.stuns) { EXPECT_FLOAT_EQ(target->stuns[0], 1.0f); }
        EXPECT_EQ(target->freezeRuning, c.freezes > 0);
        if (c.freezes) {
            EXPECT_NEAR(target->remainTimeFreeze, 3.0f, 2 * kDt);  // the countdown starts at once
            // Frozen shots use the ratio 0.4: a unit of 100 walks at 50 - 40.
            EXPECT_FLOAT_EQ(target->moveSpeed, Stackfront::UnitBase::freezeMoveSpeed - target->normalMoveSpeed * 0.4f);
        }
        EXPECT_EQ(target->poisonTime, c.poisons);
        engine->Destroy(target->gameObject());
        engine->Destroy(shot->gameObject());
        // Destroyed objects go away as a frame runs, so this frame clears the old dummy and shot
        // before the next case puts new ones in the same places.
        Frames(1);
    }
}

TEST_F(ProjectileTest, PoisonTicksForHalfTheDamageRoundedDown) {
    TargetDummy* target = Dummy({0, 0, 5});
    auto* shot = Shot<PoisonedBullet>({0, 0.6f, 0});
    shot->gameObject()->SetActive(false);  // struck by hand, not in flight
    shot->SetDame(7);
    shot->poisonedRate = 100;
    shot->SetTarget(target->GetUnitCenter(), target);
    shot->DameMethod();
    // The shot is inactive and strikes once by hand, so a second hit can only come from the
    // poison. The limit of 120 frames gives the first tick two seconds to arrive. Half of 7 is
    // 3.5, and the tick deals 3.
    FramesUntil([&] { return target->hits.size() >= 2; }, 120);
    ASSERT_GE(target->hits.size(), 2u);
    EXPECT_EQ(target->hits[0], 7);
    EXPECT_EQ(target->hits[1], 3);
}

// The roll is r in 1..100 from the game's generator, one draw per shot, and the effect happens
// when r <= rate: replaying the same seed predicts every outcome.
TEST_F(ProjectileTest, ChanceRollsFollowTheSeededGenerator) {
    struct RollCase {
        std::string kind;
        int rate;
    };
    const std::vector<RollCase> cases = {{"CriticalBullet", 10}, {"StunBullet", 25}, {"FreezeBullet", 1}, {"PoisonedBullet", 50}, {"MachineBullet", 99}};
    constexpr int kShots = 400;
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.kind);
        platform::Random::InitState(1234);
        int expected = 0;
        // The upper bound 101 is exclusive, which gives rolls from 1 to 100. The comparison adds 0
        // or 1, so with rate 10 the rolls 1 to 10 count as hits and 11 does not.
        for (int i = 0; i < kShots; ++i) expected += platform::Random::Range(1, 101) <= c.rate;

        TargetDummy* target = Dummy({0, 0, 5});
        Bullet* shot = ShotOf(c.kind, {0, 0.6f, 0});
        shot->gameObject()->SetActive(false);
        shot->SetDame(2);
        SetRate(shot, c.rate);
        // Seeded again only after the target and the shot exist, so draws made while creating them
        // cannot shift the sequence. From here the shots must draw exactly one number each; a
        // second draw anywhere in the strike would put the two counts out of step.
        platform::Random::InitState(1234);
        int special = 0;
        for (int i = 0; i < kShots; ++i) {
            const std::size_t hitsBefore = target->hits.size();
            const std::size_t stunsBefore = target->stuns.size();
            const int poisonBefore = target->poisonTime;
            // Cleared before each strike, so a freeze left from an earlier shot is not counted
            // again. No frame runs inside this loop, so neither poison ticks nor countdowns change
            // the numbers between two readings.
            target->remainTimeFreeze = 0;
            shot->SetTarget(target->GetUnitCenter(), target);
            shot->DameMethod();
            // With a damage of 2, a strike of 4 can only be a critical one. The size check makes
            // sure that the last entry belongs to this shot and not to the one before.
            const bool doubled = target->hits.size() > hitsBefore && target->hits.back() == 4;
            special += doubled || target->stuns.size() > stunsBefore || target->poisonTime > poisonBefore || target->remainTimeFreeze > 0;
        }
        EXPECT_EQ(special, expected);
        // Both outcomes must occur, or the comparison would prove little. At rate 1 about 4
        // special shots in 400 are expected, and at rate 99 about 4 plain ones, so a different
        // seed or fewer shots could break these two lines while the rolls are still right.
        EXPECT_GT(special, 0);
        EXPECT_LT(special, kShots);
        engine->Destroy(target->gameObject());
        engine->Destroy(shot->gameObject());
        Frames(1);
    }
}

// ---- flight ----------------------------------------------------------------------------------

TEST_F(ProjectileTest, StandardFlightStaysLevelAndReachesAMovingTargetsCentre) {
    TargetDummy* target = Dummy({0, 0, 6});
    target->GetUnitCenter()->SetLocalPosition({0, 1.5f, 0});  // higher than the muzzle
    auto* shot = Shot<NormalBullet>({0, 0.5f, 0});
    shot->SetDame(5);
    shot->SetTarget(target->GetUnitCenter(), target);
    int frames = 0;
    bool landed = false;
    // The check that ends the loop raises the counter once more, so it finishes one above the
    // frames run. Six units at 15 per second take 0.4 s, or 24 frames, which lies between the
    // limits of 20 and 40 below.
    while (frames++ < 600 && !landed) {
        // The target walks sideways while the shot flies.
        target->transform()->SetPosition(target->transform()->position() + Vector3{2.0f * kDt, 0, 0});
        engine->Tick(kDt);
        // Checked in each frame and not just at the end, since a shot that climbed and came back
        // would otherwise pass.
        EXPECT_FLOAT_EQ(shot->transform()->position().y, 0.5f);
        landed = !shot->gameObject()->activeSelf();
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(target->hits, std::vector<std::int32_t>{5});
    const Vector3 centre = target->GetUnitCenter()->position();
    const Vector3 end = shot->transform()->position();
    // Only the ground distance counts: the centre is at height 1.5 and the shot stays at 0.5, so
    // the full distance would never fall below one unit.
    EXPECT_LT(std::hypot(end.x - centre.x, end.z - centre.z), Bullet::arriveDistance);
    // About 6 units at 15 per second, plus the chase.
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 40);
}

TEST_F(ProjectileTest, EachKindFliesAtItsOwnSpeed) {
    struct SpeedCase {
        std::string kind;
        // Nothing is loaded from a template here, so these are the speeds of the classes
        // themselves. BazookaBullet flies at 15 * 0.7 = 10.5, MechanicalDinoBullet at 15 * 0.5 =
        // 7.5, and BladeWolfBullet takes 0.7 of its own 24, which is 16.8.
        float perSecond;
    };
    // moveSpeed 15 everywhere; the kinds with their own speed get 24 from their template field.
    const std::vector<SpeedCase> cases = {
        {"NormalBullet", 15},  {"PoisonedBullet", 15},   {"StunBullet", 15},      {"HelicopterBullet", 15},
        {"BazookaBullet", 10.5f}, {"MechanicalDinoBullet", 7.5f}, {"TankBullet", 35}, {"BladeWolfBullet", 24 * 0.7f},
        {"BullsEyeBullet", 24}, {"JeepBullet", 24}, {"MachineBullet", 24},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.kind);
        TargetDummy* target = Dummy({0, 0, 30});
        GameObject* g = engine->CreateGameObject(c.kind);
        // Attached while the object is inactive, so the kind's own speed field can be filled
        // before the component wakes and copies it. On an active object the copy would be made too
        // early and the 24 would be missed.
        g->SetActive(false);
        g->transform()->SetPosition({0, 0.6f, 0});
        auto* shot = dynamic_cast<Bullet*>(g->AttachComponent(platform::ComponentRegistry::Instance().Find(c.kind)->create()));
        if (auto* b = dynamic_cast<BladeWolfBullet*>(shot)) b->bulletSpeed = 24;
        if (auto* b = dynamic_cast<BullsEyeBullet*>(shot)) b->speedBullet = 24;
        if (auto* b = dynamic_cast<JeepBullet*>(shot)) b->bulletSpeed = 24;
        if (auto* b = dynamic_cast<MachineBullet*>(shot)) b->bulletSpeed = 24;
        g->SetActive(true);  // created: the template speed takes over
        shot->SetTarget(target->GetUnitCenter(), target);
        // Half a second of flight: even the shell at 35 covers just 17.5 of the 30 units, so no
        // shot has landed when its position is read. Muzzle and centre share the height 0.6, so
        // the whole path lies along z.
        Frames(30);
        EXPECT_NEAR(shot->transform()->position().z, c.perSecond * 30 * kDt, 1e-3f);
        engine->Destroy(target->gameObject());
        engine->Destroy(g);
        Frames(1);
    }
}

TEST_F(ProjectileTest, TankShellFliesStraightAtTheCentreInThreeDimensions) {
    TargetDummy* target = Dummy({0, 0, 7});
    target->GetUnitCenter()->SetLocalPosition({0, 2.0f, 0});
    auto* shell = Shot<TankBullet>({0, 0.5f, 0});
    GameObject* model = engine->CreateGameObject("Shell", shell->transform());
    // The model is linked before SetTarget, so the shell has something to turn from the first
    // frame of its flight.
    shell->rocketParent = model->transform();
    shell->SetTarget(target->GetUnitCenter(), target);
    // Three frames at 35 per second make 1.75 units of a path longer than 7, so the shell is well
    // under way but has not struck yet.
    Frames(3);
    EXPECT_GT(shell->transform()->position().y, 0.5f);  // climbing towards the centre
    // The shell points along its flight.
    const Vector3 towards = (target->GetUnitCenter()->position() - model->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(model->transform()->forward(), towards), 0.999f);
    // waitToHide marks the time after the strike, when the shell has stopped and is not yet put
    // away, so its position is still the place of impact. If the wait times out, the distance
    // check below fails.
    FramesUntil([&] { return shell->waitToHide; });
    EXPECT_LT(Vector3::Distance(shell->transform()->position(), target->GetUnitCenter()->position()), Bullet::arriveDistance);
}

// Heavy kinds stay out of use for 0.75 s after they strike: still, with their model hidden.
TEST_F(ProjectileTest, HeavyKindsPauseAfterImpactThenBecomeFree) {
    for (const std::string kind : {"TankBullet", "BazookaBullet", "HelicopterBullet", "BladeWolfBullet"}) {
        SCOPED_TRACE(kind);
        TargetDummy* target = Dummy({0, 0, 3});
        Bullet* shot = ShotOf(kind, {0, 0.6f, 0});
        GameObject* model = engine->CreateGameObject("Model", shot->transform());
        if (auto* t = dynamic_cast<TankBullet*>(shot)) t->rocketParent = model->transform();
        if (auto* b = dynamic_cast<BazookaBullet*>(shot)) b->rocketModel = model->transform();
        if (auto* h = dynamic_cast<HelicopterBullet*>(shot)) h->rocketModel = model->transform();
        // BladeWolfBullet has no model field to link here, so the checks for hiding and showing
        // are skipped for it; the pause itself is still tested.
        const bool hasModel = dynamic_cast<BladeWolfBullet*>(shot) == nullptr;
        shot->SetDame(9);
        shot->SetTarget(target->GetUnitCenter(), target);

        ASSERT_GT(FramesUntil([&] { return !target->hits.empty(); }), 0);
        // Taken in the frame of the strike and later compared exactly: during the pause the
        // projectile may not move at all.
        const Vector3 stoppedAt = shot->transform()->position();
        EXPECT_TRUE(shot->gameObject()->activeSelf());
        if (hasModel) { EXPECT_FALSE(model->activeSelf()); }
        // Walking the target away does not pull the spent projectile along.
        target->transform()->SetPosition({3, 0, 3});
        Frames(40);  // 0.67 s
        EXPECT_TRUE(shot->gameObject()->activeSelf());
        EXPECT_EQ(shot->transform()->position(), stoppedAt);
        // 40 and 6 make 46 frames, about 0.767 s, one frame beyond the 45 of the pause. Waiting
        // much longer would let a pause that had grown go unnoticed.
        Frames(6);  // past 0.75 s
        EXPECT_FALSE(shot->gameObject()->activeSelf());
        EXPECT_EQ(target->hits.size(), 1u);

        // Reused: flies again with its model shown.
        shot->gameObject()->SetActive(true);
        shot->transform()->SetPosition({0, 0.6f, 0});
        shot->SetTarget(target->GetUnitCenter(), target);
        // No frame has run since the projectile was switched on and aimed, so one of those two
        // calls must already have shown the model again.
        if (hasModel) { EXPECT_TRUE(model->activeSelf()); }
        ASSERT_GT(FramesUntil([&] { return target->hits.size() == 2; }), 0);
        engine->Destroy(target->gameObject());
        engine->Destroy(shot->gameObject());
        Frames(1);
    }
}

TEST_F(ProjectileTest, ArrivalDistanceOfTheHeavyMissileAndTheDinoRound) {
    struct ReachCase {
        std::string kind;
        float within;
        bool pauses;
    };
    for (const ReachCase& c : {ReachCase{"HelicopterBullet", 0.5f, true}, ReachCase{"MechanicalDinoBullet", 0.5f, false},
                               ReachCase{"StunBullet", 0.1f, false}}) {
        SCOPED_TRACE(c.kind);
        TargetDummy* target = Dummy({0, 0, 4});
        Bullet* shot = ShotOf(c.kind, {0, 0.6f, 0});
        // Set after the projectile was created, so that it replaces whatever speed the kind took
        // over at that time. Six steps of 0.6 cover 3.6 of the 4 units, and the 0.4 left is inside
        // a reach of 0.5 but outside one of 0.1.
        shot->moveSpeed = 0.6f / kDt;  // 0.6 a frame: one frame ends within 0.5 but not 0.1
        shot->SetTarget(target->GetUnitCenter(), target);
        ASSERT_GT(FramesUntil([&] { return !target->hits.empty(); }), 0);
        const float left = 4 - shot->transform()->position().z;
        EXPECT_LT(left, c.within);
        // The lower bound shows that the kinds with the long reach really struck early; without it
        // a flight right up to the centre would pass as well.
        if (c.within > 0.1f) { EXPECT_GT(left, 0.1f); }
        Frames(1);
        // One frame after the strike the helicopter's missile is still active in its pause, while
        // the two light kinds have already been put away.
        EXPECT_EQ(shot->gameObject()->activeSelf(), c.pauses);
        engine->Destroy(target->gameObject());
        engine->Destroy(shot->gameObject());
        Frames(1);
    }
}

// ---- reuse -------------------------------------------------------------------------------------

TEST_F(ProjectileTest, ALandedProjectileIsFreeAndFliesAgainWhenReused) {
    TargetDummy* target = Dummy({0, 0, 3});
    auto* shot = Shot<NormalBullet>({0, 0.6f, 0});
    shot->SetDame(4);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        // Does nothing in the first round, as the shot is still active. In the later rounds it
        // wakes the object that the last landing switched off, which has to happen before it is
        // placed and aimed.
        shot->gameObject()->SetActive(true);
        shot->transform()->SetPosition({0, 0.6f, 0});
        shot->SetTarget(target->GetUnitCenter(), target);
        ASSERT_GT(FramesUntil([&] { return !shot->gameObject()->activeSelf(); }), 0);
        EXPECT_EQ(target->hits.size(), static_cast<std::size_t>(round));
    }
    Frames(5);  // a free projectile does nothing
    EXPECT_EQ(target->hits.size(), 3u);
}

// ---- a vanished shooter or target -------------------------------------------------------------

TEST_F(ProjectileTest, ShotWhoseShooterWasDestroyedLandsThenRemovesItselfWithOneLine) {
    TargetDummy* target = Dummy({0, 0, 4});
    GameObject* shooter = Shooter({0, 0, 0});
    auto* shot = Shot<CriticalBullet>({0, 0.6f, 0});
    // The projectile is expected to destroy itself, after which the plain pointer may not be
    // touched. This reference turns false when the object is gone.
    platform::Ref<GameObject> shotObject(shot->gameObject());
    // This is what makes the shot an orphan later: it had a shooter and lost it. Shots that were
    // never given one, as in the reuse test, are put away after landing and stay usable.
    shot->SetInformation(CentreOf(shooter));
    shot->SetDame(6);
    shot->SetTarget(target->GetUnitCenter(), target);
    Frames(2);
    engine->Destroy(shooter);
    // Emptied after the shooter is gone, so that the count below covers what the orphaned shot
    // itself logs.
    platform::Log::Drain();
    FramesUntil([&] { return !shotObject; }, 120);
    EXPECT_FALSE(shotObject) << "an orphan has no pool to go back to";
    EXPECT_EQ(target->hits.size(), 1u);  // the shot was already on its way
    const auto lines = platform::Log::Drain();
    ASSERT_EQ(lines.size(), 1u) << "one complaint, not one a frame";
    EXPECT_EQ(lines[0].level, platform::LogLevel::Error);
}

TEST_F(ProjectileTest, ShotWhoseTargetWasDestroyedIsPutAwayWithoutDamage) {
    for (const std::string kind : {"NormalBullet", "TankBullet", "BazookaBullet", "HelicopterBullet", "BladeWolfBullet", "MechanicalDinoBullet", "JeepBullet"}) {
        SCOPED_TRACE(kind);
        TargetDummy* target = Dummy({0, 0, 5});
        GameObject* shooter = Shooter({0, 0, 0});
        Bullet* shot = ShotOf(kind, {0, 0.6f, 0});
        shot->SetInformation(CentreOf(shooter));
        shot->SetTarget(target->GetUnitCenter(), target);
        // Two frames put each kind in the air without reaching the target: the fastest covers
        // about 1.2 of the 5 units.
        Frames(2);
        engine->Destroy(target->gameObject());
        platform::Log::Drain();
        // Three frames are far fewer than the 45 of the impact pause, so the heavy kinds must also
        // be put away at once here, without pausing as they do after a strike.
        Frames(3);
        EXPECT_FALSE(shot->gameObject()->activeSelf());
        const auto lines = platform::Log::Drain();
        // A target dying under a shot is ordinary play, so one line is allowed but it may not be
        // an error.
        EXPECT_LE(lines.size(), 1u);
        for (const auto& l : lines) EXPECT_NE(l.level, platform::LogLevel::Error) << l.text;
        // Still usable for the shooter's next shot.
        TargetDummy* next = Dummy({0, 0, 2});
        shot->gameObject()->SetActive(true);
        shot->transform()->SetPosition({0, 0.6f, 0});
        shot->SetTarget(next->GetUnitCenter(), next);
        ASSERT_GT(FramesUntil([&] { return !next->hits.empty(); }, 200), 0);
        engine->Destroy(next->gameObject());
        engine->Destroy(shooter);
        engine->Destroy(shot->gameObject());
        Frames(1);
    }
}

TEST_F(ProjectileTest, ShotAtADeadTargetStillLandsAndTheTargetIgnoresIt) {
    TargetDummy* target = Dummy({0, 0, 3});
    auto* shot = Shot<StunBullet>({0, 0.6f, 0});
    shot->SetDame(5);
    shot->stunRate = 100;
    shot->stunTime = 1;
    shot->SetTarget(target->GetUnitCenter(), target);
    // Set after the shot was aimed, so the target dies with the shot on its way. The dummy still
    // notes the strike of 5, while the base class must leave the health at 0 and refuse the stun
    // in spite of the rate of 100.
    target->currenHeal = 0;
    ASSERT_GT(FramesUntil([&] { return !shot->gameObject()->activeSelf(); }), 0);
    EXPECT_EQ(target->hits, std::vector<std::int32_t>{5});
    EXPECT_EQ(target->currenHeal, 0);
    EXPECT_FALSE(target->isStunning);
}

TEST_F(ProjectileTest, AStrikeThatFailsIsReportedOnceAndTheProjectileIsFreeAgain) {
    for (const std::string kind : {"NormalBullet", "TankBullet", "MechanicalDinoBullet"}) {
        SCOPED_TRACE(kind);
        TargetDummy* target = Dummy({0, 0, 3});
        target->brokenHit = true;
        Bullet* shot = ShotOf(kind, {0, 0.6f, 0});
        shot->SetTarget(target->GetUnitCenter(), target);
        platform::Log::Drain();
        // One second covers the flight and the pause even for the shell: about 6 frames over 3
        // units at 35 per second, then 45 frames of waiting. A projectile that stayed in flight
        // after the failed strike would hit again within this time.
        Frames(60);
        EXPECT_EQ(target->hits.size(), 1u) << "struck once, not once a frame";
        EXPECT_FALSE(shot->gameObject()->activeSelf());
        EXPECT_EQ(LinesOf(platform::LogLevel::Error).size(), 1u);
        engine->Destroy(target->gameObject());
        engine->Destroy(shot->gameObject());
        Frames(1);
    }
}

TEST_F(ProjectileTest, ShotWithoutAnAimPointIsReportedAndPutAway) {
    auto* shot = Shot<NormalBullet>({0, 0.6f, 0});
    // With no aim point from the start the shot counts as misused, so an error is expected here,
    // unlike for a target lost in flight.
    shot->SetTarget(nullptr, nullptr);
    Frames(2);
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(LinesOf(platform::LogLevel::Error).size(), 1u);
}

// ---- show volleys ------------------------------------------------------------------------------

TEST_F(ProjectileTest, TracerFliesLevelToItsTargetAndDealsNoDamage) {
    TargetDummy* target = Dummy({2, 0, 4});
    GameObject* g = engine->CreateGameObject("Tracer");
    g->transform()->SetPosition({0, 0.7f, 0});
    auto* tracer = g->AddComponent<FakeBullet>();
    tracer->moveSpeed = 20;
    tracer->targetTransform = target->GetUnitCenter();
    ASSERT_GT(FramesUntil([&] { return !g->activeSelf(); }), 0);
    EXPECT_FLOAT_EQ(g->transform()->position().y, 0.7f);
    // Measured to actualyTarget, the point the tracer flies to, and not to the unit's centre: the
    // tracer stays at height 0.7 while the centre is at 0.6.
    EXPECT_LT(Vector3::Distance(g->transform()->position(), tracer->actualyTarget), FakeBullet::arriveDistance);
    EXPECT_FALSE(tracer->targetTransform) << "the target is forgotten at the end";
    EXPECT_TRUE(target->hits.empty());
    EXPECT_EQ(target->currenHeal, target->maxHeal);
}

TEST_F(ProjectileTest, TracerWhoseTargetVanishesIsPutAway) {
    TargetDummy* target = Dummy({0, 0, 8});
    GameObject* g = engine->CreateGameObject("Tracer");
    auto* tracer = g->AddComponent<FakeBullet>();
    tracer->targetTransform = target->GetUnitCenter();
    Frames(2);
    engine->Destroy(target->gameObject());
    Frames(2);
    EXPECT_FALSE(g->activeSelf());
}

TEST_F(ProjectileTest, MissileHomesOnItsTargetAndEndsWithinASecond) {
    TargetDummy* target = Dummy({0, 0, 3});
    GameObject* g = engine->CreateGameObject("Missile");
    g->transform()->SetPosition({-1, 1.5f, 0});
    // The test never sets rb, so the missile has to find the body on its own object; the body is
    // therefore added first.
    g->AddComponent<platform::Rigidbody>();
    auto* missile = g->AddComponent<FakeMechanicalDinoBullet>();
    missile->moveSpeed = 600;
    missile->targetTransform = target->GetUnitCenter();
    const float startDistance = Vector3::Distance(g->transform()->position(), target->GetUnitCenter()->position());
    Frames(10);
    EXPECT_LT(Vector3::Distance(g->transform()->position(), target->GetUnitCenter()->position()), startDistance);
    const int frames = FramesUntil([&] { return !g->activeSelf(); }, 120);
    ASSERT_GT(frames, 0);
    // The first 10 frames count towards the flight too. One second is 60 frames, and the two extra
    // leave room for rounding when steps of 1/60 are added up.
    EXPECT_LE(10 + frames, 62);
    EXPECT_TRUE(target->hits.empty());

    // A far target: the missile gives up after its second of flight.
    target->transform()->SetPosition({0, 0, 200});
    g->SetActive(true);
    g->transform()->SetPosition({0, 1, 0});
    // No frame has run since the object was switched on, so waking alone must set the clock back.
    // Otherwise a reused missile would start with the time of its last flight and give up too
    // soon.
    EXPECT_FLOAT_EQ(missile->lifeTime, 0);
    const int farFrames = FramesUntil([&] { return !g->activeSelf(); }, 120);
    // The lower limit matters as much as the upper one: a missile that can never reach its target
    // must still fly its full second.
    EXPECT_GE(farFrames, 60);
    EXPECT_LE(farFrames, 62);
}

// ---- effects from the pools --------------------------------------------------------------------

// Active effects lent out by a pool manager (they live under it), with their positions.
std::vector<Vector3> ShownUnder(const GameObject* manager) {
    // Looks at direct children only and leaves out effects that are back in the pool or about to
    // be destroyed. The list follows the order of the children, and callers take the last entry as
    // the newest effect.
    std::vector<Vector3> out;
    for (const auto& c : manager->children())
        if (c->activeSelf() && !c->pendingDestroy()) out.push_back(c->transform()->position());
    return out;
}

TEST_F(ProjectileTest, FlashesShowForThePlayersShotsAndPoisonForBothSides) {
    AddPools();
    struct FlashCase {
        std::string kind;
        bool enemyTarget;
        bool knownShooter;
        bool flash;
    };
    // The rows spell out the rule: critical, freeze and stun flashes need an enemy target and a
    // known shooter, while poison flashes on either side but also needs the shooter.
    const std::vector<FlashCase> cases = {
        {"CriticalBullet", true, true, true},  {"CriticalBullet", false, true, false}, {"CriticalBullet", true, false, false},
        {"FreezeBullet", true, true, true},    {"FreezeBullet", false, true, false},   {"JeepBullet", true, true, true},
        {"StunBullet", true, true, true},      {"StunBullet", false, true, false},     {"BazookaBullet", true, true, true},
        {"PoisonedBullet", true, true, true},  {"PoisonedBullet", false, true, true},  {"PoisonedBullet", true, false, false},
    };
    for (const FlashCase& c : cases) {
        SCOPED_TRACE(c.kind + (c.enemyTarget ? " at an enemy" : " at a player unit") + (c.knownShooter ? "" : ", no shooter"));
        TargetDummy* target = Dummy({1, 0, 5}, c.enemyTarget);
        GameObject* shooter = Shooter({0, 0, 0});
        Bullet* shot = ShotOf(c.kind, {0, 0.6f, 0});
        SetRate(shot, 100);
        if (c.knownShooter) shot->SetInformation(CentreOf(shooter));
        shot->SetDame(2);
        // Cases are one frame apart and a puff lasts about 6, so flashes from earlier rows may
        // still be showing. The test therefore looks at the increase and not at the total.
        const std::size_t before = ShownUnder(pools->gameObject()).size();
        shot->SetTarget(target->GetUnitCenter(), target);
        shot->DameMethod();
        const std::vector<Vector3> shown = ShownUnder(pools->gameObject());
        ASSERT_EQ(shown.size(), before + (c.flash ? 1 : 0));
        // The flash sits one unit above the centre: for a dummy at (1, 0, 5) the centre is (1,
        // 0.6, 5) and the flash is at (1, 1.6, 5). No frame runs after DameMethod, so the strike
        // itself must place it.
        if (c.flash) { EXPECT_EQ(shown.back(), target->GetUnitCenter()->position() + Vector3::up()); }
        engine->Destroy(target->gameObject());
        engine->Destroy(shooter);
        engine->Destroy(shot->gameObject());
        Frames(1);
    }
    // A failed roll shows nothing.
    TargetDummy* target = Dummy({1, 0, 5});
    GameObject* shooter = Shooter({0, 0, 0});
    auto* shot = Shot<CriticalBullet>({0, 0.6f, 0});
    shot->SetInformation(CentreOf(shooter));
    const std::size_t before = ShownUnder(pools->gameObject()).size();
    shot->SetTarget(target->GetUnitCenter(), target);
    shot->DameMethod();
    EXPECT_EQ(ShownUnder(pools->gameObject()).size(), before);
}

TEST_F(ProjectileTest, HeavyKindsBurstInFrontOfTheTargetWhileEffectsAreOn) {
    AddPools();
    const Vector3 camera{0, 10, -10};
    struct BurstCase {
        std::string kind;
        float towardsCamera;
        bool atTarget;  // at the target's centre rather than where the projectile stopped
    };
    const std::vector<BurstCase> cases = {{"TankBullet", 0, false},         {"BazookaBullet", 0.25f, false},
                                          {"HelicopterBullet", 0.3f, true}, {"BladeWolfBullet", 0.25f, false},
                                          {"BullsEyeBullet", 0, false}};
    for (bool effectsOn : {true, false}) {
        // A static setting shared with other tests in the same program, which is why it is set
        // back to true at the end.
        SettingManager::graphicStatus = effectsOn;
        for (const BurstCase& c : cases) {
            SCOPED_TRACE(c.kind + (effectsOn ? "" : " with effects off"));
            TargetDummy* target = Dummy({0, 0, 3});
            Bullet* shot = ShotOf(c.kind, {0, 0.6f, 0});
            shot->SetTarget(target->GetUnitCenter(), target);
            const std::size_t before = ShownUnder(impacts->gameObject()).size();
            ASSERT_GT(FramesUntil([&] { return !target->hits.empty(); }), 0);
            const std::vector<Vector3> shown = ShownUnder(impacts->gameObject());
            ASSERT_EQ(shown.size(), before + (effectsOn ? 1 : 0));
            if (effectsOn) {
                const Vector3 from = c.atTarget ? target->GetUnitCenter()->position() : shot->transform()->position();
                // For HelicopterBullet the centre is (0, 0.6, 3) and the way to the camera (0,
                // 9.4, -13). Three tenths of that puts the burst at (0, 3.42, -0.9). A share of 0
                // leaves it where the projectile stopped.
                const Vector3 expected = from + (camera - from) * c.towardsCamera;
                EXPECT_LT(Vector3::Distance(shown.back(), expected), 1e-4f);
            }
            engine->Destroy(target->gameObject());
            engine->Destroy(shot->gameObject());
            Frames(40);  // the burst has gone back to its pool
        }
    }
    SettingManager::graphicStatus = true;
}

TEST_F(ProjectileTest, ClearingAHeavyProjectileShrinksItsImpactPool) {
    AddPools();
    struct ShrinkCase {
        std::string kind;
        // A pointer to a member picks one of the stacks, so the loop can treat the five kinds
        // alike on the same pool object.
        EffectStack BulletDestroyPool::*stack;
        std::function<platform::ParticleSystem*()> get;
    };
    const std::vector<ShrinkCase> cases = {
        {"TankBullet", &BulletDestroyPool::tankBulletDestroyPool, [&] { return impacts->GetTankBulletDestroy(); }},
        {"BazookaBullet", &BulletDestroyPool::bazookaBulletDestroyPool, [&] { return impacts->GetBazookaBulletDestroy(); }},
        {"HelicopterBullet", &BulletDestroyPool::helicopterBulletDestroyPool, [&] { return impacts->GetHelicopterBulletDestroy(); }},
        {"BladeWolfBullet", &BulletDestroyPool::bladeWolfBulletDestroyPool, [&] { return impacts->GetBladeWolfBulletDestroy(); }},
        {"BullsEyeBullet", &BulletDestroyPool::bullEyesBulletDestroyPool, [&] { return impacts->GetBullEyesBulletDestroy(); }},
    };
    for (const ShrinkCase& c : cases) {
        SCOPED_TRACE(c.kind);
        EffectStack& stack = impacts->*c.stack;
        platform::ParticleSystem* a = c.get();
        // Both effects are taken before either is given back. Pushing the first one early would
        // let the second call return it again, and the stack would then not hold two different
        // effects.
        platform::ParticleSystem* b = c.get();
        ASSERT_NE(a, nullptr);
        stack.Push(a);
        stack.Push(b);
        ASSERT_EQ(stack.Count(), 2u);
        Bullet* shot = ShotOf(c.kind, {0, 0.6f, 0});
        shot->ClearEffectDependence();
        // The effect that was dropped is destroyed as a frame runs, so the count is read after
        // one. One of the two must remain: clearing a projectile gives up one effect, not the
        // whole pool.
        Frames(1);
        EXPECT_EQ(stack.Count(), 1u);
        engine->Destroy(shot->gameObject());
    }
    // Kinds without an impact leave the pools alone.
    for (EffectStack BulletDestroyPool::*stack : {&BulletDestroyPool::tankBulletDestroyPool, &BulletDestroyPool::helicopterBulletDestroyPool}) {
        Bullet* plain = ShotOf("MachineBullet", {0, 0.6f, 0});
        plain->ClearEffectDependence();
        // The loop above left one idle effect in each of these stacks, so a count of 1 means that
        // nothing was taken.
        EXPECT_EQ((impacts->*stack).Count(), 1u);
    }
}

TEST_F(ProjectileTest, ExplodingMissilesBurstWhereTheyEndAndClearingShrinksThePool) {
    AddPools();
    TargetDummy* target = Dummy({0, 0, 2});
    for (bool explodeable : {true, false}) {
        SCOPED_TRACE(explodeable ? "explodeable" : "plain");
        GameObject* g = engine->CreateGameObject("Missile");
        g->transform()->SetPosition({0, 1, 0});
        g->AddComponent<platform::Rigidbody>();
        auto* missile = g->AddComponent<FakeMechanicalDinoBullet>();
        missile->moveSpeed = 600;
        missile->explodeable = explodeable;
        missile->targetTransform = target->GetUnitCenter();
        const std::size_t before = ShownUnder(impacts->gameObject()).size();
        ASSERT_GT(FramesUntil([&] { return !g->activeSelf(); }, 120), 0);
        // Both missiles end in the same way, and the flag alone decides whether a burst appears.
        EXPECT_EQ(ShownUnder(impacts->gameObject()).size(), before + (explodeable ? 1 : 0));
        engine->Destroy(g);
        // Forty frames outlast the puff of 0.1 s, so the burst is back in its pool before the next
        // count is taken.
        Frames(40);
    }
    // The missiles share the helicopter's impact pool. Taking one effect and giving it back makes
    // sure that at least one lies idle, so the clearing below has something to remove.
    impacts->helicopterBulletDestroyPool.Push(impacts->GetHelicopterBulletDestroy());
    const std::size_t idle = impacts->helicopterBulletDestroyPool.Count();
    ASSERT_GE(idle, 1u);
    GameObject* g = engine->CreateGameObject("Missile");
    g->AddComponent<FakeMechanicalDinoBullet>()->ClearDependentComponent();
    Frames(1);
    EXPECT_EQ(impacts->helicopterBulletDestroyPool.Count(), idle - 1);
    EXPECT_TRUE(target->hits.empty());
}

TEST_F(ProjectileTest, WithoutPoolsTheShotsLandAndTheSceneIsToldOnce) {
    // A scene whose registry names no effect pools.
    engine->CreateGameObject("Managers")->AddComponent<ScriptHolder>();
    TargetDummy* target = Dummy({0, 0, 3});
    GameObject* shooter = Shooter({0, 0, 0});
    platform::Log::Drain();
    // Four shells leave the same muzzle together, each certain to be critical, so each deals 3 * 2
    // = 6. Several shots are needed to show that a missing pool is reported once for the scene.
    for (int i = 0; i < 4; ++i) {
        auto* shell = Shot<TankBullet>({0, 0.6f, 0});
        shell->criticalRate = 100;
        shell->SetInformation(CentreOf(shooter));
        shell->SetDame(3);
        shell->SetTarget(target->GetUnitCenter(), target);
    }
    Frames(60);
    EXPECT_EQ(target->hits, (std::vector<std::int32_t>{6, 6, 6, 6}));
    // One line for the missing flashes, one for the missing bursts, not one per shot.
    EXPECT_EQ(LinesOf(platform::LogLevel::Error).size(), 2u);
}

// ---- laser visual ----------------------------------------------------------------------------

TEST_F(ProjectileTest, LaserDrawsALevelBeamOnlyWhilePlaying) {
    GameObject* rig = engine->CreateGameObject("Axis");
    rig->transform()->SetPosition({0, 1, 0});
    GameObject* beam = engine->CreateGameObject("Beam", rig->transform());
    // Kept inactive while the parts are put together. The test assigns none of the three
    // references, so the component must find the line on its own object and the effects beside it
    // when it wakes, and by then they have to exist.
    beam->SetActive(false);
    beam->AddComponent<platform::LineRenderer>();
    auto* lase = beam->AddComponent<BladeWolfLase>();
    GameObject* start = engine->CreateGameObject("StartEffect", rig->transform());
    start->AddComponent<platform::ParticleSystem>();
    GameObject* end = engine->CreateGameObject("EndEffect", rig->transform());
    end->AddComponent<platform::ParticleSystem>();
    beam->SetActive(true);
    ASSERT_TRUE(lase->laseLine);
    ASSERT_TRUE(lase->startEffect);
    ASSERT_TRUE(lase->endEffect);

    // Called before StartEffect on purpose: the end point is ignored and no line is stored, so a
    // laser that is not playing cannot show a beam.
    lase->SetLaseLineEndPos({4, 0, 4});
    EXPECT_TRUE(lase->laseLine->points.empty()) << "nothing is drawn before it starts";
    lase->StartEffect();
    EXPECT_TRUE(lase->playEffect);
    EXPECT_TRUE(lase->startEffect->isPlaying());
    lase->SetLaseLineEndPos({4, 0, 4});
    ASSERT_EQ(lase->laseLine->points.size(), 2u);
    EXPECT_EQ(lase->laseLine->points[0], (Vector3{0, 1, 0}));
    // The end was asked for at height 0 but comes out at 1, the height of the start, which keeps
    // the beam level. The end effect is moved to the same corrected point.
    EXPECT_EQ(lase->laseLine->points[1], (Vector3{4, 1, 4}));
    EXPECT_EQ(end->transform()->position(), (Vector3{4, 1, 4}));
    lase->StopEffect();
    EXPECT_FALSE(lase->playEffect);
    EXPECT_FALSE(lase->startEffect->isPlaying());
}

}  // namespace
