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

namespace platform {

enum class ParticleSimulationSpace { Local, World };
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr const char* names[] = {"Local", "World"};
};

enum class ParticleShapeType { Point, Sphere, Cone, Box };
template <>
struct EnumNames<ParticleShapeType> {
    static constexpr const char* names[] = {"Point", "Sphere", "Cone", "Box"};
};

enum class ParticleBlendMode { Alpha, Additive };
template <>
struct EnumNames<ParticleBlendMode> {
    static constexpr const char* names[] = {"Alpha", "Additive"};
};

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
struct ParticleBurst {
    float time = 0;
    int minCount = 0, maxCount = 0;
    int cycles = 1;
    float interval = 0.01f;
};

// Where particles start and which way they fly, in the system object's space. Cones and boxes
// emit along the object's forward axis (+z); spheres and points outwards in all directions.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;   // sphere, cone base
    float angle = 25;   // cone half-angle, degrees
    Vector3 size{1, 1, 1};  // box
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

template <>
struct FieldCodec<ParticleBurst> {
    static void Read(ParticleBurst& b, const nlohmann::json& j, TemplateContext& ctx);
    static void Copy(ParticleBurst& d, const ParticleBurst& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const ParticleBurst& b);
};

template <>
struct FieldCodec<ParticleShape> {
    static void Read(ParticleShape& s, const nlohmann::json& j, TemplateContext& ctx);
    static void Copy(ParticleShape& d, const ParticleShape& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const ParticleShape& s);
};

}  // namespace platform
