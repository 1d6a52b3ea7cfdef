/*
 * Runs the game on the desktop in one of two ways. With a screenshot path set, it ticks the engine
 * offscreen for a given number of frames and writes a picture; otherwise it opens a window and
 * loops over events, engine tick, frame statistics and pacing. Input is converted from window
 * points to the letterboxed picture, offered to the advert panel first and injected into the
 * engine only when the panel does not take it. The engine is built before the window opens,
 * because its render module takes the GL context. While it runs, the window loop can also write a
 * probe file with the state and the buttons that can be pressed.
 */
#include "platform/backend/sdl/DesktopApp.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/AppSetUp.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/backend/sdl/OffscreenContext.h"
#include "platform/backend/sdl/OpenAlAudioBackend.h"
#include "platform/backend/sdl/SdlVideo.h"
#include "platform/backend/sdl/WindowContext.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screenshot.h"
#include "platform/services/AdPlaceholder.h"
#include "platform/services/AdService.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Texture2D.h"
#include "platform/ui/UiQuery.h"

namespace platform::sdl {
namespace {

// Screenshot runs step by this fixed time, so 60 ticks advance the engine by one second however
// long they take.
constexpr float kFixedFrame = 1.0f / 60.0f;

// Maps scancodes, which name key positions, so the keyboard layout does not matter. A key without
// a mapping gives nullopt and HandleEvent drops it.
std::optional<KeyCode> KeyFor(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
        case SDL_SCANCODE_SPACE: return KeyCode::Space;
        case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
        case SDL_SCANCODE_TAB: return KeyCode::Tab;
        case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
        case SDL_SCANCODE_UP: return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
        default: return std::nullopt;
    }
}

// The window's icon: the game's own hero portrait.
constexpr const char* kIconResource = "Sprite/CardAvatar/RifleManSprite";

// The GL renderer's name (GL_RENDERER) of the current context.
std::string GlRenderer() {
    using GetString = const unsigned char* (*)(unsigned int);
    // The lookup needs a current context. A failed lookup or a null name ends as an empty string,
    // which SoftwareRasteriser counts as hardware.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Searches for a substring because drivers put version and processor details around the name. A
// renderer not in the list counts as hardware and gets the multisampled window.
bool SoftwareRasteriser() {
    const std::string r = GlRenderer();
    for (const char* kind : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (r.find(kind) != std::string::npos) return true;
    return false;
}

// Gives 0, 1 or 2 for left, right and middle; -1 marks any other button, which HandleEvent
// ignores.
int MouseButton(Uint8 b) { return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1; }

}  // namespace

DesktopApp::DesktopApp(DesktopOptions options) : options_(std::move(options)) {}

DesktopApp::~DesktopApp() {
    // The engine first: its render module releases GL objects inside the window's context.
    engine_.reset();
    // Still null after a screenshot run or when no window could be created.
    if (window_) SDL_DestroyWindow(window_);
}

// Builds the engine for both run modes, which call it before they attach a renderer. Returns false
// when SetUpApp gives no engine.
bool DesktopApp::SetUpEngine() {
    AppSetUp setUp;
    setUp.resources = options_.resources;
    setUp.dataDir = options_.dataDir;
    setUp.scene = options_.scene;
    setUp.start = options_.start;
    // Sound on the desktop; silent (but still recorded) for screenshots or without a device.
    if (options_.screenshot.empty()) {
        std::string why;
        setUp.sound = OpenAlAudioBackend::Create(&why);
        // A missing device is not fatal: the null backend is passed on and the set-up continues.
        if (!setUp.sound) Log::Error("audio: " + why + "; the game runs silent");
        // A person is at the window: adverts get their placeholder panel, links open a browser.
        setUp.personPresent = true;
        setUp.ads = AdServiceSettings::Desktop();
        setUp.adCard = true;
    }
    engine_ = SetUpApp(std::move(setUp));
    // Kept for the event handlers. It is null when the engine has no such module, so each use
    // tests it first.
    if (engine_) adPanel_ = engine_->GetModule<AdPlaceholder>();
    return engine_ != nullptr;
}

int DesktopApp::Run() {
    if (!options_.screenshot.empty()) return RunScreenshot();
    return RunWindow();
}

// ---- offscreen -----------------------------------------------------------------------------------

int DesktopApp::RunScreenshot() {
    // Set before the engine is built, so code that runs during the set-up already sees the
    // headless flag and the picture size.
    Device::SetHeadless(true);
    Screen::SetSize(options_.width, options_.height);
    if (!SetUpEngine()) return 1;
    std::string why;
    auto ctx = OffscreenContext::Create(options_.width, options_.height, &why);
    RenderModule& render = RenderModule::Ensure(*engine_);
    // Without a context the test stops early, so Attach is not called with a null one.
    if (!ctx || !render.Attach(std::move(ctx), &why)) {
        Log::Error("screenshot: " + why);
        return 1;
    }
    // Only the state after the last tick is wanted, so the ticks before it need no drawing.
    render.drawEachFrame = false;
    // With 30 frames the engine advances half a second; with 0 the picture shows the state right
    // after set-up.
    for (int i = 0; i < options_.frames; ++i) engine_->Tick(kFixedFrame);
    // The multisampled framebuffer (67 MB at 1080 x 1920 on a software driver) goes before the
    // picture is encoded.
    if (!Screenshot::Capture(*engine_, options_.screenshot, &why, true)) return 1;
    Log::Info("screenshot: wrote " + options_.screenshot + " (" + std::to_string(render.lastStats().drawCalls) + " draw calls)");
    return 0;
}

// ---- window --------------------------------------------------------------------------------------

bool DesktopApp::OpenWindow(std::string* error) {
    if (!SdlVideo::Acquire(false, error)) return false;
    // SDL then also sends mouse events made from touches; HandleEvent knows them by
    // SDL_TOUCH_MOUSEID and drops them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // GL attributes apply to windows and contexts created after they are set, so these must come
    // before the loop.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    void* gl = nullptr;
    // Smooth edges when the driver offers them, plain otherwise. A software rasteriser pays for
    // every sample on the processor (4x the fill work at least), so it draws plain unless asked.
    // Unless a count is chosen, a plain window asks the driver first: a software driver keeps its
    // multisampled buffers in the process's memory (67 MB at 1080 x 1920), so they are never made
    // only to be given up; on a hardware driver the plain window makes way for a 4x one.
    const bool chosen = options_.samples >= 0;
    // A chosen 4 is tried as 4, then 0, so a refusal still ends in a plain window. By default the
    // plain probe comes first, then 4, then 0 again in case the driver refuses 4.
    std::vector<int> tries = chosen ? std::vector<int>{options_.samples, 0} : std::vector<int>{0, 4, 0};
    for (std::size_t i = 0; i < tries.size(); ++i) {
        const int samples = tries[i];
        // The sample count is part of the window's pixel format, so each try needs a new window
        // and not just a new context.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        // Hidden until the choice is made, so a window given up never flashes on the screen.
        window_ = SDL_CreateWindow("Stackfront", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                                   flags | SDL_WINDOW_HIDDEN);
        if (window_ && (gl = SDL_GL_CreateContext(window_))) {
            // Only the first try without a chosen count is a probe. It is kept on a software
            // renderer; otherwise it is given up and the loop goes on to 4 samples.
            const bool probe = !chosen && i == 0;
            if (!probe) {
                samples_ = samples;
                break;
            }
            if (SoftwareRasteriser()) {
                Log::Info("desktop: " + GlRenderer() + " rasterises in software; the window draws without multisampling (--samples 4 to force it)");
                samples_ = 0;
                break;
            }
            // The context goes before its window, and the pointer is reset so the test after the
            // loop cannot take it for a live one.
            SDL_GL_DeleteContext(gl);
            gl = nullptr;
        }
        // Reached by a given-up probe and by a failed try, where the window may exist without a
        // context.
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (!window_ || !gl) {
        *error = std::string("window with an OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    fullscreen_ = options_.fullscreen;
    SDL_SetWindowMinimumSize(window_, 90, 160);
    SetIcon();
    SDL_ShowWindow(window_);
    // The render module takes over the context. context_ is only a borrowed pointer for sizes and
    // the letterbox, and it is cleared when Attach fails.
    auto ctx = std::make_unique<WindowContext>(window_, gl);
    context_ = ctx.get();
    if (!RenderModule::Ensure(*engine_).Attach(std::move(ctx), error)) {
        context_ = nullptr;
        return false;
    }
    // Replaces the size asked for in the options with the real drawable size, which differs in
    // fullscreen or on high-density displays.
    UpdateScreenSize();
    return true;
}

void DesktopApp::SetIcon() {
    auto file = Resources::FindFile(kIconResource, {".png"});
    auto icon = file ? Texture2D::LoadFile(*file) : nullptr;
    // An unusable icon is logged and the window opens without it. The pixels must be loaded here
    // because the surface below reads them directly.
    if (!icon || icon->width <= 0 || icon->height <= 0 || !icon->EnsurePixels()) {
        Log::Error(std::string("desktop: no window icon (") + kIconResource + " is missing or unreadable)");
        return;
    }
    // The surface borrows the pixel buffer, so icon must outlive it. A row takes four bytes per
    // pixel: an icon 64 pixels wide has a pitch of 256.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon->pixels.data(), icon->width, icon->height, 32, icon->width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
}

void DesktopApp::UpdateScreenSize() {
    // Null until OpenWindow has handed over a context.
    if (!context_) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    context_->Resize(w, h);
    const Letterbox& box = context_->letterbox();
    // The game sees only the size of the letterboxed picture. A resize that changes just the bars
    // around it leaves Screen alone.
    if (box.width != Screen::width() || box.height != Screen::height()) Screen::SetSize(box.width, box.height);
}

Vector2 DesktopApp::WindowPointToScreen(float x, float y) const {
    // Window points to drawable pixels (they differ on high-density displays).
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // A window 540 points wide with 1080 drawable pixels gives a factor of 2, so x = 100 becomes
    // pixel 200. The lower bound of 1 avoids a division by zero.
    float sx = static_cast<float>(context_->drawableWidth()) / static_cast<float>(std::max(ww, 1));
    float sy = static_cast<float>(context_->drawableHeight()) / static_cast<float>(std::max(wh, 1));
    return context_->letterbox().WindowToScreen({x * sx, y * sy}, context_->drawableHeight());
}

void DesktopApp::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Done at once, so the letterbox does not have to wait for the size event.
    UpdateScreenSize();
}

// Delivers the stored pointer position at most once. RunWindow calls it after the events of a
// frame, and a button event calls it earlier to keep the order.
void DesktopApp::FlushPointerMotion() {
    if (!pendingMotion_) return;
    pendingMotion_ = false;
    if (adPanel_ && adPanel_->OfferPointer(PointerAction::Move, motion_)) return;
    Input::InjectPointer(PointerAction::Move, motion_);
}

void DesktopApp::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            // RunWindow looks at this flag after the events and leaves without another tick.
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // The window's close button: the game has one window, so this is the quit (SDL
                // sends SDL_QUIT as well, but not while it counts another window as open).
                case SDL_WINDOWEVENT_CLOSE: running_ = false; break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: engine_->BroadcastFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: engine_->BroadcastFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED: engine_->BroadcastPause(true); break;
                case SDL_WINDOWEVENT_RESTORED: engine_->BroadcastPause(false); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat in SDL; the game gets one down and one up for each press.
            if (e.key.repeat) break;
            // Only the press toggles. The release goes on to KeyFor, which has no mapping for F11,
            // and ends there.
            if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11) {
                ToggleFullscreen();
                break;
            }
            if (auto k = KeyFor(e.key.keysym.scancode)) {
                // When the panel takes the key, the game does not see it; the pointer and touch
                // events below follow the same rule.
                if (adPanel_ && adPanel_->OfferKey(*k, e.type == SDL_KEYDOWN)) break;
                Input::InjectKey(*k, e.type == SDL_KEYDOWN);
            }
            break;
        case SDL_MOUSEMOTION:
            // Touches already arrive as touches; the copies SDL makes of them as mouse events are dropped.
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Only the latest position of a burst of motion matters (the game reads one per frame).
            motion_ = WindowPointToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            pendingMotion_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int b = MouseButton(e.button.button);
            if (b < 0) break;
            // A waiting move goes out first, so the press or release follows the motion that led
            // to it.
            FlushPointerMotion();
            Vector2 p = WindowPointToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            PointerAction a = e.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up;
            if (adPanel_ && adPanel_->OfferPointer(a, p, b)) break;
            Input::InjectPointer(a, p, b);
            break;
        }
        // Finger moves are not held back like mouse motion: each is passed on as it arrives, with
        // its finger's id.
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            // SDL gives finger positions as fractions of the window, so they become window points
            // first: 0.5 in a window 400 points wide is 200.
            Vector2 p = WindowPointToScreen(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            PointerAction a = e.type == SDL_FINGERDOWN ? PointerAction::Down : e.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move;
            if (adPanel_ && adPanel_->OfferTouch(static_cast<int>(e.tfinger.fingerId), a, p)) break;
            Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), a, p);
            break;
        }
        default: break;
    }
}

