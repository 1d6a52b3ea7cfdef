// What a battle costs in game logic, with nothing drawn: the play scene with the shipped unit
// templates and the benchmark's level table (see BattleBench.h), what the start button does, then
// fixed 0.02 s frames until the board decides the battle (or 60 s of game time). Reports game-logic
// frames per second on one core and the frames one battle took, for 1 to 15 units a side.
//
// With STACKFRONT_BATTLE_FINGERPRINT=<file> it also writes, after every frame, the frame, the
// number of active objects and a hash of every active object's name, local placement, particles
// and unit health, sorted so that the order of objects does not count. Two builds fight the same
// battle when their files are identical (run one argument at a time: a file per run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "combat/units/UnitBase.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "tests/bench/BattleBench.h"

namespace {

template <class T>
void AppendBytes(std::string& s, const T& v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    s.append(b, sizeof(T));
}

void DescribeActive(const platform::GameObject* g, std::vector<std::string>& lines) {
    if (!g->activeInHierarchy()) return;
    std::string s = g->name;
    const platform::Transform* t = g->transform();
    AppendBytes(s, t->localPosition());
    AppendBytes(s, t->localRotation());
    AppendBytes(s, t->localScale());
    for (const auto* ps : g->GetComponents<platform::ParticleSystem>()) {
        AppendBytes(s, ps->particleCount());
        for (const auto& q : ps->particles()) {
            AppendBytes(s, q.position);
            AppendBytes(s, q.size);
            AppendBytes(s, q.age);
            AppendBytes(s, q.color);
        }
    }
    for (const auto* u : g->GetComponents<Stackfront::UnitBase>()) AppendBytes(s, u->currenHeal);
    lines.push_back(std::move(s));
    for (const auto& c : g->children()) DescribeActive(c.get(), lines);
}

// One line a frame to the fingerprint file, when one was asked for.
void WriteFingerprint(platform::Engine& engine, int frame) {
    static std::FILE* out = [] {
        const char* path = std::getenv("STACKFRONT_BATTLE_FINGERPRINT");
        return path ? std::fopen(path, "w") : nullptr;
    }();
    if (!out) return;
    std::vector<std::string> lines;
    for (platform::Scene* scene : engine.scenes())
        for (const auto& root : scene->roots()) DescribeActive(root.get(), lines);
    std::sort(lines.begin(), lines.end());
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const std::string& l : lines) {
        for (unsigned char c : l) h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xffu) * 1099511628211ull;
    }
    std::fprintf(out, "%d %zu %016llx\n", frame, lines.size(), static_cast<unsigned long long>(h));
    std::fflush(out);
}

using Stackfront::UnitManager;
using stackfront::bench::Battle;
using stackfront::bench::kCapFrames;
using stackfront::bench::kFrame;
using stackfront::bench::SetUpBattle;

// Units a side as the argument: 1, 3, 5, 10, 15 (2 to 30 units on the board).
void BM_BattleFrames(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    long frames = 0, battles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Battle b = SetUpBattle(perSide);
        if (!b.board) {
            state.SkipWithError("the play scene has no board");
            return;
        }
        state.ResumeTiming();
        stackfront::bench::StartBattle(b);
        int f = 0;
        while (f < kCapFrames && b.board->battlePhase == UnitManager::BattlePhase::Running) {
            b.engine->Tick(kFrame);
            ++f;
            WriteFingerprint(*b.engine, f);
        }
        state.PauseTiming();
        frames += f;
        ++battles;
        b.engine.reset();
        platform::Log::Drain();
        state.ResumeTiming();
    }
    state.counters["units"] = 2.0 * perSide;
    state.counters["frames_per_battle"] = battles ? static_cast<double>(frames) / static_cast<double>(battles) : 0;
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["s/frame"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BattleFrames)->Arg(1)->Arg(3)->Arg(5)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
