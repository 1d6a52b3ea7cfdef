#pragma once
#include <cstdint>
#include <string>

// One row of the level table: which enemy groups a level places (a display name from
// StringHolder::dictMappingNameEnemys and the enemy node numbers 1..15 as "1,3,5"), and the coins
// a victory or a defeat pays. The row position, not `level`, decides which level it is.
struct ModelDataLevelDungeon {
    static constexpr int kGroupCount = 9;

    std::int32_t level = 0;
    std::int32_t idMap = 0;
    std::string enemy1, enemy2, enemy3, enemy4, enemy5, enemy6, enemy7, enemy8, enemy9;
    std::string posIndexEnemy1, posIndexEnemy2, posIndexEnemy3, posIndexEnemy4, posIndexEnemy5,
        posIndexEnemy6, posIndexEnemy7, posIndexEnemy8, posIndexEnemy9;
    std::int32_t winCoin = 0;
    std::int32_t lostCoin = 0;

    // Group k (1..9): its enemy name and its position cell. Outside 1..9 an empty text.
    const std::string& Enemy(int k) const;
    const std::string& PosIndexEnemy(int k) const;

    // Field pointers of group k, for binding columns by name.
    static std::string ModelDataLevelDungeon::*EnemyField(int k);
    static std::string ModelDataLevelDungeon::*PosIndexEnemyField(int k);
};
