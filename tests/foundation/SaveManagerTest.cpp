/*
 * Checks the saved-progress layer against an in-memory key-value store, comparing both what the
 * game reads back and the exact keys and types stored. Each test starts on a new store that the
 * fixture hands to PlayerPrefs, keeping a raw pointer to it. Writes go in through SaveManager or
 * PlayerPrefs and are then looked up directly in that store, so a wrong key name cannot hide
 * behind a matching getter. Damaged values are planted the other way round, beneath SaveManager,
 * and then read through it. Log output counts as a result too: Errors() hands over the lines
 * gathered since its last call, so a test drains it before the step it wants to judge.
 */
#include "foundation/SaveManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FoundationTestSupport.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"

namespace {

using foundationtest::Errors;
using platform::MemoryPrefsStore;
using platform::PlayerPrefs;
using Stackfront::SaveManager;
using Stackfront::StaticFuction;
using Stackfront::UnitCatalogue;

// An in-memory store whose outermost commit can be made to fail (a full disk, a killed process):
// the batch's writes are then dropped, as a real store does.
class FlakyStore : public MemoryPrefsStore {
public:
    // Switched by a test at any moment; turning it off again lets the same store accept the next
    // commit.
    bool failCommits = false;
    // Only the outermost commit fails. With two nested batches the inner commit sees depth 2 and
    // goes to the base class, and the outer one sees depth 1, rolls back and returns false. The
    // depth is read before the base class closes the batch, so 1 means that this call would make
    // the writes final.
    bool CommitBatch() override {
        if (failCommits && BatchDepth() == 1) {
            RollbackBatch();
            return false;
        }
        // Inner commits must still reach the base class even while failures are on, or the depth
        // would never come down to 1.
        return MemoryPrefsStore::CommitBatch();
    }
};

// Everything the store holds, as text, to compare whole states.
std::map<std::string, std::string> Snapshot(const MemoryPrefsStore& store) {
    // The type prefix keeps the number 1 ("int:1") apart from the text "1" ("str:1"), so a value
    // saved with the wrong type makes two snapshots differ. The map sorts by key, so the order in
    // which the store lists its keys has no effect.
    std::map<std::string, std::string> out;
    for (const std::string& key : store.Keys()) {
        if (auto i = store.FindInt(key)) out[key] = "int:" + std::to_string(*i);
        else if (const std::string* s = store.FindString(key)) out[key] = "str:" + *s;
    }
    return out;
}

// Gives each test an empty store and no settings hook. Both are process-wide, so they are put back
// afterwards as well, or one test would leak into the next.
class SaveManagerTest : public foundationtest::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        auto store = std::make_unique<FlakyStore>();
        // The raw pointer has to be taken before the move, which leaves the local pointer null.
        store_ = store.get();
        PlayerPrefs::Use(std::move(store));
        // The hook is static, and a test may bind it to its own local variables. Clearing it here
        // and in TearDown keeps a later test from calling into a stack frame that has ended.
        SaveManager::onSettingsReset = nullptr;
    }
    void TearDown() override {
        SaveManager::onSettingsReset = nullptr;
        // Replaces the test's store before the base class tears down, so store_ must not be used
        // from here on.
        PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
        FoundationTest::TearDown();
    }
    // Not owned: PlayerPrefs holds the store, and this pointer gives tests access to failCommits
    // and to raw keys.
    FlakyStore* store_ = nullptr;
};

