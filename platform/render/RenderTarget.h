#pragma once
#include "platform/Color.h"
#include "platform/render/GLApi.h"

namespace platform {

// Where a frame goes: a framebuffer (0 = the window's) of width x height pixels, and inside it the
// viewport the game's 9:16 picture fills. The rest (bars, when the window has another shape) is
// cleared to barColor.
struct RenderTarget {
    GLuint framebuffer = 0;
    int width = 0, height = 0;
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    Color barColor = Color::black();

    static RenderTarget Whole(int w, int h, GLuint fb = 0) { return {fb, w, h, 0, 0, w, h, Color::black()}; }
    bool valid() const { return width > 0 && height > 0 && viewportWidth > 0 && viewportHeight > 0; }
};

}  // namespace platform
