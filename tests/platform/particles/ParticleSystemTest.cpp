// Particle systems: bursts and their lifetimes, children, looping, seeds, settings from content.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TemplateLoader.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesModule.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Runs particle systems on a real engine, one tick at a time, and checks counts, ages, positions,
// looks and settings against times worked out by hand. The fixture builds a paused one-off burst
// that a test adjusts and then plays, and Frames moves the time on. Errors takes the messages out
// of the log that the whole program shares, so a call reports only what was logged since the
// previous drain. The later tests read settings from JSON templates and from definition files in a
// temporary resource folder.
std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (auto& l : Log::Drain())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

// Googletest builds a new fixture object for each test, so a test starts with an engine of its
// own. Only the log is shared between tests, which is why SetUp and TearDown deal with nothing
// else.
class ParticleSystems : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Messages left by an earlier test would otherwise be counted by Errors() in this one.
        Log::Drain();
    }
    void TearDown() override { Log::SetEcho(true); }

    // A system that waits to be played, set up as a one-off burst unless the test changes it.
    ParticleSystem* System(const std::string& name, Transform* parent = nullptr) {
        GameObject* g = engine.CreateGameObject(name, parent);
        // The settings are written while the object is inactive, so the activation at the end
        // already finds playOnAwake off and nothing plays until the test asks for it.
        g->SetActive(false);
        auto* s = g->AddComponent<ParticleSystem>();
        s->main.playOnAwake = false;
        s->main.looping = false;
        s->main.duration = 0.1f;
        s->main.startLifetime = 0.5f;
        s->emission.rateOverTime = 0;
        // The burst comes at time 0, and its lower and upper counts are equal, so tests can expect
        // exactly five particles instead of a range.
        s->emission.bursts = {ParticleBurst{0, 5, 5, 1, 0.01f}};
        g->SetActive(true);
        return s;
    }
    // At the default step, time can be counted in frames: 30 frames are 0.5 s, 6 frames are 0.1 s.
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) engine.Tick(dt);
    }

    Engine engine;
};

TEST_F(ParticleSystems, BurstIsAliveUntilItsLongestParticleDies) {
    ParticleSystem* s = System("Hit");
    EXPECT_FALSE(s->IsAlive());
    s->Play();
    EXPECT_TRUE(s->IsAlive()) << "played: alive before its first frame";
    // Born at Play, 0.5 s of life: alive through frame 29 (29/60 s), gone on frame 30 (0.5 s).
    for (int frame = 1; frame <= 29; ++frame) {
        Frames(1);
        ASSERT_TRUE(s->IsAlive()) << frame;
        ASSERT_EQ(s->particleCount(), 5) << frame;
        EXPECT_NEAR(s->particles()[0].age, frame / 60.0f, 1e-4f);
    }
    // Emission ended after 6 frames, but the system counts as playing for as long as particles are
    // left; the two states are separate.
    EXPECT_FALSE(s->isEmitting()) << "the 0.1 s duration is over";
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    EXPECT_FALSE(s->IsAlive());
    EXPECT_EQ(s->particleCount(), 0);
    // No Stop() was called: the system goes over to stopped by itself once its last particle is
    // gone.
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isStopped());

    // With lifetimes drawn between two bounds it lives exactly as long as the longest particle.
    s->main.startLifetime = MinMaxFloat(0.2f, 0.5f);
    s->Play();
    // The burst has to be out before its lifetimes can be read, and this frame is why the count
    // below starts at 1.
    Frames(1);
    float longest = 0;
    for (auto& p : s->particles()) longest = std::max(longest, p.lifetime);
    ASSERT_GT(longest, 0.2f);
    // A particle is gone on the first frame whose time reaches its lifetime. For 0.45 s that is
    // frame ceil(27) = 27, so frame 26 is the last one alive. Taking off 1e-3 keeps a product such
    // as 27.00001 from being rounded up to 28.
    const int lastAlive = static_cast<int>(std::ceil(longest * 60 - 1e-3f)) - 1;
    int frame = 1;
    // The limit of 100 frames ends the loop even if the system never dies; the comparison below
    // then fails instead of the test hanging.
    while (s->IsAlive() && frame < 100) {
        Frames(1);
        ++frame;
    }
    EXPECT_EQ(frame, lastAlive + 1);
}

