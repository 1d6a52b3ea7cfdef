/*
 * Checks the preference stores and the static facade in front of them. One typed suite runs the
 * same contract against the memory store and the SQLite store, covering values, kinds, deletes and
 * nested batches. A second group works on real files: it prepares healthy, damaged, locked or
 * foreign ones, opens a store on them and compares values, logged errors and the bytes left on
 * disk. Where a test needs other rights, a file size limit or a sudden death, it forks a child and
 * judges it from the parent. The last group drives the facade, whose store in use is shared static
 * state that the fixture replaces around each test. The log is shared too, so tests drain it
 * before the step whose errors they check.
 */
#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/SqlitePrefsStore.h"

namespace {

using platform::Log;
using platform::LogLevel;
using platform::MemoryPrefsStore;
using platform::PlayerPrefs;
using platform::PrefsStore;
using platform::SqlitePrefsStore;
namespace fs = std::filesystem;

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the X's in place with a unique name, so it needs a writable buffer and
        // the final path is read back from it.
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload reports a failed cleanup instead of throwing, since an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string File(const std::string& name) const { return (fs::path(path_) / name).string(); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Draining empties the log, and lines below error level are dropped on the way. A test that checks
// several things about the same errors must therefore keep the returned list instead of calling
// this again.
std::vector<std::string> DrainErrors() {
    std::vector<std::string> errors;
    for (const auto& line : Log::Drain()) {
        if (line.level == LogLevel::Error) errors.push_back(line.text);
    }
    return errors;
}

// True when one line holds every part.
bool SomeLineHasAll(const std::vector<std::string>& lines, std::initializer_list<std::string> parts) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
        return std::all_of(parts.begin(), parts.end(),
                           [&](const std::string& part) { return line.find(part) != std::string::npos; });
    });
}

bool SomeLineHas(const std::vector<std::string>& lines, const std::string& part) {
    return SomeLineHasAll(lines, {part});
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    return all;
}

// Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty string, so
// the result alone does not tell a missing file from an empty one.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Compares file contents without printing them (they may be megabytes of binary).
::testing::AssertionResult HasBytes(const std::string& path, const std::string& expected) {
    const std::string actual = ReadBytes(path);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " holds " << actual.size()
                                         << " bytes that differ from the " << expected.size()
                                         << " expected";
}

// Creates the file if needed and otherwise replaces its whole content.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Runs SQL straight on a file, the way another tool (or a damaged copy) would leave it.
void RawExec(const std::string& path, const std::string& sql) {
    // The ASSERT checks return from this helper only, not from the calling test, which goes on
    // after recording the failure.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied before SQLite's buffer is freed, and the connection is closed before
    // the assertion below, so a failing statement leaves no open handle on the file.
    const std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

// Gives the rows as text: columns joined by "|", each row ended by ";", and an SQL NULL written as
// NULL. A statement that does not compile gives an empty result, which fails the comparisons made
// with it.
std::string RawQuery(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                const unsigned char* text = sqlite3_column_text(statement, c);
                result += (c ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
            }
            result += ";";
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// The layout the store expects, for tests that build a file by hand. Kind 1 keeps its value in
// ivalue and kind 2 in svalue. The text primary key makes SQLite keep a separate index, which one
// of the damage cases relies on.
const char* const CreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ivalue INTEGER, svalue TEXT);";

// A store of ours with enough rows for several pages, then the header of one page (the root of
// the b-tree `rootQuery` names) overwritten.
void FillAndDamage(const std::string& path, const std::string& rootQuery) {
    // One transaction around all the inserts saves a commit to disk for each of the 300 rows.
    std::string sql = std::string(CreateTable) + "PRAGMA user_version=1; BEGIN;";
    for (int i = 0; i < 300; ++i) {
        // 300 rows of 200 characters hold 60,000 bytes of values, so the table is spread over
        // several pages and its root is a page of its own.
        sql += "INSERT INTO prefs VALUES('key" + std::to_string(i) + "', 2, NULL, '" +
               std::string(200, 'v') + "');";
    }
    RawExec(path, sql + "COMMIT;");
    // RawQuery ends the row with ";", where atoi stops reading: "2;" gives 2. A failed query gives
    // 0, which the assertion below rejects.
    const int page = std::atoi(RawQuery(path, rootQuery).c_str());
    const int pageSize = std::atoi(RawQuery(path, "PRAGMA page_size").c_str());
    std::string bytes = ReadBytes(path);
    // Page 1 holds the database header, and harming that would test a different failure from a
    // damaged table or index.
    ASSERT_GT(page, 1);
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(page * pageSize));
    // Pages count from 1, so page 3 of 4096 bytes starts at offset 8192. The replacement has the
    // same length as what it covers, which keeps the file size and all other pages as they were.
    bytes.replace(static_cast<std::size_t>((page - 1) * pageSize), 12, std::string(12, '\xff'));
    WriteBytes(path, bytes);
}

// ---- values every store must keep exactly ----------------------------------------------------

struct Sample {
    std::string key;
    std::variant<std::int32_t, std::string> value;
};

const std::vector<Sample>& Samples() {
    // Built once and shared by all callers. The values sit at the limits of the int range or hold
    // text that careless storage would cut or misread. The one with an embedded nul passes its
    // length explicitly, because the string constructor would otherwise stop at the nul.
    static const std::vector<Sample> samples = {
        {"zero", 0},
        {"negative", -1},
        {"min", INT32_MIN},
        {"max", INT32_MAX},
        {"empty string", std::string()},
        {"ascii", std::string("coins and gems")},
        {"unicode", std::string("Grüße · 日本語 · 🎮")},
        {"embedded nul", std::string("a\0b", 3)},
        {"quotes", std::string("'); DROP TABLE prefs; --")},
        {"long", std::string(100000, 'x')},
        {"ключ 🔑", 12},
        {"", std::string("the empty key")},
        {"it's", 3},
    };
    return samples;
}

// Uses non-fatal checks, so one refused sample is reported by key and the others are still
// written.
void Write(PrefsStore& store, const Sample& sample) {
    if (const auto* number = std::get_if<std::int32_t>(&sample.value)) {
        EXPECT_TRUE(store.SetInt(sample.key, *number)) << sample.key;
    } else {
        EXPECT_TRUE(store.SetString(sample.key, std::get<std::string>(sample.value))) << sample.key;
    }
}

