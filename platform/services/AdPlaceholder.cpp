/*
 * Draws the full-screen advert that AdService reports and turns the player's events into calls on
 * that service. Each BeginFrame asks the service for its panel, then builds, refreshes or removes
 * the card to match, so the advert's state lives in the service and the card follows it. Offer and
 * OfferKey work on the layout_ and closable_ left by the last Update, which ties hit tests to the
 * picture on screen. A close takes effect in the service at once, while the card goes at the next
 * BeginFrame. paused_ records the time hold and sound pause that Remove has to undo.
 */
#include "platform/services/AdPlaceholder.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioModule.h"
#include "platform/input/InputModule.h"
#include "platform/input/Screen.h"
#include "platform/services/AdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

using Rect = RectTransform::Rect;

// Pointer ids: mouse buttons as they are, fingers above them.
constexpr std::uint64_t kFingerBase = 1u << 16;

// Offsets count down from the top-left corner of r, but the result has its origin at the
// bottom-left. In a card at y 550 and 820 high, a top of 40 and a height of 60 give y = 550 + 820
// - 40 - 60 = 1270.
Rect Inset(const Rect& r, float left, float top, float width, float height) {
    return {r.x + left, r.y + r.height - top - height, width, height};
}

// Anchors and pivot all sit at the bottom-left corner, which is what lets Place use plain pixel
// rectangles.
GameObject* Element(Engine& engine, GameObject* parent, const char* name) {
    GameObject* g = engine.CreateGameObject(name, parent->transform(), true);
    RectTransform* rt = g->rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    return g;
}

// Relies on the anchors set by Element: with both at one point the size delta is the full size,
// and the position is measured from the parent's bottom-left corner.
void Place(Component* c, const Rect& r) {
    RectTransform* rt = c->gameObject()->rectTransform();
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
}

Image* MakeImage(Engine& engine, GameObject* parent, const char* name, Color color) {
    Image* i = Element(engine, parent, name)->AddComponent<Image>();
    i->color = color;
    // Hits are tested against layout_ in Offer, so the picture takes no part in the interface's
    // own raycasts.
    i->raycastTarget = false;
    return i;
}

Text* MakeText(Engine& engine, GameObject* parent, const char* name, TextAnchor alignment, bool bold) {
    Text* t = Element(engine, parent, name)->AddComponent<Text>();
    t->color = Color::white();
    t->alignment = alignment;
    t->bold = bold;
    t->raycastTarget = false;
    return t;
}

// The floor of 8 keeps text legible on tiny screens: 40 units at a unit of 1/3 pixel give 13,
// while at 0.05 they would give 2 and become 8.
int FontSize(float units, float unit) { return std::max(8, static_cast<int>(std::lround(units * unit))); }

}  // namespace

AdPlaceholder::Layout AdPlaceholder::LayoutFor(int screenWidth, int screenHeight) {
    Layout l;
    // A size of zero or less, as a minimised window may report, counts as 1 so the unit stays
    // positive.
    const float w = static_cast<float>(std::max(screenWidth, 1));
    const float h = static_cast<float>(std::max(screenHeight, 1));
    l.screen = {0, 0, w, h};
    // One unit is a pixel of the 1080-wide portrait design, whatever shape the screen is.
    const float u = std::min(w, h * 9.0f / 16.0f) / 1080.0f;
    // On a 1920 x 1080 screen the height decides: 1080 * 9 / 16 = 607.5, so u is 0.5625 and the
    // card is 506.25 x 461.25 pixels. On 1080 x 1920, u is 1.
    const float cw = 900 * u, ch = 820 * u;
    l.card = {(w - cw) * 0.5f, (h - ch) * 0.5f, cw, ch};
    const float pad = 48 * u;
    const float inner = cw - 2 * pad;
    l.close = Inset(l.card, cw - 24 * u - 120 * u, 24 * u, 120 * u, 120 * u);
    // The title is narrower than the other lines so it cannot run under the close button: it ends
    // at 48 + 664 = 712 units, and the button starts at 756.
    l.title = Inset(l.card, pad, 40 * u, inner - 140 * u, 60 * u);
    l.kind = Inset(l.card, pad, 150 * u, inner, 110 * u);
    l.placement = Inset(l.card, pad, 280 * u, inner, 70 * u);
    l.countdown = Inset(l.card, pad, 430 * u, inner, 90 * u);
    l.bar = Inset(l.card, pad, 560 * u, inner, 36 * u);
    l.hint = Inset(l.card, pad, 660 * u, inner, 110 * u);
    l.titleSize = FontSize(40, u);
    l.kindSize = FontSize(76, u);
    l.textSize = FontSize(46, u);
    l.closeSize = FontSize(72, u);
    return l;
}

