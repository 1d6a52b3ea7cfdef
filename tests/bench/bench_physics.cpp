// Cost of a battle's physics step: bodies crowding with separation, plus the ray casts the board
// and targeting make per step. Items are physics steps.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace platform;

// A board: a floor, a 6x5 grid of nodes, and `units` bodies on two sides marching at each other.
class Battle {
public:
    explicit Battle(int units) {
        Log::SetEcho(false);
        GameObject* floor = engine.CreateGameObject("Floor");
        floor->layer = 9;
        floor->AddComponent<BoxCollider>()->size = {40, 0.1f, 40};
        floor->transform()->SetPosition({0, -0.05f, 0});
        // Six columns from x = -3.75 to 3.75 and five rows from z = -12 to -6. The floor's top and
        // each node's underside both lie at y = 0.
        for (int x = 0; x < 6; ++x)
            for (int z = 0; z < 5; ++z) {
                GameObject* node = engine.CreateGameObject("Node");
                node->layer = 8;
                node->AddComponent<BoxCollider>()->size = {1, 0.2f, 1};
                node->transform()->SetPosition({x * 1.5f - 3.75f, 0.1f, z * 1.5f - 12});
            }
        for (int i = 0; i < units; ++i) {
            GameObject* u = engine.CreateGameObject("Unit");
            u->layer = 10;
            auto* c = u->AddComponent<CapsuleCollider>();
            c->center = {0, 1, 0};
            c->radius = 0.4f;
            bool alien = i % 2 == 0;
            // Even indices start at z = 10 and beyond, odd ones at -6 and below, with a new row
            // every ten units. Unit 23 gets x = 3 - 5 = -2 and z = -6 - 2 = -8.
            u->transform()->SetPosition({static_cast<float>(i % 10) - 5, 0, alien ? 10.0f + i / 10 : -6.0f - i / 10});
            bodies.push_back(u->AddComponent<Rigidbody>());
        }
        engine.Tick(0);
    }
    ~Battle() { Log::SetEcho(true); }

    void March() {
        for (Rigidbody* b : bodies) {
            // z = 2 is halfway between the front rows at 10 and -6, so both sides walk into the
            // same crowd. The heading is worked out again on each call because separation moves
            // the bodies off their line.
            Vector3 d = Vector3{0, 0, 2} - b->transform()->position();
            d.y = 0;
            b->velocity = d.normalized() * 2;
        }
    }

    Engine engine;
    std::vector<Rigidbody*> bodies;
};

int CastRays(int count) {
    static const int mask = LayerMask::GetMask("Node", "Floor", "Unit");
    int hits = 0;
    RaycastHit hit;
    for (int i = 0; i < count; ++i) {
        // Twenty rays a row, rows 2 apart. A ray falls 12 units while moving 7.2 forward, so ray
        // 45 (x = -5, z = -6) starts at z = -14 and would meet y = 0 at -6.8.
        float x = static_cast<float>(i % 20) - 10, z = static_cast<float>(i / 20) * 2 - 10;
        if (Physics::Raycast(Ray({x, 12, z - 8}, {0, -1, 0.6f}), hit, 100, mask)) ++hits;
    }
    return hits;
}

void BM_StepWithRaycasts(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    // The battle carries on from one iteration to the next. The front rows need about 200 steps to
    // meet, so a long run measures mostly the packed crowd.
    for (auto _ : state) {
        battle.March();
        battle.engine.Tick(0.02f);  // exactly one fixed step
        benchmark::DoNotOptimize(CastRays(200));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StepWithRaycasts)->Arg(15)->Arg(30)->Arg(60);

void BM_SeparationStep(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    PhysicsModule* physics = battle.engine.GetModule<PhysicsModule>();
    for (auto _ : state) {
        battle.March();
        // Stepping the module directly leaves the engine's frame loop and the ray casts out of
        // this figure.
        physics->Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SeparationStep)->Arg(15)->Arg(30)->Arg(60);

void BM_Raycasts200(benchmark::State& state) {
    Battle battle(60);
    for (auto _ : state) benchmark::DoNotOptimize(CastRays(200));
    // Items are single rays here, not steps; the bodies stay where they were placed.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_Raycasts200);

}  // namespace
