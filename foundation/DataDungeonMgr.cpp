/*
 * Loads the level and boss tables, repairs them row by row, and answers lookups by level from the
 * repaired rows. A row's position in its table is the level, so repairs change cells but keep
 * every row where it is. Awake reads the level table at once, while the boss table waits for the
 * first GetDataBoss call and is then held until ClearBossData. Lookups bring the requested level
 * into range through ClampedRow, whose -1 means there are no level rows. Boss numbers are kept
 * twice, as text in dataBoss and parsed in bossStats_, and the two are filled and cleared
 * together.
 */
#include "foundation/DataDungeonMgr.h"

#include <algorithm>
#include <string_view>

#include "foundation/DataTableFile.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ComponentRegistry.h"
#include "platform/CsvSchema.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "services/SceneDirectory.h"

STACKFRONT_REGISTER_COMPONENT(DataDungeonMgr, platform::Component) {}

namespace {

using Stackfront::DataTableFile;
using Stackfront::StaticFuction;
using Stackfront::UnitCatalogue;

constexpr std::int32_t kFirstNode = 1;
constexpr std::int32_t kLastNode = StaticFuction::nodeSlotOfATeam;

// Built once, on the first call, and shared by later reads. Each group k contributes a pair of
// columns, such as enemy1 and posIndexEnemy1. Position cells are read as text because one cell can
// hold several node numbers, which RepairLevelRow checks afterwards.
const platform::CsvSchema<ModelDataLevelDungeon>& LevelSchema() {
    static const platform::CsvSchema<ModelDataLevelDungeon> schema = [] {
        platform::CsvSchema<ModelDataLevelDungeon> s;
        s.Int("level", &ModelDataLevelDungeon::level).Int("idMap", &ModelDataLevelDungeon::idMap);
        for (int k = 1; k <= ModelDataLevelDungeon::kGroupCount; ++k) {
            s.String("enemy" + std::to_string(k), ModelDataLevelDungeon::EnemyField(k));
            s.String("posIndexEnemy" + std::to_string(k), ModelDataLevelDungeon::PosIndexEnemyField(k));
        }
        s.Int("winCoin", &ModelDataLevelDungeon::winCoin).Int("lostCoin", &ModelDataLevelDungeon::lostCoin);
        return s;
    }();
    return schema;
}

using BossField = std::string BossInformationDungeon::*;
// Ties a column's header name to the member that receives it, so the schema, the checks and the
// error messages all work from one list.
struct BossColumn {
    const char* name;
    BossField field;
};
// The order carries meaning: attack and health alternate, and each pair is one skin, in the order
// GetDataBoss returns them. Stat relies on this, so moving an entry would put its number into
// another skin or swap damage with health.
constexpr BossColumn kBossColumns[6] = {
    {"piggyBankAttack", &BossInformationDungeon::piggyBankAttack},
    {"piggyBankHeal", &BossInformationDungeon::piggyBankHeal},
    {"piggyZombieAttack", &BossInformationDungeon::piggyZombieAttack},
    {"piggyZombieHeal", &BossInformationDungeon::piggyZombieHeal},
    {"piggyEvilAttack", &BossInformationDungeon::piggyEvilAttack},
    {"piggyEvilHeal", &BossInformationDungeon::piggyEvilHeal},
};

// The six strength columns are read as text, not integers, so that LoadBossData can tell an empty
// or malformed cell from a number and pick its own replacement.
const platform::CsvSchema<BossInformationDungeon>& BossSchema() {
    static const platform::CsvSchema<BossInformationDungeon> schema = [] {
        platform::CsvSchema<BossInformationDungeon> s;
        s.Int("level", &BossInformationDungeon::level);
        for (const BossColumn& c : kBossColumns) s.String(c.name, c.field);
        return s;
    }();
    return schema;
}

// The pieces of a position cell: the text between commas, spaces kept.
std::vector<std::string_view> Pieces(std::string_view cell) {
    // Empty pieces are kept so the caller can report them: "3,7," gives "3", "7" and "", and an
    // empty cell gives one empty piece. The pieces are views into the cell, so its string must
    // stay unchanged while they are in use.
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = cell.find(',', start);
        out.push_back(cell.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) return out;
        start = comma + 1;
    }
}

