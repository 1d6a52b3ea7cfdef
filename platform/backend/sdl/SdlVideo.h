#pragma once
#include <string>

namespace platform::sdl {

// SDL's video subsystem and GL driver, started once per process and kept until it ends. Mesa's
// software driver does not free all it allocated when it is unloaded, so unloading it (which
// SDL does when the last GL window closes or video shuts down) would make every run of a
// leak-checked build fail; holding it also spares each offscreen context a driver reload.
class SdlVideo {
public:
    // Starts video (with the offscreen driver when `offscreen` and SDL_VIDEODRIVER does not choose
    // another) and loads the GL driver; false with SDL's reason. Later calls report the first result.
    static bool Acquire(bool offscreen, std::string* error);
    static bool offscreen();
};

}  // namespace platform::sdl
