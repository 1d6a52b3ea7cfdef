// The shipped projectile and show-volley templates (written by `stackfront-tools projectiles`):
// they load cleanly as their kind's class with the rates and durations of the unit cards, their
// models are found where the code turns and hides them, and a copy keeps its own model.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/projectiles/BazookaBullet.h"
#include "combat/projectiles/BladeWolfBullet.h"
#include "combat/projectiles/BullsEyeBullet.h"
#include "combat/projectiles/FakeBullet.h"
#include "combat/projectiles/FakeMechanicalDinoBullet.h"
#include "combat/projectiles/HelicopterBullet.h"
#include "combat/projectiles/JeepBullet.h"
#include "combat/projectiles/MachineBullet.h"
#include "combat/projectiles/MechanicalDinoBullet.h"
#include "combat/projectiles/NormalBullet.h"
#include "combat/projectiles/PoisonedBullet.h"
#include "combat/projectiles/TankBullet.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

using platform::GameObject;
using namespace Stackfront;

// One row pairs a template path with the class name its root must carry and a check of that
// component's fields. The check takes the base Component and downcasts it by reference, so a
// component of another class throws std::bad_cast and fails the test.
struct TemplateCase {
    std::string path;
    std::string type;  // the class on the root
    // Card values: "Each attack has a N% chance to ..." and the durations.
    std::function<void(platform::Component&)> check;
};

// Walks the tree depth first and adds one for an object with a MeshRenderer, the root included.
// The comparison yields 0 or 1. It adds to n and never resets it, so the caller must start from
// zero.
void CountRenderers(const GameObject* g, int& n) {
    n += g->GetComponent<platform::MeshRenderer>() != nullptr;
    for (const auto& c : g->children()) CountRenderers(c.get(), n);
}

