/*
 * Gives render tests a current OpenGL ES 3 context with a framebuffer object in place of a window
 * surface. Create() takes the display and configuration from one process-wide Egl object, then
 * makes the context, makes it current, loads the GL functions and builds the framebuffer, in that
 * order because each step needs the one before. Drawing goes to the framebuffer named by target(),
 * and PrepareRead() resolves it before pixels are read. The contexts share the display, so one
 * that is not current must be made current again before use.
 */
#pragma once
#include <dlfcn.h>

#include <memory>
#include <string>

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "platform/render/Framebuffer.h"
#include "platform/render/GLApi.h"
#include "platform/render/RenderContext.h"

namespace stackfront::test {

// An offscreen OpenGL ES 3 context for the render tests, made with EGL (Mesa's surfaceless
// platform) loaded at run time, so the test program links no GL library and needs no window.
// Create() gives nullptr and the reason when the machine cannot make one; tests then skip.
// Header-only, so the render benchmark can use it too.
class GLTestContext : public platform::RenderContext {
public:
    // The caller owns the result, which is already current on the calling thread. A second
    // Create() takes that place over, so a test holding two contexts must call MakeCurrent() when
    // it switches. The reason pointer may be null.
    static std::unique_ptr<GLTestContext> Create(int width, int height, std::string* why, int samples = 1);
    ~GLTestContext() override;

    bool MakeCurrent() override;
    platform::GLApi::ProcLoader procLoader() const override;
    platform::RenderTarget target() const override;
    GLuint PrepareRead() override;

private:
    GLTestContext() = default;
    // Null until Create() has an EGL context to store; the destructor has nothing to release while
    // it is null.
    void* context_ = nullptr;
    platform::GLApi gl_;
    // Built from gl_ once the functions are loaded. It must go while the context still exists, so
    // the destructor resets it by hand.
    std::unique_ptr<platform::Framebuffer> framebuffer_;
    int width_ = 0, height_ = 0;
};

namespace detail {

// The EGL library and display, opened once for the whole test run.
struct Egl {
    // Stays open for the rest of the process, because the function pointers below lead into it.
    void* lib = nullptr;
    // EGL_NO_DISPLAY doubles as the failure mark: each failing path in the constructor ends with
    // this value and a text in failure, so Create() has one thing to test.
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    std::string failure;
    PFNEGLGETPROCADDRESSPROC getProcAddress = nullptr;
    PFNEGLCREATECONTEXTPROC createContext = nullptr;
    PFNEGLDESTROYCONTEXTPROC destroyContext = nullptr;
    PFNEGLMAKECURRENTPROC makeCurrent = nullptr;

