#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderContext.h"

namespace platform {

class Engine;

// Pictures of the game as PNG files. An engine that already draws (the desktop window) is read
// back as it is; a headless one borrows an offscreen context from the factory a backend installed
// (the SDL backend's offscreen driver) and keeps it on its RenderModule, drawing only when asked.
class Screenshot {
public:
    using ContextFactory = std::function<std::unique_ptr<RenderContext>(int width, int height, std::string* error)>;
    static void SetOffscreenFactory(ContextFactory factory);
    static bool HasOffscreenFactory();
    // An offscreen context from the installed factory, or nullptr (and the reason).
    static std::unique_ptr<RenderContext> MakeOffscreen(int width, int height, std::string* error = nullptr);

    // Draws the engine's current state and writes it to `file`. Headless engines are drawn at the
    // screen's size (Screen::width x height). False with the reason when there is no way to draw
    // or the file cannot be written. With `thenDetach` the renderer and its context are let go as
    // soon as the frame is read, before the PNG is encoded: a program that takes one picture and
    // ends needs its framebuffers no longer, and the encoder's buffers do not come on top of them.
    static bool Capture(Engine& engine, const std::string& file, std::string* error = nullptr, bool thenDetach = false);

    // RGBA8 rows, top row first; written opaque.
    static bool WritePng(const std::string& file, int width, int height, std::vector<std::uint8_t> rgba, std::string* error = nullptr);
};

}  // namespace platform
