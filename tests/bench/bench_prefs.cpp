// Throughput of the preference store: committed single writes, batched writes, cached reads.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/SqlitePrefsStore.h"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed at the end of the benchmark.
class TempStore {
public:
    TempStore() {
        std::string pattern = (fs::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        store_ = platform::SqlitePrefsStore::Open((fs::path(dir_) / "prefs.sqlite3").string());
    }
    ~TempStore() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    platform::PrefsStore& operator*() { return *store_; }
    platform::PrefsStore* operator->() { return store_.get(); }

private:
    std::string dir_;
    std::unique_ptr<platform::PrefsStore> store_;
};

std::vector<std::string> MakeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("setting." + std::to_string(i));
    return keys;
}

bool Usable(benchmark::State& state, TempStore& store) {
    if (store->Location().empty()) {
        state.SkipWithError("no file-backed store could be opened");
        return false;
    }
    return true;
}

// Each call commits (and syncs) its own transaction.
void BM_SqliteSetInt(benchmark::State& state) {
    TempStore store;
    if (!Usable(state, store)) return;
    const auto keys = MakeKeys(100);
    std::int32_t value = 0;
    for (auto _ : state) {
        ++value;  // always a change, so nothing is skipped as unchanged
        benchmark::DoNotOptimize(store->SetInt(keys[static_cast<std::size_t>(value) % keys.size()], value));
    }
    state.SetItemsProcessed(state.iterations());
}
// Real time: the wait for the disk is the cost that matters.
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 100 writes grouped into one transaction; items are writes.
void BM_SqliteSetIntBatch100(benchmark::State& state) {
    TempStore store;
    if (!Usable(state, store)) return;
    const auto keys = MakeKeys(100);
    std::int32_t value = 0;
    for (auto _ : state) {
        store->BeginBatch();
        for (const auto& key : keys) store->SetInt(key, ++value);
        benchmark::DoNotOptimize(store->CommitBatch());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(keys.size()));
}
BENCHMARK(BM_SqliteSetIntBatch100)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Reads come from the in-memory copy; 1000 keys of which every read hits one.
void BM_SqliteGetInt(benchmark::State& state) {
    TempStore store;
    if (!Usable(state, store)) return;
    const auto keys = MakeKeys(1000);
    store->BeginBatch();
    for (std::size_t i = 0; i < keys.size(); ++i) store->SetInt(keys[i], static_cast<std::int32_t>(i));
    store->CommitBatch();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[i], -1));
        i = (i + 7) % keys.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteGetInt);

}  // namespace
