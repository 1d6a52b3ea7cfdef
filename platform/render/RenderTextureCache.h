#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/GLApi.h"

namespace platform {

class RenderTexture;

// GPU copies of RenderTextures: a framebuffer a camera draws into (multisampled when the driver
// allows, for smooth model edges) and a colour texture the interface samples. Made on first use,
// remade when the RenderTexture's size changes, dropped by Sweep once the RenderTexture is gone
// and all freed with the cache. The colour texture has GL's rows, bottom row first, and holds
// premultiplied colour (see Renderer). Needs a current GL context for every call.
class RenderTextureCache {
public:
    explicit RenderTextureCache(const GLApi& gl, int samples = 4) : gl_(gl), samples_(samples) {}
    ~RenderTextureCache();
    RenderTextureCache(const RenderTextureCache&) = delete;
    RenderTextureCache& operator=(const RenderTextureCache&) = delete;

    struct Target {
        GLuint drawFramebuffer = 0;  // what a camera draws into
        GLuint texture = 0;          // what the interface samples, after Resolve
        int width = 0, height = 0;
        bool fresh = false;  // made or remade by this call: its colour is still undefined
    };
    // The copy of `texture`, made or resized as needed; a zero Target if the driver refuses it.
    Target Prepare(const std::shared_ptr<RenderTexture>& texture);
    // The sampled texture of a prepared RenderTexture, 0 if it has none.
    GLuint TextureOf(std::uint64_t id) const {
        auto it = entries_.find(id);
        return it == entries_.end() ? 0 : it->second.color;
    }
    // Copies the multisampled picture into the sampled texture (nothing without multisampling).
    void Resolve(const std::shared_ptr<RenderTexture>& texture);
    // Drops copies of RenderTextures that no longer exist.
    void Sweep();
    std::size_t size() const { return entries_.size(); }
    bool Has(std::uint64_t id) const { return entries_.count(id) != 0; }

private:
    struct Entry {
        std::weak_ptr<RenderTexture> texture;
        int width = 0, height = 0, samples = 1;
        GLuint fbo = 0, color = 0, depth = 0;               // the sampled texture and its depth
        GLuint msaaFbo = 0, msaaColor = 0, msaaDepth = 0;  // multisampled drawing, when available
    };
    bool Build(Entry& e, int width, int height);
    void Release(Entry& e);

    const GLApi& gl_;
    int samples_ = 4;
    std::unordered_map<std::uint64_t, Entry> entries_;
};

}  // namespace platform