// The key holds the sample's value, and reading it as the other kind gives the default.
void ExpectHolds(const PrefsStore& store, const Sample& sample) {
    EXPECT_TRUE(store.HasKey(sample.key)) << sample.key;
    if (const auto* number = std::get_if<std::int32_t>(&sample.value)) {
        // The default must differ from the stored number, or a store that returned the default
        // would pass. For a stored 77 the default becomes 78.
        EXPECT_EQ(store.GetInt(sample.key, *number == 77 ? 78 : 77), *number) << sample.key;
        EXPECT_EQ(store.GetString(sample.key, "default"), "default") << sample.key;
    } else {
        EXPECT_EQ(store.GetString(sample.key, "default"), std::get<std::string>(sample.value))
            << sample.key;
        EXPECT_EQ(store.GetInt(sample.key, 77), 77) << sample.key;
    }
}

std::vector<std::string> SampleKeys() {
    std::vector<std::string> keys;
    for (const auto& sample : Samples()) keys.push_back(sample.key);
    // Keys() is expected in std::string order, which compares bytes as unsigned values, so the key
    // starting with a Cyrillic letter comes after the ASCII ones.
    std::sort(keys.begin(), keys.end());
    return keys;
}

// ---- the contract shared by both stores -------------------------------------------------------

struct MemoryStore {
    // Takes the folder it does not need, so that the fixture can make either kind of store with
    // the same call.
    static std::unique_ptr<PrefsStore> Make(const TempDir&) { return std::make_unique<MemoryPrefsStore>(); }
};
struct SqliteStore {
    static std::unique_ptr<PrefsStore> Make(const TempDir& dir) {
        return SqlitePrefsStore::Open(dir.File("prefs.sqlite3"));
    }
};

// The shared contract: each TYPED_TEST below runs once per store kind, with a fresh folder and a
// fresh store. A rule checked here must hold for both, and what belongs to files alone is tested
// further down.
template <class Kind>
class PrefsStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Lines left by an earlier test must not count as errors of this one.
        Log::Drain();
        store = Kind::Make(dir);
        // Opening a file store can fall back to memory and logs an error when it does. A clean log
        // here means that the SQLite runs really test the file store.
        ASSERT_TRUE(DrainErrors().empty());
    }
    // Echo is a static setting of the log, so it is turned back on for tests outside this suite.
    void TearDown() override { Log::SetEcho(true); }

    // A small known state to roll back to: an int, a string and a missing key.
    void WriteBaseline() {
        ASSERT_TRUE(store->SetInt("level", 4));
        ASSERT_TRUE(store->SetString("name", "Ann"));
    }
    void ExpectBaseline() {
        // Comparing the full key list also catches any stray key a test left behind, not just the
        // "coins" checked below.
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"level", "name"}));
        EXPECT_EQ(store->GetInt("level"), 4);
        EXPECT_EQ(store->GetString("name"), "Ann");
        EXPECT_FALSE(store->HasKey("coins"));
    }

    // Declared before the store, so it is destroyed after it: the store closes its file before the
    // folder is removed.
    TempDir dir;
    std::unique_ptr<PrefsStore> store;
};

struct StoreNames {
    template <class Kind>
    static std::string GetName(int) {
        return std::is_same_v<Kind, MemoryStore> ? "Memory" : "Sqlite";
    }
};
using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(PrefsStoreContract, StoreKinds, StoreNames);

TYPED_TEST(PrefsStoreContract, MissingKeysGiveTheDefault) {
    // The fixture is a template, so its members are found only through this->.
    PrefsStore& store = *this->store;
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", -5), -5);
    EXPECT_EQ(store.GetString("coins"), "");
    EXPECT_EQ(store.GetString("coins", "none"), "none");
    EXPECT_TRUE(store.Keys().empty());
}

TYPED_TEST(PrefsStoreContract, KeepsEveryValueExactly) {
    // Everything is written before anything is read back, so a write that harms another key shows
    // up too.
    for (const auto& sample : Samples()) Write(*this->store, sample);
    for (const auto& sample : Samples()) ExpectHolds(*this->store, sample);
    EXPECT_EQ(this->store->Keys(), SampleKeys());
}

TYPED_TEST(PrefsStoreContract, EmptyStringIsAValueNotAMissingKey) {
    PrefsStore& store = *this->store;
    ASSERT_TRUE(store.SetString("nickname", ""));
    EXPECT_TRUE(store.HasKey("nickname"));
    EXPECT_EQ(store.GetString("nickname", "Player"), "");
    EXPECT_EQ(store.GetInt("nickname", 9), 9);
}

TYPED_TEST(PrefsStoreContract, WritingTheOtherKindReplacesTheValue) {
    PrefsStore& store = *this->store;
    ASSERT_TRUE(store.SetInt("slot", 5));
    ASSERT_TRUE(store.SetString("slot", "five"));
    // Reading the wrong kind gives the caller's default, neither the old 5 nor a conversion of the
    // text.
    EXPECT_EQ(store.GetInt("slot", -1), -1);
    EXPECT_EQ(store.GetString("slot"), "five");

    ASSERT_TRUE(store.SetInt("slot", 6));
    EXPECT_EQ(store.GetString("slot", "gone"), "gone");
    EXPECT_EQ(store.GetInt("slot"), 6);
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"slot"});

    // The same value of the other kind's default must not be mistaken for "unchanged".
    ASSERT_TRUE(store.SetString("slot", ""));
    EXPECT_EQ(store.GetInt("slot", -1), -1);
    EXPECT_TRUE(store.HasKey("slot"));
}

TYPED_TEST(PrefsStoreContract, DeleteKeyRemovesOnlyThatKey) {
    PrefsStore& store = *this->store;
    this->WriteBaseline();
    ASSERT_TRUE(store.SetInt("coins", 30));
    ASSERT_TRUE(store.DeleteKey("coins"));
    this->ExpectBaseline();
    EXPECT_EQ(store.GetInt("coins", -1), -1);

    // Deleting a key that does not exist counts as success and changes nothing.
    EXPECT_TRUE(store.DeleteKey("never-written"));
    this->ExpectBaseline();

    ASSERT_TRUE(store.SetString("coins", "back"));
    EXPECT_EQ(store.GetString("coins"), "back");
}