// One piece of a position cell as an enemy node number 1..15, or nothing (and why not).
std::optional<std::int32_t> NodeNumber(std::string_view piece, const std::string& cell, std::string& whyNot) {
    std::int32_t node = 0;
    // Blank text is caught before parsing so that a stray comma gets a message of its own, quoting
    // the whole cell.
    if (platform::Csv::IsBlank(piece)) {
        whyNot = "an empty node number (a stray comma in '" + cell + "')";
        return std::nullopt;
    }
    if (!platform::Csv::ParseInt(piece, node, whyNot)) return std::nullopt;
    if (node < kFirstNode || node > kLastNode) {
        whyNot = "node " + std::to_string(node) + " is outside 1..15";
        return std::nullopt;
    }
    return node;
}

// The attack (even columns) or health (odd columns) of boss column c.
std::int32_t& Stat(std::array<DataDungeonMgr::BossStats, 3>& stats, std::size_t c) {
    // Column 3, for instance, is odd and 3 / 2 is 1, so it names the health of the second skin. A
    // reference is returned so the same mapping serves reading and writing.
    return c % 2 == 0 ? stats[c / 2].first : stats[c / 2].second;
}

// Rows count from 0 but players see levels from 1, so messages give both: row 4 reads "level row 4
// (shown as level 5)".
std::string RowName(std::size_t row) {
    return "level row " + std::to_string(row) + " (shown as level " + std::to_string(row + 1) + ")";
}

// Checks one level row, repairing it in place: bad node numbers leave the cell, negative coins
// become 0. Unknown enemy names stay (the lookup turns them into the placeholder code) but are
// reported here, where the designer can see the file and line.
void RepairLevelRow(ModelDataLevelDungeon& row, std::size_t r, const DataTableFile& file,
                    std::vector<platform::CsvError>& errors) {
    const int line = file.LineOf(r);
    for (int k = 1; k <= ModelDataLevelDungeon::kGroupCount; ++k) {
        std::string& cell = row.*ModelDataLevelDungeon::PosIndexEnemyField(k);
        // A blank cell means the group is unused. It is reduced to an empty string and skipped
        // before the name check, so an unused group may lack a valid enemy name without causing an
        // error.
        if (platform::Csv::IsBlank(cell)) {
            cell.clear();
            continue;
        }
        const std::string posColumn = "posIndexEnemy" + std::to_string(k);
        // The good nodes are gathered in a separate string because the pieces still point into the
        // cell, which is replaced only after the loop. With "3,20,7" the 20 is reported and the
        // cell becomes "3,7".
        std::string kept;
        for (std::string_view piece : Pieces(cell)) {
            std::string whyNot;
            if (const std::optional<std::int32_t> node = NodeNumber(piece, cell, whyNot)) {
                kept += (kept.empty() ? "" : ",") + std::to_string(*node);
                continue;
            }
            platform::Csv::Report(errors, {file.source, line, posColumn,
                                           RowName(r) + ": " + whyNot + "; that enemy is left out"});
        }
        cell = kept;
        const std::string& name = row.Enemy(k);
        // The name matters only if at least one node survived; a group with nothing left to place
        // is not reported a second time.
        if (!cell.empty() && !StringHolder::dictMappingNameEnemys.count(name)) {
            platform::Csv::Report(errors, {file.source, line, "enemy" + std::to_string(k),
                                           RowName(r) + ": '" + name +
                                               "' is not an enemy name; its enemies get the code '" +
                                               StringHolder::WrongDataFromCSV + "' and are not placed"});
        }
    }
    for (auto [field, column] : {std::pair{&ModelDataLevelDungeon::winCoin, "winCoin"},
                                 std::pair{&ModelDataLevelDungeon::lostCoin, "lostCoin"}}) {
        if (row.*field < 0) {
            platform::Csv::Report(errors, {file.source, line, column,
                                           RowName(r) + ": " + std::to_string(row.*field) + " coins; 0 is paid instead"});
            row.*field = 0;
        }
    }
}

}  // namespace

