#pragma once
#include <functional>
#include <memory>

#include "platform/Vector2.h"

namespace platform {
class AdPlaceholder;
class Engine;
}

namespace platform::web {

class WebGLContext;

// The game in a browser page: the canvas "#canvas" filled with the portrait picture (bars around
// it) at the device's pixel density, the first finger of a touch screen and the mouse as the
// pointer, keys (Escape and the browser's back gesture are the phone's back button), the page
// hidden or shown as the application losing or gaining focus, and a frame per animation frame.
class WebApp {
public:
    explicit WebApp(std::function<void(Engine&)> start);
    ~WebApp();

    // Sets up the engine and hands the frame loop to the browser; returns at once (the page keeps
    // running). False (with an error line) when the page offers no WebGL 2.
    bool Start();

    // The running app, or null before Start.
    static WebApp* Instance();
    Engine& engine() { return *engine_; }
    // A point of the game's screen (pixels from the picture's bottom-left) in page pixels from the
    // canvas's top-left, as pointer events report them.
    Vector2 ScreenToPage(Vector2 screen) const;
    // The phone's back button (the browser's back gesture reaches the page as a history step).
    void Back();

    // Frame and browser events (public for the C callbacks of html5.h).
    void Frame();
    void UpdateCanvasSize();
    bool OnTouch(int type, const void* event);
    bool OnMouse(int type, const void* event);
    bool OnKey(int type, const void* event);
    void OnVisibility(bool hidden);

private:
    Vector2 PageToScreen(float x, float y) const;
    void UnlockSoundOnce();
    // The advert card, when one is set up: it sees every event first while an advert is up.
    AdPlaceholder* AdCard() const;

    std::function<void(Engine&)> start_;
    std::unique_ptr<Engine> engine_;
    WebGLContext* context_ = nullptr;  // owned by the engine's render module
    double cssWidth_ = 1, cssHeight_ = 1;
    long primaryFinger_ = -1;  // the touch that drives the pointer; others are ignored
    bool soundUnlocked_ = false;
    bool hidden_ = false;
    double last_ = 0;
};

}  // namespace platform::web
