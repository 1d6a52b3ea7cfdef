#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/FieldCodec.h"
#include "platform/Vector3.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/particles/Gradient.h"
#include "platform/particles/MinMaxFloat.h"
#include "platform/particles/ParticleBurst.h"
#include "platform/particles/ParticleShape.h"

namespace platform {

enum class ParticleSimulationSpace { Local, World };
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr const char* names[] = {"Local", "World"};
};

enum class ParticleBlendMode { Alpha, Additive };
template <>
struct EnumNames<ParticleBlendMode> {
    static constexpr const char* names[] = {"Alpha", "Additive"};
};

// Everything a particle system is set up with, as effect content writes it: flat keys on the
// ParticleSystem component or in a definition file (see docs/physics-animation-particles.md).
// The start values the game changes while running are in `main`.
struct ParticleSystemDefinition {
    struct Main {
        float duration = 5;
        bool looping = true;
        bool playOnAwake = true;
        float startDelay = 0;
        MinMaxFloat startLifetime{5};
        MinMaxFloat startSpeed{5};
        MinMaxFloat startSize{1};
        MinMaxFloat startRotation{0};  // degrees
        Color startColor = Color::white();
        float gravityModifier = 0;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        int maxParticles = 1000;
    } main;
    struct Emission {
        float rateOverTime = 10;  // particles per second while emitting
        std::vector<ParticleBurst> bursts;
    } emission;
    ParticleShape shape;
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;
    } colorOverLifetime;
    struct SizeOverLifetime {
        bool enabled = false;
        AnimationCurve size;  // multiplier over the normalised age
    } sizeOverLifetime;
    MinMaxFloat rotationSpeed{0};  // degrees per second
    // For the renderer: how to draw the particles.
    struct Renderer {
        ParticleBlendMode blendMode = ParticleBlendMode::Alpha;
        std::string texture;  // resource path of a sprite; empty: a soft round dot
        bool billboard = true;
    } renderer;
    // Non-zero: the system draws from this seed on every Play instead of the module's stream.
    std::uint32_t randomSeed = 0;

    // One content key: how to read, write and copy just that setting.
    struct Key {
        const char* name;
        void (*read)(ParticleSystemDefinition&, const nlohmann::json&, TemplateContext&);
        nlohmann::json (*write)(const ParticleSystemDefinition&);
        void (*copy)(ParticleSystemDefinition&, const ParticleSystemDefinition&);
    };
    static const std::vector<Key>& Keys();
    static const Key* FindKey(const std::string& name);

    // Reads the keys of a JSON object; unknown keys and bad values are reported and skipped.
    void Read(const nlohmann::json& object, TemplateContext& ctx, const std::string& place = "");
    nlohmann::json Write() const;
};

}  // namespace platform
