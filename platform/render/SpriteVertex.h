#pragma once
#include <cstdint>

#include "platform/Color.h"

namespace platform {

// The vertex of everything drawn as flat textured triangles: interface images and text, blob
// shadows, lines and particles. `sdfEdge` 0 means "colour times texture"; below 0 plain colour
// (the texture is not read); above 0 the texture's red channel is a glyph distance field whose edge
// is at sdfEdge, with an outline of `outlineWidth` (in distance units) in the outline colour.
struct SpriteVertex {
    float x = 0, y = 0, z = 0;
    float u = 0, v = 0;
    std::uint8_t color[4] = {255, 255, 255, 255};
    std::uint8_t outline[4] = {0, 0, 0, 0};
    float sdfEdge = 0;
    float outlineWidth = 0;

    void SetColor(Color c) { Pack(c, color); }
    void SetOutline(Color c) { Pack(c, outline); }

    static void Pack(Color c, std::uint8_t out[4]) {
        const float v[4] = {c.r, c.g, c.b, c.a};
        for (int i = 0; i < 4; ++i) {
            float f = v[i] < 0 ? 0 : (v[i] > 1 ? 1 : v[i]);
            out[i] = static_cast<std::uint8_t>(f * 255.0f + 0.5f);
        }
    }
};

}  // namespace platform
