#pragma once
#include <cstdint>
#include <string>

// One row of the boss table: damage per attack and full health of the three boss skins at the
// level of the same row. The table writes the numbers as text; they are checked when it loads.
struct BossInformationDungeon {
    std::int32_t level = 0;
    std::string piggyBankAttack, piggyBankHeal;
    std::string piggyZombieAttack, piggyZombieHeal;
    std::string piggyEvilAttack, piggyEvilHeal;
};
