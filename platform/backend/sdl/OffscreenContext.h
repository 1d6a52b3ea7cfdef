#pragma once
#include <memory>
#include <string>

#include "platform/render/Framebuffer.h"
#include "platform/render/GLApi.h"
#include "platform/render/RenderContext.h"

struct SDL_Window;

namespace platform::sdl {

// A GL context with no visible window, for screenshots and headless renders: SDL's offscreen
// video driver (unless SDL_VIDEODRIVER says otherwise, or video already runs with another), a hidden window only to own
// the context, and a multisampled framebuffer of the requested size that frames are drawn into.
class OffscreenContext : public RenderContext {
public:
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error = nullptr, int samples = 4);
    ~OffscreenContext() override;

    bool MakeCurrent() override;
    GLApi::ProcLoader procLoader() const override;
    RenderTarget target() const override;
    GLuint PrepareRead() override;

    // Lets Screenshot::Capture make offscreen contexts with this class (the headless runner's
    // "screenshot" command).
    static void InstallScreenshotFactory();

private:
    OffscreenContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    GLApi gl_;
    std::unique_ptr<Framebuffer> framebuffer_;
    int width_ = 0, height_ = 0;
};

}  // namespace platform::sdl
