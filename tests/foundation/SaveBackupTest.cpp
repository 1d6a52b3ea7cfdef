#include "foundation/SaveBackup.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FoundationTestSupport.h"
#include "platform/device/DeviceTestSupport.h"
#include "foundation/GameInfo.h"
#include "foundation/SaveManager.h"
#include "platform/Clock.h"
#include "platform/PlayerPrefs.h"
#include "platform/SnapshotPrefsStore.h"
#include "platform/SqlitePrefsStore.h"
#include "platform/device/FileSystem.h"

namespace {

namespace fs = std::filesystem;
using foundationtest::Errors;
using foundationtest::FlakyStore;
using foundationtest::Snapshot;
using nlohmann::json;
using platform::PlayerPrefs;
using Stackfront::SaveBackup;
using Stackfront::SaveManager;

using TempFolder = devicetest::TempFolder;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A player some way into the game, with every kind of key the store holds: numbers (the extremes
// too), texts (empty, with quotes, line breaks and non-ASCII letters), presence flags (one holding
// 0, one holding a text) and keys of features the backup knows nothing about.
void FillPlayer(platform::PrefsStore& s) {
    s.SetInt("SetUpFirstTime", 1);
    s.SetInt("coin", 3450);
    s.SetInt("level", 11);
    s.SetInt("buyMeleeTime", INT_MAX);
    s.SetInt("startSkillSelect", -1);
    s.SetInt("lastSkillSelect", INT_MIN);
    s.SetInt("FireStrikeLevel", 3);
    s.SetString("unitInFloorStatus0", "RifleMan");
    s.SetString("unitInFloorStatus4", "SuperTytant");
    s.SetString("unitInFloorStatus5", "");
    s.SetString("unitInFloorStatus14", "Dretch");
    s.SetString("storeBagKey0", "Helicopter");
    s.SetString("storeBagKey3", "");
    s.SetString("LastTimeRaidBoss", "2027-01-02T09:30:00");
    s.SetInt("bagSlotUnlock0", 1);
    s.SetInt("meleeUnitUnlock3", 0);
    s.SetString("NewCardDretch", "seen? \"no\"\nline two \xc3\xa9\xe2\x82\xac");
    s.SetString("some future feature", "");
    s.SetInt("", 7);  // the empty key is a key too
}

// A backup file written by hand: the given parts, with a checksum that matches them unless told.
std::string MakeFile(const json& ints, const json& strings, int version = SaveBackup::FormatVersion,
                     const std::string& checksum = "") {
    std::vector<SaveBackup::Entry> entries;
    for (auto it = ints.begin(); it != ints.end(); ++it)
        if (it->is_number_integer()) entries.push_back({it.key(), true, it->get<std::int32_t>(), ""});
    for (auto it = strings.begin(); it != strings.end(); ++it)
        if (it->is_string()) entries.push_back({it.key(), false, 0, it->get<std::string>()});
    json file = {{"format", SaveBackup::Magic}, {"version", version}, {"game", "0.0.1"},
                 {"exported", "2027-01-01T10:00:00"}, {"ints", ints}, {"strings", strings}};
    file["checksum"] = checksum.empty() ? SaveBackup::Checksum(SaveBackup::CanonicalText("0.0.1", "2027-01-01T10:00:00", entries))
                                        : checksum;
    return file.dump();
}

class SaveBackupTest : public foundationtest::FlakyStoreTest {
protected:
    void SetUp() override {
        FlakyStoreTest::SetUp();
        platform::Clock::Set({2027, 1, 2, 15, 50, 7});
        SaveBackup::onImported = nullptr;
        SaveBackup::SetFolder("");
        SaveBackup::SetImportFile("");
    }
    void TearDown() override {
        SaveBackup::onImported = nullptr;
        SaveBackup::SetFolder("");
        SaveBackup::SetImportFile("");
        platform::Clock::UseRealClock();
        FlakyStoreTest::TearDown();
    }

    std::string ExportNow() {
        std::string error;
        std::optional<std::string> text = SaveBackup::Export(&error);
        EXPECT_TRUE(text) << error;
        return text.value_or("");
    }
};

TEST_F(SaveBackupTest, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(SaveBackup::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(SaveBackup::Crc32(""), 0u);
    EXPECT_EQ(SaveBackup::Checksum("123456789"), "crc32:cbf43926");
}

TEST_F(SaveBackupTest, ExportThenImportGivesBackEveryKeyWithItsKind) {
    FillPlayer(*store_);
    const auto original = Snapshot(*store_);
    const std::string file = ExportNow();

    // The player goes on: keys change kind, new ones appear, old ones go.
    store_->SetString("coin", "lots");
    store_->SetInt("unitInFloorStatus0", 5);
    store_->DeleteKey("SetUpFirstTime");
    store_->SetInt("rewardLevelGift0", 1);
    store_->SetInt("level", 40);
    int imported = 0;
    SaveBackup::onImported = [&] { ++imported; };

    std::string error;
    ASSERT_TRUE(SaveBackup::Import(file, &error)) << error;
    EXPECT_EQ(Snapshot(*store_), original);
    EXPECT_EQ(imported, 1);
    // The same store exports the same file again (same clock): nothing was lost on the way.
    EXPECT_EQ(ExportNow(), file);
}

TEST_F(SaveBackupTest, InspectTellsWhatTheFileHoldsAsThePlayerSeesIt) {
    FillPlayer(*store_);
    const std::string file = ExportNow();
    store_->DeleteAll();

    const SaveBackup::Inspection inspection = SaveBackup::Inspect(file);
    ASSERT_TRUE(inspection.ok) << inspection.error;
    const SaveBackup::Contents& c = inspection.contents;
    EXPECT_EQ(c.levelShown, 12);
    EXPECT_EQ(c.coins, 3450);
    EXPECT_EQ(c.board, (std::vector<std::string>{"RifleMan", "SuperTytant", "Dretch"}));
    EXPECT_EQ(c.bag, (std::vector<std::string>{"Helicopter"}));
    EXPECT_EQ(c.gameVersion, Stackfront::GameVersion());
    EXPECT_EQ(c.exportedAt, "2027-01-02T15:50:07");
    EXPECT_EQ(c.entries.size(), 19u);
    EXPECT_EQ(SaveBackup::Describe(c), "Level 12, 3k coins, 3 units on the board, 1 in the bag");
    // Looking changes nothing.
    EXPECT_EQ(store_->Keys().size(), 0u);
}

TEST_F(SaveBackupTest, AnEmptyStoreMakesAFileThatEmptiesTheStore) {
    const std::string file = ExportNow();
    FillPlayer(*store_);
    ASSERT_TRUE(SaveBackup::Import(file));
    EXPECT_TRUE(store_->Keys().empty());
    const SaveBackup::Inspection inspection = SaveBackup::Inspect(file);
    EXPECT_EQ(SaveBackup::Describe(inspection.contents), "Level 1, 0 coins, 0 units on the board, 0 in the bag");
}

// Every file that cannot be trusted or used is refused with a reason a player can read, and the
// store is left exactly as it was.
TEST_F(SaveBackupTest, EveryBadFileIsRefusedAndChangesNothing) {
    FillPlayer(*store_);
    const std::string good = ExportNow();
    json parsed = json::parse(good);
    auto edited = [&](const std::function<void(json&)>& change) {
        json copy = parsed;
        change(copy);
        return copy.dump();
    };
    std::string oneDigitOff = good;
    oneDigitOff.replace(oneDigitOff.find("3450"), 4, "3451");

    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"cut in half", good.substr(0, good.size() / 2), "truncated"},
        {"last brace missing", good.substr(0, good.rfind('}')), "truncated"},
        {"plain text", "my save, honest", "not a save file"},
        {"a picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a save file"},
        {"JSON of someone else", R"({"format":"other-game","version":1})", "not a save file"},
        {"JSON that is not an object", "[1,2,3]", "not a save file"},
        {"the browser's own snapshot", R"({"format":1,"ints":{"coin":5},"strings":{}})", "not a save file"},
        {"newer format", edited([](json& f) { f["version"] = SaveBackup::FormatVersion + 1; }), "newer version"},
        {"version missing", edited([](json& f) { f.erase("version"); }), "damaged"},
        {"version zero", edited([](json& f) { f["version"] = 0; }), "damaged"},
        {"one digit changed", oneDigitOff, "checksum"},
        {"checksum missing", edited([](json& f) { f.erase("checksum"); }), "damaged"},
        {"a key removed", edited([](json& f) { f["strings"].erase("storeBagKey0"); }), "checksum"},
        {"a key added", edited([](json& f) { f["ints"]["coin2"] = 1; }), "checksum"},
        {"kind changed", edited([](json& f) { f["ints"].erase("coin"); f["strings"]["coin"] = "3450"; }), "checksum"},
        {"metadata changed", edited([](json& f) { f["exported"] = "2027-01-02T15:50:08"; }), "checksum"},
        {"ints missing", edited([](json& f) { f.erase("ints"); }), "damaged"},
        {"a fraction", edited([](json& f) { f["ints"]["coin"] = 1.5; }), "whole number"},
        {"beyond 32 bits", edited([](json& f) { f["ints"]["coin"] = 4294967296LL; }), "out of range"},
        {"beyond any number", std::string(good).replace(good.find("3450"), 4, "1e99999"), "out of range"},
        {"a text that is a number", edited([](json& f) { f["strings"]["LastTimeRaidBoss"] = 5; }), "not a text"},
        {"a key given twice", MakeFile({{"coin", 5}}, {{"coin", "5"}}), "given twice"},
        {"negative coins", MakeFile({{"coin", -5}, {"level", 3}}, json::object()), "coin total is -5"},
        {"coins as a text", MakeFile(json::object(), {{"coin", "5"}}), "\"coin\" holds a text"},
        {"level as a text", MakeFile(json::object(), {{"level", "three"}}), "\"level\" holds a text"},
        {"a skill level as a text", MakeFile(json::object(), {{"MeteorLevel", "max"}}), "\"MeteorLevel\""},
        {"a board slot as a number", MakeFile({{"unitInFloorStatus3", 2}}, json::object()), "\"unitInFloorStatus3\" holds a number"},
        {"a bag slot as a number", MakeFile({{"storeBagKey11", 2}}, json::object()), "\"storeBagKey11\""},
        {"far too large", std::string(SaveBackup::MaxFileBytes + 1, ' '), "too large"},
    };
    const auto before = Snapshot(*store_);
    int imported = 0;
    SaveBackup::onImported = [&] { ++imported; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SaveBackup::Inspection inspection = SaveBackup::Inspect(c.text);
        EXPECT_FALSE(inspection.ok);
        EXPECT_NE(inspection.error.find(c.reason), std::string::npos) << inspection.error;
        std::string error;
        EXPECT_FALSE(SaveBackup::Import(c.text, &error));
        EXPECT_EQ(error, inspection.error);
        EXPECT_EQ(foundationtest::LinesWithAll(Errors(), {"import refused", c.reason}).size(), 1u);
        EXPECT_EQ(Snapshot(*store_), before);
    }
    EXPECT_EQ(imported, 0);
    // Hand-made files are good ones but for what each case changes; keys the game does not read
    // (no board node 15) may hold either kind.
    EXPECT_TRUE(SaveBackup::Inspect(MakeFile({{"coin", 0}, {"unitInFloorStatus15", 2}}, {{"levels", "x1"}})).ok);
}

// A store that cannot keep the new state (a full disk) keeps the old one whole: not a mix of the
// file and what was there.
TEST_F(SaveBackupTest, AnImportTheStoreCannotKeepLeavesTheOldStateWhole) {
    FillPlayer(*store_);
    const std::string file = MakeFile({{"coin", 99}, {"level", 2}}, {{"unitInFloorStatus0", "Dretch"}});
    const auto before = Snapshot(*store_);
    store_->failCommits = true;
    int imported = 0;
    SaveBackup::onImported = [&] { ++imported; };
    std::string error;
    EXPECT_FALSE(SaveBackup::Import(file, &error));
    EXPECT_NE(error.find("progress is as it was"), std::string::npos) << error;
    EXPECT_EQ(Snapshot(*store_), before);
    EXPECT_EQ(imported, 0);
    EXPECT_EQ(foundationtest::LinesWithAll(Errors(), {"import failed"}).size(), 1u);

    store_->failCommits = false;
    ASSERT_TRUE(SaveBackup::Import(file, &error)) << error;
    EXPECT_EQ(Snapshot(*store_), (std::map<std::string, std::string>{
                                     {"coin", "int:99"}, {"level", "int:2"}, {"unitInFloorStatus0", "str:Dretch"}}));
}

TEST_F(SaveBackupTest, AnImportInsideAnotherChangeIsRefused) {
    FillPlayer(*store_);
    const std::string file = MakeFile({{"coin", 99}}, json::object());
    const auto before = Snapshot(*store_);
    PlayerPrefs::Batch batch;
    std::string error;
    EXPECT_FALSE(SaveBackup::Import(file, &error));
    EXPECT_NE(error.find("middle of saving"), std::string::npos);
    EXPECT_EQ(Snapshot(*store_), before);
}

// The file store on disk: refused files leave its files byte for byte as they were, and a good
// one replaces its content for the next start too.
TEST_F(SaveBackupTest, TheFileStoreIsUntouchedByRefusalsAndKeepsAnImport) {
    TempFolder dir;
    const std::string path = dir.path() + "/prefs.sqlite3";
    PlayerPrefs::Use(platform::SqlitePrefsStore::Open(path));
    FillPlayer(PlayerPrefs::Store());
    const std::string good = ExportNow();
    std::string bad = good;
    bad.replace(bad.find("RifleMan"), 8, "RifleMen");

    const std::string dbBefore = ReadBytes(path), walBefore = ReadBytes(path + "-wal");
    EXPECT_FALSE(SaveBackup::Import(bad));
    EXPECT_FALSE(SaveBackup::Import(good.substr(0, 40)));
    EXPECT_FALSE(SaveBackup::Import(MakeFile({{"coin", -1}}, json::object())));
    EXPECT_EQ(ReadBytes(path), dbBefore);
    EXPECT_EQ(ReadBytes(path + "-wal"), walBefore);

    ASSERT_TRUE(SaveBackup::Import(MakeFile({{"coin", 12}}, {{"storeBagKey2", "Rapter"}})));
    PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());  // closes the file
    auto reopened = platform::SqlitePrefsStore::Open(path);
    EXPECT_EQ(reopened->Keys(), (std::vector<std::string>{"coin", "storeBagKey2"}));
    EXPECT_EQ(reopened->GetInt("coin"), 12);
    EXPECT_EQ(reopened->GetString("storeBagKey2"), "Rapter");
}

