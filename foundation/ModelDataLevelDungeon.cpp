/*
 * Lets code reach the numbered enemy and position columns by group number. Two tables of member
 * pointers hold the columns in group order; the accessors check the number, then read through the
 * pointer or hand it out.
 */
#include "foundation/ModelDataLevelDungeon.h"

namespace {

using Field = std::string ModelDataLevelDungeon::*;

// Entry k - 1 is group k: Enemy(3) reads kEnemy[2], which is enemy3. kPos must keep the same
// order.
constexpr Field kEnemy[ModelDataLevelDungeon::kGroupCount] = {
    &ModelDataLevelDungeon::enemy1, &ModelDataLevelDungeon::enemy2, &ModelDataLevelDungeon::enemy3,
    &ModelDataLevelDungeon::enemy4, &ModelDataLevelDungeon::enemy5, &ModelDataLevelDungeon::enemy6,
    &ModelDataLevelDungeon::enemy7, &ModelDataLevelDungeon::enemy8, &ModelDataLevelDungeon::enemy9,
};
constexpr Field kPos[ModelDataLevelDungeon::kGroupCount] = {
    &ModelDataLevelDungeon::posIndexEnemy1, &ModelDataLevelDungeon::posIndexEnemy2,
    &ModelDataLevelDungeon::posIndexEnemy3, &ModelDataLevelDungeon::posIndexEnemy4,
    &ModelDataLevelDungeon::posIndexEnemy5, &ModelDataLevelDungeon::posIndexEnemy6,
    &ModelDataLevelDungeon::posIndexEnemy7, &ModelDataLevelDungeon::posIndexEnemy8,
    &ModelDataLevelDungeon::posIndexEnemy9,
};

// Lives as long as the program, so a reference to it stays valid for the caller.
const std::string kNone;

bool InRange(int k) { return k >= 1 && k <= ModelDataLevelDungeon::kGroupCount; }

}  // namespace

const std::string& ModelDataLevelDungeon::Enemy(int k) const { return InRange(k) ? this->*kEnemy[k - 1] : kNone; }

const std::string& ModelDataLevelDungeon::PosIndexEnemy(int k) const { return InRange(k) ? this->*kPos[k - 1] : kNone; }

Field ModelDataLevelDungeon::EnemyField(int k) { return InRange(k) ? kEnemy[k - 1] : nullptr; }

Field ModelDataLevelDungeon::PosIndexEnemyField(int k) { return InRange(k) ? kPos[k - 1] : nullptr; }
