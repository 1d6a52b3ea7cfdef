#pragma once
#include "platform/render/GLApi.h"
#include "platform/render/Letterbox.h"
#include "platform/render/RenderContext.h"

struct SDL_Window;

namespace platform::sdl {

// The desktop window's GL context as the renderer sees it: frames go to the window's own
// framebuffer, into the 9:16 picture fitted in the window (bars around it), and are shown by
// swapping buffers. The window itself belongs to the desktop front end.
class WindowContext : public RenderContext {
public:
    WindowContext(SDL_Window* window, void* glContext);
    ~WindowContext() override;

    bool MakeCurrent() override;
    GLApi::ProcLoader procLoader() const override;
    RenderTarget target() const override;
    void Present() override;

    // After the window changed size: the drawable size in pixels.
    void Resize(int drawableWidth, int drawableHeight);
    const Letterbox& letterbox() const { return box_; }
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }

private:
    SDL_Window* window_;
    void* context_;
    int width_ = 0, height_ = 0;
    Letterbox box_;
};

}  // namespace platform::sdl
