#include "platform/backend/web/WebApp.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/AppSetUp.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backend/sdl/OpenAlAudioBackend.h"
#include "platform/backend/web/BrowserServices.h"
#include "platform/backend/web/WebGLContext.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderModule.h"
#include "platform/services/AdPlaceholder.h"
#include "platform/services/AdServiceSettings.h"

namespace platform::web {
namespace {

constexpr const char* kCanvas = "#canvas";
WebApp* g_app = nullptr;

// Browsers start sound suspended until a gesture that counts as one (a touch ending, a click, a
// key): the sound contexts resume from inside such an event.
EM_JS(void, ResumeSound, (), {
    if (typeof AL === "undefined" || !AL.contexts) return;
    for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state === "suspended") c.audioCtx.resume();
    }
});

EM_JS(double, DevicePixelRatio, (), { return window.devicePixelRatio || 1; });

std::optional<KeyCode> KeyFor(const char* code) {
    static const struct {
        const char* code;
        KeyCode key;
    } keys[] = {
        {"Escape", KeyCode::Escape},       {"BrowserBack", KeyCode::Escape},  {"Enter", KeyCode::Return},
        {"NumpadEnter", KeyCode::Return},  {"Space", KeyCode::Space},         {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},             {"ArrowLeft", KeyCode::LeftArrow}, {"ArrowRight", KeyCode::RightArrow},
        {"ArrowUp", KeyCode::UpArrow},     {"ArrowDown", KeyCode::DownArrow},
    };
    for (const auto& k : keys)
        if (std::strcmp(code, k.code) == 0) return k.key;
    return std::nullopt;
}

int MouseButton(unsigned short b) { return b == 0 ? 0 : b == 2 ? 1 : b == 1 ? 2 : -1; }

void FrameCallback(void*) { g_app->Frame(); }

EM_BOOL TouchCallback(int type, const EmscriptenTouchEvent* e, void* app) { return static_cast<WebApp*>(app)->OnTouch(type, e); }
EM_BOOL MouseCallback(int type, const EmscriptenMouseEvent* e, void* app) { return static_cast<WebApp*>(app)->OnMouse(type, e); }
EM_BOOL KeyCallback(int type, const EmscriptenKeyboardEvent* e, void* app) { return static_cast<WebApp*>(app)->OnKey(type, e); }
EM_BOOL ResizeCallback(int, const EmscriptenUiEvent*, void* app) {
    static_cast<WebApp*>(app)->UpdateCanvasSize();
    return EM_FALSE;
}
EM_BOOL OrientationCallback(int, const EmscriptenOrientationChangeEvent*, void* app) {
    static_cast<WebApp*>(app)->UpdateCanvasSize();
    return EM_FALSE;
}
EM_BOOL VisibilityCallback(int, const EmscriptenVisibilityChangeEvent* e, void* app) {
    static_cast<WebApp*>(app)->OnVisibility(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

WebApp::WebApp(std::function<void(Engine&)> start) : start_(std::move(start)) {}

WebApp::~WebApp() {
    if (g_app == this) g_app = nullptr;
}

WebApp* WebApp::Instance() { return g_app; }

bool WebApp::Start() {
    g_app = this;
    Device::Use(std::make_unique<BrowserDeviceServices>());
    AppSetUp setUp;
    setUp.start = start_;
    setUp.prefs = OpenBrowserPrefs();
    std::string why;
    setUp.sound = sdl::OpenAlAudioBackend::Create(&why);
    if (!setUp.sound) Log::Error("audio: " + why + "; the game runs silent");
    setUp.personPresent = true;
    // A person is at the page: adverts get the card over the game, closed with its button or the
    // back gesture, as in the desktop window.
    setUp.ads = AdServiceSettings::Desktop();
    setUp.adCard = true;
    // The canvas size is known before the first scene opens, so it lays out for the real screen.
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    const double ratio = DevicePixelRatio();
    Screen::SetSize(std::max(1, static_cast<int>(cssW * ratio)), std::max(1, static_cast<int>(cssH * ratio)));
    auto ctx = WebGLContext::Create(kCanvas, &why);
    if (!ctx) {
        Log::Error("web: " + why);
        return false;
    }
    context_ = ctx.get();
    UpdateCanvasSize();
    engine_ = SetUpApp(std::move(setUp));
    if (!engine_) return false;
    if (!RenderModule::Ensure(*engine_).Attach(std::move(ctx), &why)) {
        context_ = nullptr;
        Log::Error("web: " + why);
        return false;
    }
    UpdateCanvasSize();

    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, TouchCallback);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, TouchCallback);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, TouchCallback);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, TouchCallback);
    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, MouseCallback);
    // Moves and releases outside the canvas still belong to a drag that began on it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, MouseCallback);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, MouseCallback);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, KeyCallback);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, KeyCallback);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, ResizeCallback);
    emscripten_set_orientationchange_callback(this, EM_FALSE, OrientationCallback);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, VisibilityCallback);

    last_ = emscripten_get_now();
    // Zero: one frame per animation frame, at the display's own pace.
    emscripten_set_main_loop_arg(FrameCallback, this, 0, EM_FALSE);
    return true;
}

