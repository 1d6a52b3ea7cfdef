#pragma once
#include <memory>
#include <vector>

#include "platform/Color.h"
#include "platform/Matrix4x4.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Texture2D.h"

namespace platform {

class Material;

// Where an instance may cover pixels, in normalised device coordinates (-1..1); conservative.
struct ScreenRect {
    float x0 = -1e30f, y0 = -1e30f, x1 = 1e30f, y1 = 1e30f;  // default: anywhere
    bool Overlaps(const ScreenRect& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
    // The mesh's bounding box placed by `model` and seen through `viewProjection`; anywhere
    // when a corner is at or behind the eye.
    static ScreenRect Of(const Mesh& mesh, const Matrix4x4& model, const Matrix4x4& viewProjection);
};


// Groups the meshes of a frame into instanced draws. Instances that share a mesh, a texture and
// the lit/unlit and transparent settings form one batch whatever their colours (colour and glow
// travel with each instance), so a board full of differently tinted boxes is a handful of draws.
// Solid batches come in the order their first instance was added; transparent instances are
// sorted farthest first and join an earlier batch of the same settings only when nothing drawn
// after that batch covers any of their screen rectangle, so every overlap still blends in depth
// order and the picture is the same as with one draw each.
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
    // `depth` is the distance along the view direction (transparent sorting); `screen` where a
    // transparent instance may draw (lets it share a draw with an earlier one it does not overlap).
    void Add(std::shared_ptr<const Mesh> mesh, const Material* material, const Matrix4x4& model, Color color, Color emissive, bool transparent,
             float depth, ScreenRect screen = {});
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
        ScreenRect screen;
    };
    static Key MakeKey(const Mesh* mesh, const Material* material, std::shared_ptr<Texture2D>* texture);
    void Open(Batch& b, const Pending& p, bool transparent) const;

    std::vector<Pending> solid_, transparent_;
    std::vector<Batch> batches_;
    std::vector<std::vector<ScreenRect>> batchRects_;  // per transparent batch, its instances' rectangles
    std::size_t count_ = 0;
};

}  // namespace platform