void DataDungeonMgr::Awake() {
    // A refused copy returns before reading anything, so the tables are not loaded and their
    // errors not reported twice.
    if (!Stackfront::SceneDirectory::Claim(Stackfront::Directory().dataDungeonMgr, this)) {
        // One table keeper per game: a second copy (say, from a reloaded scene) removes itself.
        platform::Destroy(gameObject());
        return;
    }
    LoadLevelData();
    // The boss table is only marked as not held; GetDataBoss reads it when a fight first needs it.
    dataBoss.reset();
    bossStats_.clear();
}

void DataDungeonMgr::OnDestroy() {
    Stackfront::SceneDirectory::Release(Stackfront::Directory().dataDungeonMgr, this);
}

void DataDungeonMgr::LoadLevelData() {
    // Old rows go first, so a reload that fails leaves an empty table and lookups fall back to no
    // enemies and 0 coins, not to stale levels.
    dataDungeons.clear();
    const char* consequence = "every level has no enemies and pays no coins";
    const std::optional<DataTableFile> file = DataTableFile::Read(StringHolder::DataUnitTable, consequence);
    if (!file) return;
    // Rows are levels, so a faulty row is kept in place (its faulty fields at their defaults) rather
    // than dropped: dropping it would shift every later level by one.
    std::vector<platform::CsvError> errors;
    std::optional<std::vector<ModelDataLevelDungeon>> rows =
        LevelSchema().Read(file->text, file->source, platform::CsvBadRow::Default, &errors);
    if (!rows) return;  // the reader has named the broken header
    for (std::size_t r = 0; r < rows->size(); ++r) RepairLevelRow((*rows)[r], r, *file, errors);
    // The rows become visible to lookups only after every one has been repaired.
    dataDungeons = std::move(*rows);
    if (dataDungeons.empty()) platform::Log::Error(file->source + ": no level rows; " + consequence);
}

void DataDungeonMgr::LoadBossData() {
    if (dataBoss) return;
    // An empty table is stored before reading, so a failed attempt also counts as held. Later
    // calls then return at once without reading the file or reporting the same errors again, until
    // ClearBossData resets it.
    dataBoss.emplace();
    bossStats_.clear();
    const char* consequence = "bosses have no strength data";
    const std::optional<DataTableFile> file = DataTableFile::Read(StringHolder::DataBossTable, consequence);
    if (!file) return;
    // Rows line up with levels, as in the level table, so faulty rows stay in place.
    std::vector<platform::CsvError> errors;
    std::optional<std::vector<BossInformationDungeon>> rows =
        BossSchema().Read(file->text, file->source, platform::CsvBadRow::Default, &errors);
    if (!rows) return;
    // Rows must be handled from the top, because a bad cell takes its value from the row above,
    // which is already repaired. Attack cells of 40, blank and -5 thus all end as 40. In the first
    // row there is nothing above, so 1 is used.
    for (std::size_t r = 0; r < rows->size(); ++r) {
        std::array<BossStats, 3> stats{};
        for (std::size_t c = 0; c < 6; ++c) {
            std::string& cell = (*rows)[r].*kBossColumns[c].field;
            std::int32_t value = 0;
            // This text doubles as the verdict on the cell: it stays empty for a positive number,
            // and a reason in it, including one left by a failed parse, triggers the replacement
            // below.
            std::string whyNot;
            if (platform::Csv::IsBlank(cell)) {
                whyNot = "empty";
            } else if (platform::Csv::ParseInt(cell, value, whyNot) && value <= 0) {
                whyNot = std::to_string(value) + " is not positive";
            }
            if (!whyNot.empty()) {
                // A boss as strong as the level before is the least surprising stand-in.
                const std::int32_t above = r == 0 ? 1 : Stat(bossStats_[r - 1], c);
                platform::Csv::Report(errors, {file->source, file->LineOf(r), kBossColumns[c].name,
                                               "boss row " + std::to_string(r) + ": " + whyNot + "; " +
                                                   std::to_string(above) +
                                                   (r == 0 ? " is used instead" : " from the row above is used instead")});
                value = above;
                // The text is rewritten too, so that dataBoss and bossStats_ hold the same number.
                cell = std::to_string(value);
            }
            Stat(stats, c) = value;
        }
        bossStats_.push_back(stats);
    }
    // Moved only now because the loop above still edits the cells in place.
    dataBoss = std::move(*rows);
    if (dataBoss->empty()) {
        platform::Log::Error(file->source + ": no boss rows; " + consequence);
    } else if (dataBoss->size() < dataDungeons.size()) {
        // The comparison uses the level rows held at this moment, so it is meaningful only once
        // the level table has been loaded. With 10 boss rows for 12 level rows, level rows 10 and
        // 11 share boss row 9.
        platform::Log::Error(file->source + ": " + std::to_string(dataBoss->size()) + " boss rows for " +
                             std::to_string(dataDungeons.size()) + " level rows; from boss row " +
                             std::to_string(dataBoss->size()) + " on, levels use the last boss row");
    }
}

