// Cost of the frame loop: per object with an Update, and per resumed timed sequence.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Sequence.h"

using namespace platform;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Ticker : public Component {
public:
    void Update() override { ++ticks; }
    std::uint64_t ticks = 0;
};

// No frame steps at all: what an idle component costs the loop.
class Idle : public Component {};

Sequence EveryFrame(std::uint64_t* resumes) {
    while (true) {
        co_await NextFrame();
        ++*resumes;
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    for (auto _ : state) engine.Tick(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// Frame time with N objects, each with one component that overrides Update.
void BM_FrameWithUpdates(benchmark::State& state) {
    Log::SetEcho(false);
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    Ticker* last = nullptr;
    for (int i = 0; i < objects; ++i) last = engine.CreateGameObject("Unit" + std::to_string(i))->AddComponent<Ticker>();
    engine.Tick(kFrame);  // Start
    for (auto _ : state) engine.Tick(kFrame);
    benchmark::DoNotOptimize(last->ticks);
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithUpdates)->Arg(2000)->Arg(20000);

// The same number of objects whose components have no frame steps.
void BM_FrameWithIdleComponents(benchmark::State& state) {
    Log::SetEcho(false);
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < objects; ++i) engine.CreateGameObject("Prop" + std::to_string(i))->AddComponent<Idle>();
    engine.Tick(kFrame);
    for (auto _ : state) engine.Tick(kFrame);
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(2000);

// N sequences, each resumed once a frame.
void BM_SequencesResumed(benchmark::State& state) {
    Log::SetEcho(false);
    const int sequences = static_cast<int>(state.range(0));
    Engine engine;
    auto* host = engine.CreateGameObject("Host")->AddComponent<Idle>();
    std::uint64_t resumes = 0;
    for (int i = 0; i < sequences; ++i) host->StartSequence(EveryFrame(&resumes));
    for (auto _ : state) engine.Tick(kFrame);
    benchmark::DoNotOptimize(resumes);
    if (resumes != static_cast<std::uint64_t>(state.iterations()) * sequences) state.SkipWithError("a sequence missed a frame");
    state.SetItemsProcessed(state.iterations() * sequences);
    state.counters["per_resume"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * sequences, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SequencesResumed)->Arg(10000);

// Starting and stopping: a sequence per spawned effect is common.
void BM_SequenceStartStop(benchmark::State& state) {
    Log::SetEcho(false);
    Engine engine;
    auto* host = engine.CreateGameObject("Host")->AddComponent<Idle>();
    std::uint64_t resumes = 0;
    for (auto _ : state) {
        SequenceHandle h = host->StartSequence(EveryFrame(&resumes));
        host->StopSequence(h);
    }
    engine.Tick(kFrame);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SequenceStartStop);

}  // namespace
