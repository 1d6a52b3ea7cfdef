/*
 * Maps flat JSON keys to the members of a particle definition through one static table, whose
 * entries each read, write and copy a single setting. Read looks up an entry for each key it finds
 * in the object, while Write walks the whole table. A setting without an entry can therefore be
 * neither loaded nor written.
 */
#include "platform/particles/ParticleSystemDefinition.h"

#include "platform/animation/JsonReadContext.h"

namespace platform {

using json = nlohmann::json;
using Definition = ParticleSystemDefinition;

// Each key reads, writes and copies one member through its field codec.
#define STACKFRONT_PARTICLE_KEY(keyName, member)                                                                  \
    Definition::Key {                                                                                             \
        keyName, [](Definition& d, const json& j, TemplateContext& c) { FieldCodec<decltype(d.member)>::Read(d.member, j, c); }, \
            [](const Definition& d) { return FieldCodec<decltype(d.member)>::Write(d.member); },                 \
            [](Definition& d, const Definition& s) { d.member = s.member; }                                       \
    }

const std::vector<Definition::Key>& Definition::Keys() {
    // Built on the first call and not changed afterwards, so pointers to its entries, such as
    // those FindKey returns, stay valid and can be kept.
    static const std::vector<Key> keys = {
        STACKFRONT_PARTICLE_KEY("duration", main.duration),
        STACKFRONT_PARTICLE_KEY("looping", main.looping),
        STACKFRONT_PARTICLE_KEY("playOnAwake", main.playOnAwake),
        STACKFRONT_PARTICLE_KEY("startDelay", main.startDelay),
        STACKFRONT_PARTICLE_KEY("startLifetime", main.startLifetime),
        STACKFRONT_PARTICLE_KEY("startSpeed", main.startSpeed),
        STACKFRONT_PARTICLE_KEY("startSize", main.startSize),
        STACKFRONT_PARTICLE_KEY("startRotation", main.startRotation),
        STACKFRONT_PARTICLE_KEY("startColor", main.startColor),
        STACKFRONT_PARTICLE_KEY("gravityModifier", main.gravityModifier),
        STACKFRONT_PARTICLE_KEY("simulationSpace", main.simulationSpace),
        STACKFRONT_PARTICLE_KEY("maxParticles", main.maxParticles),
        STACKFRONT_PARTICLE_KEY("rateOverTime", emission.rateOverTime),
        STACKFRONT_PARTICLE_KEY("bursts", emission.bursts),
        STACKFRONT_PARTICLE_KEY("shape", shape),
        // Writing an over-lifetime key switches that change on.
        Key{"colorOverLifetime",
            [](Definition& d, const json& j, TemplateContext& c) {
                // Null switches the change off but keeps the stored gradient. Write gives null for
                // a disabled change, so the off state survives being written and read back.
                if (j.is_null()) {
                    d.colorOverLifetime.enabled = false;
                    return;
                }
                FieldCodec<Gradient>::Read(d.colorOverLifetime.color, j, c);
                // Judged by the gradient as it stands after the read: an empty one switches the
                // change off even if it was on before.
                d.colorOverLifetime.enabled = !d.colorOverLifetime.color.empty();
            },
            [](const Definition& d) { return d.colorOverLifetime.enabled ? FieldCodec<Gradient>::Write(d.colorOverLifetime.color) : json(nullptr); },
            [](Definition& d, const Definition& s) { d.colorOverLifetime = s.colorOverLifetime; }},
        Key{"sizeOverLifetime",
            [](Definition& d, const json& j, TemplateContext& c) {
                // Same rules as for colour: null disables and leaves the curve alone, and a curve
                // left empty by the read disables too.
                if (j.is_null()) {
                    d.sizeOverLifetime.enabled = false;
                    return;
                }
                FieldCodec<AnimationCurve>::Read(d.sizeOverLifetime.size, j, c);
                d.sizeOverLifetime.enabled = !d.sizeOverLifetime.size.empty();
            },
            [](const Definition& d) { return d.sizeOverLifetime.enabled ? FieldCodec<AnimationCurve>::Write(d.sizeOverLifetime.size) : json(nullptr); },
            [](Definition& d, const Definition& s) { d.sizeOverLifetime = s.sizeOverLifetime; }},
        STACKFRONT_PARTICLE_KEY("rotationSpeed", rotationSpeed),
        STACKFRONT_PARTICLE_KEY("blendMode", renderer.blendMode),
        STACKFRONT_PARTICLE_KEY("texture", renderer.texture),
        STACKFRONT_PARTICLE_KEY("billboard", renderer.billboard),
        STACKFRONT_PARTICLE_KEY("randomSeed", randomSeed),
    };
    return keys;
}

#undef STACKFRONT_PARTICLE_KEY

// Exact, case-sensitive match by linear search; null when no entry has the name.
const Definition::Key* Definition::FindKey(const std::string& name) {
    for (auto& k : Keys())
        if (name == k.name) return &k;
    return nullptr;
}

void Definition::Read(const json& object, TemplateContext& ctx, const std::string& place) {
    // Only a JsonReadContext can record a place; for other contexts the cast gives null and errors
    // go out without one.
    auto* where = dynamic_cast<JsonReadContext*>(&ctx);
    if (!object.is_object()) {
        if (where) where->place = place;
        ctx.Error("a particle definition is an object of settings");
        return;
    }
    // Keys absent from the object leave their members as they are, so reading into a filled
    // definition overlays it.
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Set before the lookup so that the unknown-key error carries it too: place "/fx" and key
        // "duration" give "/fx/duration".
        if (where) where->place = place + "/" + it.key();
        const Key* k = FindKey(it.key());
        if (!k) {
            ctx.Error("unknown particle setting '" + it.key() + "'");
            continue;
        }
        k->read(*this, *it, ctx);
    }
    // Back to the caller's place, so later errors are not pinned on the last key read.
    if (where) where->place = place;
}

json Definition::Write() const {
    json out = json::object();
    for (auto& k : Keys()) out[k.name] = k.write(*this);
    return out;
}

}  // namespace platform
