#pragma once
#include <cstdint>

namespace stackfront::tools {

// Seeded white noise from a 32-bit linear congruential generator, so every clip that uses noise
// comes out the same on every run and every machine.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : state_(seed) {}

    // The next value, uniform in [-1, 1).
    double Next();

private:
    std::uint32_t state_;
};

}  // namespace stackfront::tools