TYPED_TEST(PrefsStoreContract, DeleteAllEmptiesTheStoreAndItStaysUsable) {
    PrefsStore& store = *this->store;
    for (const auto& sample : Samples()) Write(store, sample);
    ASSERT_TRUE(store.DeleteAll());
    EXPECT_TRUE(store.Keys().empty());
    for (const auto& sample : Samples()) EXPECT_FALSE(store.HasKey(sample.key)) << sample.key;
    // Clearing a store that is already empty succeeds as well.
    EXPECT_TRUE(store.DeleteAll());

    ASSERT_TRUE(store.SetInt("level", 1));
    EXPECT_EQ(store.GetInt("level"), 1);
}

TYPED_TEST(PrefsStoreContract, ReadsSeeTheWritesOfAnOpenBatch) {
    PrefsStore& store = *this->store;
    this->WriteBaseline();
    store.BeginBatch();
    EXPECT_EQ(store.BatchDepth(), 1);
    ASSERT_TRUE(store.SetInt("coins", 12));
    // The baseline holds "level" as an int, so this also swaps the kind inside the batch. Reads
    // must show the new kind before the commit.
    ASSERT_TRUE(store.SetString("level", "four"));
    ASSERT_TRUE(store.DeleteKey("name"));
    EXPECT_EQ(store.GetInt("coins"), 12);
    EXPECT_EQ(store.GetString("level"), "four");
    EXPECT_FALSE(store.HasKey("name"));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"coins", "level"}));

    EXPECT_TRUE(store.CommitBatch());
    EXPECT_EQ(store.BatchDepth(), 0);
    EXPECT_EQ(store.GetInt("coins"), 12);
    EXPECT_EQ(store.GetString("level"), "four");
    EXPECT_FALSE(store.HasKey("name"));
}

// Rolling back must restore what each key held before the batch, whatever the batch did to it.
TYPED_TEST(PrefsStoreContract, RollbackRestoresTheStateBeforeTheBatch) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, so each case gets its
        // store as an argument.
        void (*writes)(PrefsStore&);
    };
    const Case cases[] = {
        {"new key", [](PrefsStore& s) { s.SetInt("coins", 3); }},
        {"changed values", [](PrefsStore& s) { s.SetInt("level", 9); s.SetString("name", "Bo"); }},
        {"kind swaps", [](PrefsStore& s) { s.SetString("level", "x"); s.SetInt("name", 1); }},
        {"deleted key", [](PrefsStore& s) { s.DeleteKey("name"); }},
        {"written twice", [](PrefsStore& s) { s.SetInt("level", 9); s.SetInt("level", 10); }},
        {"deleted then written", [](PrefsStore& s) { s.DeleteKey("level"); s.SetString("level", "y"); }},
        {"delete all", [](PrefsStore& s) { s.SetInt("coins", 3); s.DeleteAll(); s.SetInt("gems", 1); }},
    };
    PrefsStore& store = *this->store;
    this->WriteBaseline();
    // The cases share one store, and each starts from the baseline the previous rollback restored.
    // After a failure, later cases may fail as a consequence, so look at the first one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store.BeginBatch();
        c.writes(store);
        store.RollbackBatch();
        EXPECT_EQ(store.BatchDepth(), 0);
        this->ExpectBaseline();
    }
}

TYPED_TEST(PrefsStoreContract, InnerBatchesFoldIntoTheOuterOne) {
    PrefsStore& store = *this->store;
    this->WriteBaseline();

    store.BeginBatch();
    store.SetInt("coins", 1);
    store.BeginBatch();
    store.SetInt("coins", 2);
    store.SetInt("gems", 2);
    EXPECT_EQ(store.BatchDepth(), 2);
    store.RollbackBatch();  // the inner one only
    // The inner rollback goes back to the start of the inner batch, so the outer batch's own 1
    // returns and not the missing key from before it.
    EXPECT_EQ(store.GetInt("coins"), 1);
    EXPECT_FALSE(store.HasKey("gems"));

    store.BeginBatch();
    store.SetInt("gems", 3);
    store.DeleteKey("name");
    // Ends the inner batch only. Its writes now belong to the outer batch and share its fate.
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_EQ(store.GetInt("gems"), 3);

    // The outer rollback also drops what the committed inner batch wrote.
    store.RollbackBatch();
    this->ExpectBaseline();
    EXPECT_FALSE(store.HasKey("gems"));

    store.BeginBatch();
    store.SetInt("coins", 1);
    store.BeginBatch();
    store.SetInt("gems", 3);
    // Two commits for two open batches: this one takes the depth from 2 to 1, the next one ends
    // the outer batch.
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_TRUE(store.CommitBatch());
    EXPECT_EQ(store.GetInt("coins"), 1);
    EXPECT_EQ(store.GetInt("gems"), 3);
}

TYPED_TEST(PrefsStoreContract, EndingABatchThatIsNotOpenIsAnError) {
    PrefsStore& store = *this->store;
    this->WriteBaseline();
    EXPECT_FALSE(store.CommitBatch());
    store.RollbackBatch();
    // Drained once and kept, since both messages are looked up in it. For the rollback, the log
    // line is the sign of misuse the test goes by.
    const auto errors = DrainErrors();
    EXPECT_TRUE(SomeLineHas(errors, "CommitBatch")) << Joined(errors);
    EXPECT_TRUE(SomeLineHas(errors, "RollbackBatch")) << Joined(errors);
    this->ExpectBaseline();
}

// ---- the file-backed store ----------------------------------------------------------------------

class SqlitePrefsFile : public ::testing::Test {
protected:
    // Does not open a store: most tests first put a file of their own at this path.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
        path = dir.File("prefs.sqlite3");
    }
    void TearDown() override { Log::SetEcho(true); }

    std::unique_ptr<PrefsStore> Open() { return SqlitePrefsStore::Open(path); }

    // The files that hold a moved-aside store (its companions not included).
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            // rfind limited to position 0 is a "starts with" test. The live store has no
            // ".corrupt-" after its name, so it is skipped here.
            if (name.rfind("prefs.sqlite3.corrupt-", 0) != 0) continue;
            // The size check keeps size() - 4 from wrapping below zero before the last four
            // characters are compared.
            if (name.size() > 4 && (name.compare(name.size() - 4, 4, "-wal") == 0 ||
                                    name.compare(name.size() - 4, 4, "-shm") == 0)) {
                continue;
            }
            names.push_back(entry.path().string());
        }
        // Directory order is unspecified; sorting makes the result the same from run to run.
        std::sort(names.begin(), names.end());
        return names;
    }

    TempDir dir;
    std::string path;
};

