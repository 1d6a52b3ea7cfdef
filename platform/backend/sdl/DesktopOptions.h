#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Vector2.h"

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
//   --samples N            multisampling of the window (0 = none; default 4, none on a software
//                          rasteriser, where it costs more than it shows)
//   --fps                  log the window's frame rate every 5 seconds ("fps: ...")
//   --probe FILE           keep FILE (JSON) up to date with what a test driving the window needs:
//                          the scene, the frame rate, the advert card and the window points of the
//                          buttons on screen (docs/window.md)
//   --backup-dir DIR       where "Export save" writes and "Import save" looks (default: the data
//                          folder's "backups")
//   --import-save FILE     the file "Import save" offers (default: the newest of the backup folder)
struct DesktopOptions {
    std::string resources;
    std::string dataDir;
    std::string backupDir;
    std::string importSave;
    std::string scene;
    std::string screenshot;
    std::string probe;
    int frames = 1;
    int samples = -1;  // -1: chosen by the driver's kind
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool help = false;
    bool fps = false;
    // The game's own start, run once the engine is set up when no --scene is given; without one
    // the app opens "Scenes/Loading" (or the look-test diorama).
    std::function<void(Engine&)> start;
    // The game's own fields of the probe file; `windowPoint` turns a screen point (pixels, origin
    // bottom-left) into the window point a pointer must go to ([x, y] from the top-left).
    std::function<void(nlohmann::json& out, const std::function<nlohmann::json(Vector2)>& windowPoint)> probeFields;

    // Nothing (and the reason in `error`) for an unknown option or a bad value.
    static std::optional<DesktopOptions> Parse(const std::vector<std::string>& args, std::string* error);
    static const char* Usage();
};

}  // namespace platform::sdl
