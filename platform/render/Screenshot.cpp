/*
 * Turns an engine's current frame into a PNG file. Capture makes sure the engine's RenderModule
 * has a context, draws once, reads the viewport back and hands the pixels to WritePng. The
 * installed factory is shared by the whole program, and a headless engine needs it in place before
 * Capture is called.
 */
#include "platform/render/Screenshot.h"

// Static, so another part of the program may carry its own copy of the library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderModule.h"

namespace platform {
namespace {

// Built on the first call, so a backend may install its factory during static initialisation,
// whatever the order of the source files.
Screenshot::ContextFactory& Factory() {
    static Screenshot::ContextFactory factory;
    return factory;
}

// The log gets the reason even when the caller passed no error string; the false result lets
// callers fail in one return statement.
bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    Log::Error("screenshot: " + why);
    return false;
}

}  // namespace

void Screenshot::SetOffscreenFactory(ContextFactory factory) { Factory() = std::move(factory); }

bool Screenshot::HasOffscreenFactory() { return static_cast<bool>(Factory()); }

std::unique_ptr<RenderContext> Screenshot::MakeOffscreen(int width, int height, std::string* error) {
    if (!Factory()) {
        if (error) *error = "no offscreen renderer in this program";
        return nullptr;
    }
    return Factory()(width, height, error);
}

bool Screenshot::Capture(Engine& engine, const std::string& file, std::string* error, bool thenDetach) {
    RenderModule& module = RenderModule::Ensure(engine);
    RenderTarget want = RenderTarget::Whole(Screen::width(), Screen::height());
    // The attached() test comes first because context() is dereferenced after it.
    bool fits = module.attached() && module.context()->target().viewportWidth == want.width &&
                module.context()->target().viewportHeight == want.height;
    // A borrowed context is remade when the screen changed size; a window's is used as it is.
    if (!module.attached() || (!module.drawEachFrame && !fits)) {
        std::string why;
        auto ctx = MakeOffscreen(want.width, want.height, &why);
        if (!ctx) return Fail(error, why);
        if (!module.Attach(std::move(ctx), &why)) return Fail(error, why);
        // Marks the context as borrowed: a later Capture at another screen size, say 1024x768
        // after 800x600, then replaces it instead of drawing at the old size.
        module.drawEachFrame = false;
    }
    if (!module.RenderNow(engine)) return Fail(error, "nothing to draw with");
    int w = 0, h = 0;
    std::vector<std::uint8_t> px = module.ReadViewport(&w, &h);
    // px holds its own copy of the frame, so it outlives the context.
    if (thenDetach) module.Detach();
    if (px.empty()) return Fail(error, "the frame could not be read back");
    return WritePng(file, w, h, std::move(px), error);
}

bool Screenshot::WritePng(const std::string& file, int width, int height, std::vector<std::uint8_t> rgba, std::string* error) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return Fail(error, "no pixels to write to " + file);
    // Alpha is the fourth byte of each pixel, hence indices 3, 7, 11 and so on.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) return Fail(error, "cannot write " + file);
    return true;
}

}  // namespace platform
