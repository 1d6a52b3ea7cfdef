#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/render/RenderContext.h"
#include "platform/render/RenderStats.h"
#include "platform/render/Renderer.h"

namespace platform {

// Rendering in the frame loop: at the end of every frame it draws the active and keep-alive scenes
// through the attached GL context and presents the result. Without a context it draws nothing, so
// tests and the headless runner stay GL-free. While a render module exists, text is measured with
// the real fonts (GL-free as well), so layout is the same whether or not a frame is ever drawn;
// without one, labels keep the interface's fixed estimate.
class RenderModule : public EngineModule {
public:
    RenderModule();
    ~RenderModule() override;

    const char* ModuleName() const override { return "Render"; }
    void EndFrame(Engine& engine) override;

    // Takes over a context and builds the renderer in it; false (and the reason) when that fails,
    // in which case nothing is attached.
    bool Attach(std::unique_ptr<RenderContext> context, std::string* error = nullptr);
    // Releases the renderer (inside its context) and the context.
    void Detach();
    bool attached() const { return renderer_ != nullptr; }
    RenderContext* context() const { return context_.get(); }
    Renderer* renderer() const { return renderer_.get(); }

    // Off: frames are drawn only on request (screenshots from the headless runner).
    bool drawEachFrame = true;

    // Draws the current state now (does not present). False when no context is attached.
    bool RenderNow(Engine& engine);
    // The target's viewport after the last draw, RGBA rows top first; empty without a context.
    std::vector<std::uint8_t> ReadViewport(int* width, int* height) const;

    // Draw calls and triangles of the last drawn frame.
    const RenderStats& lastStats() const { return stats_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

    // The engine's module, added if it has none.
    static RenderModule& Ensure(Engine& engine);

private:
    std::unique_ptr<RenderContext> context_;
    std::unique_ptr<Renderer> renderer_;
    RenderStats stats_;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace platform
