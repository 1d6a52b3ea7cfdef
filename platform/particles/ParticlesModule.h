#pragma once
#include <cstdint>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Vector3.h"

namespace platform {

class ParticleSystem;

// Simulates the live particle systems of one engine after the tweens, with the frame's scaled
// delta time. It also hands out random seeds: each system draws from the module's seed mixed
// with the order the system first appeared in, so the same game makes the same particles.
class ParticlesModule : public EngineModule {
public:
    const char* ModuleName() const override { return "Particles"; }
    void AfterTweens(Engine& engine) override;

    static ParticlesModule& Ensure(Engine& engine);

    // Sets the seed for systems that appear from now on and restarts their numbering.
    void SetSeed(std::uint64_t seed) {
        seed_ = seed;
        nextInstance_ = 0;
    }
    std::uint64_t seed() const { return seed_; }
    std::uint64_t NextInstance() { return ++nextInstance_; }

    void Add(ParticleSystem* s);
    void Remove(ParticleSystem* s);
    std::size_t count() const;

    // The physics gravity; while the module advances its systems, asked once for the whole frame.
    Vector3 WorldGravity() {
        if (!iterating_) return PhysicsGravity();
        if (!hasGravity_) {
            gravity_ = PhysicsGravity();
            hasGravity_ = true;
        }
        return gravity_;
    }

private:
    static Vector3 PhysicsGravity();

    std::vector<ParticleSystem*> systems_;
    std::uint64_t seed_ = 0x5EEDu;
    std::uint64_t nextInstance_ = 0;
    bool iterating_ = false;
    bool dirty_ = false;
    bool hasGravity_ = false;  // gravity_ holds this frame's gravity
    Vector3 gravity_{};
};

}  // namespace platform
