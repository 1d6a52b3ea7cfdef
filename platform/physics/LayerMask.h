#pragma once
#include <initializer_list>
#include <string>

#include "platform/FieldCodec.h"

namespace platform {

// A set of object layers (bit i = layer i), as ray casts and overlap queries take it. Layers have
// names from a small project-wide table; the defaults are 0 "Default", 2 "Ignore Raycast",
// 5 "UI", 8 "Node", 9 "Floor", 10 "Unit", 11 "Preview", and Physics::SetLayerName changes or adds
// names.
struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    static constexpr int kLayerCount = 32;
    static constexpr int AllLayers = -1;
    // What queries use when given no mask: every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // Mask of the named layers; an unknown name is logged once and contributes nothing.
    static int GetMask(std::initializer_list<std::string> layerNames);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string(names)...});
    }
    // Layer index of a name, or -1.
    static int NameToLayer(const std::string& layerName);
    // Name of a layer, or "" when it has none (or is out of range).
    static std::string LayerToName(int layer);

    // The name table (Physics::SetLayerName forwards here). An empty name removes the entry.
    static void SetLayerName(int layer, const std::string& name);
    static void ResetLayerNames();

    static bool Contains(int mask, int layer) { return layer >= 0 && layer < kLayerCount && (mask & (1 << layer)) != 0; }
};

// In templates a mask is a list of layer names (["Node", "Floor"]) or a plain integer.
template <>
struct FieldCodec<LayerMask> {
    static void Read(LayerMask& m, const nlohmann::json& j, TemplateContext& ctx) {
        if (j.is_number_integer()) {
            m.value = j.get<int>();
            return;
        }
        if (!j.is_array()) {
            ctx.Error("expected a list of layer names or a number");
            return;
        }
        int v = 0;
        for (auto& e : j) {
            int layer = e.is_string() ? LayerMask::NameToLayer(e.get<std::string>()) : -1;
            if (layer < 0) ctx.Error("unknown layer " + e.dump());
            else v |= 1 << layer;
        }
        m.value = v;
    }
    static void Copy(LayerMask& d, const LayerMask& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const LayerMask& m) { return m.value; }
};

}  // namespace platform