// Three generations get lifetimes of 0.2, 0.5 and 0.1 s, so the child outlives the parent and it
// shows whose particles an answer of IsAlive rests on.
TEST_F(ParticleSystems, ChildrenPlayStopAndKeepTheParentAlive) {
    ParticleSystem* parent = System("Explosion");
    parent->main.startLifetime = 0.2f;
    ParticleSystem* child = System("Smoke", parent->transform());
    child->main.startLifetime = 0.5f;
    ParticleSystem* grandchild = System("Sparks", child->transform());
    grandchild->main.startLifetime = 0.1f;

    parent->Play(false);
    Frames(1);
    EXPECT_EQ(child->particleCount(), 0) << "Play(false) leaves children alone";
    // With both flags set, nothing is left alive straight away, although the parent's particles
    // are only one frame old. A plain Stop() lets them live on, as LoopingKeepsEmitting shows.
    parent->Stop(true, true);
    EXPECT_FALSE(parent->IsAlive(true));

    parent->Play();
    Frames(1);
    EXPECT_EQ(parent->particleCount(), 5);
    EXPECT_EQ(child->particleCount(), 5);
    EXPECT_EQ(grandchild->particleCount(), 5) << "the whole family plays";
    Frames(12);  // 0.2167 s: the parent's own particles are gone
    EXPECT_FALSE(parent->IsAlive(false));
    EXPECT_TRUE(parent->IsAlive(true));
    // Without an argument the children are counted, the same as with true.
    EXPECT_TRUE(parent->IsAlive());
    Frames(17);  // 0.5 s
    EXPECT_FALSE(parent->IsAlive(true));

    // An inactive child does not count.
    parent->Play();
    // The child is switched off after Play has reached it, so this also covers a child that was
    // already started.
    child->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(child->particleCount(), 0);
    // 16 frames are 0.267 s: past the parent's 0.2 s but well within the child's 0.5 s, so a child
    // that still counted would keep the answer true.
    Frames(15);
    EXPECT_FALSE(parent->IsAlive(true));
}

TEST_F(ParticleSystems, LoopingKeepsEmitting) {
    ParticleSystem* s = System("Fire");
    s->main.looping = true;
    s->main.duration = 1;
    s->main.startLifetime = 0.25f;
    // The burst comes in the middle of the loop, which leaves an empty stretch before and after it
    // in every round.
    s->emission.bursts = {ParticleBurst{0.5f, 3, 3, 1, 0.01f}};
    s->Play();
    // Each second: three particles live from 0.5 s to 0.75 s, none the rest of the time.
    for (int loop = 0; loop < 4; ++loop) {
        SCOPED_TRACE(loop);
        // The four steps add up to 24 + 12 + 18 + 6 = 60 frames, one full loop, so each round
        // samples the same moments. They lie well away from 0.5 s and 0.75 s, where rounding could
        // tip the count.
        Frames(24);  // x.4 s
        EXPECT_EQ(s->particleCount(), 0);
        Frames(12);  // x.6 s
        EXPECT_EQ(s->particleCount(), 3);
        Frames(18);  // x.9 s
        EXPECT_EQ(s->particleCount(), 0);
        // There are no particles at this moment, yet a looping system is alive because more will
        // come.
        EXPECT_TRUE(s->IsAlive());
        Frames(6);
    }
    // A steady rate keeps rate * lifetime particles around.
    s->emission.bursts.clear();
    s->emission.rateOverTime = 40;
    // Two seconds are eight lifetimes, so births and deaths have long evened out: 40 per second *
    // 0.25 s = 10. The tolerance of 1 allows for where the births fall within a frame.
    Frames(120);
    EXPECT_NEAR(s->particleCount(), 10, 1);
    s->Stop();
    EXPECT_TRUE(s->IsAlive()) << "stopped, its particles live on";
    // 15 frames are 0.25 s, a whole lifetime, so even the particle born last before Stop() is
    // gone.
    Frames(15);
    EXPECT_FALSE(s->IsAlive());
}

