#pragma once
#include "platform/render/GLApi.h"
#include "platform/render/RenderTarget.h"

namespace platform {

// A GL context that a backend made (a window's, or an offscreen one): how to make it current, how
// to find its functions and where frames drawn with it go.
class RenderContext {
public:
    virtual ~RenderContext() = default;
    virtual bool MakeCurrent() = 0;
    virtual GLApi::ProcLoader procLoader() const = 0;
    virtual RenderTarget target() const = 0;
    // Shows the frame (swaps a window's buffers); nothing for offscreen contexts.
    virtual void Present() {}
    // The framebuffer that holds the finished frame for reading back (an offscreen context that
    // draws multisampled resolves it here).
    virtual GLuint PrepareRead() { return target().framebuffer; }
};

}  // namespace platform
