#pragma once
#include "platform/FieldCodec.h"

namespace platform {

// `count` particles at `time` seconds into each cycle, repeated `cycles` times `interval` apart.
// In content: {"time": seconds, "count": n or [min, max], "cycles": 1, "interval": seconds}.
struct ParticleBurst {
    float time = 0;
    int minCount = 0, maxCount = 0;
    int cycles = 1;
    float interval = 0.01f;
};

template <>
struct FieldCodec<ParticleBurst> {
    static void Read(ParticleBurst& b, const nlohmann::json& j, TemplateContext& ctx);
    static void Copy(ParticleBurst& d, const ParticleBurst& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const ParticleBurst& b);
};

}  // namespace platform
