/*
 * Joins one GL context and the renderer built in it to the engine's frame loop. Attach takes on
 * both or neither, RenderNow draws into the context's target, EndFrame adds the presenting, and
 * ReadViewport copies back what was last drawn. The renderer's GL objects belong to the context,
 * so the pair is released only in that order, through Detach.
 */
#include "platform/render/RenderModule.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/FontLibrary.h"

namespace platform {

namespace {
int g_modules = 0;  // text measurement is real while any render module lives
}

RenderModule::RenderModule() {
    if (g_modules++ == 0) FontLibrary::InstallTextMeasure();
}

RenderModule::~RenderModule() {
    Detach();
    if (--g_modules == 0) FontLibrary::RemoveTextMeasure();
}

RenderModule& RenderModule::Ensure(Engine& engine) {
    if (auto* m = engine.GetModule<RenderModule>()) return *m;
    return *engine.AddModule(std::make_unique<RenderModule>());
}

bool RenderModule::Attach(std::unique_ptr<RenderContext> context, std::string* error) {
    // The old pair goes before the new context is even looked at, so a failed Attach leaves the
    // module empty.
    Detach();
    if (!context) {
        if (error) *error = "no context";
        return false;
    }
    if (!context->MakeCurrent()) {
        if (error) *error = "the GL context cannot be made current";
        Log::Error("render: the GL context cannot be made current");
        return false;
    }
    // Kept in a local until Initialize succeeds, so attached() cannot report a renderer that
    // failed to start.
    auto renderer = std::make_unique<Renderer>();
    std::string why;
    if (!renderer->Initialize(context->procLoader(), &why)) {
        if (error) *error = why;
        return false;
    }
    Log::Info("render: " + renderer->DescribeContext());
    context_ = std::move(context);
    renderer_ = std::move(renderer);
    return true;
}

void RenderModule::Detach() {
    if (renderer_ && context_) context_->MakeCurrent();
    renderer_.reset();  // GL objects go while their context is current
    context_.reset();
}

bool RenderModule::RenderNow(Engine& engine) {
    if (!renderer_ || !context_) return false;
    context_->MakeCurrent();
    renderer_->Render(engine, context_->target());
    stats_ = renderer_->stats();
    ++framesDrawn_;
    return true;
}

void RenderModule::EndFrame(Engine& engine) {
    // A tick that runs several game frames shows the last one only.
    if (!drawEachFrame || !renderer_ || !engine.time().lastFrameOfTick) return;
    if (RenderNow(engine)) context_->Present();
}

std::vector<std::uint8_t> RenderModule::ReadViewport(int* width, int* height) const {
    if (!renderer_ || !context_) return {};
    // Only the framebuffer is replaced for reading; the viewport rectangle is the one the frame
    // was drawn in.
    RenderTarget t = context_->target();
    t.framebuffer = context_->PrepareRead();
    if (width) *width = t.viewportWidth;
    if (height) *height = t.viewportHeight;
    return renderer_->ReadPixels(t, t.viewportX, t.viewportY, t.viewportWidth, t.viewportHeight);
}

}  // namespace platform