TEST_F(ParticleSystems, StartDelayHoldsTheFirstBurst) {
    ParticleSystem* s = System("Delayed");
    s->main.startDelay = 0.5f;
    s->Play();
    Frames(29);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_TRUE(s->IsAlive()) << "waiting counts as alive";
    // 31 frames are 0.517 s, just past the delay, so the check does not hang on how frame 30
    // rounds against 0.5 s.
    Frames(2);
    EXPECT_EQ(s->particleCount(), 5);
}

// The positions after a second of two systems in a fresh engine with that module seed.
std::vector<float> SparksAfterOneSecond(std::uint64_t seed) {
    Engine engine;
    // The seed is set before any system exists, since these systems start as soon as their object
    // is activated and draw from then on.
    ParticlesModule::Ensure(engine).SetSeed(seed);
    std::vector<ParticleSystem*> systems;
    // Both systems have the same settings, so a difference between them can only come from their
    // random streams.
    for (int i = 0; i < 2; ++i) {
        GameObject* g = engine.CreateGameObject("Sparks");
        g->SetActive(false);
        auto* s = g->AddComponent<ParticleSystem>();
        s->main.startSpeed = MinMaxFloat(1, 3);
        s->main.startLifetime = MinMaxFloat(1, 2);
        s->shape.type = ParticleShapeType::Sphere;
        s->emission.rateOverTime = 30;
        g->SetActive(true);
        systems.push_back(s);
    }
    for (int i = 0; i < 60; ++i) engine.Tick(1.0f / 60);
    std::vector<float> out;
    for (auto* s : systems) {
        out.push_back(-1);  // separates the systems
        for (auto& p : s->particles()) {
            out.push_back(p.position.x);
            out.push_back(p.position.y);
            out.push_back(p.position.z);
        }
    }
    return out;
}