std::string AdPlaceholder::KindText(const AdFullscreenPanel& panel) {
    switch (panel.format) {
        case AdFormat::Rewarded: return "Rewarded video";
        case AdFormat::AppOpen: return "App-open advert";
        case AdFormat::Interstitial: return "Interstitial advert";
        case AdFormat::Banner: break;
    }
    return "Advert";
}

std::string AdPlaceholder::CountdownText(const AdFullscreenPanel& panel) {
    if (panel.closable) return panel.format == AdFormat::Rewarded ? "Reward earned: close to collect it" : "You may close the advert now";
    // Rounds up, so 4.2 seconds left reads "5 s". The small subtraction stops float noise such as
    // 3.0000004 from showing as 4, and the minimum of 1 keeps "0 s" from appearing before the
    // advert is closable.
    const int seconds = static_cast<int>(std::ceil(panel.secondsLeft - 1e-6));
    const std::string left = std::to_string(std::max(seconds, 1)) + " s";
    return panel.format == AdFormat::Rewarded ? "Reward in " + left : "Close in " + left;
}

std::string AdPlaceholder::HintText(const AdFullscreenPanel& panel) {
    // Matches DismissActive, which drops the reward when the advert is left before it is closable.
    if (panel.format == AdFormat::Rewarded && !panel.closable) return "Esc / back: leave, no reward";
    return "Esc / back: close";
}

// Null before the first BeginFrame or when the engine has no AdService, so callers test the
// result.
AdService* AdPlaceholder::Service() const { return engine_ ? engine_->GetModule<AdService>() : nullptr; }

std::optional<RectTransform::Rect> AdPlaceholder::closeButtonRect() const {
    if (!showing() || !closable_) return std::nullopt;
    return layout_.close;
}

void AdPlaceholder::BeginFrame(Engine& engine) {
    engine_ = &engine;
    AdService* ads = Service();
    std::optional<AdFullscreenPanel> panel = ads ? ads->activeFullscreen() : std::nullopt;
    // Build leaves the texts and places unset; the Update below fills them in the same frame.
    if (panel && !showing()) Build(engine);
    // paused_ is tested as well because the card may have been destroyed from outside: showing()
    // is then false, yet the time hold and the sound still have to be given back.
    if (!panel && (showing() || paused_)) Remove(engine);
    if (panel) Update(engine, *panel);
}

