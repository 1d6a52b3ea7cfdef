/*
 * Keeps one set of GL objects per render texture id. For each picture the order is Prepare, draw,
 * Resolve, sample: Prepare finds or builds the entry and names the framebuffer to draw into, and
 * Resolve brings a multisampled picture into the texture that is sampled. Entries hold their
 * RenderTexture weakly, which is how Sweep finds the ones to free. Build and Resolve change the
 * framebuffer binding, so a caller binds its own target after them.
 */
#include "platform/render/RenderTextureCache.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/render/RenderTexture.h"

namespace platform {

RenderTextureCache::~RenderTextureCache() {
    for (auto& [id, e] : entries_) Release(e);
}

// Each name is zeroed once deleted, so a second call, or one on a half-built entry, skips what is
// already gone.
void RenderTextureCache::Release(Entry& e) {
    for (GLuint* f : {&e.fbo, &e.msaaFbo})
        if (*f) gl_.DeleteFramebuffers(1, f), *f = 0;
    for (GLuint* r : {&e.depth, &e.msaaColor, &e.msaaDepth})
        if (*r) gl_.DeleteRenderbuffers(1, r), *r = 0;
    if (e.color) gl_.DeleteTextures(1, &e.color), e.color = 0;
}

bool RenderTextureCache::Build(Entry& e, int width, int height) {
    // A resize reuses the entry, so the old objects must go before their names are overwritten.
    Release(e);
    e.width = width;
    e.height = height;
    e.samples = 1;
    gl_.GenTextures(1, &e.color);
    gl_.BindTexture(GL_TEXTURE_2D, e.color);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // There is only level 0, and GL's default minifying filter expects mipmaps, without which the
    // texture would count as incomplete.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.BindTexture(GL_TEXTURE_2D, 0);
    gl_.GenFramebuffers(1, &e.fbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, e.fbo);
    gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.color, 0);
    gl_.GenRenderbuffers(1, &e.depth);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, e.depth);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.depth);
    bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && samples_ > 1) {
        GLint maxSamples = 0;
        gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // The driver's limit caps the request: 4 wanted with a limit of 2 gives 2, and a limit of
        // 1 skips multisampling.
        int samples = std::min(samples_, static_cast<int>(maxSamples));
        if (samples > 1) {
            gl_.GenFramebuffers(1, &e.msaaFbo);
            gl_.BindFramebuffer(GL_FRAMEBUFFER, e.msaaFbo);
            gl_.GenRenderbuffers(1, &e.msaaColor);
            gl_.BindRenderbuffer(GL_RENDERBUFFER, e.msaaColor);
            gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
            gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, e.msaaColor);
            gl_.GenRenderbuffers(1, &e.msaaDepth);
            gl_.BindRenderbuffer(GL_RENDERBUFFER, e.msaaDepth);
            gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
            gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, e.msaaDepth);
            if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
                e.samples = samples;
            } else {
                // Plain drawing still works; only the edges are rougher.
                gl_.DeleteFramebuffers(1, &e.msaaFbo), e.msaaFbo = 0;
                for (GLuint* r : {&e.msaaColor, &e.msaaDepth}) gl_.DeleteRenderbuffers(1, r), *r = 0;
            }
        }
    }
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Only the plain framebuffer decides success; a multisampled one that failed has been undone
    // above.
    if (!ok) Release(e);
    return ok;
}

RenderTextureCache::Target RenderTextureCache::Prepare(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return {};
    // An existing entry is left as it is; a new one starts empty and is filled by the build below.
    auto [it, added] = entries_.try_emplace(texture->id());
    Entry& e = it->second;
    bool fresh = false;
    if (added || !e.color || e.width != texture->width() || e.height != texture->height()) {
        e.texture = texture;
        if (!Build(e, texture->width(), texture->height())) {
            Log::Error("render texture " + std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                       " cannot be made on this GPU");
            // Without an entry, Has and size count only copies that exist, and the next Prepare
            // tries again.
            entries_.erase(it);
            return {};
        }
        fresh = true;
    }
    return {e.msaaFbo ? e.msaaFbo : e.fbo, e.color, e.width, e.height, fresh};
}

void RenderTextureCache::Resolve(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    auto it = entries_.find(texture->id());
    if (it == entries_.end() || !it->second.msaaFbo) return;
    const Entry& e = it->second;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, e.msaaFbo);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, e.fbo);
    // Source and destination rectangles are equal because a multisampled blit may not scale. Depth
    // stays behind, since only colour is sampled.
    gl_.BlitFramebuffer(0, 0, e.width, e.height, 0, 0, e.width, e.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
