// The unit catalogue: the rows agree with one another, with the configuration record and with
// the shipped resources, and the lookups answer codes and places inside and outside the lines.
#include "foundation/UnitCatalogue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "FoundationTestSupport.h"
#include "foundation/DataHandWrite.h"
#include "foundation/FileConfict.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"

namespace {

using foundationtest::Errors;
using Stackfront::DataHandWrite;
using Stackfront::FindUnit;
using Stackfront::kUnitRows;
using Stackfront::StaticFuction;
using Stackfront::UnitCatalogue;
using Stackfront::UnitLine;
using Stackfront::UnitRow;

// Reads in binary mode so the text arrives without newline translation. A file that cannot be
// opened yields an empty string and no error, so a missing template shows up as a failed search in
// its text.
std::string ReadResource(const std::string& pathWithExtension) {
    std::ifstream in(std::string(STACKFRONT_RESOURCES_DIR) + "/" + pathWithExtension, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Paths in the catalogue carry no extension, so the caller appends it. A directory of that name
// does not count.
bool ResourceExists(const std::string& pathWithExtension) {
    return std::filesystem::is_regular_file(std::string(STACKFRONT_RESOURCES_DIR) + "/" + pathWithExtension);
}

// Works for a path without a slash too: rfind then returns npos, and npos + 1 wraps to 0, so the
// whole string comes back.
std::string LastPart(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TEST(UnitRows, CodesAndNamesAreUniqueAndEachLineHoldsTenPlacesInOrder) {
    // Sets of std::string compare contents, and insert().second is false for a value already
    // there, so the failing row names the duplicate. Attack sounds are left out because rows may
    // share a clip.
    std::set<std::string> codes, tableNames, templates, previews, sprites;
    for (const UnitRow& row : kUnitRows) {
        EXPECT_TRUE(codes.insert(row.spawnCode).second) << "code twice: " << row.spawnCode;
        EXPECT_TRUE(tableNames.insert(row.levelTableName).second) << "level-table name twice: " << row.levelTableName;
        EXPECT_TRUE(templates.insert(row.unitPrefab).second) << row.unitPrefab;
        EXPECT_TRUE(previews.insert(row.previewPrefab).second) << row.previewPrefab;
        EXPECT_TRUE(sprites.insert(row.cardSprite).second) << row.cardSprite;
    }
    // Melee 0..9, then archer 0..9: the bag's sprite slots and the board's template lists use this order.
    ASSERT_EQ(kUnitRows.size(), 20u);
    // The position in the table determines line and place: row 13 has to be archer number 3.
    // Inserting or moving a row therefore shifts each row after it, along with whatever is indexed
    // in the same order.
    for (std::size_t k = 0; k < kUnitRows.size(); ++k) {
        EXPECT_EQ(kUnitRows[k].line, k < 10 ? UnitLine::Melee : UnitLine::Acher) << k;
        EXPECT_EQ(kUnitRows[k].lineIndex, static_cast<std::int32_t>(k % 10)) << k;
    }
    EXPECT_EQ(UnitCatalogue::characterSll, 20);
    // The two codes that end their lines; the tests of the next code and of the merge order expect
    // nothing above them.
    EXPECT_EQ(UnitCatalogue::maxLevelMeleeUnitSpawnCode, std::string("XenomorphRex"));
    EXPECT_EQ(UnitCatalogue::maxLevelAcherUnitSpawnCode, std::string("MechanicalDino"));
}

TEST(UnitRows, EveryPathNamesAShippedResourceOfItsLine) {
    for (const UnitRow& row : kUnitRows) {
        SCOPED_TRACE(row.spawnCode);
        const std::string folder = row.line == UnitLine::Melee ? StringHolder::MeleeUnitFolder : StringHolder::AcherUnitFolder;
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test: the path must lie in its own line's folder, not merely mention it.
        EXPECT_EQ(std::string(row.unitPrefab).rfind(folder, 0), 0u) << row.unitPrefab;
        EXPECT_EQ(std::string(row.previewPrefab).rfind(StringHolder::PreviewUnitFolder, 0), 0u) << row.previewPrefab;
        // The sprite's name and its path are separate fields of the row, and this keeps them in
        // step when one is edited.
        EXPECT_EQ(std::string(row.cardSprite), std::string(StringHolder::CardAvatarFolder) + "/" + row.spriteName);
        EXPECT_TRUE(ResourceExists(std::string(row.unitPrefab) + ".json")) << row.unitPrefab;
        EXPECT_TRUE(ResourceExists(std::string(row.previewPrefab) + ".json")) << row.previewPrefab;
        EXPECT_TRUE(ResourceExists(std::string(row.cardSprite) + ".png")) << row.cardSprite;
        EXPECT_TRUE(ResourceExists(std::string(row.attackSound) + ".wav")) << row.attackSound;
        // An empty string stands for no extra sound. The field is dereferenced here, so a row has
        // to hold "" and not null.
        if (*row.extraSound) EXPECT_TRUE(ResourceExists(std::string(row.extraSound) + ".wav")) << row.extraSound;
        // Only the archer line shoots projectiles.
        if (row.line == UnitLine::Acher) EXPECT_TRUE(ResourceExists(std::string(row.bulletPrefab) + ".json")) << row.bulletPrefab;
        else EXPECT_STREQ(row.bulletPrefab, "");
        // Template and preview share the stem; the template names the row's class and code.
        EXPECT_EQ(LastPart(row.unitPrefab), LastPart(row.previewPrefab));
        // The template is searched as plain text, not parsed. The patterns contain exactly one
        // space after the colon, so reformatting the JSON files would fail this test even with the
        // same content.
        const std::string json = ReadResource(std::string(row.unitPrefab) + ".json");
        EXPECT_NE(json.find(std::string("\"type\": \"") + row.characterClass + "\""), std::string::npos) << row.characterClass;
        EXPECT_NE(json.find(std::string("\"spawnCode\": \"") + row.spawnCode + "\""), std::string::npos);
    }
}

TEST(UnitRows, AdvertPricesAreTheConfigurationRecordsAndNeverFallAlongALine) {
    using Stackfront::FileConfict;
    // Pairs each code with its constant by hand, because the names do not always correspond:
    // AlienQueen goes with QueenAdsPrice, RedWarlord with WarlordAdsPrice and AlienTerminator with
    // AlienTerminatorSAdsPrice.
    const struct {
        const char* code;
        std::int32_t price;
    } cases[] = {
        {"Dretch", FileConfict::DretchAdsPrice},           {"Rapter", FileConfict::RapterAdsPrice},
        {"Basilisk", FileConfict::BasiliskAdsPrice},       {"Tyrant", FileConfict::TyrantAdsPrice},
        {"SuperTytant", FileConfict::SuperTytantAdsPrice}, {"AlienQueen", FileConfict::QueenAdsPrice},
        {"Dragoon", FileConfict::DragoonAdsPrice},         {"AlienTerminator", FileConfict::AlienTerminatorSAdsPrice},
        {"RedWarlord", FileConfict::WarlordAdsPrice},      {"XenomorphRex", FileConfict::XenomorphRexAdsPrice},
        {"RifleMan", FileConfict::RifleManAdsPrice},       {"FlameThrower", FileConfict::FlameThrowerAdsPrice},
        {"Machine", FileConfict::MachineAdsPrice},         {"Bazooka", FileConfict::BazookaAdsPrice},
        {"BullsEye", FileConfict::BullsEyeAdsPrice},       {"Jeep", FileConfict::JeepAdsPrice},
        {"Tank", FileConfict::TankAdsPrice},               {"Helicopter", FileConfict::HelicopterAdsPrice},
        {"BladeWolf", FileConfict::BladeWolfAdsPrice},     {"MechanicalDino", FileConfict::MechanicalDinoAdsPrice},
    };
    for (const auto& c : cases) {
        const UnitRow* row = FindUnit(c.code);
        // An ASSERT, since the next lines dereference the row.
        ASSERT_NE(row, nullptr) << c.code;
        EXPECT_EQ(row->adsPrice, c.price) << c.code;
        // Zero is the price reported for an unknown code, so a real unit must cost more than that.
        EXPECT_GT(row->adsPrice, 0) << c.code;
    }
    // Neighbours may cost the same, but a later place may not be cheaper: Tyrant at 2 is followed
    // by SuperTytant at 3. The lookup of the place below is dereferenced directly, which relies on
    // each line having its places without gaps.
    for (const UnitRow& row : kUnitRows)
        if (row.lineIndex > 0) EXPECT_GE(row.adsPrice, FindUnit(row.line, row.lineIndex - 1)->adsPrice) << row.spawnCode;
}

TEST(UnitRows, ScreenColumnsAndSoundPathsReadTheRows) {
    for (const UnitRow& row : kUnitRows) {
        // The screen columns are separate per line and are indexed by the place in the line, not
        // by the position in the whole table: the eleventh row reads entry 0 of the archer
        // columns.
        const auto i = static_cast<std::size_t>(row.lineIndex);
        const bool melee = row.line == UnitLine::Melee;
        EXPECT_EQ(melee ? DataHandWrite::MeleeName[i] : DataHandWrite::AcherName[i], row.displayName);
        EXPECT_EQ(melee ? DataHandWrite::MeleeDame[i] : DataHandWrite::AcherDame[i], row.cardDame);
        EXPECT_EQ(melee ? DataHandWrite::MeleeHeal[i] : DataHandWrite::AcherHeal[i], row.cardHeal);
        EXPECT_EQ(melee ? DataHandWrite::MeleeInformation[i] : DataHandWrite::AcherInformation[i], row.information);
        // Stronger along the line, and only the first of a line has no special effect.
        EXPECT_EQ(*row.information == '\0', row.lineIndex == 0) << row.spawnCode;
        // Damage and health must rise strictly at each step, unlike the prices, where equal
        // neighbours pass.
        if (row.lineIndex > 0) {
            const UnitRow* below = FindUnit(row.line, row.lineIndex - 1);
            EXPECT_GT(row.cardDame, below->cardDame) << row.spawnCode;
            EXPECT_GT(row.cardHeal, below->cardHeal) << row.spawnCode;
        }
    }
    // Shared clips: one path, two rows.
    EXPECT_STREQ(FindUnit("Dretch")->attackSound, FindUnit("Rapter")->attackSound);
    // EXPECT_STREQ compares the characters, so it holds whether or not the two rows point at the
    // same literal.
    EXPECT_STREQ(FindUnit("Tyrant")->attackSound, FindUnit("AlienQueen")->attackSound);
    EXPECT_STREQ(FindUnit("Machine")->attackSound, FindUnit("Jeep")->attackSound);
    EXPECT_STREQ(FindUnit("Helicopter")->attackSound, FindUnit("MechanicalDino")->attackSound);
    EXPECT_STREQ(StringHolder::XenomorphRexWalkSound, "Audio/XenomorphRexWalk");
    EXPECT_STREQ(StringHolder::BullEyesReloadSound, "Audio/BullEyesReload");
}

using UnitLookup = foundationtest::FoundationTest;

TEST_F(UnitLookup, FindByCodeAndByPlace) {
    // For an unknown code the line and index are placeholders that are never compared, because the
    // loop moves on once the lookup has returned null as expected.
    const struct {
        const char* code;
        bool known;
        UnitLine line;
        std::int32_t index;
    } byCode[] = {
        {"Dretch", true, UnitLine::Melee, 0},          {"XenomorphRex", true, UnitLine::Melee, 9},
        {"SuperTytant", true, UnitLine::Melee, 4},     {"RifleMan", true, UnitLine::Acher, 0},
        {"MechanicalDino", true, UnitLine::Acher, 9},  {"SuperTyrant", false, {}, -1},  // a stem, not a code
        {"Flamethrower", false, {}, -1},               {"riflEman", false, {}, -1},
        {"Rifle man", false, {}, -1},                  {"", false, {}, -1},
        {"Wrong data from CSV", false, {}, -1},        {"Dretch ", false, {}, -1},
    };
    for (const auto& c : byCode) {
        const UnitRow* row = FindUnit(c.code);
        // Checks both directions, a known code that is missed and an unknown one that is found;
        // the quotes make an empty code or a trailing space visible in the message.
        ASSERT_EQ(row != nullptr, c.known) << "'" << c.code << "'";
        if (!row) continue;
        EXPECT_EQ(row->line, c.line) << c.code;
        EXPECT_EQ(row->lineIndex, c.index) << c.code;
        // Both lookups must return the very same row, not an equal copy, so the pointers are
        // compared.
        EXPECT_EQ(FindUnit(c.line, c.index), row) << c.code;
    }
    // Index 10 is the nearest trap: the archer rows follow the melee rows in one table, so melee
    // place 10 would land on RifleMan if only the table's end were checked. The extreme values
    // would expose a bounds check that overflows while computing a position.
    for (UnitLine line : {UnitLine::Melee, UnitLine::Acher})
        for (std::int32_t index : {-1, 10, 100, INT32_MIN, INT32_MAX}) EXPECT_EQ(FindUnit(line, index), nullptr) << index;
    EXPECT_TRUE(Errors().empty()) << "finding is silent; logging is for the callers fed outside data";
}

TEST(Catalogue, SpawnCodesByLineIndex) {
    // The places just outside a line, -1 and 10, give an empty code instead of a neighbour's or a
    // failure.
    const struct {
        std::int32_t index;
        const char* melee;
        const char* acher;
    } cases[] = {
        {-1, "", ""}, {0, "Dretch", "RifleMan"}, {4, "SuperTytant", "BullsEye"}, {9, "XenomorphRex", "MechanicalDino"}, {10, "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StaticFuction::GetMeleeSpawnCodeFollowIndex(c.index), c.melee) << c.index;
        EXPECT_EQ(StaticFuction::GetAcherSpawnCodeFollowIndex(c.index), c.acher) << c.index;
    }
}

TEST(Catalogue, NextCodeLineIndexAndAdPrice) {
    // An empty next code has two meanings, the top of a line or an unknown code. The line index
    // separates them: 9 for XenomorphRex, -1 for "dretch".
    const struct {
        const char* code;
        const char* next;
        std::int32_t lineIndex;
        std::int32_t adsPrice;
    } cases[] = {
        {"Dretch", "Rapter", 0, 1},
        {"Tyrant", "SuperTytant", 3, 2},
        {"SuperTytant", "AlienQueen", 4, 3},
        {"RedWarlord", "XenomorphRex", 8, 8},
        {"XenomorphRex", "", 9, 10},
        {"RifleMan", "FlameThrower", 0, 1},
        {"Jeep", "Tank", 5, 4},
        {"MechanicalDino", "", 9, 10},
        {"SuperTyrant", "", -1, 0},  // the resource stem is not a spawn code
        {"dretch", "", -1, 0},
        {"", "", -1, 0},
        {"Wrong data from CSV", "", -1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnitCatalogue::GetNextLevelSpawnCode(c.code), c.next) << c.code;
        EXPECT_EQ(UnitCatalogue::GetLineIndex(c.code), c.lineIndex) << c.code;
        EXPECT_EQ(StaticFuction::GetAdsSllToGetUnitFromCard(c.code), c.adsPrice) << c.code;
        // Being a spawn code and having a line index must agree, so callers may test either.
        EXPECT_EQ(UnitCatalogue::IsSpawnCode(c.code), c.lineIndex >= 0) << c.code;
    }
}

TEST(Catalogue, ResourcePathsUseTheStemsOfTheResources) {
    // The code and the file stem differ for this unit: code SuperTytant, stem SuperTyrant. A path
    // therefore has to come from the row and cannot be built from the code.
    EXPECT_EQ(UnitCatalogue::GetUnitPrefabPath("SuperTytant"), "Prefabs/Units/MeleeUnit/SuperTyrant");
    EXPECT_EQ(UnitCatalogue::GetPreviewPrefabPath("SuperTytant"), "Prefabs/PreviewUnits/SuperTyrant");
    EXPECT_EQ(UnitCatalogue::GetCardSpritePath("SuperTytant"), "Sprite/CardAvatar/SuperTyrantSprite");
    EXPECT_EQ(UnitCatalogue::GetUnitPrefabPath("FlameThrower"), "Prefabs/Units/AcherUnit/FlameThrower");
    // Stems can differ even within one unit: the sprite is spelled with a small t, the template
    // above with a capital one.
    EXPECT_EQ(UnitCatalogue::GetCardSpritePath("FlameThrower"), "Sprite/CardAvatar/FlamethrowerSprite");
    EXPECT_EQ(UnitCatalogue::GetSpriteName("FlameThrower"), "FlamethrowerSprite");
    EXPECT_EQ(UnitCatalogue::GetUnitPrefabPath("MechanicalDino"), "Prefabs/Units/AcherUnit/MechanicalDino");
    EXPECT_EQ(StringHolder::SuperTytantSpawnCode, std::string("SuperTytant"));
}

using CatalogueLog = foundationtest::FoundationTest;

// Runs on the fixture that gives access to the logged errors, which the other catalogue tests do
// without.
TEST_F(CatalogueLog, UnknownCodeHasNoTemplateAndLogsOnce) {
    for (const char* code : {"Wrong data from CSV", "Bogus", "SuperTyrant"}) {
        EXPECT_EQ(UnitCatalogue::GetUnitPrefabPath(code), "");
        // Reading the errors also empties them: one message is expected here and none at the end
        // of the same pass. The order matters, since this read takes the template lookup's message
        // away and leaves the last check to prove that the preview and sprite lookups log nothing.
        EXPECT_EQ(Errors(), std::vector<std::string>{std::string("some thing is wrong!!! not have unit: ") + code});
        EXPECT_EQ(UnitCatalogue::GetPreviewPrefabPath(code), "");
        EXPECT_EQ(UnitCatalogue::GetCardSpritePath(code), "");
        EXPECT_TRUE(Errors().empty());
    }
}

TEST(Catalogue, MergeCandidateOrderIsLevelThenMeleeBeforeArcher) {
    // Taken with the next line, Dretch at 0 comes before RifleMan at 1, and RifleMan before Rapter
    // at 2: a lower level beats the line, and melee wins within a level.
    EXPECT_LT(UnitCatalogue::GetMergerCandidateIndex("Dretch"), UnitCatalogue::GetMergerCandidateIndex("RifleMan"));
    EXPECT_LT(UnitCatalogue::GetMergerCandidateIndex("RifleMan"), UnitCatalogue::GetMergerCandidateIndex("Rapter"));
    // The last unit of each line has no next code to merge into, so it gets -1 instead of a rank.
    EXPECT_EQ(UnitCatalogue::GetMergerCandidateIndex("XenomorphRex"), -1);
    EXPECT_EQ(UnitCatalogue::GetMergerCandidateIndex("MechanicalDino"), -1);
    // Every mergeable type once, ranked by level with melee first.
    for (std::int32_t i = 0; i < 9; ++i) {
        // Melee units take the even ranks and archers the odd ones. For i = 4, SuperTytant is 8
        // and BullsEye is 9, so the ranks run from 0 to 17 without gaps or repeats.
        EXPECT_EQ(UnitCatalogue::GetMergerCandidateIndex(StaticFuction::GetMeleeSpawnCodeFollowIndex(i)), 2 * i);
        EXPECT_EQ(UnitCatalogue::GetMergerCandidateIndex(StaticFuction::GetAcherSpawnCodeFollowIndex(i)), 2 * i + 1);
    }
}

TEST(EnemyNameMap, ExactKeysOntoEverySpawnCode) {
    const auto& map = StringHolder::dictMappingNameEnemys;
    EXPECT_EQ(map.size(), 20u);
    // Twenty names leading to twenty distinct valid codes means that no two names share a code and
    // no unit is left without a name.
    std::set<std::string> codes;
    for (const auto& [name, code] : map) {
        EXPECT_TRUE(UnitCatalogue::IsSpawnCode(code)) << name;
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 20u);
    // An unknown name yields the text "Wrong data from CSV", which is not a spawn code, so later
    // lookups reject it. Matching is exact in case and spacing, and a code is not accepted in
    // place of a name: "RifleMan" fails where "Rifle man" succeeds.
    const struct {
        const char* name;
        const char* code;
    } cases[] = {
        {"Rifle man", "RifleMan"},       {"Raptor", "Rapter"},      {"Super Tytant", "SuperTytant"},
        {"WarLord", "RedWarlord"},       {"Predator", "AlienTerminator"}, {"Queen", "AlienQueen"},
        {"Flamethrower", "FlameThrower"}, {"Bulls eye", "BullsEye"}, {"Mechanical Dino", "MechanicalDino"},
        {"rifle man", "Wrong data from CSV"}, {"Rifle man ", "Wrong data from CSV"}, {"RifleMan", "Wrong data from CSV"},
        {"", "Wrong data from CSV"},
    };
    for (const auto& c : cases) EXPECT_EQ(UnitCatalogue::GetSpawnCodeFromEnemyName(c.name), c.code) << "'" << c.name << "'";
}

}  // namespace
