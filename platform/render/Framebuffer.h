#pragma once
#include <string>

#include "platform/render/GLApi.h"

namespace platform {

// An offscreen framebuffer of a fixed size with colour and depth, for contexts that have no window
// to draw into (screenshots, tests). With samples > 1 it draws multisampled, for smooth edges, and
// Resolve() copies the result into a plain framebuffer that can be read back.
class Framebuffer {
public:
    explicit Framebuffer(const GLApi& gl) : gl_(gl) {}
    ~Framebuffer();
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;

    // Falls back to one sample when multisampling is not available.
    bool Create(int width, int height, int samples, std::string* error = nullptr);
    void Release();

    GLuint drawFramebuffer() const { return msaaFbo_ ? msaaFbo_ : fbo_; }
    // The plain framebuffer, up to date after Resolve().
    GLuint Resolve();
    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return msaaFbo_ ? samples_ : 1; }

private:
    // depth null: colour only (the resolve target of a multisampled framebuffer).
    bool Build(GLuint& fbo, GLuint& color, GLuint* depth, int samples);

    const GLApi& gl_;
    int width_ = 0, height_ = 0, samples_ = 1;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
};

}  // namespace platform