// Pins the complete result of the first start, then shows that the flag it leaves turns later
// starts into no-ops.
TEST_F(SaveManagerTest, FirstTimeSetUpOnAFreshStoreRunsOnce) {
    int settingsReloads = 0;
    SaveManager::onSettingsReset = [&] { ++settingsReloads; };

    ASSERT_TRUE(SaveManager::CheckFirstTimePlay());
    EXPECT_EQ(settingsReloads, 1);

    // The whole store is compared, so an extra key fails the test just as a missing one does. The
    // empty formation slots are really written, while coin, level and settingVibrate are left out
    // and therefore read as 0 further down.
    const std::map<std::string, std::string> expected = {
        {"SetUpFirstTime", "int:1"},
        {"unitInFloorStatus0", "str:RifleMan"},  {"unitInFloorStatus1", "str:"},  {"unitInFloorStatus2", "str:"},
        {"unitInFloorStatus3", "str:"},          {"unitInFloorStatus4", "str:"},  {"unitInFloorStatus5", "str:"},
        {"unitInFloorStatus6", "str:"},          {"unitInFloorStatus7", "str:"},  {"unitInFloorStatus8", "str:"},
        {"unitInFloorStatus9", "str:"},          {"unitInFloorStatus10", "str:"}, {"unitInFloorStatus11", "str:"},
        {"unitInFloorStatus12", "str:"},         {"unitInFloorStatus13", "str:"}, {"unitInFloorStatus14", "str:"},
        {"bagSlotUnlock0", "int:1"},
        {"FireStrikeLevel", "int:1"},
        {"startSkillSelect", "int:-1"},          {"lastSkillSelect", "int:-1"},
        {"meleeUnitUnlock0", "int:1"},           {"acherUnitUnlock0", "int:1"},
        {"settingSound", "int:1"},               {"settingVolume", "int:1"},      {"settingGraphic", "int:1"},
    };
    EXPECT_EQ(Snapshot(*store_), expected);

    // What the rest of the game reads afterwards.
    std::vector<std::string> formation(15);
    formation[0] = "RifleMan";
    EXPECT_EQ(SaveManager::LoadPlayerUnitInformation(15), formation);
    EXPECT_EQ(SaveManager::GetCoin(), 0);
    EXPECT_EQ(SaveManager::GetLevel(), 0);
    EXPECT_EQ(SaveManager::GetVibrateSetting(), 0);
    EXPECT_EQ(SaveManager::GetSoundSetting(), 1);
    // The extra parentheses are needed because the preprocessor would otherwise split the macro
    // argument at the comma inside the template brackets.
    EXPECT_EQ((SaveManager::GetSkillSelect()), (std::array<std::int32_t, 2>{-1, -1}));
    EXPECT_TRUE(SaveManager::IsMeleeUnitUnlock(0));
    EXPECT_FALSE(SaveManager::IsMeleeUnitUnlock(1));

    // Later starts change nothing, even after the player has progressed.
    SaveManager::SetCoin(500);
    SaveManager::SavePlayerUnitInformation("Dretch", 0);
    // Taken after the coins and the first slot have changed. If set-up ran again it would put
    // RifleMan back in slot 0, and the comparison would show it.
    const auto progressed = Snapshot(*store_);
    EXPECT_FALSE(SaveManager::CheckFirstTimePlay());
    EXPECT_FALSE(SaveManager::CheckFirstTimePlay());
    EXPECT_EQ(Snapshot(*store_), progressed);
    EXPECT_EQ(settingsReloads, 1);
}

// Set-up must be all or nothing: its writes share one batch, so a failed commit loses them
// together and the next start can try again.
TEST_F(SaveManagerTest, FirstTimeSetUpThatCannotBeStoredLeavesNothingAndRunsAgain) {
    store_->failCommits = true;
    EXPECT_FALSE(SaveManager::CheckFirstTimePlay());
    // Not even the flag: a flag without the formation would strand the player on an empty board.
    EXPECT_EQ(store_->Size(), 0u);
    // The failure is reported in a single line, not once for each key that was lost.
    EXPECT_EQ(foundationtest::LinesWithAll(Errors(), {"first-time set-up"}).size(), 1u);

    store_->failCommits = false;
    EXPECT_TRUE(SaveManager::CheckFirstTimePlay());
    EXPECT_EQ(SaveManager::LoadPlayerUnitInformation(1), std::vector<std::string>{"RifleMan"});
}

