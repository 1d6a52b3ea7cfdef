#pragma once
#include <cstdint>

namespace Stackfront {

// One row of the shop's price table: the coin price of the next archer-line (`MuaArmyMen`) and
// melee-line (`MuaAlien`) unit while the line's buy count selects this row.
struct DataPriceCharacter {
    std::int32_t STT = 0;
    std::int32_t MuaArmyMen = 0;
    std::int32_t MuaAlien = 0;
};

}  // namespace Stackfront
