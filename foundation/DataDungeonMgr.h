#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BossInformationDungeon.h"
#include "foundation/ModelDataLevelDungeon.h"
#include "platform/Component.h"

// The level and boss tables of the play scene: which enemies each level places, what a victory or
// a defeat pays, and how strong the boss is. The level table is read when the component is created,
// the boss table on the first boss fight. Faulty cells are repaired or dropped at load with one
// error line each, so every lookup afterwards is safe; a level past the last row reuses the last
// row for ever.
class DataDungeonMgr : public platform::Component {
public:
    // An enemy to place: spawn code and enemy node number (1..15).
    using EnemyEntry = std::pair<std::string, std::int32_t>;
    // Damage per attack and full health of one boss skin.
    using BossStats = std::pair<std::int32_t, std::int32_t>;

    std::vector<ModelDataLevelDungeon> dataDungeons;
    std::optional<std::vector<BossInformationDungeon>> dataBoss;

    void Awake() override;
    void OnDestroy() override;

    // (Re)reads the level table.
    void LoadLevelData();
    // Reads the boss table unless it is already held.
    void LoadBossData();
    // Drops the boss table so the next boss fight reads it again.
    void ClearBossData();

    std::int32_t GetDataDungeonLength() const;
    // The level's enemies, group by group in table order and within a group in the order the
    // nodes are written. An enemy name that is not known yields the placeholder code.
    std::vector<EnemyEntry> GetEnemysLevel(std::int32_t level) const;
    // Bank, zombie and evil skin, in that order; reads the boss table first if needed. All zero
    // when there is no boss data at all: the caller should not start a boss fight then.
    std::array<BossStats, 3> GetDataBoss(std::int32_t level);
    std::int32_t GetWinCoinLevel(std::int32_t index) const;
    std::int32_t GetLostCoinLevel(std::int32_t index) const;

    // min(level, rows - 1), and 0 for negative levels; -1 when the level table is empty.
    std::int32_t ClampedRow(std::int32_t level) const;

private:
    std::vector<std::array<BossStats, 3>> bossStats_;  // parsed boss rows, same order as dataBoss
};
