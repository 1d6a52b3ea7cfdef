// What a battle costs in game logic, with nothing drawn: the play scene with the shipped unit
// templates and the benchmark's level table (see BattleBench.h), what the start button does, then
// fixed 0.02 s frames until the board decides the battle (or 60 s of game time). Reports game-logic
// frames per second on one core and the frames one battle took, for 1 to 15 units a side.
#include <benchmark/benchmark.h>

#include "platform/Log.h"
#include "tests/bench/BattleBench.h"

namespace {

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
