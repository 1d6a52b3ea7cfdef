// The battles the benchmarks measure: the play scene with the shipped unit templates and a level
// table of the benchmark's own (tests/bench/data/BenchLevels.csv: levels 5 to 9 put 1, 3, 5, 10
// and 15 units on the enemy side), read through a resource root that is the shipped one with only
// that table swapped in. The player's side mirrors the enemy's: half XenomorphRex in front, half
// MechanicalDino behind.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "board/UnitManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StartUp.h"
#include "hud/UIManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/StandardModules.h"
#include "services/SceneDirectory.h"

namespace stackfront::bench {

constexpr float kFrame = 0.02f;
constexpr int kCapFrames = 3000;  // 60 s of game time

// The level of the benchmark table with `perSide` enemies (1, 3, 5, 10 or 15), or -1.
inline int BenchLevel(int perSide) {
    const int sizes[] = {1, 3, 5, 10, 15};
    for (int i = 0; i < 5; ++i)
        if (sizes[i] == perSide) return 5 + i;
    return -1;
}

// A resource root that links every shipped folder but the tables, whose folder links every shipped
// table but the level table, which is the benchmark's. Made once per run in the temp folder and
// removed at exit (removing a link leaves what it points to alone).
inline const std::string& BenchResourceRoot() {
    namespace fs = std::filesystem;
    struct Root {
        std::string path;
        ~Root() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    static const Root root{[] {
        const fs::path shipped = STACKFRONT_RESOURCES_DIR;
        const fs::path dir = fs::temp_directory_path() / ("stackfront-bench-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::create_directories(dir / "Excel");
        for (const auto& e : fs::directory_iterator(shipped))
            if (e.path().filename() != "Excel") fs::create_directory_symlink(e.path(), dir / e.path().filename());
        for (const auto& e : fs::directory_iterator(shipped / "Excel"))
            if (e.path().filename() != "dataUnit.csv") fs::create_symlink(e.path(), dir / "Excel" / e.path().filename());
        fs::create_symlink(fs::path(STACKFRONT_BENCH_DATA_DIR) / "BenchLevels.csv", dir / "Excel" / "dataUnit.csv");
        return dir.string();
    }()};
    return root.path;
}

struct Battle {
    std::unique_ptr<platform::Engine> engine;
    Stackfront::UnitManager* board = nullptr;
};

// The play scene at the benchmark level for `perSide`, both sides placed, before StartBattle.
// `beforeScene` runs on the new engine before the play scene opens (a render module, say).
template <class F>
Battle SetUpBattle(int perSide, F&& beforeScene) {
    constexpr int kMeleeNodes[] = {2, 1, 3, 0, 4, 7, 6, 8};
    constexpr int kAcherNodes[] = {12, 11, 13, 10, 14, 7, 6, 8, 5, 9, 2, 1, 3, 0, 4};
    platform::Resources::SetRoot(BenchResourceRoot());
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
    Stackfront::SaveManager::SetLevel(BenchLevel(perSide));
    platform::Random::InitState(1);

    Battle b;
    b.engine = std::make_unique<platform::Engine>();
    platform::AddStandardModules(*b.engine, "");
    beforeScene(*b.engine);
    Stackfront::StartUp::OpenPlayScene(*b.engine);
    for (int i = 0; i < 120 && platform::SceneManager::GetActiveScene().name() != Stackfront::StartUp::playSceneName; ++i)
        b.engine->Tick(kFrame);
    for (int i = 0; i < 3; ++i) b.engine->Tick(kFrame);
    b.board = Stackfront::Directory().unitManager.get();
    platform::Random::InitState(1);
    return b;
}

// What the start button does: the camera goes to the battle view, the set-up interface goes away
// and the board starts the fight.
inline void StartBattle(Battle& b) {
    auto* ui = Stackfront::Directory().uiManager.get();
    if (ui) ui->OnButtonStartBattle();
    else b.board->StartBattle();
}

inline Battle SetUpBattle(int perSide) {
    return SetUpBattle(perSide, [](platform::Engine&) {});
}

}  // namespace stackfront::bench