    Egl() {
        lib = dlopen("libEGL.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            failure = "libEGL.so.1 is not available";
            return;
        }
        auto sym = [&](const char* n) { return dlsym(lib, n); };
        getProcAddress = reinterpret_cast<PFNEGLGETPROCADDRESSPROC>(sym("eglGetProcAddress"));
        auto initialize = reinterpret_cast<PFNEGLINITIALIZEPROC>(sym("eglInitialize"));
        auto bindApi = reinterpret_cast<PFNEGLBINDAPIPROC>(sym("eglBindAPI"));
        auto chooseConfig = reinterpret_cast<PFNEGLCHOOSECONFIGPROC>(sym("eglChooseConfig"));
        auto getDisplay = reinterpret_cast<PFNEGLGETDISPLAYPROC>(sym("eglGetDisplay"));
        createContext = reinterpret_cast<PFNEGLCREATECONTEXTPROC>(sym("eglCreateContext"));
        destroyContext = reinterpret_cast<PFNEGLDESTROYCONTEXTPROC>(sym("eglDestroyContext"));
        makeCurrent = reinterpret_cast<PFNEGLMAKECURRENTPROC>(sym("eglMakeCurrent"));
        if (!getProcAddress || !initialize || !bindApi || !chooseConfig || !createContext || !makeCurrent) {
            failure = "libEGL lacks core functions";
            return;
        }
        // This is an extension function, which the library need not export, so it is asked for
        // through eglGetProcAddress and not dlsym.
        auto platformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(getProcAddress("eglGetPlatformDisplayEXT"));
        if (platformDisplay) display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // Without the extension, or when it yields no display, the default display is tried.
        if (display == EGL_NO_DISPLAY && getDisplay) display = getDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0, minor = 0;
        if (display == EGL_NO_DISPLAY || !initialize(display, &major, &minor)) {
            failure = "no EGL display";
            display = EGL_NO_DISPLAY;
            return;
        }
        bindApi(EGL_OPENGL_ES_API);
        // No surface type: drawing goes to framebuffer objects only.
        const EGLint attrs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
        EGLint count = 0;
        // The call can succeed and still match nothing, hence the test of count. The surface type
        // 0 has to be spelled out, since leaving it out would ask for window support.
        if (!chooseConfig(display, attrs, &config, 1, &count) || count < 1) {
            failure = "no OpenGL ES 3 configuration";
            display = EGL_NO_DISPLAY;
        }
    }
};

inline Egl& Instance() {
    // EGL is opened on the first call only; later calls get the same object, and so the same
    // failure text if opening failed.
    static Egl egl;
    return egl;
}

}  // namespace detail

inline std::unique_ptr<GLTestContext> GLTestContext::Create(int width, int height, std::string* why, int samples) {
    detail::Egl& egl = detail::Instance();
    if (egl.display == EGL_NO_DISPLAY) {
        if (why) *why = egl.failure;
        return nullptr;
    }
    const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // EGL_NO_CONTEXT as the share argument keeps textures and buffers of one test context out of
    // the others.
    EGLContext ctx = egl.createContext(egl.display, egl.config, EGL_NO_CONTEXT, attrs);
    if (ctx == EGL_NO_CONTEXT) {
        if (why) *why = "eglCreateContext failed";
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. From here on the destructor
    // releases the context on the early returns too.
    std::unique_ptr<GLTestContext> c(new GLTestContext());
    c->context_ = ctx;
    c->width_ = width;
    c->height_ = height;
    if (!c->MakeCurrent()) {
        if (why) *why = "surfaceless contexts are not supported";
        return nullptr;
    }
    std::string error;
    if (!c->gl_.Load(c->procLoader(), &error)) {
        if (why) *why = error;
        return nullptr;
    }
    c->framebuffer_ = std::make_unique<platform::Framebuffer>(c->gl_);
    if (!c->framebuffer_->Create(width, height, samples, &error)) {
        if (why) *why = error;
        return nullptr;
    }
    return c;
}

inline GLTestContext::~GLTestContext() {
    detail::Egl& egl = detail::Instance();
    if (!context_) return;
    // The framebuffer's GL objects belong to this context, so it must be current while they are
    // freed. It is then released before it is destroyed, because EGL puts off destroying a current
    // context. No context is current on this thread afterwards.
    MakeCurrent();
    framebuffer_.reset();
    egl.makeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    egl.destroyContext(egl.display, static_cast<EGLContext>(context_));
}

inline bool GLTestContext::MakeCurrent() {
    detail::Egl& egl = detail::Instance();
    return egl.makeCurrent(egl.display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context_)) == EGL_TRUE;
}

inline platform::GLApi::ProcLoader GLTestContext::procLoader() const {
    // The lambda captures nothing and goes through the shared Egl object, so it does not depend on
    // the lifetime of this context.
    return [](const char* name) { return reinterpret_cast<void*>(detail::Instance().getProcAddress(name)); };
}

inline platform::RenderTarget GLTestContext::target() const {
    // Framebuffer 0 is the answer only until Create() has built the real one.
    return platform::RenderTarget::Whole(width_, height_, framebuffer_ ? framebuffer_->drawFramebuffer() : 0);
}

inline GLuint GLTestContext::PrepareRead() { return framebuffer_ ? framebuffer_->Resolve() : 0; }

}  // namespace stackfront::test
