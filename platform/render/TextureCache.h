#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/GLApi.h"
#include "platform/ui/Texture2D.h"

namespace platform {

class GlyphAtlas;

// GPU copies of the textures a frame uses, made on first use and kept while the texture lives.
// Rows go up as they are stored (top row first), so texture coordinates with v counted from the
// top of the image sample what an image editor shows there. Also owns the built-in textures: a
// white pixel (plain colours), a soft round dot (particles, beams), the ground marks (shadow disc and
// ring) and the
// glyph atlas.
class TextureCache {
public:
    explicit TextureCache(const GLApi& gl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint Get(const std::shared_ptr<Texture2D>& texture);
    GLuint white();
    GLuint softDot();
    // Marks on the ground, two squares side by side: on the left (u 0..0.5) a disc with a dark
    // flat core and a soft rim (blob shadows), on the right (u 0.5..1) a ring over a faint fill
    // (team rings). One texture, so shadows and rings are one draw.
    GLuint groundMarks();
    static constexpr int kGroundMarkSize = 64;
    // The atlas texture, re-uploaded when the atlas changed since the last call.
    GLuint Glyphs(const GlyphAtlas& atlas);
    // Drops copies of textures that no longer exist.
    void Sweep();
    std::size_t size() const { return entries_.size(); }

private:
    GLuint Upload(int w, int h, const std::uint8_t* rgba, bool smooth);

    struct Entry {
        std::weak_ptr<Texture2D> texture;
        GLuint id = 0;
    };
    const GLApi& gl_;
    std::unordered_map<const Texture2D*, Entry> entries_;
    GLuint white_ = 0, dot_ = 0, disc_ = 0, glyphs_ = 0;
    std::uint64_t glyphVersion_ = 0;
    int glyphW_ = 0, glyphH_ = 0;
};

}  // namespace platform
