#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Mathf.h"
#include "platform/Random.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace platform {

// The random stream of one particle system (xoshiro128**, seeded through splitmix64). Each system
// owns one, seeded from the particle module's seed and the order systems appeared in, so a replay
// of the same game gives the same particles and systems do not disturb each other.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed) { xoshiro::Seed(s_, seed); }

    // In the header: a burst draws several of these for each particle.
    std::uint32_t NextUInt() { return xoshiro::Next(s_); }
    float value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }  // [0, 1)
    float Range(float a, float b) { return a + (b - a) * value(); }
    Vector3 OnUnitSphere() {
        float z = Range(-1, 1);
        float a = Range(0, 2 * Mathf::PI);
        float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return {r * std::cos(a), r * std::sin(a), z};
    }
    Vector3 InsideUnitSphere();
    Vector2 InsideUnitCircle() {
        float a = Range(0, 2 * Mathf::PI);
        float r = std::sqrt(value());
        return {r * std::cos(a), r * std::sin(a)};
    }

    // Mixes a base seed with an index into a well-spread seed.
    static std::uint64_t Mix(std::uint64_t seed, std::uint64_t index);

private:
    std::uint32_t s_[4];
};

}  // namespace platform