TEST_F(SqlitePrefsFile, ValuesSurviveClosingAndReopening) {
    {
        // The inner block destroys this store, so the second one has to take its values from the
        // file.
        auto store = Open();
        ASSERT_EQ(store->Location(), path);
        for (const auto& sample : Samples()) Write(*store, sample);
        store->SetString("replaced", "text");
        store->SetInt("replaced", 8);
        store->SetInt("deleted", 1);
        store->DeleteKey("deleted");

        store->BeginBatch();
        store->SetInt("batched", 5);
        store->DeleteKey("zero");
        EXPECT_TRUE(store->CommitBatch());

        store->BeginBatch();
        store->SetInt("dropped", 5);
        // Overwrites a sample inside a batch that is rolled back. ExpectHolds further down must
        // still find INT32_MAX under "max".
        store->SetInt("max", 1);
        store->RollbackBatch();
    }
    auto store = Open();
    // Rules out the memory fallback, which would hold none of the values and give misleading
    // failures below.
    ASSERT_EQ(store->Location(), path);
    for (const auto& sample : Samples()) {
        if (sample.key != "zero") ExpectHolds(*store, sample);
    }
    EXPECT_FALSE(store->HasKey("zero"));
    EXPECT_EQ(store->GetInt("replaced"), 8);
    EXPECT_EQ(store->GetString("replaced", "none"), "none");
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetInt("batched"), 5);
    EXPECT_FALSE(store->HasKey("dropped"));
    EXPECT_TRUE(DrainErrors().empty());
}

// Other tools read the file, so its layout is part of the contract.
TEST_F(SqlitePrefsFile, FileHasTheDocumentedLayout) {
    {
        // The store is closed before the file is inspected, so the raw queries see what it leaves
        // behind for other programs.
        auto store = Open();
        store->SetInt("coins", 40);
        store->SetString("name", "Ann");
    }
    EXPECT_EQ(RawQuery(path, "PRAGMA user_version"), "1;");
    // WAL mode is recorded in the database file, which is why a separate connection can read it.
    EXPECT_EQ(RawQuery(path, "PRAGMA journal_mode"), "wal;");
    EXPECT_EQ(RawQuery(path, "SELECT key, kind, ivalue, svalue FROM prefs ORDER BY key"),
              "coins|1|40|NULL;name|2|NULL|Ann;");
}

TEST_F(SqlitePrefsFile, ZeroLengthFileBecomesAnEmptyStoreAndSaysSo) {
    // SQLite itself accepts a file of zero bytes as an empty database. The store has to notice the
    // case on its own and log it, without moving anything aside.
    WriteBytes(path, "");
    auto store = Open();
    EXPECT_EQ(store->Location(), path);
    EXPECT_TRUE(AsideFiles().empty());
    const auto errors = DrainErrors();
    EXPECT_EQ(errors.size(), 1u) << Joined(errors);
    EXPECT_TRUE(SomeLineHasAll(errors, {path, "0 bytes", "new game"})) << Joined(errors);
    EXPECT_TRUE(store->SetInt("level", 2));
    // Closes the first store before the next line opens the file again.
    store.reset();
    EXPECT_EQ(Open()->GetInt("level"), 2);
    EXPECT_TRUE(DrainErrors().empty()) << "a store that has content opens without a word";
}

// Every way a file can fail to be our store ends the same: the file is kept, byte for byte, under
// a new name, and an empty store that works takes its place.
TEST_F(SqlitePrefsFile, UnusableFileIsMovedAsideAndReplaced) {
    struct Case {
        // make builds the bad file at the given path, and reasonPart is the text the single error
        // line must contain besides the two file names.
        const char* name;
        void (*make)(const std::string& path);
        const char* reasonPart;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& p) { WriteBytes(p, std::string(3000, '\x5a') + "not a database"); },
         "not a database"},
        {"another program's database",
         [](const std::string& p) { RawExec(p, "CREATE TABLE scores(name TEXT, points INTEGER);"); },
         "another program"},
        {"newer schema version",
         [](const std::string& p) { RawExec(p, std::string(CreateTable) + "PRAGMA user_version=2;"); },
         "schema version 2"},
        {"other columns",
         [](const std::string& p) {
             // The schema version is the accepted one, so the difference in columns has to be what
             // gets this file rejected.
             RawExec(p, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value BLOB); PRAGMA user_version=1;");
         },
         "other columns"},
        {"no prefs table",
         [](const std::string& p) { RawExec(p, "CREATE TABLE t(x); PRAGMA user_version=1;"); },
         "no prefs table"},
        {"damaged table page",
         [](const std::string& p) {
             FillAndDamage(p, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'");
         },
         ""},
        // Reading every row never looks at the key index; only the integrity check finds it.
        {"damaged key index",
         [](const std::string& p) {
             // The index SQLite made for the text primary key is the only one in the file, so this
             // query names exactly one root page.
             FillAndDamage(p, "SELECT rootpage FROM sqlite_master WHERE type = 'index'");
         },
         "integrity check"},
    };
    // A time stamp to the second, with an optional number for a second copy made within the same
    // second.
    const std::regex asideName(".*/prefs\\.sqlite3\\.corrupt-[0-9]{8}T[0-9]{6}(-[0-9]+)?");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<fs::path> leftovers;
        // The paths are collected first and removed afterwards, because changing a folder while
        // iterating over it leaves the iteration's results unspecified. Clearing it lets each case
        // expect exactly one file set aside.
        for (const auto& entry : fs::directory_iterator(dir.Path())) leftovers.push_back(entry.path());
        for (const auto& leftover : leftovers) fs::remove(leftover);
        c.make(path);
        // Taken after the case has built its file and before the store touches it, so it is the
        // content the copy must match.
        const std::string original = ReadBytes(path);
        Log::Drain();

        auto store = Open();
        ASSERT_EQ(store->Location(), path);
        EXPECT_TRUE(store->Keys().empty());

        const auto aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(std::regex_match(aside[0], asideName)) << aside[0];
        EXPECT_TRUE(HasBytes(aside[0], original));

        const auto errors = DrainErrors();
        EXPECT_EQ(errors.size(), 1u) << Joined(errors);
        // The name of the copy begins with the store's own path, so searching for the path alone
        // would be satisfied by the copy's name. The added space makes the line name the original
        // file as well.
        EXPECT_TRUE(SomeLineHasAll(errors, {path + " ", aside[0], c.reasonPart})) << Joined(errors);

        ASSERT_TRUE(store->SetInt("level", 3));
        store.reset();
        // Opening again without an error shows that the replacement is itself a valid store and
        // not just usable while open.
        EXPECT_EQ(Open()->GetInt("level"), 3);
        EXPECT_TRUE(DrainErrors().empty());
    }
}

