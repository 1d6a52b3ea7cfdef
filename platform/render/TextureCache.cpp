/*
 * Creates OpenGL textures on first use and hands back their ids. Image textures are keyed by
 * address, with a weak reference that tells whether the entry still belongs to the same object;
 * the built-in ones are generated once, and the glyph texture follows the atlas's version. An
 * upload leaves its texture bound but a cached hit binds nothing, so callers have to bind the
 * returned id themselves.
 */
#include "platform/render/TextureCache.h"

#include <cmath>
#include <vector>

#include "platform/render/GlyphAtlas.h"

namespace platform {

TextureCache::TextureCache(const GLApi& gl) : gl_(gl) {}

// Makes GL calls, so the context must still be current and the function table behind gl_ still
// alive. An id of 0 means that texture was never made.
TextureCache::~TextureCache() {
    for (auto& [k, e] : entries_) gl_.DeleteTextures(1, &e.id);
    for (GLuint* t : {&white_, &dot_, &disc_, &glyphs_})
        if (*t) gl_.DeleteTextures(1, t);
}

GLuint TextureCache::Upload(int w, int h, const std::uint8_t* rgba, bool smooth) {
    GLuint id = 0;
    gl_.GenTextures(1, &id);
    gl_.BindTexture(GL_TEXTURE_2D, id);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Only level 0 is uploaded, so the filter must not use mipmaps; with GL's default minifying
    // filter the texture would be incomplete.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// An image that cannot be uploaded falls back to the white pixel and so draws as its plain vertex
// colour. The map holds weak references, so being cached does not keep an image alive.
GLuint TextureCache::Get(const std::shared_ptr<Texture2D>& t) {
    if (!t || t->width <= 0 || t->height <= 0) return white();
    auto it = entries_.find(t.get());
    // Same address but a different (newer) texture: the old one died and its memory was reused.
    if (it != entries_.end() && it->second.texture.lock() == t) return it->second.id;
    if (it != entries_.end()) {
        gl_.DeleteTextures(1, &it->second.id);
        entries_.erase(it);
    }
    // Pixels another renderer already uploaded and released are decoded again for this one.
    if (t->pixelsReleased() && !t->EnsurePixels()) return white();
    // The upload reads width * height * 4 bytes, so a shorter buffer would be read past its end.
    if (t->pixels.size() < static_cast<std::size_t>(t->width) * static_cast<std::size_t>(t->height) * 4) return white();
    GLuint id = Upload(t->width, t->height, t->pixels.data(), true);
    entries_[t.get()] = {t, id};
    // The driver has its own copy now; a file-backed image need not keep a second one.
    t->ReleasePixels();
    return id;
}

GLuint TextureCache::white() {
    if (!white_) {
        const std::uint8_t px[4] = {255, 255, 255, 255};
        white_ = Upload(1, 1, px, false);
    }
    return white_;
}

namespace {

// White with alpha given by the distance from the centre (0 centre, 1 rim).
template <class F>
std::vector<std::uint8_t> RadialAlpha(int n, F&& alphaAt) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(n * n * 4), 255);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres: with n = 64, x = 0 gives -0.984 and x = 63 gives 0.984, so
            // the picture is symmetric.
            float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = d >= 1 ? 0 : alphaAt(d);
            px[static_cast<std::size_t>((y * n + x) * 4 + 3)] = static_cast<std::uint8_t>(a * 255.0f + 0.5f);
        }
    return px;
}

}  // namespace

GLuint TextureCache::softDot() {
    if (!dot_) {
        // Reaches zero with zero slope at the rim, so no edge shows; halfway out alpha is 0.75 *
        // 0.75 = 0.5625.
        auto px = RadialAlpha(64, [](float d) { return (1 - d * d) * (1 - d * d); });
        dot_ = Upload(64, 64, px.data(), true);
    }
    return dot_;
}

GLuint TextureCache::shadowDisc() {
    if (!disc_) {
        auto px = RadialAlpha(64, [](float d) {
            // Opaque up to 0.35, then a smoothstep down to the rim: d = 0.675 gives t = 0.5 and
            // alpha 0.5.
            float t = d < 0.35f ? 0.0f : (d - 0.35f) / 0.65f;
            return 1 - t * t * (3 - 2 * t);
        });
        disc_ = Upload(64, 64, px.data(), true);
    }
    return disc_;
}

GLuint TextureCache::Glyphs(const GlyphAtlas& atlas) {
    if (glyphs_ && glyphVersion_ == atlas.version()) return glyphs_;
    if (!glyphs_) gl_.GenTextures(1, &glyphs_);
    gl_.BindTexture(GL_TEXTURE_2D, glyphs_);
    // Atlas pixels are one byte each, so a row need not be a multiple of 4 bytes; the default
    // alignment of 4 would expect padding there.
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A changed size needs new storage; otherwise the pixels are replaced in place. The id stays
    // the same either way.
    if (glyphW_ != atlas.width() || glyphH_ != atlas.height()) {
        gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width(), atlas.height(), 0, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
        glyphW_ = atlas.width();
        glyphH_ = atlas.height();
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width(), atlas.height(), GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
    }
    glyphVersion_ = atlas.version();
    return glyphs_;
}

void TextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            // The id lives in the entry, so the texture is deleted before the entry is erased.
            gl_.DeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform
