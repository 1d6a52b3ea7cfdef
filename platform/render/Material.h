#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Asset.h"
#include "platform/Color.h"
#include "platform/FieldCodec.h"
#include "platform/ui/Sprite.h"

namespace platform {

// How a mesh looks: a base colour (times an optional texture), lit by the key light and the
// ambient unless unlit, plus an emissive colour that glows regardless of light; transparent
// materials blend by alpha and are drawn after the solid world, farthest first.
// Materials come from "Materials/..." JSON files:
//   {"color": "#RRGGBB" | [r, g, b, a], "texture": "Sprite/...", "unlit": false,
//    "emissive": [r, g, b], "transparent": false}
// A material is shared by everything that names it; the game swaps a renderer's material (to
// highlight a node, say) rather than editing a shared one.
class Material : public Asset {
public:
    Color color = Color::white();
    std::shared_ptr<Sprite> texture;  // optional; its rectangle maps the mesh's 0..1 coordinates
    std::string texturePath;
    bool unlit = false;
    Color emissive = Color::black();  // rgb; alpha unused
    bool transparent = false;

    // Reads the JSON form; bad values are logged with `source` and skipped.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& j, const std::string& source);
    nlohmann::json ToJson() const;
    // A plain material of that colour (inline colours of templates, tests).
    static std::shared_ptr<Material> Solid(Color color, bool unlit = false);
    std::shared_ptr<Material> Clone() const;
};

// Template fields holding a material accept a resource path ("Materials/NodeMaterial/Blue") or an
// inline material object ({"color": "#3366FF"}).
template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Read(std::shared_ptr<Material>& m, const nlohmann::json& j, TemplateContext& ctx);
    static void Copy(std::shared_ptr<Material>& d, const std::shared_ptr<Material>& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const std::shared_ptr<Material>& m);
};

}  // namespace platform
