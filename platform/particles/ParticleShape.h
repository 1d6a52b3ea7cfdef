#pragma once
#include "platform/FieldCodec.h"
#include "platform/Vector3.h"

namespace platform {

enum class ParticleShapeType { Point, Sphere, Cone, Box };
template <>
struct EnumNames<ParticleShapeType> {
    static constexpr const char* names[] = {"Point", "Sphere", "Cone", "Box"};
};

// Where particles start and which way they fly, in the system object's space. Cones and boxes
// emit along the object's forward axis (+z); spheres and points outwards in all directions.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float radius = 1;   // sphere, cone base
    float angle = 25;   // cone half-angle, degrees
    Vector3 size{1, 1, 1};  // box
};

template <>
struct FieldCodec<ParticleShape> {
    static void Read(ParticleShape& s, const nlohmann::json& j, TemplateContext& ctx);
    static void Copy(ParticleShape& d, const ParticleShape& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const ParticleShape& s);
};

}  // namespace platform