TEST_F(ParticleSystems, SameSeedSameParticles) {
    auto a = SparksAfterOneSecond(7), b = SparksAfterOneSecond(7), c = SparksAfterOneSecond(8);
    // This keeps the comparisons below from passing on nearly empty lists. No particle dies within
    // the second, as lifetimes start at 1 s, so about 30 per system give 2 * (1 + 30 * 3) = 182
    // numbers.
    ASSERT_GT(a.size(), 100u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The two systems of one run draw different streams.
    auto second = std::find(a.begin() + 1, a.end(), -1.0f);
    ASSERT_NE(second, a.end());
    // Compares the x, y and z of the first particle of each system.
    EXPECT_NE(std::vector<float>(a.begin() + 1, a.begin() + 4), std::vector<float>(second + 1, second + 4));
}

// Size and colour are set from the age when the particles are read: whether a run reads them
// every frame, now and then or only at the end, and whatever was emitted or aged in between, it
// sees the same values, bit for bit, and they follow the over-lifetime settings.
TEST(ParticleLook, SameSizeAndColourHoweverOftenRead) {
    struct Run {
        Engine engine;
        ParticleSystem* s = nullptr;
        Run() {
            // All runs share one seed and so hold the same particles; only how often they are read
            // differs.
            ParticlesModule::Ensure(engine).SetSeed(3);
            GameObject* g = engine.CreateGameObject("Smoke");
            g->SetActive(false);
            s = g->AddComponent<ParticleSystem>();
            s->main.startLifetime = MinMaxFloat(0.5f, 1.5f);
            s->main.startSize = MinMaxFloat(1, 2);
            s->main.startColor = Color(1, 0.8f, 0.6f, 1);
            s->emission.rateOverTime = 20;
            s->colorOverLifetime.enabled = true;
            s->colorOverLifetime.color = Gradient({{0, Color(1, 1, 1, 0)}, {0.3f, Color(1, 0.5f, 0.2f, 1)}, {1, Color(0.2f, 0.2f, 0.2f, 0)}});
            s->sizeOverLifetime.enabled = true;
            s->sizeOverLifetime.size = AnimationCurve::Linear(0, 0.5f, 1, 2);
            g->SetActive(true);
        }
        // Lays out five numbers per particle in the order of the list, so comparing two results
        // also compares the number of particles and their order.
        std::vector<float> Look() const {
            std::vector<float> out;
            for (auto& p : s->particles()) out.insert(out.end(), {p.size, p.color.r, p.color.g, p.color.b, p.color.a});
            return out;
        }
    };
    // What the settings give for each particle's age.
    auto followsAge = [](const Run& r) {
        for (auto& p : r.s->particles()) {
            const float t = p.age / p.lifetime;
            // The curve rises in a line from 0.5 to 2, so halfway through its life a particle has
            // 0.5 + 0.75 = 1.25 times its start size.
            EXPECT_NEAR(p.size, p.startSize * (0.5f + 1.5f * t), 1e-4f) << "age " << t;
            // Alpha climbs from 0 to 1 over the first 0.3 of the life and falls back to 0 over the
            // other 0.7: at t = 0.65 it is 1 - 0.35 / 0.7 = 0.5. The start colour's alpha is 1 and
            // changes nothing.
            EXPECT_NEAR(p.color.a, t <= 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.7f, 1e-4f) << "age " << t;
        }
    };
    Run every, sometimes, once;
    for (int frame = 1; frame <= 90; ++frame) {
        // The three engines advance in lockstep and get the extra particles on the same frame;
        // otherwise their random draws would drift apart.
        for (Run* r : {&every, &sometimes, &once}) {
            r->engine.Tick(1.0f / 60);
            if (frame == 40) r->s->Emit(3);  // born between two frames
        }
        followsAge(every);
        // Reads on frames 17, 34, 40, 51, 68 and 85, so the gaps between reads differ, and frame
        // 40 is read right after the extra particles were emitted.
        if (frame % 17 == 0 || frame == 40) {
            EXPECT_EQ(sometimes.Look(), every.Look()) << "frame " << frame;
            followsAge(sometimes);
        }
    }
    const auto look = every.Look();
    // At five numbers per particle this asks for more than ten particles, so the exact comparisons
    // have something to compare.
    ASSERT_GT(look.size(), 5u * 10);
    EXPECT_EQ(sometimes.Look(), look);
    // This is the first time the particles of this run are read, after 90 frames of ageing, births
    // and deaths.
    EXPECT_EQ(once.Look(), look);
    followsAge(once);

    // A burst read in the frame it was born.
    Run burst;
    burst.s->emission.rateOverTime = 0;
    // Emit adds its particles at once, without a Tick. Their age is 0, so they must show half
    // their start size and an alpha of 0, not their plain start values.
    burst.s->Emit(4);
    ASSERT_EQ(burst.s->particleCount(), 4);
    followsAge(burst);
}

TEST_F(ParticleSystems, FixedRandomSeedRepeatsEveryPlay) {
    ParticleSystem* s = System("Same");
    // The speed range and the cone make positions depend on random draws; without them two plays
    // would match whatever the seed did.
    s->main.startSpeed = MinMaxFloat(1, 5);
    s->shape.type = ParticleShapeType::Cone;
    s->randomSeed = 42;
    auto positions = [&] {
        // Clearing first leaves only particles of the new play in the list.
        s->Stop(true, true);
        s->Play();
        Frames(10);
        std::vector<float> out;
        for (auto& p : s->particles()) out.insert(out.end(), {p.position.x, p.position.y, p.position.z});
        return out;
    };
    auto first = positions();
    EXPECT_EQ(first, positions());
    // Zero means no fixed seed, so the next play draws other numbers.
    s->randomSeed = 0;
    EXPECT_NE(first, positions());
}

TEST_F(ParticleSystems, RunTimeChangesAndMotion) {
    ParticleSystem* s = System("Dust");
    s->shape.type = ParticleShapeType::Cone;
    // Without an opening angle or a radius the cone shrinks to a line, so the motion can be worked
    // out exactly: 2 units/s * 0.3 s = 0.6 along z.
    s->shape.angle = 0;
    s->shape.radius = 0;
    s->main.startSpeed = 2;
    s->Play();
    Frames(30, 0.01f);  // 0.3 s straight along the object's forward axis
    ASSERT_EQ(s->particleCount(), 5);
    for (auto& p : s->particles()) {
        EXPECT_NEAR(p.position.z, 0.6f, 1e-4f);
        EXPECT_NEAR(p.position.x, 0, 1e-5f);
    }

    // The game changes start values between plays.
    s->Clear();
    s->main.startSpeed = 0;
    s->main.gravityModifier = 1;
    // The fixture's 0.5 s would end just as the 50 frames do; 2 s keeps the particles there to be
    // read.
    s->main.startLifetime = 2;
    s->Play();
    Frames(50, 0.01f);
    ASSERT_EQ(s->particleCount(), 5);
    // With a start speed of 0 the whole velocity comes from gravity: 9.81 * 0.5 s = 4.905
    // downwards.
    EXPECT_NEAR(s->particles()[0].velocity.y, -9.81f * 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(s->particles()[0].lifetime, 2);
}

TEST_F(ParticleSystems, SimulationSpaceDecidesWhetherParticlesFollowTheObject) {
    for (auto space : {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        SCOPED_TRACE(static_cast<int>(space));
        ParticleSystem* s = System("Trail");
        s->main.simulationSpace = space;
        // Particles without speed, born at a single point, stay where they started, so a change in
        // their world position can only come from the object's move.
        s->main.startSpeed = 0;
        s->shape.type = ParticleShapeType::Point;
        s->transform()->SetPosition({1, 0, 0});
        s->Play();
        Frames(1);
        ASSERT_EQ(s->particleCount(), 5);
        EXPECT_NEAR(s->WorldPosition(s->particles()[0]).x, 1, 1e-5f);
        s->transform()->SetPosition({4, 0, 0});
        Frames(1);
        // A local particle is carried along to 4, while a world particle stays at 1, where it was
        // born.
        EXPECT_NEAR(s->WorldPosition(s->particles()[0]).x, space == ParticleSimulationSpace::Local ? 4 : 1, 1e-5f);
        // Ends this round's system, since the next round adds another one to the same engine.
        s->gameObject()->SetActive(false);
    }
}

TEST_F(ParticleSystems, DeactivationStopsAndClearsPlayOnAwakeRestarts) {
    ParticleSystem* s = System("Aura");
    // System() has already activated the object with this off, so the first start still needs an
    // explicit Play(); the setting takes effect at the reactivation below.
    s->main.playOnAwake = true;
    s->main.looping = true;
    s->emission.rateOverTime = 30;
    s->Play();
    Frames(10);
    ASSERT_GT(s->particleCount(), 0);
    s->gameObject()->SetActive(false);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_FALSE(s->IsAlive());
    // Time goes on for the engine, but an inactive system must not emit, even though it loops.
    Frames(5);
    EXPECT_EQ(s->particleCount(), 0);
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Frames(1);
    // The rate of 30 per second gives only half a particle in one frame, so just the burst's five
    // are there.
    EXPECT_EQ(s->particleCount(), 5) << "its burst at 0 again";
}

TEST_F(ParticleSystems, SettingsFromTemplatesWithOverLifetimeChanges) {
    auto tree = TemplateLoader::FromJson(nlohmann::json::parse(R"({"name": "Spark", "components": [{
        "type": "ParticleSystem", "duration": 1, "looping": false, "rateOverTime": 0,
        "bursts": [{"time": 0, "count": 4}], "startLifetime": 0.5, "startSpeed": [1, 2], "startSize": 2,
        "startColor": [1, 1, 1, 1], "shape": {"type": "Sphere", "radius": 0.5},
        "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 0, 0, 0]]], "sizeOverLifetime": [[0, 1], [1, 0]],
        "blendMode": "Additive", "texture": "Effects/Spark"}]})"),
                                         "test:spark");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(Errors().empty());
    GameObject* g = engine.Instantiate(*tree);
    auto* s = g->GetComponent<ParticleSystem>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->isPlaying()) << "plays on awake";
    EXPECT_EQ(s->renderer.blendMode, ParticleBlendMode::Additive);
    EXPECT_EQ(s->renderer.texture, "Effects/Spark");
    EXPECT_EQ(s->shape.type, ParticleShapeType::Sphere);
    // 15 frames are 0.25 s of the 0.5 s lifetime, so the curves are read at their midpoint: size 2
    // * 0.5 = 1, with green and alpha halfway from 1 to 0.
    Frames(15);  // half their life
    ASSERT_EQ(s->particleCount(), 4);
    for (auto& p : s->particles()) {
        EXPECT_NEAR(p.size, 1, 1e-4f);
        EXPECT_NEAR(p.color.g, 0.5f, 1e-4f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
        // The pair [1, 2] is a range. Nothing changes the velocity after birth, so its length is
        // still the start speed that was drawn.
        float speed = p.velocity.magnitude();
        EXPECT_GE(speed, 1);
        EXPECT_LE(speed, 2);
    }

    auto bad = TemplateLoader::FromJson(nlohmann::json::parse(R"({"components": [{
        "type": "ParticleSystem", "burst": [], "bursts": [{"time": 0}], "shape": {"type": "Star"}, "startSpeed": "fast"}]})"),
                                        "test:bad");
    auto errors = Errors();
    // One error for each mistake: the unknown key "burst", a burst without a count, an unknown
    // shape and a speed that is not a number. Reading goes on after an error, so all four show up
    // in one pass.
    ASSERT_EQ(errors.size(), 4u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("test:bad: at /components/0/burst"), std::string::npos) << errors[0];
}

