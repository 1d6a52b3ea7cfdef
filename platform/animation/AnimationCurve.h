#pragma once
#include <vector>

#include "platform/FieldCodec.h"

namespace platform {

// A value over time through keys joined by straight lines, held flat before the first key and
// after the last. Animation clips key their channels with it; particles scale their size with it.
class AnimationCurve {
public:
    struct Keyframe {
        float time = 0;
        float value = 0;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}}); }
    static AnimationCurve Linear(float t0, float v0, float t1, float v1) { return AnimationCurve({{t0, v0}, {t1, v1}}); }

    float Evaluate(float time) const;
    // The same value; `segment` remembers the pair of keys last used (start it at 0), so a caller
    // that plays the curve forwards finds its keys without a search.
    float Evaluate(float time, int& segment) const;
    // Inserts keeping the keys in time order; a key at the same time replaces the old one.
    void AddKey(float time, float value);
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

// In content a curve is a number (constant) or a list of keys, each [time, value] or
// {"time": t, "value": v}.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(AnimationCurve& c, const nlohmann::json& j, TemplateContext& ctx) {
        if (j.is_number()) {
            c = AnimationCurve::Constant(j.get<float>());
            return;
        }
        if (!j.is_array()) {
            ctx.Error("expected a number or a list of [time, value] keys");
            return;
        }
        AnimationCurve out;
        for (auto& k : j) {
            if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
                out.AddKey(k[0].get<float>(), k[1].get<float>());
            } else if (k.is_object() && k.contains("time") && k.contains("value") && k["time"].is_number() && k["value"].is_number()) {
                out.AddKey(k["time"].get<float>(), k["value"].get<float>());
            } else {
                ctx.Error("bad curve key " + k.dump() + " (expected [time, value])");
            }
        }
        c = out;
    }
    static void Copy(AnimationCurve& d, const AnimationCurve& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const AnimationCurve& c) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& k : c.keys()) out.push_back({k.time, k.value});
        return out;
    }
};

}  // namespace platform
