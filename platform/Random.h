#pragma once
#include <cstdint>

namespace platform {

// The game's one random generator (xoshiro128**), seedable so the same inputs replay the same game.
// Range(int min, int max) draws from [min, max); Range(float min, float max) from [min, max].
class Random {
public:
    static void InitState(std::uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static std::uint32_t NextUInt();
    static std::uint64_t seed();
};

}  // namespace platform
