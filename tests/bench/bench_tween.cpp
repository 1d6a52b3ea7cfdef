// Tween throughput: how many tweens the frame loop advances per second with 10,000 LocalMove
// tweens running at once, and the cost of making short tweens and seeing them through.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenModule.h"

namespace {

using platform::Engine;
using platform::Transform;
using platform::Vector3;
using namespace platform::tween;

// Whole frames (Engine::Tick) with `count` endless yoyo LocalMove tweens, one per object, so
// every frame writes every transform. Items are tweens advanced.
void BM_TickLocalMoves(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < count; ++i) {
        Transform* t = engine.CreateGameObject("mover " + std::to_string(i))->transform();
        Tween::LocalMove(t, Vector3{static_cast<float>(i % 100), 1, 0}, 2.0f).SetLoops(-1, LoopType::Yoyo);
    }
    for (auto _ : state) engine.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TickLocalMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The tween module alone on the same load: the frame loop's own work left out.
void BM_AdvanceLocalMoves(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < count; ++i) {
        Transform* t = engine.CreateGameObject("mover " + std::to_string(i))->transform();
        Tween::LocalMove(t, Vector3{static_cast<float>(i % 100), 1, 0}, 2.0f)
            .SetEase(Ease::OutCubic)
            .SetLoops(-1, LoopType::Yoyo);
    }
    TweenModule& tweens = TweenModule::Ensure(engine);
    for (auto _ : state) tweens.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AdvanceLocalMoves)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Making, running and finishing a burst of short tweens (a merge effect on many pieces): each
// iteration makes `count` 0.1 s scale tweens and runs frames until they are done and dropped.
void BM_BurstOfShortTweens(benchmark::State& state) {
    platform::Log::SetEcho(false);
    const int count = static_cast<int>(state.range(0));
    Engine engine;
    std::vector<Transform*> pieces;
    for (int i = 0; i < count; ++i) pieces.push_back(engine.CreateGameObject("piece")->transform());
    int completed = 0;
    for (auto _ : state) {
        for (Transform* t : pieces)
            Tween::Scale(t, 1.2f, 0.1f).SetLoops(2, LoopType::Yoyo).OnComplete([&completed] { ++completed; });
        for (int frame = 0; frame < 13; ++frame) engine.Tick(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(completed);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_BurstOfShortTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