TEST_F(SqlitePrefsFile, CompanionFilesMoveAsideWithTheStore) {
    WriteBytes(path, "garbage that is no database at all, repeated. " + std::string(600, 'g'));
    // SQLite looks for the log under the database's name plus "-wal". If this one stayed behind,
    // it would lie next to the new store as though it belonged to it.
    WriteBytes(path + "-wal", "old log");
    WriteBytes(path + "-shm", "old index");

    auto store = Open();
    ASSERT_EQ(store->Location(), path);
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(HasBytes(aside[0] + "-wal", "old log"));
    // SQLite rebuilds the shared-memory index on every first open, so only its move matters.
    EXPECT_TRUE(fs::exists(aside[0] + "-shm"));
    ASSERT_TRUE(store->SetString("name", "Ann"));
    // The first store is still open here, so a second connection has to see the write it has just
    // made.
    EXPECT_EQ(Open()->GetString("name"), "Ann");
}

// Two damaged stores within the same second must not overwrite each other's copy.
TEST_F(SqlitePrefsFile, EveryMovedAsideCopyIsKept) {
    WriteBytes(path, std::string(2048, 'a'));
    // The returned store is a temporary destroyed at the end of this statement, so the file is
    // closed before the next garbage is written over it.
    Open();
    WriteBytes(path, std::string(2048, 'b'));
    Open();
    const auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 2u);
    // Compared as a set because the test does not fix which copy gets which name, only that both
    // contents survive.
    std::set<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
    EXPECT_EQ(contents, (std::set<std::string>{std::string(2048, 'a'), std::string(2048, 'b')}));
}

TEST_F(SqlitePrefsFile, BadRowsAreSkippedAndTheRestLoads) {
    // Three rows break one rule each: an unknown kind, an int beyond 32 bits and a string row
    // without a string. 4294967296 is 2^32, which would turn into 0 if it were simply cut to 32
    // bits.
    RawExec(path, std::string(CreateTable) +
                      "PRAGMA user_version=1;"
                      "INSERT INTO prefs VALUES('good', 1, 7, NULL);"
                      "INSERT INTO prefs VALUES('text', 2, NULL, 'fine');"
                      "INSERT INTO prefs VALUES('odd kind', 9, 1, 'x');"
                      "INSERT INTO prefs VALUES('too big', 1, 4294967296, NULL);"
                      "INSERT INTO prefs VALUES('no string', 2, NULL, NULL);");
    auto store = Open();
    ASSERT_EQ(store->Location(), path);
    // Bad rows alone do not make the file unusable: it stays in place and its good rows load.
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"good", "text"}));
    EXPECT_EQ(store->GetInt("good"), 7);
    EXPECT_EQ(store->GetString("text"), "fine");
    const auto errors = DrainErrors();
    for (const char* key : {"'odd kind'", "'too big'", "'no string'"}) {
        EXPECT_TRUE(SomeLineHasAll(errors, {key, path})) << key << "\n" << Joined(errors);
    }

    // Writing such a key replaces the bad row; DeleteAll clears the ones never written again.
    ASSERT_TRUE(store->SetInt("odd kind", 2));
    ASSERT_TRUE(store->DeleteAll());
    // Counted in the file itself, because the store does not list the skipped rows. DeleteAll must
    // remove them as well as the keys it knows.
    EXPECT_EQ(RawQuery(path, "SELECT count(*) FROM prefs"), "0;");
}

TEST_F(SqlitePrefsFile, UncreatableStoreFallsBackToMemory) {
    // A plain file where the folder should be: nobody, not even root, can create the store.
    WriteBytes(dir.File("blocked"), "a file, not a folder");
    const std::string blocked = dir.File("blocked") + "/prefs.sqlite3";

    auto store = SqlitePrefsStore::Open(blocked);
    EXPECT_EQ(store->Location(), "");
    const auto errors = DrainErrors();
    EXPECT_TRUE(SomeLineHasAll(errors, {blocked, "in-memory", "will not be kept"})) << Joined(errors);

    ASSERT_TRUE(store->SetInt("level", 5));
    EXPECT_EQ(store->GetInt("level"), 5);
    // The failed attempt must not have replaced or changed the file that stood in the way.
    EXPECT_EQ(ReadBytes(dir.File("blocked")), "a file, not a folder");
}

TEST_F(SqlitePrefsFile, ReadOnlyFolderFallsBackToMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    const std::string folder = dir.File("locked");
    fs::create_directory(folder);
    // The folder can be listed and entered, but nothing can be created in it.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    auto store = SqlitePrefsStore::Open(folder + "/prefs.sqlite3");
    // Write permission comes back right after the opening, so that TempDir can remove the folder
    // later.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_EQ(store->Location(), "");
    EXPECT_TRUE(SomeLineHas(DrainErrors(), "will not be kept"));
    EXPECT_TRUE(store->SetInt("level", 5));
}

// Runs `body` in a child process and gives back what it wrote to the pipe; the child's exit
// status goes to `status`.
template <class Body>
std::string RunInChild(Body body, int& status) {
    // The pipe is needed because the child has its own copy of memory: a failed EXPECT or a log
    // line there would never reach the parent. The body therefore sends its findings as text.
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        body(fds[1]);
        // _exit ends the child without running destructors. A normal return would carry on as a
        // second copy of the test program, and its TempDir would delete the folder the parent is
        // still using.
        _exit(0);
    }
    // The read below sees the end of the pipe only once every write end is closed, including the
    // parent's own copy.
    close(fds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    // Everything is read before waiting for the child. The other way round, a child with more text
    // than the pipe can buffer would block on its write while the parent waits for it to end.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) out.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    waitpid(pid, &status, 0);
    return out;
}