// Holds the frame until its time budget, counted from frameStart, is used up. A target of 60 gives
// 16.7 ms, so a frame that took 6 ms waits for the other 10.7.
void DesktopApp::Pace(unsigned long long frameStart) {
    int fps = Time::targetFrameRate();
    // No target: the display's refresh (swap interval 1) sets the pace. The cap behind it only
    // stops a busy loop where swapping does not wait (no vsync, offscreen drivers).
    int interval = fps > 0 ? 0 : 1;
    // The interval last set is remembered, so SDL is called only when the target appears or goes
    // away.
    if (interval != swapInterval_) {
        SDL_GL_SetSwapInterval(interval);
        swapInterval_ = interval;
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    // Without a target the cap is 240 frames a second, a budget of about 4.2 ms.
    const double budget = 1.0 / (fps > 0 ? fps : 240);
    for (;;) {
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
        if (spent >= budget) break;
        double left = budget - spent;
        // A delay can overrun, so it asks for 1 ms less than is left, and the last 2 ms are spent
        // polling the counter. With 10.7 ms left it sleeps 9 ms and then spins.
        if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
    }
}

int DesktopApp::RunWindow() {
    // The set-up works with the requested size; OpenWindow corrects it once the real drawable is
    // known.
    Screen::SetSize(options_.width, options_.height);
    if (!SetUpEngine()) return 1;
    Device::SetHeadless(false);
    std::string why;
    if (!OpenWindow(&why)) {
        Log::Error("desktop: " + why);
        return 1;
    }
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    unsigned long long last = SDL_GetPerformanceCounter();
    while (running_) {
        // Taken before the events, so the time spent handling them counts towards the frame's
        // budget.
        unsigned long long frameStart = SDL_GetPerformanceCounter();
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        FlushPointerMotion();
        // A quit among the events ends the loop before the engine ticks again.
        if (!running_) break;
        unsigned long long now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        last = now;
        // The step is measured from tick to tick, waiting included. After a stall of 3 seconds the
        // game moves on by only 0.25, not in one huge leap.
        engine_->Tick(std::clamp(dt, 0.0f, 0.25f));
        CountFrame(static_cast<double>(SDL_GetPerformanceCounter()) / freq);
        Pace(frameStart);
    }
    return 0;
}

// Counts each frame in two spans: one of at least a second for the current rate, one of at least
// five for the log line. They are reset separately. It also decides when the probe is written.
void DesktopApp::CountFrame(double now) {
    // Zero means that counting has not begun; the first call opens both spans.
    if (rate_.windowStart == 0) rate_.windowStart = rate_.logStart = now;
    ++rate_.frames;
    ++rate_.logFrames;
    if (now - rate_.windowStart >= 1.0) {
        // Divides by the real length of the span, which runs slightly over a second: 61 frames in
        // 1.02 s give 59.8.
        rate_.fps = rate_.frames / (now - rate_.windowStart);
        rate_.frames = 0;
        rate_.windowStart = now;
    }
    const RenderStats& stats = RenderModule::Ensure(*engine_).lastStats();
    if (options_.fps && now - rate_.logStart >= 5.0) {
        // snprintf cuts the text to this size, so a long scene name shortens the line and cannot
        // overrun it.
        char line[200];
        std::snprintf(line, sizeof line, "fps: %.1f over %.1f s (scene %s, %dx%d drawable, %dx multisampling, %d draw calls, %d render-texture passes)",
                      rate_.logFrames / (now - rate_.logStart), now - rate_.logStart, SceneManager::GetActiveScene().name().c_str(),
                      context_->drawableWidth(), context_->drawableHeight(), samples_, stats.drawCalls, stats.renderTexturePasses);
        Log::Info(line);
        rate_.logFrames = 0;
        rate_.logStart = now;
    }
    // Every sixth frame is about ten times a second at 60 fps. A scene change is written at once,
    // and an empty path turns probing off.
    if (!options_.probe.empty() && (engine_->time().frameCount % 6 == 0 || SceneManager::GetActiveScene().name() != probedScene_)) WriteProbe();
}

// The reverse of WindowPointToScreen: adds the letterbox offset, turns y from bottom-up to
// top-down and scales drawable pixels to whole window points.
nlohmann::json DesktopApp::WindowPoint(Vector2 screen) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Letterbox& box = context_->letterbox();
    const double sx = static_cast<double>(std::max(ww, 1)) / std::max(context_->drawableWidth(), 1);
    const double sy = static_cast<double>(std::max(wh, 1)) / std::max(context_->drawableHeight(), 1);
    const double x = (box.x + screen.x) * sx;
    // With 1920 drawable pixels over 960 window points and no offset, sy is 0.5, so a screen y of
    // 480 becomes (1920 - 480) * 0.5 = 720.
    const double y = (context_->drawableHeight() - (box.y + screen.y)) * sy;
    return nlohmann::json::array({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
}

void DesktopApp::WriteProbe() {
    using nlohmann::json;
    // Remembered so that CountFrame can tell when the active scene differs from the one last
    // reported.
    probedScene_ = SceneManager::GetActiveScene().name();
    const RenderStats& stats = RenderModule::Ensure(*engine_).lastStats();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const Letterbox& box = context_->letterbox();
    json out = {{"frame", engine_->time().frameCount},
                {"time", engine_->time().unscaledTime},
                {"fps", std::round(rate_.fps * 10) / 10},
                {"scene", probedScene_},
                {"timeScale", engine_->time().EffectiveScale()},
                {"drawCalls", stats.drawCalls},
                {"window", {{"size", {ww, wh}}, {"drawable", {context_->drawableWidth(), context_->drawableHeight()}},
                            {"picture", {box.x, box.y, box.width, box.height}}, {"fullscreen", fullscreen_}}}};
    // Stays null when no full-screen advert is active, so the key is in the output either way.
    json advert = nullptr;
    if (AdService* ads = engine_->GetModule<AdService>())
        if (auto panel = ads->activeFullscreen()) {
            advert = {{"kind", AdFormatName(panel->format)}, {"placement", panel->placement}, {"secondsLeft", panel->secondsLeft},
                      {"closable", panel->closable}, {"card", adPanel_ && adPanel_->showing()}};
            // The closing point is added only when the panel has a close button to report.
            if (adPanel_)
                if (auto r = adPanel_->closeButtonRect()) advert["close"] = WindowPoint(r->center());
        }
    out["advert"] = advert;
    // Every button a player could press now, by name, with the window point of its centre.
    json buttons = json::array();
    for (const Ref<Component>& c : engine_->ActiveComponents()) {
        // Components of other types give null here and are skipped.
        auto* b = dynamic_cast<Button*>(c.get());
        if (!b || !b->IsInteractable() || !UiQuery::Visible(b->gameObject())) continue;
        auto centre = UiQuery::ScreenCenter(b->gameObject());
        if (!centre) continue;
        buttons.push_back(json{{"name", b->gameObject()->name}, {"at", WindowPoint(*centre)}});
    }
    out["buttons"] = buttons;
    // Called with the object already filled, and given WindowPoint so that added positions use the
    // same window points as the buttons.
    if (options_.probeFields) options_.probeFields(out, [this](Vector2 p) { return WindowPoint(p); });
    // Written whole and renamed into place, so a reader never sees half a file.
    const std::string tmp = options_.probe + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream f(tmp, std::ios::trunc);
        f << out.dump() << "\n";
        if (!f) {
            Log::Error("desktop: cannot write the probe file " + tmp + "; probing stops");
            // With the path empty CountFrame stops calling this method, so the error is logged
            // once and not several times a second.
            options_.probe.clear();
            return;
        }
    }
    // With an error code the rename does not throw; if it fails, the game goes on and the next
    // probe tries again.
    std::error_code ec;
    std::filesystem::rename(tmp, options_.probe, ec);
}

}  // namespace platform::sdl
