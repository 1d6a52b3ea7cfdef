// What a board operation costs from the player's input to the saved state, in the real play scene
// with the real unit templates and a file-backed store: a drop that swaps two units, a drop that
// merges two, and an auto-merge from the button press to the landed merge. Besides the time, each
// reports the store writes (values set or deleted) and committed transactions per operation.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "board/UnitManager.h"
#include "foundation/StartUp.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/PrefsStore.h"
#include "platform/Resources.h"
#include "platform/SqlitePrefsStore.h"
#include "platform/StandardModules.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/UiQuery.h"
#include "services/SceneDirectory.h"

namespace {

namespace fs = std::filesystem;
using platform::Input;
using platform::PointerAction;
using platform::Vector2;

// Counts what reaches the disk-backed store underneath.
class CountingStore : public platform::PrefsStore {
public:
    explicit CountingStore(std::unique_ptr<platform::PrefsStore> inner) : inner_(std::move(inner)) {}
    long writes = 0, commits = 0;

    bool SetInt(const std::string& k, std::int32_t v) override { return Count(inner_->SetInt(k, v)); }
    std::int32_t GetInt(const std::string& k, std::int32_t d) const override { return inner_->GetInt(k, d); }
    bool SetString(const std::string& k, const std::string& v) override { return Count(inner_->SetString(k, v)); }
    std::string GetString(const std::string& k, const std::string& d) const override { return inner_->GetString(k, d); }
    bool HasKey(const std::string& k) const override { return inner_->HasKey(k); }
    bool DeleteKey(const std::string& k) override { return Count(inner_->DeleteKey(k)); }
    bool DeleteAll() override { return Count(inner_->DeleteAll()); }
    std::vector<std::string> Keys() const override { return inner_->Keys(); }
    void BeginBatch() override { inner_->BeginBatch(); }
    bool CommitBatch() override {
        const bool ok = inner_->CommitBatch();
        if (inner_->BatchDepth() == 0) ++commits;
        return ok;
    }
    void RollbackBatch() override { inner_->RollbackBatch(); }
    int BatchDepth() const override { return inner_->BatchDepth(); }
    std::string Location() const override { return inner_->Location(); }

private:
    bool Count(bool ok) {
        ++writes;
        // Outside a batch every write is its own transaction.
        if (inner_->BatchDepth() == 0) ++commits;
        return ok;
    }
    std::unique_ptr<platform::PrefsStore> inner_;
};

// The play scene on a fresh store in a temporary folder.
class PlayScene {
public:
    PlayScene() {
        std::string pattern = (fs::temp_directory_path() / "board-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        auto counting = std::make_unique<CountingStore>(platform::SqlitePrefsStore::Open((fs::path(dir_) / "prefs.sqlite3").string()));
        store = counting.get();
        platform::PlayerPrefs::Use(std::move(counting));
        platform::Log::SetEcho(false);
        platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
        engine = std::make_unique<platform::Engine>();
        platform::AddStandardModules(*engine, "");
        platform::PlayerPrefs::SetInt("coin", 100000);
        platform::PlayerPrefs::SetInt("level", 5);
        Stackfront::StartUp::OpenPlayScene(*engine);
        Frames(3);
        board = Stackfront::Directory().unitManager.get();
    }
    ~PlayScene() {
        engine.reset();
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0f / 60.0f);
    }
    Vector2 NodeScreen(int node) const {
        platform::Vector3 p = platform::Camera::main()->WorldToScreenPoint(board->GetPlayerNode(node)->position());
        return Vector2{p.x, p.y};
    }
    // Everything up to the release: press, drag over the board.
    void PressAndMove(int from, int to) {
        const Vector2 a = NodeScreen(from), b = NodeScreen(to);
        Input::InjectPointer(PointerAction::Down, a);
        Frames(1);
        for (int k = 1; k <= 6; ++k) {
            Input::InjectPointer(PointerAction::Move, a + (b - a) * (static_cast<float>(k) / 6.0f));
            Frames(1);
        }
    }
    void Release(int to) {
        Input::InjectPointer(PointerAction::Up, NodeScreen(to));
        Frames(1);
    }
    void Place(int node, const std::string& code) {
        if (!board->GetPlayerNodeInformation(node).empty()) board->RemovePlayerUnit(node);
        if (!code.empty()) board->AddPlayerUnit(code, node);
    }

    std::unique_ptr<platform::Engine> engine;
    Stackfront::UnitManager* board = nullptr;
    CountingStore* store = nullptr;

private:
    std::string dir_;
};

// Times the release of a drag from node 0 to node 1 and counts its store writes; `prepare` runs
// untimed before each drag.
template <class Prepare>
void MeasureDrop(benchmark::State& state, PlayScene& scene, Prepare prepare) {
    long writes = 0, commits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepare();
        scene.PressAndMove(0, 1);
        const long w0 = scene.store->writes, c0 = scene.store->commits;
        state.ResumeTiming();
        scene.Release(1);
        state.PauseTiming();
        writes += scene.store->writes - w0;
        commits += scene.store->commits - c0;
        scene.Frames(1);
        state.ResumeTiming();
    }
    state.counters["writes/op"] = static_cast<double>(writes) / static_cast<double>(state.iterations());
    state.counters["commits/op"] = static_cast<double>(commits) / static_cast<double>(state.iterations());
}

// Release over another node holding a different unit: the two swap and both slots are saved.
void BM_DropSwap(benchmark::State& state) {
    PlayScene scene;
    if (!scene.board) return state.SkipWithError("the play scene has no board");
    scene.Place(0, "Tyrant");
    scene.Place(1, "Tank");
    scene.Frames(2);
    MeasureDrop(state, scene, [] {});
}
BENCHMARK(BM_DropSwap)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Release over a unit of the same type: the held one merges into it (unit destroyed, stronger
// unit made, both slots saved, the first-time unlock checked).
void BM_DropMerge(benchmark::State& state) {
    PlayScene scene;
    if (!scene.board) return state.SkipWithError("the play scene has no board");
    MeasureDrop(state, scene, [&scene] {
        scene.Place(0, "Basilisk");
        scene.Place(1, "Basilisk");
        scene.Frames(2);
    });
}
BENCHMARK(BM_DropMerge)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The auto-merge button: the press, the 0.3 s jump (its frames included) and the landing.
void BM_AutoMerge(benchmark::State& state) {
    PlayScene scene;
    if (!scene.board) return state.SkipWithError("the play scene has no board");
    platform::GameObject* button = scene.engine->Find("//AutoMergerButton");
    if (!button) return state.SkipWithError("no auto-merge button");
    const long writes0 = scene.store->writes, commits0 = scene.store->commits;
    long setupWrites = 0, setupCommits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const long w = scene.store->writes, c = scene.store->commits;
        scene.Place(3, "Rapter");
        scene.Place(9, "Rapter");
        scene.Frames(2);
        setupWrites += scene.store->writes - w;
        setupCommits += scene.store->commits - c;
        auto centre = platform::UiQuery::ScreenCenter(button);
        state.ResumeTiming();
        Input::InjectPointer(PointerAction::Down, *centre);
        Input::InjectPointer(PointerAction::Up, *centre);
        for (int i = 0; i < 40 && (scene.board->isMergingAuto() || i < 3); ++i) scene.Frames(1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["writes/op"] = static_cast<double>(scene.store->writes - writes0 - setupWrites) / n;
    state.counters["commits/op"] = static_cast<double>(scene.store->commits - commits0 - setupCommits) / n;
}
BENCHMARK(BM_AutoMerge)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