void DataDungeonMgr::ClearBossData() {
    // Both are dropped together: an empty dataBoss is what lets LoadBossData read again, and the
    // parsed rows must not outlive their text.
    dataBoss.reset();
    bossStats_.clear();
}

std::int32_t DataDungeonMgr::GetDataDungeonLength() const { return static_cast<std::int32_t>(dataDungeons.size()); }

// With 12 rows, level 15 gives row 11 and level -3 gives row 0. The empty table is answered first
// because std::clamp requires an upper bound no lower than the lower one, and here it would be -1
// against 0. Callers must test for the negative result before indexing.
std::int32_t DataDungeonMgr::ClampedRow(std::int32_t level) const {
    if (dataDungeons.empty()) return -1;
    return std::clamp(level, 0, GetDataDungeonLength() - 1);
}

std::vector<DataDungeonMgr::EnemyEntry> DataDungeonMgr::GetEnemysLevel(std::int32_t level) const {
    std::vector<EnemyEntry> entries;
    const std::int32_t row = ClampedRow(level);
    if (row < 0) return entries;
    const ModelDataLevelDungeon& data = dataDungeons[static_cast<std::size_t>(row)];
    for (int k = 1; k <= ModelDataLevelDungeon::kGroupCount; ++k) {
        const std::string& cell = data.PosIndexEnemy(k);
        // Without this check an unused group would yield one empty piece and be logged as a parse
        // error.
        if (platform::Csv::IsBlank(cell)) continue;
        // The code is looked up once per group, since all nodes in the cell hold the same enemy.
        const std::string code = UnitCatalogue::GetSpawnCodeFromEnemyName(data.Enemy(k));
        for (std::string_view piece : Pieces(cell)) {
            std::int32_t node = 0;
            std::string whyNot;
            // Loading has already dropped bad pieces; this only guards rows changed afterwards.
            if (!platform::Csv::ParseInt(piece, node, whyNot)) {
                platform::Log::Error("level row " + std::to_string(row) + ", posIndexEnemy" + std::to_string(k) + ": " +
                                     whyNot);
                continue;
            }
            entries.emplace_back(code, node);
        }
    }
    return entries;
}

// Not const, because the first call may read the boss table. The result is a copy, so it stays
// valid after ClearBossData.
std::array<DataDungeonMgr::BossStats, 3> DataDungeonMgr::GetDataBoss(std::int32_t level) {
    LoadBossData();
    if (bossStats_.empty()) return {};
    std::int32_t row = ClampedRow(level);
    // The level is bounded by the level table first and the boss table second: with 12 level rows
    // and 10 boss rows, level 50 becomes 11 and then 9. If there are no level rows the level
    // itself is used, negatives as 0, so bosses still grow with the level as far as their own
    // table goes.
    if (row < 0) row = std::max(level, 0);
    row = std::min(row, static_cast<std::int32_t>(bossStats_.size()) - 1);
    return bossStats_[static_cast<std::size_t>(row)];
}

// An empty level table pays 0, and a level past the end keeps paying what the last row pays.
std::int32_t DataDungeonMgr::GetWinCoinLevel(std::int32_t index) const {
    const std::int32_t row = ClampedRow(index);
    return row < 0 ? 0 : dataDungeons[static_cast<std::size_t>(row)].winCoin;
}

// Follows the same row choice as GetWinCoinLevel, so the win and loss payments for one level come
// from one row.
std::int32_t DataDungeonMgr::GetLostCoinLevel(std::int32_t index) const {
    const std::int32_t row = ClampedRow(index);
    return row < 0 ? 0 : dataDungeons[static_cast<std::size_t>(row)].lostCoin;
}
