#pragma once
#include <cstdint>
#include <vector>

#include "platform/Matrix4x4.h"
#include "platform/render/GLApi.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/SpriteVertex.h"

namespace platform {

// Alpha: straight colour over; Additive: light added; Premultiplied: colour already multiplied by
// its alpha (a camera's picture from a render texture).
enum class BlendMode { Alpha, Additive, Premultiplied };

// Streams flat textured triangles (interface, text, shadows, lines, particles) to the GPU. Pieces
// are appended in drawing order; consecutive pieces with the same texture and blend mode go out
// as one draw call, so an interface built from a few sprite sheets costs a few draws. Pieces drawn
// with the plain texture (all white, see SetPlainTexture) need no texture at all: their vertices
// say so and they join whatever run is open, so a bar's plain fill between two sprite backs (the
// health bars above units) does not break the run.
class SpriteBatch {
public:
    SpriteBatch(const GLApi& gl, ShaderProgram& program, RenderStats& stats);
    ~SpriteBatch();
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;

    // Starts a run of drawing with a camera (or the screen's pixel projection).
    void Begin(const Matrix4x4& viewProjection, bool depthTest);
    void Draw(GLuint texture, BlendMode blend, const SpriteVertex* vertices, std::size_t vertexCount, const std::uint16_t* indices,
              std::size_t indexCount);
    void Flush();
    void End();
    // The all-white texture: pieces drawn with it are plain colour.
    void SetPlainTexture(GLuint texture) { plain_ = texture; }

    static constexpr std::size_t kMaxVertices = 65535;

private:
    const GLApi& gl_;
    ShaderProgram& program_;
    RenderStats& stats_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<SpriteVertex> vertices_;
    std::vector<std::uint16_t> indices_;
    GLuint texture_ = 0;
    GLuint plain_ = 0;
    bool plainOnly_ = false;  // the open run holds plain pieces only: any texture may take it over
    BlendMode blend_ = BlendMode::Alpha;
    bool open_ = false;
};

}  // namespace platform
