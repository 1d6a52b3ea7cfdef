/*
 * Mixes a base seed and an index into one seed, and picks random points inside the unit ball.
 */
#include "platform/particles/ParticleRandom.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"

namespace platform {

std::uint64_t ParticleRandom::Mix(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t x = seed ^ (index * 0xD1B54A32D192ED03ull);
    return xoshiro::SplitMix(x);
}

// The cube root spreads points evenly by volume instead of crowding them at the centre.
Vector3 ParticleRandom::InsideUnitSphere() { return OnUnitSphere() * std::cbrt(value()); }

}  // namespace platform
