#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Mathf.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace platform {

// The random stream of one particle system (xoshiro128**, seeded through splitmix64). Each system
// owns one, seeded from the particle module's seed and the order systems appeared in, so a replay
// of the same game gives the same particles and systems do not disturb each other.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // In the header: a burst draws several of these for each particle.
    std::uint32_t NextUInt() {
        std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
        std::uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 11);
        return result;
    }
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
    static std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    std::uint32_t s_[4];
};

}  // namespace platform
