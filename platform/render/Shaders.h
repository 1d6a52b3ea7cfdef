#pragma once

namespace platform {

// GLSL ES 3.00 sources of the renderer's programs. The lit mesh program takes its per-instance
// model matrix, colour and glow as vertex attributes (locations 3-8) so one draw call can show many
// objects; the sprite program draws every flat textured triangle, with glyph distance fields
// decoded when a vertex says so.
struct Shaders {
    static const char* const kMeshVertex;
    static const char* const kMeshFragment;
    static const char* const kSpriteVertex;
    static const char* const kSpriteFragment;
};

}  // namespace platform