void WebApp::UpdateCanvasSize() {
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
    cssWidth_ = std::max(cssW, 1.0);
    cssHeight_ = std::max(cssH, 1.0);
    // One canvas pixel per device pixel: crisp on a 3x phone screen.
    const double ratio = DevicePixelRatio();
    const int w = std::max(1, static_cast<int>(cssWidth_ * ratio + 0.5));
    const int h = std::max(1, static_cast<int>(cssHeight_ * ratio + 0.5));
    emscripten_set_canvas_element_size(kCanvas, w, h);
    if (!context_) return;
    context_->Resize(w, h);
    const Letterbox& box = context_->letterbox();
    if (box.width != Screen::width() || box.height != Screen::height()) Screen::SetSize(box.width, box.height);
}

Vector2 WebApp::PageToScreen(float x, float y) const {
    if (!context_) return {x, y};
    const float sx = static_cast<float>(context_->drawableWidth() / cssWidth_);
    const float sy = static_cast<float>(context_->drawableHeight() / cssHeight_);
    return context_->letterbox().WindowToScreen({x * sx, y * sy}, context_->drawableHeight());
}

Vector2 WebApp::ScreenToPage(Vector2 p) const {
    if (!context_) return p;
    const Letterbox& box = context_->letterbox();
    const float sx = static_cast<float>(context_->drawableWidth() / cssWidth_);
    const float sy = static_cast<float>(context_->drawableHeight() / cssHeight_);
    const float windowX = static_cast<float>(box.x) + p.x;
    const float windowY = static_cast<float>(context_->drawableHeight()) - (static_cast<float>(box.y) + p.y);
    return {windowX / sx, windowY / sy};
}

AdPlaceholder* WebApp::AdCard() const { return engine_ ? engine_->GetModule<AdPlaceholder>() : nullptr; }

void WebApp::UnlockSoundOnce() {
    if (soundUnlocked_) return;
    soundUnlocked_ = true;
    ResumeSound();
}

bool WebApp::OnTouch(int type, const void* event) {
    const auto& e = *static_cast<const EmscriptenTouchEvent*>(event);
    for (int i = 0; i < e.numTouches; ++i) {
        const EmscriptenTouchPoint& t = e.touches[i];
        if (!t.isChanged) continue;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && primaryFinger_ < 0) primaryFinger_ = t.identifier;
        // The game is played with one finger: the others are ignored.
        if (t.identifier != primaryFinger_) continue;
        const Vector2 p = PageToScreen(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
        PointerAction a = PointerAction::Move;
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) a = PointerAction::Down;
        if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
            a = PointerAction::Up;
            primaryFinger_ = -1;
        }
        if (AdPlaceholder* card = AdCard(); card && card->OfferTouch(0, a, p)) continue;
        Input::InjectTouch(0, a, p);
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) UnlockSoundOnce();
    // Handled: the browser neither scrolls, zooms nor makes mouse events of the touch.
    return true;
}

bool WebApp::OnMouse(int type, const void* event) {
    const auto& e = *static_cast<const EmscriptenMouseEvent*>(event);
    const Vector2 p = PageToScreen(static_cast<float>(e.targetX), static_cast<float>(e.targetY));
    AdPlaceholder* card = AdCard();
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (!(card && card->OfferPointer(PointerAction::Move, p))) Input::InjectPointer(PointerAction::Move, p);
        return false;
    }
    const int b = MouseButton(e.button);
    if (b < 0) return false;
    const PointerAction a = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerAction::Down : PointerAction::Up;
    if (!(card && card->OfferPointer(a, p, b))) Input::InjectPointer(a, p, b);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) UnlockSoundOnce();
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

bool WebApp::OnKey(int type, const void* event) {
    const auto& e = *static_cast<const EmscriptenKeyboardEvent*>(event);
    if (e.repeat) return true;
    auto key = KeyFor(e.code);
    if (!key) return false;  // the browser keeps its own keys (reload, zoom, tab switching)
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (AdPlaceholder* card = AdCard(); !(card && card->OfferKey(*key, down))) Input::InjectKey(*key, down);
    if (type == EMSCRIPTEN_EVENT_KEYUP) UnlockSoundOnce();
    return true;
}

void WebApp::Back() {
    // The back gesture closes an advert first, like the phone's back key.
    if (AdPlaceholder* card = AdCard(); card && card->OfferKey(KeyCode::Escape, true)) {
        card->OfferKey(KeyCode::Escape, false);
        return;
    }
    Input::InjectKey(KeyCode::Escape, true);
    Input::InjectKey(KeyCode::Escape, false);
}

void WebApp::OnVisibility(bool hidden) {
    if (hidden == hidden_ || !engine_) return;
    hidden_ = hidden;
    // A hidden page is an app sent to the background: it loses focus and pauses; coming back it
    // resumes and gains focus (the game's own return handling, its advert included, runs then).
    if (hidden) {
        engine_->BroadcastFocus(false);
        engine_->BroadcastPause(true);
    } else {
        engine_->BroadcastPause(false);
        engine_->BroadcastFocus(true);
        last_ = emscripten_get_now();  // the time away is not one long frame
    }
}

void WebApp::Frame() {
    const double now = emscripten_get_now();
    const float dt = static_cast<float>((now - last_) / 1000.0);
    last_ = now;
    engine_->Tick(std::clamp(dt, 0.0f, 0.25f));
}

}  // namespace platform::web

// The page's back gesture (see index.html).
extern "C" EMSCRIPTEN_KEEPALIVE void stackfront_back() {
    if (platform::web::WebApp* app = platform::web::WebApp::Instance()) app->Back();
}