// A disk that stops taking writes half-way through an import (what a full disk looks like to the
// file store): the import says so, the database file is byte for byte what it was, and the next
// start finds the old state.
TEST_F(SaveBackupTest, AFullDiskDuringAnImportLeavesTheFileAsItWas) {
    TempFolder dir;
    const std::string path = dir.path() + "/prefs.sqlite3";
    PlayerPrefs::Use(platform::SqlitePrefsStore::Open(path));
    FillPlayer(PlayerPrefs::Store());
    const std::string file = MakeFile({{"coin", 99}, {"level", 2}}, {{"unitInFloorStatus0", "Dretch"}});
    PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());

    const pid_t pid = fork();
    if (pid == 0) {
        PlayerPrefs::Use(platform::SqlitePrefsStore::Open(path));
        const auto before = PlayerPrefs::Keys();
        const std::string dbBefore = ReadBytes(path);
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1;
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        const bool imported = SaveBackup::Import(file, &error);
        const bool unchanged = PlayerPrefs::Keys() == before && PlayerPrefs::GetInt("coin") == 3450;
        // The database itself is untouched. The write-ahead log may keep the first byte of a header
        // SQLite could not finish; it reads such a log as empty (the reopened store below shows it).
        const bool sameBytes = ReadBytes(path) == dbBefore;
        _exit(imported ? 1 : !unchanged ? 2 : error.find("progress is as it was") == std::string::npos ? 3 : !sameBytes ? 4 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported success, 2: the store changed, 3: no clear message, 4: the files changed";
    auto reopened = platform::SqlitePrefsStore::Open(path);
    EXPECT_EQ(reopened->GetInt("coin"), 3450);
    EXPECT_EQ(reopened->GetString("unitInFloorStatus4"), "SuperTytant");
}

// Browser storage for the test: slots in memory.
class MapStorage : public platform::SnapshotStorage {
public:
    std::optional<std::string> Read(const std::string& slot) override {
        auto it = slots.find(slot);
        return it == slots.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    bool Write(const std::string& slot, const std::string& text) override {
        slots[slot] = text;
        return true;
    }
    std::string Describe() const override { return "test storage"; }
    std::map<std::string, std::string> slots;
};

// A file made on the desktop (the file store) imports in the browser (the snapshot store) and the
// browser's export imports back on the desktop, with the same content either way.
TEST_F(SaveBackupTest, DesktopAndBrowserReadEachOthersFiles) {
    TempFolder dir;
    PlayerPrefs::Use(platform::SqlitePrefsStore::Open(dir.path() + "/prefs.sqlite3"));
    FillPlayer(PlayerPrefs::Store());
    const std::string fromDesktop = ExportNow();

    PlayerPrefs::Use(std::make_unique<platform::SnapshotPrefsStore>(std::make_unique<MapStorage>(), "stackfront.prefs"));
    PlayerPrefs::SetInt("coin", 1);
    ASSERT_TRUE(SaveBackup::Import(fromDesktop));
    const std::string fromBrowser = ExportNow();
    EXPECT_EQ(fromBrowser, fromDesktop);

    PlayerPrefs::Use(platform::SqlitePrefsStore::Open(dir.path() + "/other.sqlite3"));
    PlayerPrefs::SetString("level", "junk");
    ASSERT_TRUE(SaveBackup::Import(fromBrowser));
    EXPECT_EQ(ExportNow(), fromDesktop);
    PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
}

TEST_F(SaveBackupTest, ExportsGoToTimeStampedFilesAndTheNewestIsImported) {
    TempFolder dir;
    const std::string folder = dir.path() + "/backups";
    EXPECT_EQ(SaveBackup::FileNameFor("2027-01-02T15:50:07"), "stackfront-save-20270102-155007.json");
    EXPECT_FALSE(SaveBackup::NewestIn(folder));

    store_->SetInt("coin", 1);
    std::string error;
    auto first = SaveBackup::ExportToFolder(folder, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(*first, folder + "/stackfront-save-20270102-155007.json");
    store_->SetInt("coin", 2);
    auto second = SaveBackup::ExportToFolder(folder, &error);  // the same second
    ASSERT_TRUE(second) << error;
    EXPECT_EQ(*second, folder + "/stackfront-save-20270102-155007-2.json");
    platform::Clock::Set({2026, 12, 31, 23, 0, 0});  // a clock set back does not win
    store_->SetInt("coin", 3);
    ASSERT_TRUE(SaveBackup::ExportToFolder(folder, &error));
    platform::FileSystem::WriteText(folder + "/notes.txt", "not a save");
    platform::FileSystem::WriteText(folder + "/stackfront-save-20270102-155007-x.json", "not ours either");
    EXPECT_EQ(SaveBackup::NewestIn(folder), second);

    // Ten exports in one second: "-10" is newer than "-9", whatever the names' byte order says.
    {
        TempFolder many;
        for (const char* n : {"", "-2", "-9", "-10"})
            platform::FileSystem::WriteText(many.path() + "/stackfront-save-20270102-155007" + n + ".json", "x");
        EXPECT_EQ(SaveBackup::NewestIn(many.path()), many.path() + "/stackfront-save-20270102-155007-10.json");
    }

    SaveBackup::SetFolder(folder);
    std::string path;
    auto text = SaveBackup::ReadImportCandidate(&path, &error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(path, *second);
    EXPECT_EQ(SaveBackup::Inspect(*text).contents.coins, 2);

    SaveBackup::SetImportFile(*first);
    text = SaveBackup::ReadImportCandidate(&path, &error);
    ASSERT_TRUE(text);
    EXPECT_EQ(SaveBackup::Inspect(*text).contents.coins, 1);

    SaveBackup::SetImportFile("");
    SaveBackup::SetFolder(dir.path() + "/nothing here");
    EXPECT_FALSE(SaveBackup::ReadImportCandidate(&path, &error));
    EXPECT_NE(error.find("no save file"), std::string::npos);
}

TEST_F(SaveBackupTest, AKeyThatIsNotUtf8IsNotExportedHalfWay) {
    store_->SetInt("coin", 5);
    store_->SetString("bad\xff", "x");
    std::string error;
    EXPECT_FALSE(SaveBackup::Export(&error));
    EXPECT_NE(error.find("UTF-8"), std::string::npos);
}

}  // namespace

namespace {

// Files written by an earlier build are kept in the tree: the format may grow, but what was once
// exported must keep importing (and the bad copies keep being refused).
TEST_F(SaveBackupTest, FilesOfAnEarlierBuildStillImport) {
    const std::string folder = std::string(STACKFRONT_TEST_DATA_DIR) + "/saves/";
    const auto good = platform::FileSystem::ReadText(folder + "level25.json");
    ASSERT_TRUE(good);
    const SaveBackup::Inspection inspection = SaveBackup::Inspect(*good);
    ASSERT_TRUE(inspection.ok) << inspection.error;
    EXPECT_EQ(SaveBackup::Describe(inspection.contents), "Level 25, 4k coins, 1 unit on the board, 1 in the bag");
    ASSERT_TRUE(SaveBackup::Import(*good));
    EXPECT_EQ(store_->GetString("storeBagKey0"), "Helicopter");
    EXPECT_EQ(store_->GetInt("coin"), 4321);

    const std::pair<const char*, const char*> refused[] = {
        {"damaged.json", "checksum"}, {"newer.json", "newer version"}, {"truncated.json", "truncated"}, {"foreign.json", "not a save"}};
    for (const auto& [name, reason] : refused) {
        SCOPED_TRACE(name);
        const auto text = platform::FileSystem::ReadText(folder + name);
        ASSERT_TRUE(text);
        EXPECT_NE(SaveBackup::Inspect(*text).error.find(reason), std::string::npos);
    }
}

}  // namespace
