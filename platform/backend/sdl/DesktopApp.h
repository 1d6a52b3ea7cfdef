#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/backend/sdl/DesktopOptions.h"
#include "platform/Vector2.h"

struct SDL_Window;
union SDL_Event;

namespace platform {
class AdPlaceholder;
class Engine;
}

namespace platform::sdl {

class WindowContext;

// The game on the desktop: a resizable portrait window (the picture keeps 9:16 with bars), the
// mouse as the primary pointer and touches from touch screens, keys (Escape is the phone's back
// button; F11 toggles full screen), application focus and pause passed to the game, the target
// frame rate kept, and a clean quit. With --screenshot it renders offscreen instead and exits.
class DesktopApp {
public:
    explicit DesktopApp(DesktopOptions options);
    ~DesktopApp();

    // Runs to the end; the process exit code.
    int Run();

private:
    bool SetUpEngine();
    int RunScreenshot();
    int RunWindow();
    bool OpenWindow(std::string* error);
    void HandleEvent(const SDL_Event& e);
    void UpdateScreenSize();
    void FlushPointerMotion();
    Vector2 WindowPointToScreen(float x, float y) const;
    void ToggleFullscreen();
    void Pace(unsigned long long frameStart);
    void SetIcon();
    void CountFrame(double now);
    void WriteProbe();
    nlohmann::json WindowPoint(Vector2 screen) const;

    DesktopOptions options_;
    std::unique_ptr<Engine> engine_;
    SDL_Window* window_ = nullptr;
    WindowContext* context_ = nullptr;  // owned by the engine's render module
    AdPlaceholder* adPanel_ = nullptr;  // owned by the engine; the advert card over the game
    bool running_ = true;
    bool fullscreen_ = false;
    bool pendingMotion_ = false;
    Vector2 motion_{};
    int swapInterval_ = -1;
    int samples_ = 0;
    struct FrameRate {
        double windowStart = 0, logStart = 0;
        int frames = 0, logFrames = 0;
        double fps = 0;
    } rate_;
    std::string probedScene_;
};

}  // namespace platform::sdl
