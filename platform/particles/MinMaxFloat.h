#pragma once
#include "platform/FieldCodec.h"
#include "platform/particles/ParticleRandom.h"

namespace platform {

// A start value of particles: a constant, or a fresh random pick between two bounds for each
// particle. Written in content as a number, [min, max] or {"min": a, "max": b}.
struct MinMaxFloat {
    float min = 0, max = 0;

    constexpr MinMaxFloat() = default;
    constexpr MinMaxFloat(float constant) : min(constant), max(constant) {}
    constexpr MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}

    bool isConstant() const { return min == max; }
    float constant() const { return max; }
    // Draws from the stream only when there is a range, so constants leave it alone.
    float Evaluate(ParticleRandom& random) const { return isConstant() ? min : random.Range(min, max); }
    bool operator==(const MinMaxFloat&) const = default;
};

template <>
struct FieldCodec<MinMaxFloat> {
    static void Read(MinMaxFloat& v, const nlohmann::json& j, TemplateContext& ctx) {
        if (j.is_number()) v = MinMaxFloat(j.get<float>());
        else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) v = MinMaxFloat(j[0].get<float>(), j[1].get<float>());
        else if (j.is_object() && j.contains("min") && j.contains("max") && j["min"].is_number() && j["max"].is_number())
            v = MinMaxFloat(j["min"].get<float>(), j["max"].get<float>());
        else ctx.Error("expected a number or [min, max]");
    }
    static void Copy(MinMaxFloat& d, const MinMaxFloat& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const MinMaxFloat& v) { return v.isConstant() ? nlohmann::json(v.min) : nlohmann::json{v.min, v.max}; }
};

}  // namespace platform
