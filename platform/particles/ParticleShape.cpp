/*
 * Reads a particle shape from a type name or a JSON object, and writes an object with all four
 * settings whatever the type.
 */
#include "platform/particles/ParticleShape.h"

namespace platform {

using json = nlohmann::json;

void FieldCodec<ParticleShape>::Read(ParticleShape& s, const json& j, TemplateContext& ctx) {
    // Starts from the current shape, so keys left out keep their values and a bare type name
    // changes the type alone.
    ParticleShape out = s;
    if (j.is_string()) {
        FieldCodec<ParticleShapeType>::Read(out.type, j, ctx);
        s = out;
        return;
    }
    if (!j.is_object()) {
        ctx.Error("a shape is {\"type\": Point|Sphere|Cone|Box, \"radius\", \"angle\", \"size\"}");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "type") FieldCodec<ParticleShapeType>::Read(out.type, *it, ctx);
        else if (it.key() == "radius") FieldCodec<float>::Read(out.radius, *it, ctx);
        else if (it.key() == "angle") FieldCodec<float>::Read(out.angle, *it, ctx);
        else if (it.key() == "size") FieldCodec<Vector3>::Read(out.size, *it, ctx);
        else ctx.Error("unknown shape key '" + it.key() + "'");
    }
    // Reached even after an unknown key was reported, so the known keys still take effect.
    s = out;
}

json FieldCodec<ParticleShape>::Write(const ParticleShape& s) {
    return {{"type", FieldCodec<ParticleShapeType>::Write(s.type)}, {"radius", s.radius}, {"angle", s.angle}, {"size", FieldCodec<Vector3>::Write(s.size)}};
}

}  // namespace platform
