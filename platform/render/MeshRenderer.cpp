/*
 * Works out what a mesh component draws and keeps it listed while it is enabled. The mesh name is
 * resolved on demand and cached, while colour, glow and transparency are computed at each call, so
 * a material swap takes effect at once.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/LiveList.h"
#include "platform/render/PrimitiveMeshes.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(MeshRenderer, Component) {
    type.Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("color", &MeshRenderer::color);
}

std::shared_ptr<const Mesh> MeshRenderer::sharedMesh() const {
    if (custom_) return custom_;
    // A changed name is noticed here on the next call. An unknown one is looked up again each
    // time, but `reported_` is never reset, so a component logs one line at most.
    if (!resolved_ || resolvedName_ != mesh) {
        resolvedName_ = mesh;
        resolved_ = PrimitiveMeshes::Find(mesh);
        if (!resolved_ && !reported_) {
            reported_ = true;
            std::string who = gameObject() ? gameObject()->name : std::string("?");
            Log::Error("MeshRenderer on '" + who + "': unknown mesh '" + mesh + "' (known: Box, Sphere, Cylinder, Capsule, Cone, Plane, Quad)");
        }
    }
    return resolved_;
}

Color MeshRenderer::FinalColor() const { return material ? material->color * color : color; }

Color MeshRenderer::FinalEmissive() const {
    const Color own = material ? material->emissive : Color::black();
    return {own.r + flash.r, own.g + flash.g, own.b + flash.b, own.a};
}

bool MeshRenderer::IsTransparent() const { return (material && material->transparent) || FinalColor().a < 0.999f; }

void MeshRenderer::OnEnable() { LiveList<MeshRenderer>::Add(this); }

void MeshRenderer::OnDisable() { LiveList<MeshRenderer>::Remove(this); }

// The list holds raw pointers, so a dying component must leave it; removing one that already left
// does nothing.
MeshRenderer::~MeshRenderer() { LiveList<MeshRenderer>::Remove(this); }

}  // namespace platform
