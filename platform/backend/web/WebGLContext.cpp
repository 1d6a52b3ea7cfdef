/*
 * Obtains a WebGL 2 context for a canvas and keeps the size of its drawing buffer with the picture
 * rectangle fitted in it. Create passes the buffer's real size to Resize before handing the object
 * out, so target() has numbers from the start. After that target() only reads what the last Resize
 * stored, so a changed canvas needs another Resize.
 */
#include "platform/backend/web/WebGLContext.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <memory>
#include <string>

namespace platform::web {

std::unique_ptr<WebGLContext> WebGLContext::Create(const char* canvasSelector, std::string* error) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false;
    attrs.depth = true;
    attrs.stencil = false;
    attrs.antialias = true;
    attrs.premultipliedAlpha = false;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE handle = emscripten_webgl_create_context(canvasSelector, &attrs);
    if (handle <= 0) {
        // Smooth edges are a wish, not a need.
        attrs.antialias = false;
        handle = emscripten_webgl_create_context(canvasSelector, &attrs);
    }
    // Valid handles are positive; zero or a negative result code is a failure, and that number
    // goes into the message.
    if (handle <= 0) {
        if (error) *error = "this browser gives no WebGL 2 context (error " + std::to_string(static_cast<int>(handle)) + ")";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    auto ctx = std::unique_ptr<WebGLContext>(new WebGLContext(static_cast<int>(handle)));
    int w = 0, h = 0;
    emscripten_webgl_get_drawing_buffer_size(handle, &w, &h);
    ctx->Resize(w, h);
    return ctx;
}

WebGLContext::~WebGLContext() {
    if (handle_ > 0) emscripten_webgl_destroy_context(handle_);
}

bool WebGLContext::MakeCurrent() { return emscripten_webgl_make_context_current(handle_) == EMSCRIPTEN_RESULT_SUCCESS; }

GLApi::ProcLoader WebGLContext::procLoader() const {
    return [](const char* name) { return emscripten_webgl_get_proc_address(name); };
}

void WebGLContext::Resize(int w, int h) {
    width_ = w;
    height_ = h;
    box_ = Letterbox::Fit(w, h);
}

RenderTarget WebGLContext::target() const {
    // The target spans the whole buffer; only the viewport narrows to the picture.
    RenderTarget t = RenderTarget::Whole(width_, height_);
    t.viewportX = box_.x;
    t.viewportY = box_.y;
    t.viewportWidth = box_.width;
    t.viewportHeight = box_.height;
    return t;
}

}  // namespace platform::web
