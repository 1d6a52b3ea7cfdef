// Frame cost of a real battle: the play scene with the shipped unit templates, 15 units a side
// (BattleBench.h), two seconds into the fight so bullets, lasers and effects are in the air, drawn
// offscreen on whatever GL the machine has (llvmpipe here). Reports draw calls and triangles of that
// frame, and the most of either over a whole battle drawn every fifth frame. With
// STACKFRONT_BENCH_SHOTS set to a folder, the measured frame is also written there as a PNG.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/input/Screen.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screenshot.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Text.h"
#include "tests/bench/BattleBench.h"
#include "tests/platform/render/GLTestContext.h"

namespace {

using namespace platform;
using Stackfront::UnitManager;
using stackfront::bench::kCapFrames;

struct DrawnBattle {
    stackfront::bench::Battle battle;
    RenderModule* module = nullptr;
    std::string error;
};

DrawnBattle SetUpDrawn(int width, int height) {
    DrawnBattle d;
    Screen::SetSize(width, height);
    d.battle = stackfront::bench::SetUpBattle(15, [&](Engine& engine) {
        std::string why;
        auto ctx = stackfront::test::GLTestContext::Create(width, height, &why, 4);
        if (!ctx) {
            d.error = "no offscreen GL context: " + why;
            return;
        }
        d.module = &RenderModule::Ensure(engine);
        d.module->drawEachFrame = false;
        if (!d.module->Attach(std::move(ctx), &why)) d.error = why;
    });
    if (d.error.empty() && !d.battle.board) d.error = "the play scene has no board";
    return d;
}

void WriteShot(RenderModule& module, const std::string& name) {
    const char* dir = std::getenv("STACKFRONT_BENCH_SHOTS");
    if (!dir || !*dir) return;
    int w = 0, h = 0;
    auto rgba = module.ReadViewport(&w, &h);
    Screenshot::WritePng(std::string(dir) + "/" + name + ".png", w, h, std::move(rgba));
}

void BM_BattleFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    DrawnBattle d = SetUpDrawn(width, height);
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        return;
    }
    stackfront::bench::StartBattle(d.battle);
    for (int f = 0; f < 100 && d.battle.board->battlePhase == UnitManager::BattlePhase::Running; ++f) d.battle.engine->Tick(stackfront::bench::kFrame);
    const GLApi& gl = d.module->renderer()->gl();
    // One frame first: glyphs, uploads and the driver's shader compiles happen once in a game too.
    d.module->RenderNow(*d.battle.engine);
    gl.Finish();
    WriteShot(*d.module, "battle-" + std::to_string(width) + "x" + std::to_string(height));
    for (auto _ : state) {
        d.module->RenderNow(*d.battle.engine);
        gl.Finish();  // count the drawing itself, not just handing it to the driver
    }
    state.counters["drawCalls"] = d.module->lastStats().drawCalls;
    state.counters["triangles"] = d.module->lastStats().triangles;
    d.battle.engine.reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}
BENCHMARK(BM_BattleFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The most draw calls and triangles of any frame of one whole battle (every fifth frame drawn).
void BM_BattlePeak(benchmark::State& state) {
    DrawnBattle d = SetUpDrawn(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!d.error.empty()) {
        state.SkipWithError(d.error.c_str());
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        return;
    }
    int peakDraws = 0, peakTriangles = 0, frames = 0;
    for (auto _ : state) {
        stackfront::bench::StartBattle(d.battle);
        for (; frames < kCapFrames && d.battle.board->battlePhase == UnitManager::BattlePhase::Running; ++frames) {
            d.battle.engine->Tick(stackfront::bench::kFrame);
            if (frames % 5 != 0) continue;
            d.module->RenderNow(*d.battle.engine);
            peakDraws = std::max(peakDraws, d.module->lastStats().drawCalls);
            peakTriangles = std::max(peakTriangles, d.module->lastStats().triangles);
        }
    }
    state.counters["peakDrawCalls"] = peakDraws;
    state.counters["peakTriangles"] = peakTriangles;
    state.counters["frames"] = frames;
    d.battle.engine.reset();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
}
BENCHMARK(BM_BattlePeak)->Args({540, 960})->Args({1080, 1920})->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_MeasureLabel(benchmark::State& state) {
    // The label stands alone, with no engine, canvas or GL context, so only the text measurement
    // is timed.
    Text t;
    t.text = "Coins 12345 LEVEL 7";
    t.fontSize = 56;
    t.bold = true;
    TextLayout::Measure(t);  // glyphs made once, as in a running game
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Measure(t));
}
BENCHMARK(BM_MeasureLabel);

}  // namespace
