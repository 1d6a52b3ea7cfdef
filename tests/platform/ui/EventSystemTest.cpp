// Pointer events through the event system: who gets a tap, listener bookkeeping, event triggers,
// drags, scroll views, hover and world-space canvases.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/FieldCodec.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "tests/platform/ui/UiTestSupport.h"

using namespace platform;

namespace {

// Injects pointer events into a real engine with canvases, runs frames and checks which listeners
// were called. A base fixture sets up a canvas with a button, a table of arrangements puts things
// above or below it, and two derived fixtures add a recording trigger and a scroll view. Injected
// events queue up and are taken one per frame, so a test must run at least as many frames as it
// injected events. Positions are screen pixels with y pointing up, and most taps aim at this
// middle of the 1080 x 1920 screen.
const Vector2 kCentre{540, 960};

// The members are public because the arrangements in the table are free lambdas that get the
// fixture as an argument.
class UiEvents : public uitest::UiFixture {
public:
    // A canvas with a 300 x 120 button in the middle of the screen.
    void BuildButton() {
        canvas = MakeCanvas();
        buttonObject = MakeBox("Button", canvas, {0, 0}, {300, 120});
        button = buttonObject->AddComponent<Button>();
        // Added first, so it is called ahead of listeners that a test adds later.
        button->onClick.AddListener([this] { ++clicks; });
    }
    GameObject* canvas = nullptr;
    GameObject* buttonObject = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// One row of the table: arrange changes the scene after the button is built and before the tap,
// and clicks is what the button must have counted afterwards.
struct BlockCase {
    const char* name;
    std::function<void(UiEvents&)> arrange;
    int clicks;
};

const BlockCase kBlockCases[] = {
    {"plain button clicks", [](UiEvents&) {}, 1},
    {"full-screen blocker above swallows the press",
     [](UiEvents& f) { f.MakeBlocker("Blocker", f.canvas); }, 0},
    {"blocker that is no raycast target lets it through",
     [](UiEvents& f) { f.MakeBlocker("Blocker", f.canvas)->GetComponent<Image>()->raycastTarget = false; }, 1},
    {"blocker drawn below the button does not block",
     [](UiEvents& f) { f.MakeBlocker("Blocker", f.canvas)->transform()->SetAsFirstSibling(); }, 1},
    {"blocker whose canvas group does not block raycasts",
     [](UiEvents& f) { f.MakeBlocker("Blocker", f.canvas)->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 1},
    {"inactive blocker", [](UiEvents& f) { f.MakeBlocker("Blocker", f.canvas)->SetActive(false); }, 1},
    {"blocker on a canvas sorted above, made earlier",
     [](UiEvents& f) {
         // A sort order of 5 puts this canvas on top. Moving it to the front of the siblings would
         // put it below if hierarchy order decided, so the row shows that the sort order wins.
         GameObject* top = f.MakeCanvas("Other", 5);
         f.MakeBlocker("Blocker", top);
         top->transform()->SetAsFirstSibling();
     }, 0},
    {"blocker on a canvas sorted below, made later",
     [](UiEvents& f) { f.MakeBlocker("Blocker", f.MakeCanvas("Other", -1)); }, 1},
    {"blocker on a disabled canvas",
     [](UiEvents& f) {
         GameObject* top = f.MakeCanvas("Other", 5);
         f.MakeBlocker("Blocker", top);
         // Same arrangement as two rows up, but the disabled canvas takes no events, so the button
         // below gets its click.
         top->GetComponent<Canvas>()->SetEnabled(false);
     }, 1},
    {"non-interactable button", [](UiEvents& f) { f.button->interactable = false; }, 0},
    {"button locked by a canvas group above",
     [](UiEvents& f) { f.canvas->AddComponent<CanvasGroup>()->interactable = false; }, 0},
    {"inactive button", [](UiEvents& f) { f.buttonObject->SetActive(false); }, 0},
    {"disabled button component", [](UiEvents& f) { f.button->SetEnabled(false); }, 0},
    {"button whose image is no raycast target",
     [](UiEvents& f) { f.buttonObject->GetComponent<Image>()->raycastTarget = false; }, 0},
    {"label on the button passes the tap to it",
     [](UiEvents& f) {
         // The label is a child of the button and is drawn over it, so it is what the pointer
         // meets. The click then climbs to the nearest parent that handles it.
         GameObject* label = f.engine.CreateGameObject("Label", f.buttonObject->transform(), true);
         label->AddComponent<Text>()->text = "Play";
     }, 1},
};

class UiBlockTable : public UiEvents, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(UiBlockTable, TapInTheMiddle) {
    BuildButton();
    // Has to come after BuildButton, since the rows use the canvas and button it makes.
    GetParam().arrange(*this);
    Tap(kCentre);
    EXPECT_EQ(clicks, GetParam().clicks) << GetParam().name;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so other
// characters are replaced: "inactive blocker" becomes "inactive_blocker". Names of rows must still
// differ after that.
INSTANTIATE_TEST_SUITE_P(Cases, UiBlockTable, ::testing::ValuesIn(kBlockCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST_F(UiEvents, ClickNeedsDownAndUpOnTheSameButton) {
    BuildButton();
    GameObject* other = MakeBox("Other", canvas, {0, 400}, {300, 120});
    int otherClicks = 0;
    other->AddComponent<Button>()->onClick.AddListener([&] { ++otherClicks; });

    Input::InjectPointer(PointerAction::Down, kCentre);
    // The middle of the other button, 960 + 400. Neither button saw both halves of the click, so
    // neither may count it.
    Input::InjectPointer(PointerAction::Up, {540, 1360});
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
    // The frame of the press is the frame of Down; the click waits for the Up frame.
    Input::InjectPointer(PointerAction::Down, kCentre);
    Input::InjectPointer(PointerAction::Up, kCentre);
    // Down and Up are both queued by now, but one frame takes just the first of them.
    Frames(1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(clicks, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(UiEvents, ListenerBookkeeping) {
    BuildButton();
    std::vector<std::string> calls;
    auto removed = button->onClick.AddListener([&] { calls.push_back("removed"); });
    // The first removal finds the listener and the second does not, which the return value tells.
    EXPECT_TRUE(button->onClick.RemoveListener(removed));
    EXPECT_FALSE(button->onClick.RemoveListener(removed));

    // Declared before the listener is added, so that the lambda can capture it by reference and
    // read the id when it runs.
    CallbackList<>::ListenerId once = 0;
    once = button->onClick.AddListener([&] {
        calls.push_back("once");
        button->onClick.RemoveListener(once);
    });
    CallbackList<>::ListenerId later = 0;
    button->onClick.AddListener([&] {
        calls.push_back("remover");
        button->onClick.RemoveListener(later);  // removed before its turn: does not run
    });
    // The id is filled in after the remover was added; the remover reads it at the time of the
    // tap, when it is valid.
    later = button->onClick.AddListener([&] { calls.push_back("later"); });
    button->onClick.AddListener([&] { throw std::runtime_error("listener failed"); });
    button->onClick.AddListener([&] {
        calls.push_back("after the failure");
        // A listener added while the list is being delivered waits for the next click.
        button->onClick.AddListener([&] { calls.push_back("added during delivery"); });
    });

    Tap(kCentre);
    // The listener that throws does not stop the ones after it; its failure goes to the log.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "remover", "after the failure"}));
    bool logged = false;
    for (auto& l : Log::Drain()) logged = logged || (l.level == LogLevel::Error && l.text.find("listener failed") != std::string::npos);
    EXPECT_TRUE(logged);

    calls.clear();
    Tap(kCentre);
    // "once" and "later" are gone, and the listener added by the first tap now runs. This tap adds
    // another of the same kind, which is why the text still appears a single time.
    EXPECT_EQ(calls, (std::vector<std::string>{"remover", "after the failure", "added during delivery"}));
    EXPECT_EQ(clicks, 2);

    button->onClick.RemoveAllListeners();
    calls.clear();
    Tap(kCentre);
    EXPECT_TRUE(calls.empty());
    // Removing all listeners took the fixture's own counter too, so the count stays at 2 after a
    // third tap.
    EXPECT_EQ(clicks, 2);
}

// ---- event triggers and drags -------------------------------------------------------------------

class UiTrigger : public UiEvents {
public:
    // A 600 x 400 image in the middle with a trigger that writes down everything it gets.
    void Build() {
        canvas = MakeCanvas();
        target = MakeBox("Target", canvas, {0, 0}, {600, 400});
        trigger = target->AddComponent<EventTrigger>();
        // Listens for each of these types, so that the log shows the full order of events and not
        // just the ones a test expects.
        for (auto type : {EventTriggerType::PointerEnter, EventTriggerType::PointerExit, EventTriggerType::PointerDown,
                          EventTriggerType::PointerUp, EventTriggerType::PointerClick, EventTriggerType::BeginDrag,
                          EventTriggerType::Drag, EventTriggerType::EndDrag}) {
            trigger->AddListener(type, [this, type](PointerEventData& d) {
                log.push_back(FieldCodec<EventTriggerType>::Write(type).get<std::string>());
                // Stores a copy, so that a test can look at each event as it was at that moment.
                data.push_back(d);
            });
        }
    }
    // One event and one frame, so that a test can check the log between two events.
    void Pointer(PointerAction a, Vector2 p) {
        Input::InjectPointer(a, p);
        Frames(1);
    }
    GameObject* target = nullptr;
    EventTrigger* trigger = nullptr;
    std::vector<std::string> log;
    // Runs parallel to log: data[i] belongs to the event named in log[i].
    std::vector<PointerEventData> data;
};

TEST_F(UiTrigger, DownDragUpSequence) {
    Build();
    Pointer(PointerAction::Down, kCentre);
    EXPECT_EQ(log, (std::vector<std::string>{"PointerEnter", "PointerDown"}));
    Pointer(PointerAction::Move, {545, 960});  // under the drag threshold
    EXPECT_EQ(log.size(), 2u);
    // 30 pixels from the press, which passes the threshold. The delta counts from the last pointer
    // position, 545, and not from the press, hence 25.
    Pointer(PointerAction::Move, {570, 960});
    Pointer(PointerAction::Move, {600, 980});
    // Still inside the target, which reaches from 240 to 840 in x, so the click is delivered even
    // though a drag took place. EndDrag comes after it.
    Pointer(PointerAction::Up, {600, 980});
    Pointer(PointerAction::Move, {100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"PointerEnter", "PointerDown", "BeginDrag", "Drag", "Drag", "PointerUp", "PointerClick",
                                             "EndDrag", "PointerExit"}));
    // BeginDrag and its first Drag come on the same frame, with the press position kept.
    EXPECT_EQ(data[2].pressPosition, kCentre);
    EXPECT_EQ(data[2].position, (Vector2{570, 960}));
    EXPECT_TRUE(data[2].dragging);
    EXPECT_EQ(data[3].delta, (Vector2{25, 0}));
    EXPECT_EQ(data[4].delta, (Vector2{30, 20}));
    EXPECT_EQ(data[4].pointerDrag.get(), target);
    // Entry 7 is EndDrag, which reports the place of release.
    EXPECT_EQ(data[7].position, (Vector2{600, 980}));
}

TEST_F(UiTrigger, OnlyTakesTheEventsItListensFor) {
    canvas = MakeCanvas();
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {800, 800});
    int panelClicks = 0;
    panel->AddComponent<Button>()->onClick.AddListener([&] { ++panelClicks; });
    GameObject* icon = MakeBox("Icon", panel, {0, 0}, {100, 100});
    int enters = 0;
    // Listens only for PointerEnter. A click on the icon must therefore pass on to the panel's
    // button.
    icon->AddComponent<EventTrigger>()->AddListener(EventTriggerType::PointerEnter, [&](PointerEventData&) { ++enters; });
    Tap(kCentre);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(panelClicks, 1);  // the trigger did not take the click
}

TEST_F(UiTrigger, HoverEntersParentsOnceAndExitsWhenLeft) {
    canvas = MakeCanvas();
    GameObject* panel = MakeBox("Panel", canvas, {0, 0}, {800, 400});
    // The panel can be entered only through its children, which makes the gap between them count
    // as outside.
    panel->GetComponent<Image>()->raycastTarget = false;
    std::vector<std::string> seen;
    auto* t = panel->AddComponent<EventTrigger>();
    t->AddListener(EventTriggerType::PointerEnter, [&](PointerEventData&) { seen.push_back("enter"); });
    t->AddListener(EventTriggerType::PointerExit, [&](PointerEventData&) { seen.push_back("exit"); });
    MakeBox("A", panel, {-200, 0}, {200, 200});
    MakeBox("B", panel, {200, 0}, {200, 200});
    Input::InjectPointer(PointerAction::Move, {340, 960});  // over A
    Input::InjectPointer(PointerAction::Move, {740, 960});  // over B
    Input::InjectPointer(PointerAction::Move, {540, 960});  // between them: the panel itself is no target
    Input::InjectPointer(PointerAction::Move, {740, 960});
    // Four moves, four frames. Going from A to B stays within the panel, so it sees no exit or
    // second enter; the gap gives the exit and the return to B the last enter.
    Frames(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "exit", "enter"}));
}

TEST_F(UiTrigger, ListenerExceptionIsLoggedAndTheRestRun) {
    Build();
    trigger->AddListener(EventTriggerType::PointerDown, [](PointerEventData&) { throw std::runtime_error("down failed"); });
    int after = 0;
    // Added after the throwing listener, so it runs only if the exception did not end the
    // delivery.
    trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { ++after; });
    Pointer(PointerAction::Down, kCentre);
    EXPECT_EQ(after, 1);
    bool logged = false;
    for (auto& l : Log::Drain()) logged = logged || l.text.find("down failed") != std::string::npos;
    EXPECT_TRUE(logged);
}

// ---- scroll views --------------------------------------------------------------------------------

class UiScroll : public UiEvents {
public:
    // A 600 x 800 viewport in the middle, content 600 x 2000 pinned to its top, a button on the content.
    void Build() {
        canvas = MakeCanvas();
        GameObject* view = MakeBox("View", canvas, {0, 0}, {600, 800});
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        // Anchored across the full width at the top, so the zero in its size means as wide as the
        // viewport. With 2000 of height in a view of 800, there are 1200 to scroll.
        GameObject* content = MakeElement("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000}});
        scroll->content = content->rectTransform();
        contentRt = content->rectTransform();
        buttonObject = MakeElement("Item", content, {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 120}});
        buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    void Drag(Vector2 from, Vector2 to, int steps) {
        Input::InjectPointer(PointerAction::Down, from);
        // Evenly spaced moves that end exactly on the target. The cast keeps i / steps from being
        // a whole-number division, which would give 0 until the last step.
        for (int i = 1; i <= steps; ++i) Input::InjectPointer(PointerAction::Move, Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        Input::InjectPointer(PointerAction::Up, to);
        // One frame for each queued event: Down, the moves and Up. Three steps make five frames.
        Frames(steps + 2);
    }
    ScrollRect* scroll = nullptr;
    RectTransform* contentRt = nullptr;
};

TEST_F(UiScroll, DraggingScrollsAndCancelsTheClick) {
    Build();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
    Vector2 item = *UiQuery::ScreenCenter(buttonObject);
    // The content follows the pointer, so press and release are both on the button. The click is
    // dropped because the scroll view took over the drag.
    Drag(item, item + Vector2{0, 300}, 3);
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(contentRt->anchoredPosition().y, 300, 0.01f);
    // 300 of the 1200 hidden pixels are scrolled, so the position falls from 1 to 0.75.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 300.0f / 1200.0f, 1e-4f);
    // Sideways movement does nothing on a vertical view.
    Drag(kCentre, kCentre + Vector2{200, 0}, 2);
    EXPECT_NEAR(contentRt->anchoredPosition().x, 0, 0.01f);
}

TEST_F(UiScroll, MaskedViewportHidesScrolledOutItemsFromThePointer) {
    Build();
    Vector2 item = *UiQuery::ScreenCenter(buttonObject);
    // The item's middle goes from y = 1200 to 1500, and the viewport ends at 1360.
    Drag(kCentre, kCentre + Vector2{0, 300}, 2);  // the item now sits above the viewport's top
    Vector2 moved = *UiQuery::ScreenCenter(buttonObject);
    EXPECT_NEAR(moved.y, item.y + 300, 0.01f);
    Tap(moved);
    EXPECT_EQ(clicks, 1);  // no mask yet: still hit where it was drawn
    scroll->gameObject()->AddComponent<RectMask2D>();
    Tap(moved);
    // Still 1: with the mask in place, the same spot no longer reaches the button.
    EXPECT_EQ(clicks, 1);
    auto clip = RectMask2D::ClipRect(buttonObject);
    ASSERT_TRUE(clip);
    // The viewport in screen pixels: left edge 540 - 300, lower edge 960 - 400, then width and
    // height.
    uitest::ExpectRect(*clip, 240, 560, 600, 800, "clip of the viewport");
}

TEST_F(UiScroll, SmallMovementStillClicks) {
    Build();
    Vector2 item = *UiQuery::ScreenCenter(buttonObject);
    // Six pixels in all stay under the drag threshold, so the press remains a click and the
    // content does not move.
    Drag(item, item + Vector2{0, 6}, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(contentRt->anchoredPosition().y, 0, 0.01f);
}

TEST_F(UiScroll, ClampedAtBothEnds) {
    Build();
    Drag(kCentre, kCentre + Vector2{0, -500}, 2);  // pulling down past the top
    // Already at the top, so there is nothing to pull down to and the content keeps its place.
    EXPECT_NEAR(contentRt->anchoredPosition().y, 0, 0.01f);
    // Both ends of the drag lie inside the viewport, which spans 560 to 1360 in y. It takes
    // several pulls to go past the 1200 available.
    Drag({540, 700}, {540, 1300}, 2);
    Drag({540, 700}, {540, 1300}, 2);
    Drag({540, 700}, {540, 1300}, 2);  // 1800 pulled, 1200 hidden
    EXPECT_NEAR(contentRt->anchoredPosition().y, 1200, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

    std::vector<Vector2> values;
    scroll->onValueChanged.AddListener([&](Vector2 v) { values.push_back(v); });
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(contentRt->anchoredPosition().y, 600, 0.01f);
    // Setting the position from code reports the change too, exactly once.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0].y, 0.5f, 1e-4f);
    // Out of range, so it is held at 1, the top, where the content's offset is 0.
    scroll->SetVerticalNormalizedPosition(7);
    EXPECT_NEAR(contentRt->anchoredPosition().y, 0, 0.01f);
}

// ---- queries over the pointer --------------------------------------------------------------------

TEST_F(UiEvents, PointerOverTheInterface) {
    BuildButton();
    Input::InjectPointer(PointerAction::Move, kCentre);
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Input::InjectPointer(PointerAction::Move, {100, 100});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    // A click that hides its own panel still counts as over the interface on that frame.
    bool overDuringUpdate = false;
    button->onClick.AddListener([&] { buttonObject->SetActive(false); });
    // Asks from a component's Update, as game code would, on the frame in which the button is
    // released. The answer has to hold although the click hides the button on that same frame.
    struct Probe : Component {
        bool* out;
        void Update() override {
            if (Input::GetMouseButtonUp(0)) *out = EventSystem::IsPointerOverGameObject();
        }
    };
    // The pointer is set before any frame runs, so Update finds it filled in.
    engine.CreateGameObject("Probe")->AddComponent<Probe>()->out = &overDuringUpdate;
    Tap(kCentre);
    EXPECT_TRUE(overDuringUpdate);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, UiQueryReadsButtonsAndLabels) {
    BuildButton();
    GameObject* label = engine.CreateGameObject("Label", buttonObject->transform(), true);
    label->AddComponent<Text>()->text = "Battle";
    // Asked about the button, the query finds the text on its child.
    EXPECT_EQ(UiQuery::Text(buttonObject), std::optional<std::string>("Battle"));
    EXPECT_EQ(UiQuery::Text(label), std::optional<std::string>("Battle"));
    EXPECT_EQ(UiQuery::Interactable(buttonObject), std::optional<bool>(true));
    button->interactable = false;
    EXPECT_EQ(UiQuery::Interactable(buttonObject), std::optional<bool>(false));
    // The search does not go upwards: the label sits on a button but has no interactable state of
    // its own, which is reported as no value and not as false.
    EXPECT_EQ(UiQuery::Interactable(label), std::nullopt);
    EXPECT_EQ(UiQuery::Text(engine.CreateGameObject("Empty")), std::nullopt);
}

TEST_F(UiEvents, WorldSpaceCanvasIsHitThroughTheCamera) {
    GameObject* camObject = engine.CreateGameObject("Camera");
    // The canvas below is given no camera, so the one with this tag is used.
    camObject->tag = "MainCamera";
    camObject->AddComponent<Camera>();
    camObject->transform()->SetPosition({0, 5, -10});
    camObject->transform()->LookAt(Vector3{0, 1, 0});

    GameObject* bar = engine.CreateGameObject("HealthBar", nullptr, true);
    bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    bar->rectTransform()->SetSizeDelta({200, 40});
    // Brings 200 x 40 interface units down to 2 x 0.4 in the world, a size that fits the view from
    // this distance.
    bar->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    bar->transform()->SetPosition({0, 1, 0});
    bar->transform()->SetRotation(camObject->transform()->rotation());  // faces the camera
    GameObject* fill = MakeBlocker("Fill", bar);
    int clicked = 0;
    fill->AddComponent<Button>()->onClick.AddListener([&] { ++clicked; });

    auto centre = UiQuery::ScreenCenter(fill);
    ASSERT_TRUE(centre);
    // The camera looks straight at the bar's position, so its middle falls on the middle of the
    // screen.
    EXPECT_NEAR(centre->x, 540, 0.5f);
    auto rect = UiQuery::ScreenRect(bar);
    ASSERT_TRUE(rect);
    // Loose limits: they show that the size went through the camera's projection, without fixing
    // its exact value.
    EXPECT_GT(rect->width, 10);
    EXPECT_LT(rect->width, 1080);
    Tap(*centre);
    EXPECT_EQ(clicked, 1);
    // One full width to the right of the middle is half a width beyond the edge, so the tap
    // misses.
    Tap({centre->x + rect->width, centre->y});
    EXPECT_EQ(clicked, 1);

    // An overlay image over the same spot takes the tap instead.
    GameObject* hud = MakeCanvas("Hud");
    MakeBlocker("Cover", hud);
    Tap(*centre);
    // Unchanged, since the overlay canvas lies in front of anything in the world.
    EXPECT_EQ(clicked, 1);
}

}  // namespace