// Climbs from t to the top of its tree and compares objects by identity, so a copy and its
// template are told apart even where their names match. The root's own transform counts as inside;
// a null t gives false.
bool IsInside(const platform::Transform* t, const GameObject* root) {
    for (; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// The table is built when a test asks for it, so the StringHolder paths are read at run time and
// not during static initialisation.
std::vector<TemplateCase> Cases() {
    return {
        {StringHolder::RifleBulletPrefab, "NormalBullet", [](platform::Component&) {}},
        {StringHolder::FlamethrowerBulletPrefab, "PoisonedBullet",
         [](platform::Component& c) {
             auto& b = dynamic_cast<PoisonedBullet&>(c);
             EXPECT_EQ(b.poisonedRate, 5);
             EXPECT_FLOAT_EQ(b.moveSpeed, 15) << "the flamethrower's fuel flies at the standard 15";
         }},
        {StringHolder::MachineBulletPrefab, "MachineBullet",
         [](platform::Component& c) { EXPECT_EQ(dynamic_cast<MachineBullet&>(c).criticalRate, 5); }},
        {StringHolder::BazookaBulletPrefab, "BazookaBullet",
         [](platform::Component& c) {
             auto& b = dynamic_cast<BazookaBullet&>(c);
             EXPECT_EQ(b.stunRate, 8);
             EXPECT_FLOAT_EQ(b.stunTime, 1);
             EXPECT_TRUE(b.rocketModel);
         }},
        {StringHolder::BullsEyeBulletPrefab, "BullsEyeBullet",
         [](platform::Component& c) { EXPECT_EQ(dynamic_cast<BullsEyeBullet&>(c).criticalRate, 8); }},
        {StringHolder::JeepBulletPrefab, "JeepBullet",
         [](platform::Component& c) {
             auto& b = dynamic_cast<JeepBullet&>(c);
             EXPECT_EQ(b.freezeRate, 10);
             EXPECT_FLOAT_EQ(b.freezeTime, 3);
         }},
        {StringHolder::TankBulletPrefab, "TankBullet",
         [](platform::Component& c) {
             auto& b = dynamic_cast<TankBullet&>(c);
             EXPECT_EQ(b.criticalRate, 10);
             EXPECT_FLOAT_EQ(b.speedOverive, 35);
             EXPECT_TRUE(b.rocketParent);
         }},
        {StringHolder::HelicopterBulletPrefab, "HelicopterBullet",
         [](platform::Component& c) {
             auto& b = dynamic_cast<HelicopterBullet&>(c);
             EXPECT_EQ(b.stunRate, 15);
             EXPECT_FLOAT_EQ(b.stunTime, 1);
             EXPECT_TRUE(b.rocketModel);
         }},
        {StringHolder::BladeWolfBulletPrefab, "BladeWolfBullet",
         [](platform::Component& c) { EXPECT_EQ(dynamic_cast<BladeWolfBullet&>(c).criticalRate, 20); }},
        {StringHolder::MechanicalDinoBulletPrefab, "MechanicalDinoBullet",
         [](platform::Component& c) {
             auto& b = dynamic_cast<MechanicalDinoBullet&>(c);
             EXPECT_EQ(b.stunRate, 25);
             EXPECT_FLOAT_EQ(b.stunTime, 1);
         }},
        {StringHolder::FakeMachineBulletPrefab, "FakeBullet", [](platform::Component& c) { EXPECT_GT(dynamic_cast<FakeBullet&>(c).moveSpeed, 0); }},
        {StringHolder::FakeJeepBulletPrefab, "FakeBullet", [](platform::Component& c) { EXPECT_GT(dynamic_cast<FakeBullet&>(c).moveSpeed, 0); }},
        {StringHolder::FakeMechanicalDinoBulletPrefab, "FakeMechanicalDinoBullet",
         [](platform::Component& c) {
             auto& m = dynamic_cast<FakeMechanicalDinoBullet&>(c);
             EXPECT_GT(m.moveSpeed, 0);
             EXPECT_FALSE(m.explodeable) << "the dino's volley marks its exploding missiles";
         }},
    };
}

class ProjectileTemplates : public ::testing::Test {
protected:
    // The root is set before the cache is cleared, so each test reads the templates afresh from
    // this directory. Draining the log drops lines left from earlier, which the error check after
    // a load would otherwise count against the first template.
    void SetUp() override {
        platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
        platform::Resources::ClearCache();
        platform::Log::SetEcho(false);
        platform::Log::Drain();
        engine = std::make_unique<platform::Engine>();
    }
    // The engine goes first, so that the copies it holds are gone before the templates they were
    // made from leave the cache. Echo is switched back on because the setting outlives this test.
    void TearDown() override {
        engine.reset();
        platform::Resources::ClearCache();
        platform::Log::SetEcho(true);
    }
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(ProjectileTemplates, LoadAsTheirKindWithTheCardValuesAndAModel) {
    for (const TemplateCase& c : Cases()) {
        SCOPED_TRACE(c.path);
        GameObject* prefab = platform::Resources::LoadTemplate(c.path);
        ASSERT_NE(prefab, nullptr);
        // Draining straight after the load ties an error line to the path in the trace and leaves
        // the log empty for the next row.
        for (const auto& line : platform::Log::Drain()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
        platform::Component* kind = nullptr;
        for (const auto& comp : prefab->components())
            if (comp->TypeName() == c.type) kind = comp.get();
        ASSERT_NE(kind, nullptr) << "no " << c.type << " on the root";
        c.check(*kind);
        int renderers = 0;
        CountRenderers(prefab, renderers);
        // The renderers may sit anywhere in the tree, but one alone is not enough.
        EXPECT_GE(renderers, 2) << "a projectile is seen";
    }
}

// The shooters instantiate the template: the copy flies at its own speed and turns and hides its
// own model, not the template's.
TEST_F(ProjectileTemplates, CopiesKeepTheirOwnModelAndTakeTheirSpeedOnCreation) {
    // A row tests either a model or a speed: model may be empty and is then skipped, while
    // templateSpeed must be set whenever ownSpeed is true, since calling an empty std::function
    // throws.
    struct CopyCase {
        std::string path;
        std::function<platform::Transform*(platform::Component&)> model;
        bool ownSpeed;
        std::function<float(platform::Component&)> templateSpeed;
    };
    const std::vector<CopyCase> cases = {
        {StringHolder::TankBulletPrefab, [](platform::Component& c) { return dynamic_cast<TankBullet&>(c).rocketParent.get(); }, false, nullptr},
        {StringHolder::BazookaBulletPrefab, [](platform::Component& c) { return dynamic_cast<BazookaBullet&>(c).rocketModel.get(); }, false, nullptr},
        {StringHolder::HelicopterBulletPrefab, [](platform::Component& c) { return dynamic_cast<HelicopterBullet&>(c).rocketModel.get(); }, false, nullptr},
        {StringHolder::MachineBulletPrefab, nullptr, true, [](platform::Component& c) { return dynamic_cast<MachineBullet&>(c).bulletSpeed; }},
        {StringHolder::JeepBulletPrefab, nullptr, true, [](platform::Component& c) { return dynamic_cast<JeepBullet&>(c).bulletSpeed; }},
        {StringHolder::BladeWolfBulletPrefab, nullptr, true, [](platform::Component& c) { return dynamic_cast<BladeWolfBullet&>(c).bulletSpeed; }},
        {StringHolder::BullsEyeBulletPrefab, nullptr, true, [](platform::Component& c) { return dynamic_cast<BullsEyeBullet&>(c).speedBullet; }},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* prefab = platform::Resources::LoadTemplate(c.path);
        ASSERT_NE(prefab, nullptr);
        // No frame runs between creating the copy and the checks below, so the model reference and
        // the speed must both be right as soon as Instantiate returns.
        GameObject* copy = engine->Instantiate(*prefab);
        auto* bullet = copy->GetComponent<Bullet>();
        ASSERT_NE(bullet, nullptr);
        if (c.model) {
            // A reference still pointing into the template would pass the null check, yet turning
            // or hiding it would change the model that later copies are made from. Hence the two
            // checks of which tree it belongs to.
            platform::Transform* model = c.model(*bullet);
            ASSERT_NE(model, nullptr);
            EXPECT_TRUE(IsInside(model, copy));
            EXPECT_FALSE(IsInside(model, prefab));
        }
        if (c.ownSpeed) {
            // Both values come from the copy: moveSpeed must have been filled from the kind's own
            // speed field. The check above zero is needed because two zeros would be equal and the
            // projectile would never leave the muzzle.
            EXPECT_FLOAT_EQ(bullet->moveSpeed, c.templateSpeed(*bullet));
            EXPECT_GT(bullet->moveSpeed, 0);
        }
    }
    GameObject* missile = engine->Instantiate(*platform::Resources::LoadTemplate(StringHolder::FakeMechanicalDinoBulletPrefab));
    auto* dino = missile->GetComponent<FakeMechanicalDinoBullet>();
    ASSERT_NE(dino, nullptr);
    ASSERT_TRUE(dino->rb);
    // The body must be the copy's own, as a reference to the template's body would leave this
    // missile standing still. Gravity has to be off, or it would pull the missile down while it
    // homes.
    EXPECT_EQ(dino->rb->gameObject(), missile);
    EXPECT_FALSE(dino->rb->useGravity);
}

}  // namespace
