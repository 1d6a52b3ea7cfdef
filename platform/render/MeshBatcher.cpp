/*
 * Turns the meshes a frame wants drawn into a short list of instanced batches. Each added mesh
 * becomes a pending record holding its key, shared owners and instance data, filed as solid or
 * transparent. Building merges solid records by key alone, but transparent ones only after a depth
 * sort and a test of screen rectangles. It leaves the pending records in place, so Clear must run
 * before the next frame's meshes are added.
 */
#include "platform/render/MeshBatcher.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Material.h"

namespace platform {

bool MeshBatcher::Key::operator==(const Key& o) const {
    return mesh == o.mesh && texture == o.texture && unlit == o.unlit && std::memcmp(uv, o.uv, sizeof uv) == 0;
}

ScreenRect ScreenRect::Of(const Mesh& mesh, const Matrix4x4& model, const Matrix4x4& viewProjection) {
    const Matrix4x4 clip = viewProjection * model;
    const Vector3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    ScreenRect r{1e30f, 1e30f, -1e30f, -1e30f};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number pick the sides: 5 is binary 101, so it takes hi.x, lo.y
        // and hi.z.
        const float x = corner & 1 ? hi.x : lo.x, y = corner & 2 ? hi.y : lo.y, z = corner & 4 ? hi.z : lo.z;
        const float cx = clip.m[0][0] * x + clip.m[1][0] * y + clip.m[2][0] * z + clip.m[3][0];
        const float cy = clip.m[0][1] * x + clip.m[1][1] * y + clip.m[2][1] * z + clip.m[3][1];
        const float cw = clip.m[0][3] * x + clip.m[1][3] * y + clip.m[2][3] * z + clip.m[3][3];
        // Dividing by a w at or below zero would mirror the corner or blow it up, so the whole box
        // falls back to the default rectangle, which overlaps everything: more draws, but the
        // depth order holds. The negated test catches NaN too.
        if (!(cw > 1e-4f)) return {};
        r.x0 = std::min(r.x0, cx / cw);
        r.x1 = std::max(r.x1, cx / cw);
        r.y0 = std::min(r.y0, cy / cw);
        r.y1 = std::max(r.y1, cy / cw);
    }
    // A hair wider for rounding: an edge pixel shared by two rectangles still counts as overlap.
    const float pad = 1e-3f;
    return {r.x0 - pad, r.y0 - pad, r.x1 + pad, r.y1 + pad};
}

void MeshBatcher::Clear() {
    solid_.clear();
    transparent_.clear();
    batches_.clear();
    count_ = 0;
}

MeshBatcher::Key MeshBatcher::MakeKey(const Mesh* mesh, const Material* material, std::shared_ptr<Texture2D>* texture) {
    Key k{mesh, nullptr, {0, 0, 1, 1}, material && material->unlit};
    if (material && material->texture && material->texture->texture) {
        *texture = material->texture->texture;
        k.texture = texture->get();
        Sprite::UvRect r = material->texture->uv();
        k.uv[0] = r.u0;
        k.uv[1] = r.v0;
        k.uv[2] = r.u1;
        k.uv[3] = r.v1;
    }
    return k;
}

void MeshBatcher::Add(std::shared_ptr<const Mesh> mesh, const Material* material, const Matrix4x4& model, Color color, Color emissive,
                      bool transparent, float depth, ScreenRect screen) {
    if (!mesh || mesh->indices.empty()) return;
    Pending p{};
    // The key is made before the move below empties `mesh`; its raw pointers stay valid because
    // the record keeps the shared owners.
    p.key = MakeKey(mesh.get(), material, &p.texture);
    p.mesh = std::move(mesh);
    p.instance = {model, color, emissive};
    p.depth = depth;
    p.order = count_++;
    p.screen = screen;
    (transparent ? transparent_ : solid_).push_back(std::move(p));
}

void MeshBatcher::Open(Batch& b, const Pending& p, bool transparent) const {
    b.mesh = p.mesh;
    b.texture = p.texture;
    std::memcpy(b.uv, p.key.uv, sizeof b.uv);
    b.unlit = p.key.unlit;
    b.transparent = transparent;
}

const std::vector<MeshBatcher::Batch>& MeshBatcher::Build() {
    batches_.clear();
    // Solid: one batch per key, in first-seen order. A linear scan over open batches is cheaper
    // than hashing for the few dozen keys a frame has.
    for (const Pending& p : solid_) {
        Batch* target = nullptr;
        for (std::size_t i = 0; i < batches_.size(); ++i) {
            const Batch& b = batches_[i];
            if (b.mesh.get() == p.key.mesh && b.texture.get() == p.key.texture && b.unlit == p.key.unlit &&
                std::memcmp(b.uv, p.key.uv, sizeof b.uv) == 0) {
                target = &batches_[i];
                break;
            }
        }
        if (!target) {
            batches_.emplace_back();
            // Taken after emplace_back, which may move the batches and leave older pointers
            // dangling.
            target = &batches_.back();
            Open(*target, p, false);
        }
        target->instances.push_back(p.instance);
    }
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Pending& a, const Pending& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    // Each instance goes into the latest batch of its settings that it can reach: walking back
    // from the last batch, it may pass a batch only when it overlaps none of that batch's
    // instances (they are farther away and must stay under it where they meet).
    const std::size_t firstTransparent = batches_.size();
    batchRects_.clear();
    for (const Pending& p : transparent_) {
        std::size_t join = batches_.size();
        for (std::size_t i = batches_.size(); i-- > firstTransparent;) {
            const Batch& b = batches_[i];
            // Settings are tested before overlap: an instance may cover others in the batch it
            // joins, since it is appended after them. With a far box, a nearer sphere and a
            // nearest box of the first one's settings, the last joins the far box's batch unless
            // it meets the sphere's rectangle; then it opens a third batch.
            if (b.mesh.get() == p.key.mesh && b.texture.get() == p.key.texture && b.unlit == p.key.unlit &&
                std::memcmp(b.uv, p.key.uv, sizeof b.uv) == 0) {
                join = i;
                break;
            }
            const auto& rects = batchRects_[i - firstTransparent];
            if (std::any_of(rects.begin(), rects.end(), [&](const ScreenRect& r) { return r.Overlaps(p.screen); })) break;
        }
        if (join == batches_.size()) {
            // The new batch lands at index `join`, the old size, and its rectangle list is added
            // with it so that both stay in step.
            batches_.emplace_back();
            Open(batches_.back(), p, true);
            batchRects_.emplace_back();
        }
        batches_[join].instances.push_back(p.instance);
        batchRects_[join - firstTransparent].push_back(p.screen);
    }
    return batches_;
}

}  // namespace platform
