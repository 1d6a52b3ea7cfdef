/*
 * Presents an existing window and GL context to the renderer, keeping the drawable size and the
 * fitted picture in step through Resize. target() returns a copy of the current values, so it must
 * be fetched again after a resize.
 */
#include "platform/backend/sdl/WindowContext.h"

#include <SDL2/SDL.h>

namespace platform::sdl {

WindowContext::WindowContext(SDL_Window* window, void* glContext) : window_(window), context_(glContext) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    Resize(w, h);
}

WindowContext::~WindowContext() {
    // The context is owned here but the window is not, so the window must outlive this object.
    if (context_) {
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
}

bool WindowContext::MakeCurrent() { return SDL_GL_MakeCurrent(window_, context_) == 0; }

GLApi::ProcLoader WindowContext::procLoader() const {
    return [](const char* name) { return SDL_GL_GetProcAddress(name); };
}

void WindowContext::Resize(int w, int h) {
    width_ = w;
    height_ = h;
    box_ = Letterbox::Fit(w, h);
}

RenderTarget WindowContext::target() const {
    RenderTarget t;
    t.framebuffer = 0;
    t.width = width_;
    t.height = height_;
    t.viewportX = box_.x;
    t.viewportY = box_.y;
    t.viewportWidth = box_.width;
    t.viewportHeight = box_.height;
    t.barColor = Color::black();
    return t;
}

void WindowContext::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace platform::sdl