void AdPlaceholder::Build(Engine& engine) {
    GameObject* root = engine.CreateGameObject("AdPlaceholderCanvas", nullptr, true);
    // Keeps the card through a scene change the game makes while the advert is up.
    engine.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root_ = root;
    // Drawn in this order: the backdrop, the card, its texts, the bar, the close button.
    backdrop_ = MakeImage(engine, root, "Backdrop", Color(0, 0, 0, 0.72f));
    card_ = MakeImage(engine, root, "Card", Color::Hex(0x1E2A38));
    title_ = MakeText(engine, root, "Title", TextAnchor::UpperLeft, false);
    title_->text = "Advertisement";
    title_->color = Color::Hex(0x9FB0C4);
    kind_ = MakeText(engine, root, "Kind", TextAnchor::MiddleLeft, true);
    placement_ = MakeText(engine, root, "Placement", TextAnchor::MiddleLeft, false);
    placement_->color = Color::Hex(0xC8D2DE);
    countdown_ = MakeText(engine, root, "Countdown", TextAnchor::MiddleLeft, true);
    barBack_ = MakeImage(engine, root, "BarBack", Color::Hex(0x324458));
    bar_ = MakeImage(engine, root, "Bar", Color::Hex(0xF0B030));
    bar_->type = ImageType::Filled;
    bar_->fillMethod = FillMethod::Horizontal;
    hint_ = MakeText(engine, root, "Hint", TextAnchor::UpperLeft, false);
    hint_->color = Color::Hex(0x9FB0C4);
    close_ = MakeImage(engine, root, "CloseButton", Color::Hex(0xE04848));
    // A child of the button, so hiding the button hides the label too, and Update places it
    // relative to the button.
    closeLabel_ = MakeText(engine, close_->gameObject(), "Label", TextAnchor::MiddleCenter, true);
    closeLabel_->text = "X";
    closable_ = false;
    // The game behind waits: no game time passes and a press it was holding is let go.
    if (paused_) return;  // built again (the card was destroyed from outside): already paused
    paused_ = true;
    engine.time().Hold(kHoldName);
    if (AudioModule* audio = engine.GetModule<AudioModule>()) {
        // Remembered so that Remove does not start sound the game had already paused.
        soundWasPaused_ = audio->paused();
        audio->SetPaused(true);  // the advert is what is heard
    }
    ReleaseGamePresses(engine);
}

// While the card is up Offer takes the player's real release, so the game would otherwise go on
// seeing its button or finger as held. The releases are injected straight into Input and so do not
// pass through Offer.
void AdPlaceholder::ReleaseGamePresses(Engine& engine) {
    InputModule* input = engine.GetModule<InputModule>();
    if (!input) return;
    for (int b = 0; b < InputModule::kButtons; ++b)
        if (input->buttonHeld(b)) Input::InjectPointer(PointerAction::Up, input->pointerPosition(), b);
    for (const Touch& t : input->touches())
        if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) Input::InjectTouch(t.fingerId, PointerAction::Up, t.position);
}

void AdPlaceholder::Update(Engine&, const AdFullscreenPanel& panel) {
    // Worked out again each frame, so the card follows a resized window.
    layout_ = LayoutFor(Screen::width(), Screen::height());
    const Layout& l = layout_;
    if (!root_ || !backdrop_) return;
    Place(backdrop_.get(), l.screen);
    Place(card_.get(), l.card);
    Place(title_.get(), l.title);
    title_->fontSize = l.titleSize;
    kind_->text = KindText(panel);
    kind_->fontSize = l.kindSize;
    Place(kind_.get(), l.kind);
    placement_->text = "Placement: " + (panel.placement.empty() ? std::string("(none)") : panel.placement);
    placement_->fontSize = l.textSize;
    Place(placement_.get(), l.placement);
    countdown_->text = CountdownText(panel);
    countdown_->fontSize = l.textSize;
    countdown_->color = panel.closable ? Color::Hex(0x8CE08C) : Color::white();
    Place(countdown_.get(), l.countdown);
    Place(barBack_.get(), l.bar);
    Place(bar_.get(), l.bar);
    AdService* ads = Service();
    const double watch = ads ? ads->settings().watchTime : 0;
    // With a watch time of 5 and 2 seconds left the bar is 1 - 2 / 5 = 0.6 full. No watch time
    // means a full bar and avoids a division by zero.
    bar_->fillAmount = watch > 0 ? static_cast<float>(std::clamp(1.0 - panel.secondsLeft / watch, 0.0, 1.0)) : 1.0f;
    hint_->text = HintText(panel);
    hint_->fontSize = l.textSize;
    Place(hint_.get(), l.hint);
    Place(close_.get(), l.close);
    closeLabel_->fontSize = l.closeSize;
    Place(closeLabel_.get(), {0, 0, l.close.width, l.close.height});
    close_->gameObject()->SetActive(panel.closable);
    // Copied together with the button's visibility, so Offer accepts a close just when the button
    // is drawn.
    closable_ = panel.closable;
}

