#pragma once
#include <memory>
#include <string>

#include "platform/render/Framebuffer.h"
#include "platform/render/GLApi.h"
#include "platform/render/RenderContext.h"

namespace stackfront::test {

// An offscreen OpenGL ES 3 context for the render tests, made with EGL (Mesa's surfaceless
// platform) loaded at run time, so the test program links no GL library and needs no window.
// Create() gives nullptr and the reason when the machine cannot make one; tests then skip.
class GLTestContext : public platform::RenderContext {
public:
    static std::unique_ptr<GLTestContext> Create(int width, int height, std::string* why, int samples = 1);
    ~GLTestContext() override;

    bool MakeCurrent() override;
    platform::GLApi::ProcLoader procLoader() const override;
    platform::RenderTarget target() const override;
    GLuint PrepareRead() override;

private:
    GLTestContext() = default;
    void* context_ = nullptr;
    platform::GLApi gl_;
    std::unique_ptr<platform::Framebuffer> framebuffer_;
    int width_ = 0, height_ = 0;
};

}  // namespace stackfront::test
