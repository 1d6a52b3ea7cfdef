#pragma once

namespace Stackfront {

class RaidBossManager;
class UnitManager;

// The boss fight's operations for the parts around it: the raid button starts a raid (first stage,
// level's enemies cleared, the piggy placed), the board takes the boss away through the boss's own
// removal, and the result panels pay the boss's reward and move the raid on (the next stage's
// boss after a win below the last stage, back to the level's enemies after the last stage; after a
// defeat the boss is removed and the level's formation comes back). The main screen plugs them in
// (UIManager::PlugBossRaid); only empty slots are filled, so tests and other parts may plug their own.
class BossRaidHooks {
public:
    static void PlugRaid(RaidBossManager& raid);
    static void PlugBoard(UnitManager& board);

    // What a won boss battle leads to (the victory panel's step after raising the level).
    static void AdvanceBossRun(UnitManager& board);
    // The reward of the boss on the field, 0 without one.
    static int CoinGetFromBoss();
    // Removes the boss on the field, if any.
    static void DestroyBoss();
};

}  // namespace Stackfront