void AdPlaceholder::Remove(Engine& engine) {
    if (GameObject* root = root_.get()) engine.Destroy(root);
    // Makes showing() false at once, whenever the engine carries out the destruction.
    root_.Reset();
    closable_ = false;
    // Only the advert's own hold goes: a pause the game took meanwhile stays.
    if (paused_) engine.time().Release(kHoldName);
    if (AudioModule* audio = engine.GetModule<AudioModule>(); audio && paused_) audio->SetPaused(soundWasPaused_);
    // Cleared last, since both steps above depend on it; a second call then gives nothing back
    // twice.
    paused_ = false;
}

bool AdPlaceholder::Offer(std::uint64_t id, PointerAction action, Vector2 p) {
    const bool taken = pressed_.count(id) > 0;
    if (!showing()) {
        // A press the advert took ends with it; its release must not reach the game.
        if (!taken) return false;
        // Moves of a taken press stay with the advert until its release, which forgets the id so
        // that the next press reaches the game.
        if (action == PointerAction::Up) pressed_.erase(id), pressedOnClose_.erase(id);
        return true;
    }
    AdService* ads = Service();
    if (ads) ads->NoteActivity();
    switch (action) {
        case PointerAction::Down:
            pressed_.insert(id);
            // Closing needs the press and the release on the button, so the player can still slide
            // off it to change their mind.
            if (closable_ && layout_.close.Contains(p)) pressedOnClose_.insert(id);
            break;
        case PointerAction::Move: break;
        case PointerAction::Up: {
            // Both sets forget the id before any test, so no early exit leaves a stale press
            // behind.
            const bool onClose = pressedOnClose_.erase(id) > 0;
            const bool own = pressed_.erase(id) > 0;
            // The press began before the advert came up: its release is still taken but neither
            // closes nor clicks.
            if (!own || !ads) break;
            if (onClose && closable_ && layout_.close.Contains(p)) {
                if (ads->CloseActive()) Log::Info("ads: the player closed the advert with its close button");
            } else if (layout_.card.Contains(p) && !(closable_ && layout_.close.Contains(p))) {
                ads->ClickActive();
            }
            break;
        }
    }
    return true;
}

bool AdPlaceholder::OfferPointer(PointerAction action, Vector2 screenPos, int button) {
    return Offer(static_cast<std::uint64_t>(std::max(button, 0)), action, screenPos);
}

bool AdPlaceholder::OfferTouch(int fingerId, PointerAction action, Vector2 screenPos) {
    // Going through 32 bits stops a negative id from wrapping round into the mouse range: finger
    // -1 becomes 65536 + 4294967295, well above any button.
    return Offer(kFingerBase + static_cast<std::uint64_t>(static_cast<std::uint32_t>(fingerId)), action, screenPos);
}

bool AdPlaceholder::OfferKey(KeyCode key, bool down) {
    if (!showing()) {
        // With the card gone, new presses go to the game; what is still taken is the release of a
        // key pressed during the advert.
        if (down || !keysTaken_.count(key)) return false;
        keysTaken_.erase(key);
        return true;
    }
    AdService* ads = Service();
    if (ads) ads->NoteActivity();
    if (down) {
        keysTaken_.insert(key);
        if (key == KeyCode::Escape && ads) {
            const bool early = !closable_;
            // False when the advert has already ended but its card is still up until the next
            // frame, so a second Escape does nothing and logs nothing.
            if (ads->DismissActive())
                Log::Info(std::string("ads: the player left the advert with the back key") + (early ? " before its end" : ""));
        }
    } else {
        keysTaken_.erase(key);
    }
    return true;
}

}  // namespace platform
