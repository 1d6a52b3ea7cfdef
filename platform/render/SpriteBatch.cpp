/*
 * Collects triangles in memory and sends them to the GPU in as few draw calls as their order
 * allows. Draw only appends, and calls Flush when a piece cannot join the open run; the GL drawing
 * happens in Flush. Begin sets the program, matrix and depth state that later flushes rely on, so
 * that state must stay untouched until End.
 */
#include "platform/render/SpriteBatch.h"

#include <cstddef>

namespace platform {

SpriteBatch::SpriteBatch(const GLApi& gl, ShaderProgram& program, RenderStats& stats) : gl_(gl), program_(program), stats_(stats) {
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.GenBuffers(1, &ibo_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The vertex array object remembers this binding, so Flush gets the index buffer back just by
    // binding vao_. The GL_ARRAY_BUFFER binding is not remembered, which is why Flush binds vbo_
    // again.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, x)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, u)));
    gl_.EnableVertexAttribArray(2);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SpriteVertex, color)));
    gl_.EnableVertexAttribArray(3);
    gl_.VertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(SpriteVertex, outline)));
    gl_.EnableVertexAttribArray(4);
    // Two floats are read from here, so outlineWidth must directly follow sdfEdge in SpriteVertex.
    gl_.VertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(SpriteVertex, sdfEdge)));
    gl_.BindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
    gl_.DeleteVertexArrays(1, &vao_);
    gl_.DeleteBuffers(1, &vbo_);
    gl_.DeleteBuffers(1, &ibo_);
}

void SpriteBatch::Begin(const Matrix4x4& vp, bool depthTest) {
    // Pieces still queued belong to the previous matrix and must be drawn before it is replaced.
    if (open_) End();
    open_ = true;
    program_.Use();
    gl_.UniformMatrix4fv(program_.Uniform("uViewProj"), 1, GL_FALSE, vp.data());
    gl_.Uniform1i(program_.Uniform("uTex"), 0);
    if (depthTest) gl_.Enable(GL_DEPTH_TEST);
    else gl_.Disable(GL_DEPTH_TEST);
    // Pieces may be hidden by what is already in the depth buffer but write no depth themselves,
    // so blended pieces don't cut holes in each other.
    gl_.DepthMask(GL_FALSE);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    texture_ = 0;
}

void SpriteBatch::Draw(GLuint texture, BlendMode blend, const SpriteVertex* v, std::size_t nv, const std::uint16_t* idx, std::size_t ni) {
    // With at most 65535 vertices in a run the highest index is 65534, which fits 16 bits.
    if (!open_ || nv == 0 || ni == 0 || nv > kMaxVertices) return;
    const bool plain = plain_ != 0 && texture == plain_;
    if (!vertices_.empty()) {
        // Sprite A, plain, sprite A stays one run, while sprite A, plain, sprite B is split at B.
        const bool textureFits = plain || plainOnly_ || texture == texture_;
        if (!textureFits || blend != blend_ || vertices_.size() + nv > kMaxVertices) Flush();
    }
    if (vertices_.empty()) {
        texture_ = texture;
        plainOnly_ = plain;
    } else if (!plain && plainOnly_) {
        // The first textured piece gives its texture to a run of plain ones, which don't read it.
        texture_ = texture;
        plainOnly_ = false;
    }
    blend_ = blend;
    // Taken before the append: with 4 vertices queued, a piece's indices 0, 1, 2 become 4, 5, 6.
    auto base = static_cast<std::uint16_t>(vertices_.size());
    vertices_.insert(vertices_.end(), v, v + nv);
    // The shader leaves the texture out for these (white times colour is the colour).
    if (plain)
        for (std::size_t i = base; i < vertices_.size(); ++i) vertices_[i].sdfEdge = -1;
    for (std::size_t i = 0; i < ni; ++i) indices_.push_back(static_cast<std::uint16_t>(base + idx[i]));
}

void SpriteBatch::Flush() {
    if (vertices_.empty() || indices_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    // Alpha has its own factors: additive light leaves the target's alpha alone, while the other
    // modes build up coverage, so 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    if (blend_ == BlendMode::Additive) gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else if (blend_ == BlendMode::Premultiplied) gl_.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(SpriteVertex)), vertices_.data(), GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(std::uint16_t)), indices_.data(), GL_STREAM_DRAW);
    gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, nullptr);
    gl_.BindVertexArray(0);
    stats_.drawCalls += 1;
    stats_.triangles += static_cast<int>(indices_.size() / 3);
    vertices_.clear();
    indices_.clear();
}

void SpriteBatch::End() {
    if (!open_) return;
    Flush();
    open_ = false;
    // Depth writes come back on because later solid drawing and depth clears both obey this mask;
    // blending, culling and the depth test stay as Begin set them.
    gl_.DepthMask(GL_TRUE);
}

}  // namespace platform
