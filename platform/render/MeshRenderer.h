#pragma once
#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

// Draws a mesh at its object's transform with a material. Templates name a primitive
//   {"type": "MeshRenderer", "mesh": "Box", "material": "Materials/NodeMaterial/Blue"}
// or give the colour inline ({"mesh": "Sphere", "color": "#7A3FC0"}). `color` tints the material
// (white leaves it as it is); with no material it is the colour. Swapping `material` at run time is
// how the game highlights things; the renderer batches by mesh and material settings, not by
// colour, so tints and material swaps cost no extra draw calls.
class MeshRenderer : public Component {
public:
    std::string mesh = "Box";
    std::shared_ptr<Material> material;
    Color color = Color::white();
    // Light added on top of the material's own glow, per instance (a hit flash); black adds none.
    Color flash = Color::black();

    // The mesh to draw: a custom one if set, else the primitive named by `mesh` (nullptr, with one
    // error line, when the name is unknown).
    std::shared_ptr<const Mesh> sharedMesh() const;
    void SetCustomMesh(std::shared_ptr<const Mesh> m) { custom_ = std::move(m); }

    // The colour and emission the renderer uses (material times tint).
    Color FinalColor() const;
    Color FinalEmissive() const;
    bool IsTransparent() const;

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;

private:
    std::shared_ptr<const Mesh> custom_;
    mutable std::shared_ptr<const Mesh> resolved_;
    mutable std::string resolvedName_;
    mutable bool reported_ = false;
};

}  // namespace platform
