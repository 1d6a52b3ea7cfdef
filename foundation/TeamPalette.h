#pragma once
#include <cstdint>

#include "platform/Color.h"

namespace Stackfront {

// The two sides' colours, the one place they are defined: the health-bar fills, the rings under
// the units and anything else that says whose side something is on. Blue against orange, a pair
// that players with the common colour-vision deficiencies still tell apart (never red against
// green); the values are the look's team swatches.
struct TeamPalette {
    static constexpr std::uint32_t playerHex = 0x2F6FE0;
    static constexpr std::uint32_t playerEdgeHex = 0x1D4594;
    static constexpr std::uint32_t enemyHex = 0xF0842A;
    static constexpr std::uint32_t enemyEdgeHex = 0xA8521A;

    static constexpr platform::Color Player() { return platform::Color::Hex(playerHex); }
    static constexpr platform::Color Enemy() { return platform::Color::Hex(enemyHex); }
    static constexpr platform::Color Of(bool enemy) { return enemy ? Enemy() : Player(); }
    // "#RRGGBB", as templates and scenes write colours.
    static constexpr const char* playerText = "#2F6FE0";
    static constexpr const char* enemyText = "#F0842A";
};

}  // namespace Stackfront
