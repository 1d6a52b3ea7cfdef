// What a battle costs in game logic, with nothing drawn: the play scene with the shipped unit
// templates, a formation of top-level units on each side (half XenomorphRex in front, half
// MechanicalDino behind), the board's own StartBattle, then fixed 0.02 s frames until the board
// decides the battle (or 60 s of game time). Reports game-logic frames per second on one core and
// the frames one battle took, for 1 to 15 units a side.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "board/ScriptHolder.h"
#include "board/UnitManager.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/ModelDataLevelDungeon.h"
#include "foundation/SaveManager.h"
#include "foundation/StartUp.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/StandardModules.h"

namespace {

using Stackfront::UnitManager;

constexpr float kFrame = 0.02f;
constexpr int kCapFrames = 3000;  // 60 s of game time

// Player nodes: the front row (0-4) for the aliens, the back rows for the soldiers.
constexpr int kMeleeNodes[] = {2, 1, 3, 0, 4, 7, 6, 8};
constexpr int kAcherNodes[] = {12, 11, 13, 10, 14, 7, 6, 8, 5, 9, 2, 1, 3, 0, 4};
// Enemy node numbers (1-5 the row facing the player).
constexpr const char* kEnemyMelee = "3,2,4,1,5,8,7,9";
constexpr const char* kEnemyAcher = "13,12,14,11,15,10,6";

struct Battle {
    std::unique_ptr<platform::Engine> engine;
    UnitManager* board = nullptr;
};

// The first `count` numbers of a node list written as a level-table cell.
std::string Take(const std::string& cell, int count) {
    std::string out;
    std::size_t pos = 0;
    for (int i = 0; i < count && pos < cell.size(); ++i) {
        const std::size_t comma = cell.find(',', pos);
        if (!out.empty()) out += ',';
        out.append(cell, pos, comma == std::string::npos ? std::string::npos : comma - pos);
        pos = comma == std::string::npos ? cell.size() : comma + 1;
    }
    return out;
}

Battle SetUp(int perSide) {
    platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
    platform::Log::SetEcho(false);
    platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
    Stackfront::SaveManager::CheckFirstTimePlay();
    const int melee = (perSide + 1) / 2, acher = perSide / 2;
    std::vector<std::string> slots(15);
    for (int i = 0; i < melee; ++i) slots[static_cast<std::size_t>(kMeleeNodes[i])] = "XenomorphRex";
    for (int i = 0, placed = 0; placed < acher; ++i) {
        auto& slot = slots[static_cast<std::size_t>(kAcherNodes[i])];
        if (!slot.empty()) continue;
        slot = "MechanicalDino";
        ++placed;
    }
    Stackfront::SaveManager::SaveTotalPlayerUnitInformation(slots);
    Stackfront::SaveManager::SetLevel(5);
    platform::Random::InitState(1);

    Battle b;
    b.engine = std::make_unique<platform::Engine>();
    platform::AddStandardModules(*b.engine, "");
    Stackfront::StartUp::OpenPlayScene(*b.engine);
    for (int i = 0; i < 120 && platform::SceneManager::GetActiveScene().name() != Stackfront::StartUp::playSceneName; ++i)
        b.engine->Tick(kFrame);
    b.engine->Tick(kFrame);
    b.engine->Tick(kFrame);
    b.board = Stackfront::ScriptHolder::instance ? Stackfront::ScriptHolder::instance->unitManager.get() : nullptr;
    if (!b.board || !DataDungeonMgr::instance) return b;
    // The enemy side mirrors the player's: a level row of its own, placed by the board.
    ModelDataLevelDungeon row;
    row.enemy1 = "Xenomorph Rex";
    row.posIndexEnemy1 = Take(kEnemyMelee, melee);
    if (acher > 0) {
        row.enemy2 = "Mechanical Dino";
        row.posIndexEnemy2 = Take(kEnemyAcher, acher);
    }
    DataDungeonMgr::instance->dataDungeons.assign(6, row);
    b.board->ClearEnemyUnit();
    b.board->LoadEnemyUnit();
    b.engine->Tick(kFrame);
    platform::Random::InitState(1);
    return b;
}

// Units a side as the argument: 1, 3, 5, 10, 15 (2 to 30 units on the board).
void BM_BattleFrames(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    long frames = 0, battles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Battle b = SetUp(perSide);
        if (!b.board) {
            state.SkipWithError("the play scene has no board");
            return;
        }
        state.ResumeTiming();
        b.board->StartBattle();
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
