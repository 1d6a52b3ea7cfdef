// Rigidbody integration per fixed step, the ground plane and the crowd separation on the board.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using namespace platform;

namespace {

// Walks towards a point at a fixed speed, the way melee units close in on their target.
class Walker : public Component {
public:
    Vector3 target{};
    float speed = 2;
    // Runs before each physics step and only sets the velocity; moving is left to the body. The
    // object needs a Rigidbody by the first step, as the pointer is used without a check.
    void FixedUpdate() override {
        Vector3 d = target - transform()->position();
        // Height is left out, so the walker stays level even if its target is higher or lower.
        d.y = 0;
        // Inside 0.05 it stands still. At speed 2 a step of 0.02 s covers 0.04, less than that
        // distance, so a walker heading straight in does not jump back and forth over its target.
        GetComponent<Rigidbody>()->velocity = d.magnitude() > 0.05f ? d.normalized() * speed : Vector3::zero();
    }
};

// Gives each test an engine of its own. Tests place bodies far apart when they should not push
// each other.
class Rigidbodies : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
    }
    void TearDown() override { Log::SetEcho(true); }

    // Builds a body with a sphere around its origin; a radius of 0 leaves the collider out, for
    // tests that only look at motion.
    Rigidbody* Body(const std::string& name, Vector3 pos, float radius = 0.5f) {
        GameObject* g = engine.CreateGameObject(name);
        g->layer = 10;
        g->transform()->SetPosition(pos);
        if (radius > 0) g->AddComponent<SphereCollider>()->radius = radius;
        return g->AddComponent<Rigidbody>();
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }
    // Distance on the ground plane. Separation moves bodies only in x and z, so height must not
    // count towards the gap.
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    Engine engine;
};

TEST_F(Rigidbodies, VelocityIsIntegratedOncePerFixedStep) {
    Rigidbody* b = Body("Runner", {0, 0, 0}, 0);
    b->velocity = {1, 0, 2};
    // 0.01 s frames: a step every second frame, each moving by velocity * 0.02.
    engine.Tick(0.01f);
    EXPECT_FLOAT_EQ(b->transform()->position().x, 0);
    engine.Tick(0.01f);
    EXPECT_NEAR(b->transform()->position().x, 0.02f, 1e-6f);
    EXPECT_NEAR(b->transform()->position().z, 0.04f, 1e-6f);
    // One second of 60 fps frames is 50 steps.
    Frames(60);
    // 0.02 from before plus 50 * 0.02 = 1 from this second.
    EXPECT_NEAR(b->transform()->position().x, 1.02f, 1e-4f);
    EXPECT_NEAR(b->transform()->position().y, 0, 1e-6f);

    // Drag shrinks the speed by drag * dt per step.
    b->drag = 5;
    b->velocity = {1, 0, 0};
    engine.Tick(0.02f);
    // One step of 0.02 s leaves 1 - 5 * 0.02 = 0.9 of the speed.
    EXPECT_NEAR(b->velocity.x, 0.9f, 1e-5f);
}

