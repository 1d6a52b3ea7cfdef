#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <map>

#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"

namespace foundationtest {

// Error lines written to the engine log since the last call.
inline std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const auto& line : platform::Log::Drain())
        if (line.level == platform::LogLevel::Error) out.push_back(line.text);
    return out;
}

// Lines that contain every one of the parts.
inline std::vector<std::string> LinesWithAll(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return l.find(p) != std::string::npos; }))
            out.push_back(l);
    return out;
}

// An in-memory store whose outermost commit can be made to fail (a full disk, a killed process):
// the batch's writes are then dropped, as a real store does.
class FlakyStore : public platform::MemoryPrefsStore {
public:
    bool failCommits = false;
    bool CommitBatch() override {
        if (failCommits && BatchDepth() == 1) {
            RollbackBatch();
            return false;
        }
        return platform::MemoryPrefsStore::CommitBatch();
    }
};

// Everything the store holds, as text, to compare whole states.
inline std::map<std::string, std::string> Snapshot(const platform::MemoryPrefsStore& store) {
    std::map<std::string, std::string> out;
    for (const std::string& key : store.Keys()) {
        if (auto i = store.FindInt(key)) out[key] = "int:" + std::to_string(*i);
        else if (const std::string* s = store.FindString(key)) out[key] = "str:" + *s;
    }
    return out;
}

inline std::string TablesDir(const std::string& name) { return std::string(STACKFRONT_TEST_DATA_DIR) + "/tables/" + name; }

// A quiet log, and the resource root put back after the test.
class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = platform::Resources::Root();
        platform::Log::SetEcho(false);
        platform::Log::Drain();
    }
    void TearDown() override {
        platform::Resources::SetRoot(previousRoot_);
        platform::Log::SetEcho(true);
    }
    void UseTables(const std::string& name) { platform::Resources::SetRoot(TablesDir(name)); }

private:
    std::string previousRoot_;
};

// A quiet log and a FlakyStore in use (an in-memory store back after the test).
class FlakyStoreTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        auto store = std::make_unique<FlakyStore>();
        store_ = store.get();
        platform::PlayerPrefs::Use(std::move(store));
    }
    void TearDown() override {
        platform::PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
        FoundationTest::TearDown();
    }
    FlakyStore* store_ = nullptr;
};

}  // namespace foundationtest
