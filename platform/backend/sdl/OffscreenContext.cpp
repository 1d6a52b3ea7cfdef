/*
 * Builds an OpenGL ES 3.0 context on a hidden window and draws into a framebuffer of its own.
 * Create starts video, then makes the window, context, GL functions and framebuffer in that order,
 * each needing the one before. Frames go to target(), and PrepareRead resolves them for reading.
 */
#include "platform/backend/sdl/OffscreenContext.h"

#include <SDL2/SDL.h>

#include "platform/Log.h"
#include "platform/backend/sdl/SdlVideo.h"
#include "platform/render/Screenshot.h"

namespace platform::sdl {

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error, int samples) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        Log::Error("offscreen context: " + why);
        return nullptr;
    };
    if (width <= 0 || height <= 0) return fail("size must be positive");
    // Held from here on, so a failed step below destroys the half-built object and the destructor
    // frees just what was made.
    std::unique_ptr<OffscreenContext> c(new OffscreenContext());
    c->width_ = width;
    c->height_ = height;
    std::string why;
    if (!SdlVideo::Acquire(true, &why)) return fail(why);
    // SDL reads these when it creates the window and context, so they come first. The window gets
    // no multisampling because `samples` goes to the framebuffer instead.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
    // The window only carries the context: everything is drawn into the framebuffer below, so its
    // own buffers stay at one pixel instead of a second full-size picture.
    c->window_ = SDL_CreateWindow("stackfront offscreen", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!c->window_) return fail(std::string("window: ") + SDL_GetError());
    c->context_ = SDL_GL_CreateContext(c->window_);
    if (!c->context_) return fail(std::string("OpenGL ES 3.0 context: ") + SDL_GetError());
    if (!c->gl_.Load(c->procLoader(), &why)) return fail(why);
    c->framebuffer_ = std::make_unique<Framebuffer>(c->gl_);
    if (!c->framebuffer_->Create(width, height, samples, &why)) return fail(why);
    return c;
}

OffscreenContext::~OffscreenContext() {
    if (context_) {
        MakeCurrent();
        // GL objects can only be deleted with their context current, so the framebuffer goes now,
        // not with the other members after this body.
        framebuffer_.reset();
        SDL_GL_MakeCurrent(window_, nullptr);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
}

bool OffscreenContext::MakeCurrent() { return context_ && SDL_GL_MakeCurrent(window_, context_) == 0; }

GLApi::ProcLoader OffscreenContext::procLoader() const {
    return [](const char* name) { return SDL_GL_GetProcAddress(name); };
}

RenderTarget OffscreenContext::target() const {
    return RenderTarget::Whole(width_, height_, framebuffer_ ? framebuffer_->drawFramebuffer() : 0);
}

GLuint OffscreenContext::PrepareRead() { return framebuffer_ ? framebuffer_->Resolve() : 0; }

// Contexts made through the factory use Create's default of 4 samples.
void OffscreenContext::InstallScreenshotFactory() {
    Screenshot::SetOffscreenFactory([](int w, int h, std::string* error) -> std::unique_ptr<RenderContext> {
        return OffscreenContext::Create(w, h, error);
    });
}

}  // namespace platform::sdl
