#pragma once
#include <vector>

#include "platform/Color.h"
#include "platform/FieldCodec.h"

namespace platform {

// Colour (alpha included) over a 0..1 span through keys joined linearly; particles multiply their
// start colour by it over their life. No keys reads as white.
class Gradient {
public:
    struct Key {
        float time = 0;  // 0..1
        Color color;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);

    Color Evaluate(float t) const;
    void AddKey(float time, Color color);
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Key> keys_;
};

// In content: a list of keys, each [time, colour] or {"time": t, "color": colour}, the colour as
// [r, g, b(, a)] or "#RRGGBB(AA)".
template <>
struct FieldCodec<Gradient> {
    static void Read(Gradient& g, const nlohmann::json& j, TemplateContext& ctx) {
        if (!j.is_array()) {
            ctx.Error("expected a list of [time, colour] keys");
            return;
        }
        Gradient out;
        for (auto& k : j) {
            const nlohmann::json* t = nullptr;
            const nlohmann::json* c = nullptr;
            if (k.is_array() && k.size() == 2) {
                t = &k[0];
                c = &k[1];
            } else if (k.is_object() && k.contains("time") && k.contains("color")) {
                t = &k["time"];
                c = &k["color"];
            }
            if (!t || !t->is_number()) {
                ctx.Error("bad gradient key " + k.dump() + " (expected [time, colour])");
                continue;
            }
            Color color;
            FieldCodec<Color>::Read(color, *c, ctx);
            out.AddKey(t->get<float>(), color);
        }
        g = out;
    }
    static void Copy(Gradient& d, const Gradient& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const Gradient& g) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& k : g.keys()) out.push_back({k.time, FieldCodec<Color>::Write(k.color)});
        return out;
    }
};

}  // namespace platform