TEST_F(Rigidbodies, ForcesByMode) {
    struct Case {
        ForceMode mode;
        float velocityAtOnce, velocityAfterStep;
    };
    // Force (10, 0, 0) on a body of mass 2.
    const Case cases[] = {
        {ForceMode::Force, 0, 5 * 0.02f},
        {ForceMode::Acceleration, 0, 10 * 0.02f},
        {ForceMode::Impulse, 5, 5},
        {ForceMode::VelocityChange, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* b = Body("Pushed", {0, 0, 0}, 0);
        b->mass = 2;
        // Impulse and VelocityChange act on the velocity at once, while the other two wait for the
        // step and are scaled by its length. Force and Impulse are divided by the mass: 10 / 2 *
        // 0.02 = 0.1 and 10 / 2 = 5. The other two ignore it: 10 * 0.02 = 0.2 and 10.
        b->AddForce({10, 0, 0}, c.mode);
        EXPECT_NEAR(b->velocity.x, c.velocityAtOnce, 1e-6f);
        engine.Tick(0.02f);
        EXPECT_NEAR(b->velocity.x, c.velocityAfterStep, 1e-6f);
        // Were the force kept, this second step would add the same amount again.
        engine.Tick(0.02f);
        EXPECT_NEAR(b->velocity.x, c.velocityAfterStep, 1e-6f) << "a force lasts one step";
        b->gameObject()->SetActive(false);
    }
}

TEST_F(Rigidbodies, KinematicBodiesMoveOnlyWhenTold) {
    Rigidbody* k = Body("Target", {1, 0, 1});
    // Gravity, a velocity and a force are all set, and each of them would move an ordinary body.
    k->isKinematic = true;
    k->useGravity = true;
    k->velocity = {5, 0, 0};
    k->AddForce({0, 100, 0});
    Frames(30);
    EXPECT_EQ(k->transform()->position(), (Vector3{1, 0, 1}));

    k->MovePosition({3, 0, 3});
    EXPECT_EQ(k->transform()->position(), (Vector3{1, 0, 1})) << "applied at the next step";
    // The body reports the requested position right away, while the transform follows only at the
    // step. Code that reads both in between gets two different answers.
    EXPECT_EQ(k->position(), (Vector3{3, 0, 3}));
    engine.Tick(0.02f);
    EXPECT_EQ(k->transform()->position(), (Vector3{3, 0, 3}));

    // Disabled bodies and bodies of inactive objects are not integrated.
    Rigidbody* d = Body("Idle", {10, 0, 0}, 0);
    d->velocity = {1, 0, 0};
    d->SetEnabled(false);
    Rigidbody* h = Body("Hidden", {20, 0, 0}, 0);
    h->velocity = {1, 0, 0};
    h->gameObject()->SetActive(false);
    // 0.2 s at speed 1 would carry an integrated body 0.2 along x.
    Frames(10, 0.02f);
    EXPECT_EQ(d->transform()->position().x, 10);
    EXPECT_EQ(h->transform()->position().x, 20);
}

TEST_F(Rigidbodies, DebrisFallsAndRestsOnTheGround) {
    Rigidbody* ball = Body("Ball", {0, 5, 0}, 0.5f);
    ball->useGravity = true;
    ball->velocity = {2, 0, 0};
    Rigidbody* chip = Body("Chip", {10, 3, 0}, 0);
    chip->useGravity = true;
    Rigidbody* unit = Body("Unit", {-10, 3, 0}, 0);  // no gravity: stays where it stands

    engine.Tick(0.02f);
    // One step of gravity: 9.81 * 0.02 = 0.196.
    EXPECT_NEAR(ball->velocity.y, -9.81f * 0.02f, 1e-5f);
    // The ball falls 4.5 units, which takes about sqrt(2 * 4.5 / 9.81) = 0.96 s, so the 3 s leave
    // about two for it to settle and for friction to act.
    Frames(180);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f, 1e-4f) << "the ball's bottom rests at y = 0";
    // The tolerance leaves room for the 0.196 that a single step of gravity adds.
    EXPECT_NEAR(ball->velocity.y, 0, 0.2f);
    EXPECT_LT(std::fabs(ball->velocity.x), 0.01f) << "friction stops it rolling on";
    // Without a collider there is no radius to hold it up, so its origin itself comes to rest at y
    // = 0.
    EXPECT_NEAR(chip->transform()->position().y, 0, 1e-4f);
    EXPECT_EQ(unit->transform()->position().y, 3);
}

TEST_F(Rigidbodies, SpinIsInDegreesPerSecondAndCanBeFrozen) {
    Rigidbody* free = Body("Free", {0, 0, 0}, 0);
    // Without damping the angle is simply speed * time, so 50 steps of 0.02 s at 90 degrees per
    // second give 90 degrees.
    free->angularDrag = 0;
    free->angularVelocity = {0, 90, 0};
    Rigidbody* frozen = Body("Frozen", {5, 0, 0}, 0);
    frozen->angularDrag = 0;
    frozen->angularVelocity = {0, 90, 45};
    // Freezes one axis only: the turn about z must still go on to 45 degrees.
    frozen->freezeRotationY = true;
    Rigidbody* locked = Body("Locked", {10, 0, 0}, 0);
    locked->angularVelocity = {30, 90, 45};
    locked->SetFreezeRotation(true);
    Frames(50, 0.02f);
    EXPECT_NEAR(free->transform()->eulerAngles().y, 90, 0.05f);
    EXPECT_NEAR(frozen->transform()->eulerAngles().y, 0, 0.05f);
    EXPECT_NEAR(frozen->transform()->eulerAngles().z, 45, 0.05f);
    // With all axes frozen the rotation is not touched at all, hence the exact comparison.
    EXPECT_EQ(locked->transform()->rotation(), Quaternion::identity());
}