void Report(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        // write may accept only part of the text, so the loop continues after the bytes already
        // taken. On an error it stops and the rest is dropped.
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// A sound store that this process may not write (or not even read) says nothing about its content:
// it stays where it is, byte for byte, and the game runs on memory after one line saying so. Root
// ignores file modes, so as root the opening runs in a child that has become "nobody".
TEST_F(SqlitePrefsFile, StoreThatCannotBeUsedNowIsLeftAlone) {
    struct Case {
        const char* name;
        int fileMode;
    };
    const Case cases[] = {{"read-only file", 0444}, {"unreadable file", 0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's store, so both cases begin with a newly written file.
        for (const auto& entry : fs::directory_iterator(dir.Path())) fs::remove(entry.path());
        {
            auto store = Open();
            ASSERT_TRUE(store->SetInt("level", 57));
            ASSERT_TRUE(store->SetInt("coin", 123456));
        }
        Log::Drain();
        // Read while the file still has its normal mode and after the store above is closed, so
        // nothing of this test writes to it afterwards.
        const std::string original = ReadBytes(path);
        ::chmod(dir.Path().c_str(), 0777);
        ::chmod(path.c_str(), static_cast<mode_t>(c.fileMode));
        int status = 0;
        const std::string answer = RunInChild(
            [&](int fd) {
                // The group has to change first: once the process has given up the root user, it
                // may no longer change its group.
                if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                    Report(fd, "cannot become nobody");
                    return;
                }
                auto store = Open();
                const auto errors = DrainErrors();
                // Collects a line for each broken expectation, so an empty answer means that all
                // of them held.
                std::string bad;
                if (!store->Location().empty()) bad += "the store claims a file: " + store->Location() + "\n";
                if (errors.size() != 1) bad += "not one error line\n";
                if (!SomeLineHasAll(errors, {path, "untouched", "will not be kept"})) bad += "no line says so\n";
                if (!store->SetInt("level", 1) || store->GetInt("level") != 1) bad += "memory store refused a write\n";
                if (!bad.empty()) bad += Joined(errors);
                Report(fd, bad);
            },
            status);
        ::chmod(path.c_str(), 0600);
        ::chmod(dir.Path().c_str(), 0700);
        // A child that crashed would send an empty answer too, so its exit has to be checked
        // separately.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(answer, "");
        EXPECT_TRUE(AsideFiles().empty());
        EXPECT_TRUE(HasBytes(path, original));
        // With the old mode back, the same file opens normally and still has its values.
        auto store = Open();
        EXPECT_EQ(store->GetInt("level"), 57);
        EXPECT_EQ(store->GetInt("coin"), 123456);
    }
}

// The child may not grow any file (what a full disk looks like to SQLite): each write must fail
// without touching the values that reads give, and without the values showing up in the log.
TEST_F(SqlitePrefsFile, FailedWritesLeaveTheStoreAsItWas) {
    {
        auto store = Open();
        ASSERT_TRUE(store->SetInt("coins", 5));
        ASSERT_TRUE(store->SetString("name", "Ann"));
    }
    int status = 0;
    const std::string problems = RunInChild(
        [&](int fd) {
            std::string bad;
            auto expect = [&](bool ok, const char* what) {
                if (!ok) bad += std::string(what) + "\n";
            };
            // Opened before the limit is set, so the store is a working file store and the
            // failures below come from its writes.
            auto store = Open();
            Log::Drain();
            // Growing a file past the limit raises SIGXFSZ, which kills the process by default.
            // Once ignored, the write fails with an error that SQLite can hand on.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Lowers the soft limit to one byte for this child alone. The limit covers files and
            // not pipes, so the report at the end still gets through.
            limit.rlim_cur = 1;
            setrlimit(RLIMIT_FSIZE, &limit);

            expect(!store->SetInt("coins", 987654), "SetInt reported success");
            expect(store->GetInt("coins") == 5, "the cache took the failed int");
            expect(!store->SetString("name", "hunter2-secret"), "SetString reported success");
            expect(store->GetString("name") == "Ann", "the cache took the failed string");
            expect(!store->SetInt("fresh", 1) && !store->HasKey("fresh"), "a new key appeared");
            expect(!store->DeleteKey("coins") && store->HasKey("coins"), "the delete went through");
            expect(!store->DeleteAll() && store->Keys().size() == 2, "delete all went through");

            store->BeginBatch();
            store->SetInt("coins", 11);
            store->SetInt("gems", 3);
            // What the single writes inside the batch return is left open. The commit must report
            // the failure, close the batch and bring back the values from before it.
            expect(!store->CommitBatch(), "the batch reported success");
            expect(store->BatchDepth() == 0, "the batch stayed open");
            expect(store->GetInt("coins") == 5 && !store->HasKey("gems"), "the batch's writes stayed");

            const auto errors = DrainErrors();
            // "gems" is written only inside the batch, so finding it in the log shows that a
            // failed batch names its keys.
            for (const char* key : {"'coins'", "'name'", "'fresh'", "'gems'"}) {
                if (!SomeLineHas(errors, key)) bad += std::string("no error names ") + key + "\n";
            }
            // The keys belong in the log but the values do not, so the two distinctive values must
            // not appear in any error.
            if (SomeLineHas(errors, "987654") || SomeLineHas(errors, "hunter2")) {
                bad += "a value was logged\n";
            }
            if (!bad.empty()) bad += Joined(errors);
            Report(fd, bad);
        },
        status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(problems, "");

    // Opened again in the parent, which has no limit, to check the file itself and not just the
    // child's view of it.
    auto store = Open();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"coins", "name"}));
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(store->GetString("name"), "Ann");
}

