/*
 * Collects a frame's meshes and groups them into instanced batches. Call Clear, then Add for each
 * mesh, then Build. Add sorts instances into a solid and a transparent list, and Build turns each
 * list into batches by its own rule. The shared pointers held in the pending entries keep the raw
 * pointers in their keys valid.
 */
#include "platform/render/MeshBatcher.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Material.h"

namespace platform {

bool MeshBatcher::Key::operator==(const Key& o) const {
    // The rectangle is compared bit by bit, so two sprites on one texture match only when their
    // UVs are identical.
    return mesh == o.mesh && texture == o.texture && unlit == o.unlit && std::memcmp(uv, o.uv, sizeof uv) == 0;
}

void MeshBatcher::Clear() {
    solid_.clear();
    transparent_.clear();
    batches_.clear();
    count_ = 0;
}

MeshBatcher::Key MeshBatcher::MakeKey(const Mesh* mesh, const Material* material, std::shared_ptr<Texture2D>* texture) {
    // Without a texture the key keeps a null texture and the full 0..1 rectangle, so all
    // untextured uses of a mesh with the same lighting match.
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
                      bool transparent, float depth) {
    if (!mesh || mesh->indices.empty()) return;
    Pending p{};
    // The key must be made before `mesh` is moved from on the next line.
    p.key = MakeKey(mesh.get(), material, &p.texture);
    p.mesh = std::move(mesh);
    p.instance = {model, color, emissive};
    p.depth = depth;
    p.order = count_++;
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
    // Only the output is reset, so calling Build again regroups the same instances. It also
    // overwrites the vector an earlier call returned by reference.
    batches_.clear();
    // Solid: one batch per key, in first-seen order. A linear scan over open batches is cheaper
    // than hashing for the few dozen keys a frame has.
    for (const Pending& p : solid_) {
        // Looked up afresh for each instance, because emplace_back may move the batches and leave
        // an older pointer dangling.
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
            target = &batches_.back();
            Open(*target, p, false);
        }
        target->instances.push_back(p.instance);
    }
    std::stable_sort(transparent_.begin(), transparent_.end(), [](const Pending& a, const Pending& b) {
        // Larger depth is farther away and goes first; equal depths keep the order of adding.
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    const Pending* previous = nullptr;
    for (const Pending& p : transparent_) {
        // Only the directly preceding instance is compared. Keys A, B, A from far to near give
        // three batches, since merging both A's would draw one of them on the wrong side of B.
        if (!previous || !(previous->key == p.key)) {
            batches_.emplace_back();
            Open(batches_.back(), p, true);
        }
        batches_.back().instances.push_back(p.instance);
        previous = &p;
    }
    return batches_;
}

}  // namespace platform