TEST_F(Rigidbodies, TwoOverlappingBodiesArePushedApartEvenly) {
    Rigidbody* a = Body("A", {-0.2f, 0.5f, 1});
    Rigidbody* b = Body("B", {0.2f, 0.5f, 1});
    engine.Tick(0.02f);
    Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    // The centres start 0.4 apart and the radii add up to 1, so the overlap is 0.6; each body
    // moves 0.3, to x = -0.5 and 0.5.
    EXPECT_NEAR(Flat(pa, pb), 1.0f, 1e-4f);
    EXPECT_NEAR(pa.x + pb.x, 0, 1e-5f) << "each moves half";
    EXPECT_NEAR(pa.z, 1, 1e-6f);
    EXPECT_EQ(pa.y, 0.5f) << "only the ground plane is touched";

    // Two bodies on the very same spot still part, the same way every time.
    Rigidbody* c = Body("C", {5, 0.5f, 5});
    Rigidbody* d = Body("D", {5, 0.5f, 5});
    engine.Tick(0.02f);
    EXPECT_NEAR(Flat(c->transform()->position(), d->transform()->position()), 1.0f, 1e-4f);
}

// Whether something pushes a unit depends on its layer: boxes on layers 8 and 9 let it pass, while
// a static collider on layer 0 and a kinematic body on layer 10 do not.
TEST_F(Rigidbodies, ObstaclesByKindAndLayer) {
    struct Case {
        const char* what;
        int layer;
        bool kinematicBody;  // a kinematic body instead of a static collider
        bool pushes;
    };
    const Case cases[] = {
        {"static collider on Default", 0, false, true},
        {"kinematic body", 10, true, true},
        {"node box", 8, false, false},
        {"floor box", 9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An engine per case keeps the obstacles of earlier cases out of the way.
        Engine local;
        GameObject* obstacle = local.CreateGameObject("Obstacle");
        obstacle->layer = c.layer;
        obstacle->AddComponent<BoxCollider>()->size = {2, 1, 2};
        obstacle->transform()->SetPosition({0, 0.5f, 0});
        if (c.kinematicBody) obstacle->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* unit = local.CreateGameObject("Unit");
        unit->AddComponent<SphereCollider>()->radius = 0.5f;
        unit->AddComponent<Rigidbody>();
        // 1.2 is less than 1 + 0.5 = 1.5, so the two overlap by 0.3. The obstacle does not give
        // way, so the unit takes the whole distance.
        unit->transform()->SetPosition({1.2f, 0.5f, 0});
        local.Tick(0.02f);
        EXPECT_EQ(obstacle->transform()->position(), (Vector3{0, 0.5f, 0})) << "obstacles never move";
        // The box counts as a circle of its larger half-side (1), so the unit ends 1.5 away.
        EXPECT_NEAR(unit->transform()->position().x, c.pushes ? 1.5f : 1.2f, 1e-4f);
    }

    // A box lying under the unit (vertical spans only touching) does not push it.
    GameObject* step = engine.CreateGameObject("Step");
    step->AddComponent<BoxCollider>()->size = {4, 0.5f, 4};
    step->transform()->SetPosition({0, 0.25f, 0});
    // The box reaches up to 0.25 + 0.25 = 0.5 and the sphere down to 1 - 0.5 = 0.5. Seen from
    // above they overlap deeply, so only the height check prevents a push.
    Rigidbody* onTop = Body("OnTop", {0.5f, 1.0f, 0});
    engine.Tick(0.02f);
    EXPECT_NEAR(onTop->transform()->position().x, 0.5f, 1e-6f);
}

TEST_F(Rigidbodies, CrowdSettlesAroundItsTargetWithoutOverlaps) {
    Rigidbody* target = Body("Target", {0, 1, 0});
    target->isKinematic = true;
    // Together with the walkers' radius of 0.4 this makes 1.0 the closest a walker can come to the
    // target.
    target->gameObject()->GetComponent<SphereCollider>()->radius = 0.6f;
    std::vector<Rigidbody*> crowd;
    for (int i = 0; i < 10; ++i) {
        float a = i * 2 * Mathf::PI / 10;
        GameObject* g = engine.CreateGameObject("Alien" + std::to_string(i));
        // Starts the ten walkers on a ring of radius 6, 36 degrees apart.
        g->transform()->SetPosition({6 * std::cos(a), 0, 6 * std::sin(a)});
        auto* capsule = g->AddComponent<CapsuleCollider>();
        // The collider sits one unit above the object's origin, so the walkers stand at y = 0 and
        // still meet the target's sphere at height 1.
        capsule->center = {0, 1, 0};
        capsule->radius = 0.4f;
        g->AddComponent<Walker>();
        crowd.push_back(g->AddComponent<Rigidbody>());
    }
    // 300 frames are 5 s. At speed 2 the walk of 5 units takes about 2.5 s, and the rest is time
    // for the crowd to settle.
    for (int frame = 0; frame < 300; ++frame) {
        engine.Tick(1.0f / 60);
        for (Rigidbody* b : crowd) ASSERT_EQ(b->transform()->position().y, 0) << "separation stays on the board";
    }
    EXPECT_EQ(target->transform()->position(), (Vector3{0, 1, 0}));
    // They keep pressing in while the pushes keep them apart.
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        Vector3 pi = crowd[i]->transform()->position();
        EXPECT_GE(Flat(pi, {0, 0, 0}), 1.0f - 0.01f) << i;
        // At distance 1 a walker 0.8 wide takes up about 47 degrees, so at most seven fit around
        // the target and the others have to stand further out. The bound leaves room for them.
        EXPECT_LT(Flat(pi, {0, 0, 0}), 2.6f) << i << " is close to the target";
        // Each pair is looked at once; two radii of 0.4 make 0.8 the smallest gap, less 0.01 for
        // what the pushes leave over.
        for (std::size_t j = i + 1; j < crowd.size(); ++j)
            EXPECT_GE(Flat(pi, crowd[j]->transform()->position()), 0.8f - 0.01f) << i << " and " << j;
    }
}

}  // namespace