// A writer killed at a random moment: every write it had seen return is on disk, and of the
// batch it was in the middle of, either all writes are or none.
TEST_F(SqlitePrefsFile, KilledWriterKeepsEveryReturnedWrite) {
    constexpr int BatchSize = 20;
    // All rounds write to the same file, so the round is part of each key: round 1, batch 5, entry
    // 3 gives "r1b5_3". Single writes use "k" in place of "b", so the two forms cannot collide.
    auto batchKey = [](int round, int i, int j) {
        return "r" + std::to_string(round) + "b" + std::to_string(i) + "_" + std::to_string(j);
    };
    auto singleKey = [](int round, int i) {
        return "r" + std::to_string(round) + "k" + std::to_string(i);
    };
    // Numbers 2, 5, 8 and so on are batches, with two single writes before each.
    auto isBatch = [](int i) { return i % 3 == 2; };

    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            Log::SetEcho(false);
            // The child opens its own store after the fork, since an SQLite connection must not be
            // carried across one. The parent has none open at this point.
            auto store = SqlitePrefsStore::Open(path);
            // The codes 3, 4 and 5 tell a missing file store, a failed write and a broken pipe
            // apart in the status printed below.
            if (store->Location().empty()) _exit(3);
            for (std::int32_t i = 0; i < 1000000; ++i) {
                if (isBatch(i)) {
                    store->BeginBatch();
                    // The value follows from the key's numbers, so the parent can compute what to
                    // expect: i = 5 and j = 3 give 503. The largest i gives just under
                    // 100,000,000, well within 32 bits.
                    for (int j = 0; j < BatchSize; ++j) store->SetInt(batchKey(round, i, j), i * 100 + j);
                    if (!store->CommitBatch()) _exit(4);
                } else if (!store->SetInt(singleKey(round, i), i * 7 + round)) {
                    _exit(4);
                }
                // The number is sent only after its write has returned. Whatever the parent reads
                // here is therefore a write that must be on disk.
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(5);
            }
            _exit(0);
        }
        close(fds[1]);

        std::vector<std::int32_t> reported;
        // Puts one number together from as many reads as it takes. It returns false at the end of
        // the pipe, and a number cut off part way is not recorded.
        auto readOne = [&]() {
            std::int32_t i = 0;
            std::size_t got = 0;
            while (got < sizeof i) {
                const ssize_t n = read(fds[0], reinterpret_cast<char*>(&i) + got, sizeof i - got);
                if (n == 0) return false;
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return false;
                got += static_cast<std::size_t>(n);
            }
            reported.push_back(i);
            return true;
        };
        // The rounds wait for 10, 47, 84, 121 and 158 reports, so the kill comes at a different
        // stage each time.
        const std::size_t killAfter = 10 + static_cast<std::size_t>(round) * 37;
        while (reported.size() < killAfter && readOne()) {
        }
        // SIGKILL cannot be caught, so the store gets no chance to close or tidy up its files.
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        // The pipe keeps what the child sent before it died. Left unread, these numbers would make
        // finished writes look as if they had never been reported.
        while (readOne()) {  // what it reported before it died
        }
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped on its own, status " << status;
        ASSERT_GE(reported.size(), killAfter);

        auto store = Open();
        ASSERT_EQ(store->Location(), path);
        // Reports count up from 0 without gaps, so their number is also the first one not
        // reported. That write may be missing, or complete with only its report lost.
        const std::int32_t next = static_cast<std::int32_t>(reported.size());
        for (std::int32_t i = 0; i < next; ++i) {
            ASSERT_EQ(reported[static_cast<std::size_t>(i)], i);
            if (isBatch(i)) {
                for (int j = 0; j < BatchSize; ++j) {
                    ASSERT_EQ(store->GetInt(batchKey(round, i, j), -1), i * 100 + j) << i << "/" << j;
                }
            } else {
                ASSERT_EQ(store->GetInt(singleKey(round, i), -1), i * 7 + round) << i;
            }
        }
        // The write in flight when the writer died.
        if (isBatch(next)) {
            int present = 0;
            for (int j = 0; j < BatchSize; ++j) present += store->HasKey(batchKey(round, next, j));
            EXPECT_TRUE(present == 0 || present == BatchSize) << present << " of the batch kept";
        } else if (store->HasKey(singleKey(round, next))) {
            EXPECT_EQ(store->GetInt(singleKey(round, next)), next * 7 + round);
        }
        // Nothing past it.
        EXPECT_FALSE(store->HasKey(singleKey(round, next + 1)));
        // next + 1 may be a single write or a batch, so both forms of its key are checked; the
        // form that does not apply is absent anyway.
        EXPECT_FALSE(store->HasKey(batchKey(round, next + 1, 0)));
        EXPECT_FALSE(store->HasKey(batchKey(round, next + 2, 0)));
        EXPECT_TRUE(AsideFiles().empty());
    }
    // Covers all the rounds: opening a store after a kill must not log an error, as this is
    // ordinary recovery and not damage.
    EXPECT_TRUE(DrainErrors().empty());
}

// ---- the facade -----------------------------------------------------------------------------------

class PlayerPrefsFacade : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
        // The facade's store is static, so each test starts with an empty memory store of its own.
        PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
    }
    void TearDown() override {
        // Replaces whatever store the test left in use. A file store is thus closed before the
        // fixture's folder is removed with the other members.
        PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
        Log::SetEcho(true);
    }
    TempDir dir;
};

TEST_F(PlayerPrefsFacade, ForwardsToTheStoreInUse) {
    auto first = std::make_unique<MemoryPrefsStore>();
    // Use takes the ownership, so the raw pointer is good only until the store is replaced near
    // the end of this test.
    PrefsStore* firstRaw = first.get();
    PlayerPrefs::Use(std::move(first));
    EXPECT_EQ(&PlayerPrefs::Store(), firstRaw);

    ASSERT_TRUE(PlayerPrefs::SetInt("coins", 3));
    ASSERT_TRUE(PlayerPrefs::SetString("name", "Ann"));
    EXPECT_EQ(firstRaw->GetInt("coins"), 3);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_EQ(PlayerPrefs::GetInt("name", 4), 4);
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"coins", "name"}));
    ASSERT_TRUE(PlayerPrefs::DeleteKey("coins"));
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
    ASSERT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_TRUE(PlayerPrefs::Keys().empty());

    PlayerPrefs::SetInt("coins", 3);
    PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

TEST_F(PlayerPrefsFacade, NullStoreIsRefused) {
    PrefsStore* before = &PlayerPrefs::Store();
    // Refusing null keeps the facade with a store at all times, so its calls need no check for a
    // missing one.
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(&PlayerPrefs::Store(), before);
    EXPECT_TRUE(SomeLineHas(DrainErrors(), "no store"));
}