// Runs one sequence over every flag: absent, present with odd values, set, cleared. Two rows
// negate their call because the function answers the opposite question: a gift is available while
// its key is absent, and CheckFirstTimePlay returns true while its flag is absent.
TEST_F(SaveManagerTest, FlagsArePresenceOnly) {
    const struct {
        const char* key;
        std::function<bool()> test;
        std::function<void()> set;
        std::function<void()> clear;  // null when the flag cannot be cleared
    } cases[] = {
        {"meleeUnitUnlock3", [] { return SaveManager::IsMeleeUnitUnlock(3); }, [] { SaveManager::UnlockMeleeUnit(3); }, nullptr},
        {"acherUnitUnlock9", [] { return SaveManager::IsAcherUnitUnlock(9); }, [] { SaveManager::UnlockAcherUnit(9); }, nullptr},
        {"bagSlotUnlock11", [] { return SaveManager::IsBagSlotHasUnlock(11); }, [] { SaveManager::UnlockBagSlot(11); }, nullptr},
        {"NewCardSuperTytant", [] { return SaveManager::IsNewCard("SuperTytant"); }, [] { SaveManager::SetNewCard("SuperTytant"); },
         [] { SaveManager::SetCardToOld("SuperTytant"); }},
        {"activeAds", [] { return SaveManager::IsActiveAds(); }, [] { SaveManager::ActiveAds(); }, nullptr},
        {"ConductRated", [] { return SaveManager::IsRated(); }, [] { SaveManager::ConductRated(); }, nullptr},
        {"rewardLevelGift4", [] { return !SaveManager::RewardLevelGiftAvailable(4); }, [] { SaveManager::RewardLevelGift(4); }, nullptr},
        {"NewSkillNoticeMeteorLevel", [] { return SaveManager::IsNewSkill("MeteorLevel"); },
         [] { SaveManager::SetNewSkill("MeteorLevel"); }, [] { SaveManager::SetSkillToOld("MeteorLevel"); }},
        {"SetUpFirstTime", [] { return !SaveManager::CheckFirstTimePlay(); }, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::DeleteAll();
        // The set-up flag cannot be tested while absent, because asking runs the set-up and writes
        // the flag.
        if (std::string(c.key) != "SetUpFirstTime") {
            EXPECT_FALSE(c.test());
        }
        // Whatever the stored value (0, a text), only the key's presence counts.
        PlayerPrefs::SetInt(c.key, 0);
        EXPECT_TRUE(c.test());
        PlayerPrefs::SetString(c.key, "no");
        EXPECT_TRUE(c.test());
        if (c.set) {
            // The key is removed first, so that the value 1 found below can only come from the
            // setter and not from the text stored above.
            PlayerPrefs::DeleteKey(c.key);
            c.set();
            EXPECT_EQ(store_->FindInt(c.key), 1);
        }
        // Clearing has to delete the key. Storing 0 would leave the flag on, since presence is
        // what counts.
        if (c.clear) {
            c.clear();
            EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
            EXPECT_FALSE(c.test());
        }
    }
}

TEST_F(SaveManagerTest, ClearingAFlagThatWasNeverSetChangesNothing) {
    // An unrelated key gives the snapshot something to lose, so a clear that wiped too much would
    // be noticed.
    PlayerPrefs::SetInt("coin", 7);
    const auto before = Snapshot(*store_);
    SaveManager::SetCardToOld("Dretch");
    SaveManager::SetSkillToOld("BashLevel");
    EXPECT_EQ(Snapshot(*store_), before);
}

// Each row ties a getter and setter to the literal key name, because renaming a key would orphan
// the values in existing saves. Coins are missing here since they are clamped and would not return
// negative values unchanged.
TEST_F(SaveManagerTest, IntegerKeysRoundTripUnderTheirNames) {
    const struct {
        const char* key;
        std::function<void(std::int32_t)> set;
        std::function<std::int32_t()> get;
    } cases[] = {
        {"level", SaveManager::SetLevel, SaveManager::GetLevel},
        {"buyMeleeTime", SaveManager::SetMeleeBuyTime, SaveManager::GetMeleeBuyTime},
        {"buyAcherTime", SaveManager::SetAcherBuyTime, SaveManager::GetAcherBuyTime},
        {"settingSound", SaveManager::SetSoundSetting, SaveManager::GetSoundSetting},
        {"settingVolume", SaveManager::SetVolumeSetting, SaveManager::GetVolumeSetting},
        {"settingVibrate", SaveManager::SetVibrateSetting, SaveManager::GetVibrateSetting},
        {"settingGraphic", SaveManager::SetGraphicSetting, SaveManager::GetGraphicSetting},
        {"autoMergerTime", SaveManager::SetAutoMergerTime, SaveManager::GetAutoMergerTime},
        {"losingStreak", SaveManager::SetLosingStreak, SaveManager::GetLosingStreak},
        {"adsLosingStreak", SaveManager::SetAdsLosingStreak, SaveManager::GetAdsLosingStreak},
        {"watchedAdsInCardSuperTytant", [](std::int32_t v) { SaveManager::SetWatchedAdsInCardPanel("SuperTytant", v); },
         [] { return SaveManager::GetWatchedAdsInCardPanel("SuperTytant"); }},
        {"MeteorLevel", [](std::int32_t v) { PlayerPrefs::SetInt("MeteorLevel", v); }, [] { return SaveManager::GetSkillLevel("MeteorLevel"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        PlayerPrefs::DeleteAll();
        EXPECT_EQ(c.get(), 0);  // absent reads as 0
        // Both ends of the 32-bit range and a negative number must come back unchanged: these
        // settings are stored without clamping.
        for (std::int32_t v : {1, -1, INT32_MAX, INT32_MIN}) {
            c.set(v);
            EXPECT_EQ(store_->FindInt(c.key), v);
            EXPECT_EQ(c.get(), v);
        }
        // The store was emptied at the start of the row, so a size of 1 proves that the setter
        // touched no other key.
        EXPECT_EQ(store_->Size(), 1u);
    }
}

// Coins stay within 0..INT32_MAX: additions saturate at the top, a negative total is never stored,
// and one found in the store (a damaged file) is repaired to 0 with a line saying so.
TEST_F(SaveManagerTest, CoinsStayWithinTheirRange) {
    const struct {
        const char* name;
        std::int32_t start;
        std::int64_t add;
        std::int32_t expected;
    } additions[] = {
        {"plain", 100, 250, 350},
        {"at the top", INT32_MAX, 338, INT32_MAX},
        {"just below the top", INT32_MAX - 10, 11, INT32_MAX},
        {"huge amount", 5, std::int64_t{1} << 62, INT32_MAX},
        {"spending", 500, -200, 300},
        {"spending more than there is", 50, -200, 0},
    };
    for (const auto& c : additions) {
        SCOPED_TRACE(c.name);
        SaveManager::SetCoin(c.start);
        // The sum is limited twice. INT32_MAX - 10 plus 11 is one past the top and stays at
        // INT32_MAX; 50 minus 200 gives -150, which is stored as 0. The amount is 64-bit, so 5
        // plus 2^62 saturates too instead of being cut to 32 bits first.
        SaveManager::AddCoin(c.add);
        EXPECT_EQ(store_->FindInt("coin"), c.expected);
    }
    // Discards what the table above logged, so the counts below cover only their own step.
    Errors();

    SaveManager::SetCoin(-5);
    EXPECT_EQ(store_->FindInt("coin"), 0);
    EXPECT_EQ(foundationtest::LinesWithAll(Errors(), {"coin total of -5", "0 is stored"}).size(), 1u);

    // Written straight into the store, because SetCoin would replace a negative total with 0
    // before it got there.
    store_->SetInt("coin", -2147483309);
    EXPECT_EQ(SaveManager::GetCoin(), 0);
    // Reading also repairs the stored value, which is why the second read below finds nothing to
    // report.
    EXPECT_EQ(store_->FindInt("coin"), 0);
    EXPECT_EQ(foundationtest::LinesWithAll(Errors(), {"-2147483309", "repaired to 0"}).size(), 1u);
    EXPECT_EQ(SaveManager::GetCoin(), 0);
    EXPECT_TRUE(Errors().empty()) << "the repair is reported once";

    // The helper saturates at both ends and knows nothing of the floor at 0: 7 minus 2^62 gives
    // INT32_MIN. Keeping coins from going negative is a separate step.
    EXPECT_EQ(SaveManager::SaturatingAdd(INT32_MAX, 1), INT32_MAX);
    EXPECT_EQ(SaveManager::SaturatingAdd(INT32_MIN, -1), INT32_MIN);
    EXPECT_EQ(SaveManager::SaturatingAdd(7, -(std::int64_t{1} << 62)), INT32_MIN);
}

TEST_F(SaveManagerTest, SkillChoiceIsTwoKeysInOrder) {
    // Two different values, so that swapped keys or a swapped result would show.
    SaveManager::SetSkillSelect(3, 7);
    EXPECT_EQ(store_->FindInt("startSkillSelect"), 3);
    EXPECT_EQ(store_->FindInt("lastSkillSelect"), 7);
    EXPECT_EQ((SaveManager::GetSkillSelect()), (std::array<std::int32_t, 2>{3, 7}));
}

TEST_F(SaveManagerTest, FormationAndBagSlotsRoundTrip) {
    const std::vector<std::string> formation = {"RifleMan", "", "SuperTytant", "", "XenomorphRex"};
    // Five entries write slots 0 to 4 only; the ten after them stay absent from the store.
    SaveManager::SaveTotalPlayerUnitInformation(formation);
    EXPECT_EQ(store_->FindString("unitInFloorStatus2") ? *store_->FindString("unitInFloorStatus2") : "?", "SuperTytant");
    std::vector<std::string> expected = formation;
    expected.resize(15);  // slots never written read as empty
    EXPECT_EQ(SaveManager::LoadPlayerUnitInformation(15), expected);

    SaveManager::SavePlayerUnitInformation("Tank", 12);
    // Removing a unit stores an empty text and keeps the key, as the raw lookup below confirms.
    SaveManager::RemovePlayerInformation(0);
    expected[12] = "Tank";
    expected[0] = "";
    EXPECT_EQ(SaveManager::LoadPlayerUnitInformation(15), expected);
    EXPECT_EQ(store_->FindString("unitInFloorStatus0") ? *store_->FindString("unitInFloorStatus0") : "?", "");

    const std::vector<std::string> bag = {"", "Helicopter", "Rapter"};
    SaveManager::SaveStoreBag(bag);
    EXPECT_EQ(store_->FindString("storeBagKey1") ? *store_->FindString("storeBagKey1") : "?", "Helicopter");
    EXPECT_EQ(SaveManager::LoadStoreBag(4), (std::vector<std::string>{"", "Helicopter", "Rapter", ""}));

    // A count of zero or less yields an empty list, with no slot read.
    EXPECT_TRUE(SaveManager::LoadPlayerUnitInformation(0).empty());
    EXPECT_TRUE(SaveManager::LoadStoreBag(-3).empty());
}

// Loading hands back unknown texts unchanged and leaves it to the unit catalogue to refuse them.
// Numbers are different: they are reported and replaced by an empty text.
TEST_F(SaveManagerTest, SlotHoldingSomethingElseLoadsAsWrittenAndPlacesNoUnit) {
    PlayerPrefs::SetString("unitInFloorStatus3", "SuperTyrant");
    // The explicit length keeps the embedded zero byte; without it the text would end after "Dre".
    PlayerPrefs::SetString("unitInFloorStatus4", std::string("Dre\0tch", 7));
    PlayerPrefs::SetInt("unitInFloorStatus5", 42);  // a number where a text belongs reads as empty
    PlayerPrefs::SetInt("storeBagKey7", 0);
    PlayerPrefs::SetString("storeBagKey0", "Wrong data from CSV");
    Errors();
    const std::vector<std::string> formation = SaveManager::LoadPlayerUnitInformation(15);
    const std::vector<std::string> bag = SaveManager::LoadStoreBag(12);
    EXPECT_EQ(formation[3], "SuperTyrant");
    EXPECT_EQ(formation[4], std::string("Dre\0tch", 7));
    EXPECT_EQ(formation[5], "");
    EXPECT_EQ(bag[7], "");
    // Each number is reported once and its slot emptied; the texts beside them are left alone.
    auto errors = Errors();
    EXPECT_EQ(foundationtest::LinesWithAll(errors, {"unitInFloorStatus5", "number 42", "emptied"}).size(), 1u);
    EXPECT_EQ(foundationtest::LinesWithAll(errors, {"storeBagKey7", "number 0"}).size(), 1u);
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_EQ(store_->FindString("unitInFloorStatus5") ? *store_->FindString("unitInFloorStatus5") : "?", "");
    EXPECT_EQ(*store_->FindString("unitInFloorStatus3"), "SuperTyrant");
    EXPECT_EQ(*store_->FindString("storeBagKey0"), "Wrong data from CSV");
    // The first load already emptied the number slots, so a second one has nothing left to report.
    SaveManager::LoadPlayerUnitInformation(15);
    EXPECT_TRUE(Errors().empty());
    // What the board does with each slot: no template, one log line, nothing else.
    for (const std::string& code : {formation[3], formation[4], bag[0]}) {
        EXPECT_FALSE(UnitCatalogue::IsSpawnCode(code));
        EXPECT_EQ(UnitCatalogue::GetUnitPrefabPath(code), "");
        EXPECT_EQ(UnitCatalogue::GetLineIndex(code), -1);
        EXPECT_EQ(UnitCatalogue::GetNextLevelSpawnCode(code), "");
    }
    // Each of the three codes goes through four lookups, yet only one line per code may appear.
    EXPECT_EQ(foundationtest::LinesWithAll(Errors(), {"some thing is wrong!!! not have unit: "}).size(), 3u);
}

TEST_F(SaveManagerTest, DevelopmentShortcuts) {
    SaveManager::CheatCoin(123456);
    SaveManager::CheatLevel(41);
    EXPECT_EQ(SaveManager::GetCoin(), 123456);
    EXPECT_EQ(SaveManager::GetLevel(), 41);

    SaveManager::CheatUnit();
    const std::vector<std::string> formation = SaveManager::LoadPlayerUnitInformation(15);
    for (int slot = 0; slot < 15; ++slot) {
        const bool dino = slot == 1 || slot == 2 || slot == 3 || slot == 4 || slot == 7 || slot == 8 || slot == 9 || slot == 10;
        EXPECT_EQ(formation[static_cast<std::size_t>(slot)], dino ? "MechanicalDino" : "") << slot;
        // An empty slot loads the same whether it was written or is absent, so the key itself is
        // checked to prove that all fifteen were written.
        EXPECT_TRUE(PlayerPrefs::HasKey("unitInFloorStatus" + std::to_string(slot))) << slot;
    }

    SaveManager::TestBag();
    // First-time set-up has not run in this test, so slot 0 is still locked, and TestBag opens
    // only slots 1 to 11.
    EXPECT_FALSE(SaveManager::IsBagSlotHasUnlock(0));
    for (int slot = 1; slot < 12; ++slot) EXPECT_TRUE(SaveManager::IsBagSlotHasUnlock(slot)) << slot;
    std::vector<std::string> bag(12);
    bag[1] = "Helicopter";
    bag[2] = "Rapter";
    EXPECT_EQ(SaveManager::LoadStoreBag(12), bag);

    const auto before = Snapshot(*store_);
    SaveManager::CheatSkill();
    EXPECT_EQ(Snapshot(*store_), before);
}

}  // namespace
