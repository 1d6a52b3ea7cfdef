/*
 * Runs the video start-up once and keeps its outcome in a single function-local State, so later
 * callers get the same success or error whichever driver they ask for.
 */
#include "platform/backend/sdl/SdlVideo.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace platform::sdl {
namespace {

struct State {
    bool tried = false;
    bool ok = false;
    bool offscreen = false;
    std::string error;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

bool SdlVideo::Acquire(bool offscreen, std::string* error) {
    State& s = S();
    if (!s.tried) {
        s.tried = true;
        // The hint must be set before SDL_InitSubSystem, which picks the driver.
        if (offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            s.error = std::string("SDL video: ") + SDL_GetError();
        } else if (SDL_GL_LoadLibrary(nullptr) != 0) {
            s.error = std::string("GL driver: ") + SDL_GetError();
        } else {
            s.ok = true;
            const char* driver = SDL_GetCurrentVideoDriver();
            // Records the driver really in use: SDL_VIDEODRIVER can select another, or select this
            // one unasked.
            s.offscreen = driver && std::string(driver) == "offscreen";
        }
    }
    if (!s.ok && error) *error = s.error;
    return s.ok;
}

bool SdlVideo::offscreen() { return S().offscreen; }

}  // namespace platform::sdl
