/*
 * Tests a preferences store that holds integers and texts in memory and saves them as a text
 * snapshot in a named storage slot. A map in the fixture stands in for the disk, and the stores
 * opened during a test share it, so opening a second store shows what the first one really saved.
 * The tests compare return values, the store's memory and the reopened state. The refuse flag
 * makes saving fail on demand, and the counter shows how often a change or batch reached storage.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/SnapshotPrefsStore.h"

using namespace platform;

namespace {

// Storage that keeps its slots in a map the test can look at, counts writes and can refuse them.
struct FakeStorage {
    std::map<std::string, std::string> slots;
    int writes = 0;
    bool refuse = false;
};

class MapStorage : public SnapshotStorage {
public:
    // Keeps a reference, not a copy, so the test sees what the store writes; the FakeStorage must
    // outlive the store that owns this adapter.
    explicit MapStorage(FakeStorage& s) : s_(s) {}
    std::optional<std::string> Read(const std::string& slot) override {
        auto it = s_.slots.find(slot);
        if (it == s_.slots.end()) return std::nullopt;
        return it->second;
    }
    bool Write(const std::string& slot, const std::string& text) override {
        if (s_.refuse) return false;
        ++s_.writes;
        s_.slots[slot] = text;
        return true;
    }
    std::string Describe() const override { return "test storage"; }

private:
    FakeStorage& s_;
};

struct SnapshotPrefsStoreTest : ::testing::Test {
    FakeStorage storage;
    std::unique_ptr<SnapshotPrefsStore> Open() {
        return std::make_unique<SnapshotPrefsStore>(std::make_unique<MapStorage>(storage), "prefs");
    }
};

TEST_F(SnapshotPrefsStoreTest, WritesSurviveReopeningAndEachReachesStorage) {
    {
        auto store = Open();
        EXPECT_TRUE(store->SetInt("coins", 120));
        EXPECT_TRUE(store->SetString("bag", "[1,2]"));
        EXPECT_TRUE(store->SetInt("level", -3));
        EXPECT_TRUE(store->DeleteKey("level"));
        EXPECT_EQ(storage.writes, 4);
        // Deleting a missing key or writing the value a key holds changes nothing and writes nothing.
        EXPECT_TRUE(store->DeleteKey("missing"));
        EXPECT_TRUE(store->SetInt("coins", 120));
        EXPECT_TRUE(store->SetString("bag", "[1,2]"));
        EXPECT_EQ(storage.writes, 4);
    }
    auto again = Open();
    EXPECT_EQ(again->GetInt("coins"), 120);
    EXPECT_EQ(again->GetString("bag"), "[1,2]");
    EXPECT_FALSE(again->HasKey("level"));
    EXPECT_EQ(again->Keys(), (std::vector<std::string>{"bag", "coins"}));
}

TEST_F(SnapshotPrefsStoreTest, ABatchReachesStorageOnceWhenTheOutermostCommits) {
    auto store = Open();
    store->SetInt("coins", 100);
    const int before = storage.writes;
    store->BeginBatch();
    store->SetInt("coins", 40);
    store->BeginBatch();
    store->SetString("board", "knight");
    EXPECT_TRUE(store->CommitBatch());
    EXPECT_EQ(storage.writes, before);  // nothing stored while the outer batch is open
    // A second store reads the slot itself, so it still sees the 100 saved before the batch, not
    // the 40 held in memory.
    EXPECT_EQ(Open()->GetInt("coins"), 100);
    EXPECT_TRUE(store->CommitBatch());
    EXPECT_EQ(storage.writes, before + 1);
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("coins"), 40);
    EXPECT_EQ(reopened->GetString("board"), "knight");
}

TEST_F(SnapshotPrefsStoreTest, ARolledBackBatchLeavesMemoryAndStorageAsBefore) {
    auto store = Open();
    store->SetInt("coins", 100);
    store->BeginBatch();
    store->SetInt("coins", 0);
    store->SetString("board", "knight");
    store->RollbackBatch();
    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_FALSE(store->HasKey("board"));
    EXPECT_EQ(Open()->Keys(), (std::vector<std::string>{"coins"}));
}

TEST_F(SnapshotPrefsStoreTest, AWriteOrBatchStorageRefusesIsUndone) {
    auto store = Open();
    store->SetInt("coins", 100);
    storage.refuse = true;
    EXPECT_FALSE(store->SetInt("coins", 5));
    EXPECT_EQ(store->GetInt("coins"), 100);
    store->BeginBatch();
    store->SetInt("coins", 5);
    store->SetString("bag", "sword");
    EXPECT_FALSE(store->CommitBatch());
    // A failed commit still closes the batch; otherwise later writes would wait for a commit that
    // never comes.
    EXPECT_EQ(store->BatchDepth(), 0);
    EXPECT_EQ(store->GetInt("coins"), 100);
    EXPECT_FALSE(store->HasKey("bag"));
    storage.refuse = false;
    EXPECT_EQ(Open()->GetInt("coins"), 100);
}

TEST_F(SnapshotPrefsStoreTest, TextThatIsNotUtf8IsRefusedAndChangesNothing) {
    auto store = Open();
    store->SetString("name", "ok");
    // The byte 0xff never occurs in valid UTF-8. The space after it ends the hex escape, which
    // would otherwise take in the b of "byte" as a digit.
    EXPECT_FALSE(store->SetString("name", std::string("bad \xff byte")));
    EXPECT_EQ(store->GetString("name"), "ok");
    EXPECT_EQ(Open()->GetString("name"), "ok");
}

TEST_F(SnapshotPrefsStoreTest, AnUnreadableSnapshotIsSetAsideBeforeAnyWriteReplacesIt) {
    // Each text must be rejected whole. 4294967296 is 2^32, which would become 0 if cut to 32
    // bits, and 18446744073709551615 is 2^64 - 1, which would become -1, so the range has to be
    // checked before narrowing.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"format\": 1, \"ints\": {"},
        {"another format", R"({"format": 2, "ints": {"coins": 5}})"},
        {"integer too large", R"({"format": 1, "ints": {"coins": 4294967296}})"},
        {"integer that wraps to -1", R"({"format": 1, "ints": {"coins": 18446744073709551615}})"},
        {"fraction", R"({"format": 1, "ints": {"coins": 1.5}})"},
        {"ints not an object", R"({"format": 1, "ints": [1, 2]})"},
        {"text of the wrong kind", R"({"format": 1, "strings": {"bag": 7}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storage = {};
        storage.slots["prefs"] = c.text;
        auto store = Open();
        EXPECT_TRUE(store->Keys().empty());
        // The copy must exist straight after opening, since the SetInt below overwrites the prefs
        // slot with a new snapshot.
        EXPECT_EQ(storage.slots["prefs.unreadable"], c.text);
        store->SetInt("coins", 1);
        EXPECT_EQ(storage.slots["prefs.unreadable"], c.text);
    }
}

TEST_F(SnapshotPrefsStoreTest, AKeyChangesKindAcrossReopening) {
    auto store = Open();
    store->SetInt("value", 7);
    store->SetString("value", "seven");
    auto reopened = Open();
    EXPECT_EQ(reopened->GetString("value"), "seven");
    // The fallback -1 comes back rather than 7, which shows the integer was dropped when the text
    // took over its key.
    EXPECT_EQ(reopened->GetInt("value", -1), -1);
}

}  // namespace
