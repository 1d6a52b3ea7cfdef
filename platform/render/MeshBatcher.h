#pragma once
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Texture2D.h"

namespace platform {

class Material;

// Groups the meshes of a frame into instanced draws. Instances that share a mesh, a texture and
// the lit/unlit and transparent settings form one batch whatever their colours (colour and glow
// travel with each instance), so a board full of differently tinted boxes is a handful of draws.
// Solid batches come in the order their first instance was added; transparent instances are
// sorted farthest first and only neighbours with the same settings are merged, so blending stays
// correct.
class MeshBatcher {
public:
    struct Instance {
        Matrix4x4 model;
        Color color;
        Color emissive;
    };
    struct Batch {
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<Texture2D> texture;
        float uv[4] = {0, 0, 1, 1};  // sprite rectangle (u0, v0 top, u1, v1 bottom)
        bool unlit = false;
        bool transparent = false;
        std::vector<Instance> instances;
    };

    void Clear();
    // `depth` is the distance along the view direction (transparent sorting).
    void Add(std::shared_ptr<const Mesh> mesh, const Material* material, const Matrix4x4& model, Color color, Color emissive, bool transparent,
             float depth);
    // Solid batches, then transparent ones back to front.
    const std::vector<Batch>& Build();

    std::size_t instanceCount() const { return count_; }

private:
    struct Key {
        const Mesh* mesh;
        const Texture2D* texture;
        float uv[4];
        bool unlit;
        bool operator==(const Key& o) const;
    };
    struct Pending {
        Key key;
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<Texture2D> texture;
        Instance instance;
        float depth;
        std::size_t order;
    };
    static Key MakeKey(const Mesh* mesh, const Material* material, std::shared_ptr<Texture2D>* texture);
    void Open(Batch& b, const Pending& p, bool transparent) const;

    std::vector<Pending> solid_, transparent_;
    std::vector<Batch> batches_;
    std::size_t count_ = 0;
};

}  // namespace platform
