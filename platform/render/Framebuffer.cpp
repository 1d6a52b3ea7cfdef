/*
 * Owns up to two sets of GL objects: a plain framebuffer and, when multisampling works, a second
 * one to draw into. Create builds them, drawing goes to drawFramebuffer(), and Resolve must run
 * before the plain one is read. The GL context has to be current for all of this, including
 * destruction.
 */
#include "platform/render/Framebuffer.h"

namespace platform {

Framebuffer::~Framebuffer() { Release(); }

// Zeroing each name after deletion lets this run repeatedly, and on a half-built set after a
// failed Create.
void Framebuffer::Release() {
    for (GLuint* f : {&fbo_, &msaaFbo_})
        if (*f) gl_.DeleteFramebuffers(1, f), *f = 0;
    for (GLuint* r : {&color_, &depth_, &msaaColor_, &msaaDepth_})
        if (*r) gl_.DeleteRenderbuffers(1, r), *r = 0;
}

// The new names are stored even on failure, so the caller must delete them. Framebuffer 0 is bound
// afterwards, whatever was bound before.
bool Framebuffer::Build(GLuint& fbo, GLuint& color, GLuint* depth, int samples) {
    gl_.GenFramebuffers(1, &fbo);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, fbo);
    gl_.GenRenderbuffers(1, &color);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, color);
    if (samples > 1) gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width_, height_);
    else gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth) {
        gl_.GenRenderbuffers(1, depth);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, *depth);
        if (samples > 1) gl_.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
        else gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width_, height_);
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, *depth);
    }
    bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

bool Framebuffer::Create(int width, int height, int samples, std::string* error) {
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    if (width <= 0 || height <= 0) {
        if (error) *error = "framebuffer size must be positive";
        return false;
    }
    if (samples > 1) {
        GLint maxSamples = 0;
        gl_.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        // Asking for 8 samples where the limit is 4 gives 4; a result of 1 or less skips the
        // multisampled set.
        samples_ = samples < maxSamples ? samples : maxSamples;
        if (samples_ > 1 && !Build(msaaFbo_, msaaColor_, &msaaDepth_, samples_)) {
            // Plain drawing still works; only the edges are rougher.
            for (GLuint* r : {&msaaColor_, &msaaDepth_})
                if (*r) gl_.DeleteRenderbuffers(1, r), *r = 0;
            // A zero msaaFbo_ is what makes drawFramebuffer(), samples() and Resolve() use the
            // plain framebuffer, and gives that one its depth buffer below.
            if (msaaFbo_) gl_.DeleteFramebuffers(1, &msaaFbo_), msaaFbo_ = 0;
        }
    }
    // With a multisampled framebuffer to draw into, the plain one only receives the resolved
    // colour: a depth buffer there would be a full-size buffer nothing ever uses.
    if (!Build(fbo_, color_, msaaFbo_ ? nullptr : &depth_, 1)) {
        if (error) *error = "framebuffer incomplete";
        Release();
        return false;
    }
    return true;
}

GLuint Framebuffer::Resolve() {
    if (msaaFbo_) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
        // Source and target rectangles are the same size, so the samples are merged without
        // scaling.
        gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    return fbo_;
}

}  // namespace platform
