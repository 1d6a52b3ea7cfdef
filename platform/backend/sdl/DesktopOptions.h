#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Engine;
}

namespace platform::sdl {

// The desktop game's command line:
//   --resources DIR        resource root (default: the build's resources folder)
//   --data-dir DIR         where the preference store lives (default: the user's data folder)
//   --scene FILE           open this scene file instead of the game's first scene
//   --windowed WxH         window size in pixels (default 540x960)
//   --fullscreen           start full screen (F11 toggles)
//   --screenshot FILE      render offscreen, write FILE (PNG) after --frames N frames, and quit
//   --frames N             frames to run before the screenshot (default 1)
struct DesktopOptions {
    std::string resources;
    std::string dataDir;
    std::string scene;
    std::string screenshot;
    int frames = 1;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool help = false;
    // The game's own start, run once the engine is set up when no --scene is given; without one
    // the app opens "Scenes/Loading" (or the look-test diorama).
    std::function<void(Engine&)> start;

    // Nothing (and the reason in `error`) for an unknown option or a bad value.
    static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static const char* Usage();
};

}  // namespace platform::sdl