// Adds a resource folder on disk that holds one good and one faulty definition. The resource root
// is shared by the program, so the old one is kept and put back after each test.
class ParticleFiles : public ParticleSystems {
protected:
    void SetUp() override {
        ParticleSystems::SetUp();
        std::string pattern = (fs::temp_directory_path() / "particles-test-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place and creates the folder, so it needs
        // the string's own writable buffer.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        oldRoot = Resources::Root();
        Resources::SetRoot(dir);
        fs::create_directories(fs::path(dir) / "Effects");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(fs::path(dir) / "Effects/Hit.json")
            << R"({"duration": 2, "looping": false, "rateOverTime": 0, "bursts": [{"time": 0, "count": 7}], "startLifetime": 1})";
        // "loops" is deliberately not a known setting.
        std::ofstream(fs::path(dir) / "Effects/Broken.json") << R"({"duration": 2, "loops": true})";
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        std::error_code ec;
        // The overload with an error code does not throw, so trouble with the clean-up cannot cut
        // TearDown short before the base class has had its turn.
        fs::remove_all(dir, ec);
        ParticleSystems::TearDown();
    }
    std::string dir, oldRoot;
};

TEST_F(ParticleFiles, DefinitionFileIsTheBaseAndOwnSettingsWin) {
    auto tree = TemplateLoader::FromJson(nlohmann::json::parse(R"({"components": [{
        "type": "ParticleSystem", "definition": "Effects/Hit", "bursts": [{"time": 0, "count": 3}]}]})"),
                                         "test:hit");
    ASSERT_TRUE(tree);
    EXPECT_TRUE(Errors().empty());
    // The second copy shows that instantiating does not use up or change the template.
    for (int copy = 0; copy < 2; ++copy) {
        SCOPED_TRACE(copy);
        GameObject* g = engine.Instantiate(*tree);
        auto* s = g->GetComponent<ParticleSystem>();
        EXPECT_EQ(s->definitionPath(), "Effects/Hit");
        EXPECT_FLOAT_EQ(s->main.duration, 2);
        EXPECT_FALSE(s->main.looping);
        EXPECT_EQ(s->main.startLifetime, MinMaxFloat(1));
        ASSERT_EQ(s->emission.bursts.size(), 1u);
        // The component's own list takes the place of the file's list and is not added to it: 3
        // particles, neither 7 nor 10. Settings it does not name, such as the duration of 2, come
        // from the file.
        EXPECT_EQ(s->emission.bursts[0].minCount, 3);
        Frames(1);
        EXPECT_EQ(s->particleCount(), 3);
    }
    // At run time a definition replaces everything.
    GameObject* g = engine.CreateGameObject("Runtime");
    auto* s = g->AddComponent<ParticleSystem>();
    s->SetDefinition(Resources::Load<ParticleSystemAsset>("Effects/Hit"));
    EXPECT_EQ(s->emission.bursts[0].minCount, 7);

    // A bad file reports its place; a missing one says so.
    EXPECT_TRUE(Resources::Load<ParticleSystemAsset>("Effects/Broken"));
    auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Effects/Broken: at /loops: unknown particle setting 'loops'"), std::string::npos) << errors[0];
    s->ApplyContentDefinition("Effects/Nope");
    EXPECT_FALSE(Errors().empty());
    // The 7 comes from the definition set above; a failed load leaves the current settings as they
    // were.
    EXPECT_EQ(s->emission.bursts[0].minCount, 7) << "unchanged";
}

}  // namespace