// A collider moves with the nearest body at or above its object; the answer is remembered, so it
// must follow every move and every body gained or lost along the way.
TEST_F(Rigidbodies, AttachedBodyFollowsTheHierarchy) {
    GameObject* a = engine.CreateGameObject("A");
    GameObject* b = engine.CreateGameObject("B");
    // C starts below A without a body of its own, so the first answer has to come from its parent.
    GameObject* c = engine.CreateGameObject("C", a->transform());
    Rigidbody* onA = a->AddComponent<Rigidbody>();
    Collider* shape = c->AddComponent<SphereCollider>();
    EXPECT_EQ(shape->attachedRigidbody(), onA);

    c->transform()->SetParent(b->transform());
    EXPECT_EQ(shape->attachedRigidbody(), nullptr) << "moved under an object without a body";
    Rigidbody* onB = b->AddComponent<Rigidbody>();
    EXPECT_EQ(shape->attachedRigidbody(), onB) << "the new parent gained one";
    Rigidbody* onC = c->AddComponent<Rigidbody>();
    EXPECT_EQ(shape->attachedRigidbody(), onC) << "its own object comes first";
    engine.Destroy(onC);
    // The destroyed component is gone only after a frame, so the answer is not asked for before
    // that.
    Frames(1);
    EXPECT_EQ(shape->attachedRigidbody(), onB) << "its own body destroyed";

    // C's own parent does not change here, only what lies above B. The nearest body is still B's,
    // although A with its body is now above it.
    b->transform()->SetParent(a->transform());
    EXPECT_EQ(shape->attachedRigidbody(), onB) << "the parent with the body moved as a whole";
    engine.Destroy(onB);
    Frames(1);
    EXPECT_EQ(shape->attachedRigidbody(), onA) << "the grandparent's body, once the parent's is gone";

    // Deeper chains than a collider remembers are looked up every time.
    Transform* at = c->transform();
    // Six more levels below C put A nine steps above the last object, so the search has to go all
    // the way up through C and B.
    for (int i = 0; i < 6; ++i) {
        GameObject* below = engine.CreateGameObject("Level" + std::to_string(i), at);
        at = below->transform();
    }
    Collider* deep = at->gameObject()->AddComponent<BoxCollider>();
    EXPECT_EQ(deep->attachedRigidbody(), onA);
    engine.Destroy(onA);
    Frames(1);
    // With the last body gone, the remembered answer and the one looked up each time must both
    // become null.
    EXPECT_EQ(deep->attachedRigidbody(), nullptr);
    EXPECT_EQ(shape->attachedRigidbody(), nullptr);
}