TEST_F(PlayerPrefsFacade, BatchCommitsWhenItEndsNormally) {
    PlayerPrefs::SetInt("level", 1);
    {
        // The batch opens when this object is made and commits when the block ends, without an
        // explicit call.
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("level", 2);
        PlayerPrefs::SetString("name", "Bo");
        EXPECT_EQ(PlayerPrefs::Store().BatchDepth(), 1);
    }
    EXPECT_EQ(PlayerPrefs::Store().BatchDepth(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Bo");

    // Stays alive until the end of the test. Having been committed by hand, it must do nothing
    // more when it is destroyed.
    PlayerPrefs::Batch batch;
    PlayerPrefs::SetInt("level", 3);
    EXPECT_TRUE(batch.Commit());
    EXPECT_EQ(PlayerPrefs::Store().BatchDepth(), 0);
    EXPECT_FALSE(batch.Commit());  // once only
    EXPECT_TRUE(SomeLineHas(DrainErrors(), "already ended"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
}

TEST_F(PlayerPrefsFacade, BatchIsDroppedOnRollbackOrException) {
    PlayerPrefs::SetInt("level", 1);
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("level", 2);
        // The batch has ended here, so the destructor at the end of the block must not commit
        // after all.
        batch.Rollback();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);

    try {
        // The throw destroys this object while the exception is on its way to the handler, and
        // that is what has to turn the usual commit into a rollback.
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("level", 3);
        PlayerPrefs::SetInt("coins", 9);
        throw std::runtime_error("reward failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(PlayerPrefs::Store().BatchDepth(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

// A batch that begins while another exception is already unwinding (in a destructor) must still
// commit when it ends normally.
TEST_F(PlayerPrefsFacade, BatchInsideUnwindingCommits) {
    struct SavesOnDestruction {
        // Runs while the exception below is unwinding. A batch that merely asked whether an
        // exception is in flight would drop its write here; what counts is whether a new one has
        // begun since the batch started.
        ~SavesOnDestruction() {
            PlayerPrefs::Batch batch;
            PlayerPrefs::SetInt("saved", 1);
        }
    };
    try {
        SavesOnDestruction saver;
        throw std::runtime_error("leaving");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
}

TEST_F(PlayerPrefsFacade, StoreCannotChangeWhileABatchIsOpen) {
    PrefsStore* before = &PlayerPrefs::Store();
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("level", 2);
        // If the swap went through, the end of the batch would reach a store that never began one,
        // and the pending write would be lost with the old store.
        PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
        EXPECT_EQ(&PlayerPrefs::Store(), before);
    }
    EXPECT_TRUE(SomeLineHas(DrainErrors(), "batch is open"));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 2);
}

TEST_F(PlayerPrefsFacade, OpenDefaultKeepsTheFileInTheDataFolder) {
    // Neither of the two folders exists yet, so OpenDefault has to create both.
    const std::string dataDir = dir.File("user/data");
    ASSERT_TRUE(PlayerPrefs::OpenDefault(dataDir));
    EXPECT_EQ(PlayerPrefs::Store().Location(), dataDir + "/prefs.sqlite3");
    {
        PlayerPrefs::Batch batch;
        PlayerPrefs::SetInt("level", 6);
        PlayerPrefs::SetString("name", "Ann");
    }
    // Replacing the store closes the file, so the values read below must come from disk.
    PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());

    ASSERT_TRUE(PlayerPrefs::OpenDefault(dataDir));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 6);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_TRUE(DrainErrors().empty());
}

TEST_F(PlayerPrefsFacade, OpenDefaultWithoutAUsableFolderRunsInMemory) {
    WriteBytes(dir.File("blocked"), "x");
    // False means that nothing will be kept, not that the facade is unusable: a memory store is in
    // place and accepts writes.
    EXPECT_FALSE(PlayerPrefs::OpenDefault(dir.File("blocked")));
    EXPECT_EQ(PlayerPrefs::Store().Location(), "");
    EXPECT_TRUE(SomeLineHas(DrainErrors(), "will not be kept"));
    EXPECT_TRUE(PlayerPrefs::SetInt("level", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 1);

    EXPECT_FALSE(PlayerPrefs::OpenDefault(""));
    EXPECT_TRUE(SomeLineHas(DrainErrors(), "will not be kept"));
}

// The store, its write-ahead files and the data folder are the player's only, whatever the umask;
// a store left world-readable by an earlier version is tightened when it opens.
TEST_F(PlayerPrefsFacade, DataFolderAndStoreFilesArePrivateWhateverTheUmask) {
    auto modeOf = [](const std::string& p) {
        // The word struct is needed because a function named stat exists too. A file that cannot
        // be looked up gives -1, which no expected mode equals.
        struct stat info {};
        return ::stat(p.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
    };
    // The umask belongs to the whole process, so the old one is kept and put back at the end. At 0
    // it masks nothing, and the private modes have to come from the store's own code.
    const mode_t saved = ::umask(0);
    const std::string dataDir = dir.File("home/share/stackfront");
    const bool kept = PlayerPrefs::OpenDefault(dataDir);
    PlayerPrefs::SetInt("level", 4);
    const std::string store = dataDir + "/prefs.sqlite3";
    EXPECT_TRUE(kept);
    EXPECT_EQ(modeOf(dataDir), 0700);
    EXPECT_EQ(modeOf(dir.File("home")), 0700) << "the folders created on the way too";
    // The two companion files are looked at while the store is open and has been written to,
    // because SQLite normally removes them when the last connection closes.
    for (const std::string& file : {store, store + "-wal", store + "-shm"}) EXPECT_EQ(modeOf(file), 0600) << file;
    // Closes the store, so that the next opening meets the loosened modes on a file and folder
    // that already exist.
    PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());

    ::chmod(store.c_str(), 0644);
    ::chmod(dataDir.c_str(), 0755);
    ::umask(022);
    EXPECT_TRUE(PlayerPrefs::OpenDefault(dataDir));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 4);
    EXPECT_EQ(modeOf(store), 0600);
    EXPECT_EQ(modeOf(dataDir), 0700);
    PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
    ::umask(saved);
    EXPECT_TRUE(DrainErrors().empty());
}

}  // namespace
