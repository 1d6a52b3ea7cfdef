#include "modes/BossRaidHooks.h"

#include "board/UnitManager.h"
#include "foundation/DataDungeonMgr.h"
#include "modes/BossBase.h"
#include "platform/Log.h"
#include "progression/RaidBossManager.h"
#include "services/SceneDirectory.h"

namespace Stackfront {

void BossRaidHooks::PlugRaid(RaidBossManager& raid) {
    if (!raid.resetBossLevel) raid.resetBossLevel = [] { BossBase::ResetLevel(); };
    if (!raid.isBossOnField) raid.isBossOnField = [] {
        UnitManager* board = Directory().unitManager.get();
        return Directory().bossBase.get() != nullptr || (board && board->IsBossFightOn());
    };
    // The board is looked up when the raid starts: the button may wake before the board does.
    if (!raid.clearEnemyUnit) raid.clearEnemyUnit = [] {
        if (UnitManager* board = Directory().unitManager.get()) board->ClearEnemyUnit();
    };
    if (!raid.loadBossUnit) raid.loadBossUnit = [] {
        UnitManager* board = Directory().unitManager.get();
        if (!board) {
            platform::Log::Error("BossRaidHooks: no board in the scene to place the raid boss on");
            return;
        }
        board->LoadBossUnit();
    };
}

void BossRaidHooks::PlugBoard(UnitManager& board) {
    if (!board.events.destroyBoss) board.events.destroyBoss = [] { DestroyBoss(); };
}

void BossRaidHooks::AdvanceBossRun(UnitManager& board) {
    BossBase* boss = Directory().bossBase.get();
    if (boss && BossBase::level() < boss->maxLevel()) {
        // The next stage: a stronger boss after the fade; its reward counter starts again at 0.
        boss->LevelUp();
        board.CreateNewBoss();
        return;
    }
    // The last stage is won: the raid is over.
    if (boss) boss->DestroyBoss();
    if (Directory().dataDungeonMgr) Directory().dataDungeonMgr->ClearBossData();
    board.BackToNormalUnit();
}

int BossRaidHooks::CoinGetFromBoss() { return Directory().bossBase.get() ? Directory().bossBase->GetCoinEarnFromBoss() : 0; }

void BossRaidHooks::DestroyBoss() {
    if (BossBase* boss = Directory().bossBase.get()) boss->DestroyBoss();
}

}  // namespace Stackfront
