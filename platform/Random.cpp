/*
 * Every draw advances one process-wide state, so the order of calls decides which number each
 * caller gets. SplitMix stretches the 64-bit seed into the four state words, NextUInt scrambles
 * one word for its result and then steps all four, and the ranged and float draws build on it. A
 * fixed seed serves until InitState replaces the state.
 */
#include "platform/Random.h"

namespace platform {
namespace {

struct State {
    std::uint32_t s[4];
    std::uint64_t seed;
};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State Make(std::uint64_t seed) {
    State st{};
    st.seed = seed;
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix(x), b = SplitMix(x);
    st.s[0] = static_cast<std::uint32_t>(a);
    st.s[1] = static_cast<std::uint32_t>(a >> 32);
    st.s[2] = static_cast<std::uint32_t>(b);
    st.s[3] = static_cast<std::uint32_t>(b >> 32);
    // An all-zero state would stay zero through every xor and rotate, so one bit is forced on.
    if ((st.s[0] | st.s[1] | st.s[2] | st.s[3]) == 0) st.s[0] = 1;
    return st;
}

State& S() {
    static State st = Make(0x5EED5EEDull);
    return st;
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::InitState(std::uint64_t seed) { S() = Make(seed); }
std::uint64_t Random::seed() { return S().seed; }

std::uint32_t Random::NextUInt() {
    std::uint32_t* s = S().s;
    std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened before subtracting, since the span may exceed an int. For a span of 10 the limit is
    // 4294967290, and the six draws from there up are repeated.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t r;
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

}  // namespace platform
