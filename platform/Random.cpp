/*
 * Keeps one generator state for the whole program. Every draw goes through NextUInt and advances
 * the same sequence, so a replay needs the same order of calls as well as the same seed.
 */
#include "platform/Random.h"

namespace platform {
namespace {

struct State {
    std::uint32_t s[4];
    std::uint64_t seed;
};

State Make(std::uint64_t seed) {
    State st{};
    st.seed = seed;
    xoshiro::Seed(st.s, seed);
    return st;
}

// The fixed starting seed makes runs without InitState repeat the same sequence.
State& S() {
    static State st = Make(0x5EED5EEDull);
    return st;
}

}  // namespace

void Random::InitState(std::uint64_t seed) { S() = Make(seed); }
std::uint64_t Random::seed() { return S().seed; }

std::uint32_t Random::NextUInt() { return xoshiro::Next(S().s); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since the span of two ints can exceed the int range.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    std::uint64_t limit = (0x100000000ull / span) * span;
    std::uint64_t r;
    // For a span of 10 the limit is 4294967290, so the six highest draws are repeated.
    do {
        r = NextUInt();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

// 24 bits fit a float exactly; dividing by 2^24 - 1 lets the result reach 1.
float Random::value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * value(); }

}  // namespace platform
