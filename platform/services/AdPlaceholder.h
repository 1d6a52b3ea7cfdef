#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "platform/EngineModule.h"
#include "platform/Ref.h"
#include "platform/RectTransform.h"
#include "platform/Vector2.h"
#include "platform/input/Input.h"
#include "platform/input/KeyCode.h"
#include "platform/services/AdFullscreenPanel.h"

namespace platform {

class AdService;
class GameObject;
class Image;
class Text;

// The full-screen advert as a player at a window meets it, for any front-end that has a person in
// front of it (the desktop window, the browser page). While the advertising stand-in reports an
// advert on screen it lays a dimmed backdrop over the game with a card naming the advert's kind
// and placement, a countdown of the watch time with a bar, and a close button once the advert may
// close. The card is an interface canvas drawn above every other one, so the renderer draws it in
// the same pass as the game's interface.
//
// The front-end hands every pointer, touch and key event to Offer* first; while an advert is up the
// event is the advert's (true) and must not reach the game. A press and release on the close button
// closes the advert; Escape (the phone's back key) leaves it at any time, and a rewarded advert
// left before its countdown ends pays no reward. A press and release elsewhere on the card is a
// click on the advert. Every event counts as activity for the stand-in's watchdog.
//
// The game behind is paused: the advert holds game time (Time::Hold) and pauses the game's sound
// while the card shows; when the advert ends it releases its own hold (any other hold, a pause the
// game took meanwhile, stays) and the sound goes back to what it was; a press the game was holding
// when the advert came up is released, and the release of a press the advert took never reaches
// the game.
//
// Add it after the AdService (its BeginFrame reads what the service's BeginFrame delivered).
class AdPlaceholder : public EngineModule {
public:
    const char* ModuleName() const override { return "AdPlaceholder"; }
    void BeginFrame(Engine& engine) override;

    // The events of the front-end, in screen pixels (origin bottom-left, as Input takes them).
    // True: the advert took it.
    bool OfferPointer(PointerAction action, Vector2 screenPos, int button = 0);
    bool OfferTouch(int fingerId, PointerAction action, Vector2 screenPos);
    bool OfferKey(KeyCode key, bool down);

    // The card is on screen (from the first frame the service reports an advert to the frame it ends).
    bool showing() const { return root_.get() != nullptr; }
    // The close button's rectangle in screen pixels while it shows.
    std::optional<RectTransform::Rect> closeButtonRect() const;

    // Where the parts go on a screen of that size (pixels, origin bottom-left): the card is centred
    // and sized for the portrait picture; the close button sits in its top-right corner.
    struct Layout {
        RectTransform::Rect screen, card, close, title, kind, placement, countdown, bar, hint;
        int titleSize = 0, kindSize = 0, textSize = 0, closeSize = 0;
    };
    static Layout LayoutFor(int screenWidth, int screenHeight);
    // The lines the card shows for an advert.
    static std::string KindText(const AdFullscreenPanel& panel);
    static std::string CountdownText(const AdFullscreenPanel& panel);
    static std::string HintText(const AdFullscreenPanel& panel);

    static constexpr int kSortingOrder = 30000;  // above every canvas of the game
    // The name of its hold on game time (Time::Hold).
    static constexpr const char* kHoldName = "advert";

private:
    bool Offer(std::uint64_t id, PointerAction action, Vector2 screenPos);
    void Build(Engine& engine);
    void Update(Engine& engine, const AdFullscreenPanel& panel);
    void Remove(Engine& engine);
    void ReleaseGamePresses(Engine& engine);
    AdService* Service() const;

    Engine* engine_ = nullptr;
    Ref<GameObject> root_;
    Ref<Image> backdrop_, card_, barBack_, bar_, close_;
    Ref<Text> title_, kind_, placement_, countdown_, hint_, closeLabel_;
    Layout layout_{};
    bool closable_ = false;
    bool paused_ = false;
    bool soundWasPaused_ = false;
    // Presses the advert took: their moves and releases are the advert's too, even after it closed.
    std::set<std::uint64_t> pressed_;
    std::set<std::uint64_t> pressedOnClose_;
    std::set<KeyCode> keysTaken_;
};

}  // namespace platform
