#pragma once
#include "platform/render/Letterbox.h"
#include "platform/render/RenderContext.h"

namespace platform::web {

// The page canvas's WebGL 2 context as the renderer sees it: frames go to the canvas's own
// framebuffer, into the 9:16 picture fitted in it (bars around it). The browser shows the frame
// when the animation-frame callback returns, so Present has nothing to do.
class WebGLContext : public RenderContext {
public:
    // Nothing (and the reason) when the browser gives no WebGL 2 context for the canvas.
    static std::unique_ptr<WebGLContext> Create(const char* canvasSelector, std::string* error);
    ~WebGLContext() override;

    bool MakeCurrent() override;
    GLApi::ProcLoader procLoader() const override;
    RenderTarget target() const override;

    // After the canvas changed size: its size in device pixels.
    void Resize(int drawableWidth, int drawableHeight);
    const Letterbox& letterbox() const { return box_; }
    int drawableWidth() const { return width_; }
    int drawableHeight() const { return height_; }

private:
    explicit WebGLContext(int handle) : handle_(handle) {}
    int handle_;
    int width_ = 0, height_ = 0;
    Letterbox box_;
};

}  // namespace platform::web
