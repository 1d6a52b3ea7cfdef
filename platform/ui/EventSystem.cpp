/*
 * Turns each frame's pointer state into hover, press, click, drag and drop events on interface
 * objects. Process runs once per frame count: it updates input and layout, finds the topmost
 * graphic under the pointer and passes its object through UpdateHover, Press, ProcessDrag and
 * Release, in that order. These steps share data_, the record handed to the handlers, and the
 * press_, rawPress_ and drag_ references that Press sets and ResetPress clears. Press, drag and
 * drop events go to the nearest object upwards that takes them, while hover events go to the whole
 * parent chain.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/input/InputModule.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEventHandler.h"
#include "platform/ui/RectMask2D.h"

namespace platform {
namespace {

// Uses the same test as Deliver, so a disabled handler does not hold an event back: the search
// goes on to the parent.
bool Takes(const GameObject* g, EventTriggerType type) {
    for (auto& c : g->components())
        if (auto* h = ComponentCast<PointerEventHandler>(c.get()); h && c->isActiveAndEnabled() && h->HandlesPointerEvent(type)) return true;
    return false;
}

// The first object from `start` up that takes the event.
GameObject* FindHandler(GameObject* start, EventTriggerType type) {
    for (GameObject* g = start; g; g = g->parent())
        if (Takes(g, type)) return g;
    return nullptr;
}

// Every component of the object that takes the event gets it, each guarded on its own.
void Deliver(GameObject* g, EventTriggerType type, PointerEventData& data) {
    if (!g) return;
    // The takers are gathered before any of them runs, because a handler may change the object's
    // component list.
    std::vector<Ref<Component>> targets;
    for (auto& c : g->components())
        if (auto* h = ComponentCast<PointerEventHandler>(c.get()); h && c->isActiveAndEnabled() && h->HandlesPointerEvent(type))
            targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.get();
        // An earlier handler in this loop may have removed or disabled this one.
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* h = ComponentCast<PointerEventHandler>(c);
        Engine::Guard("pointer event", c, [&] { h->OnPointerEvent(type, data); });
    }
}

}  // namespace

EventSystem& EventSystem::Ensure(Engine& engine) {
    if (EventSystem* es = engine.GetModule<EventSystem>()) return *es;
    InputModule::Ensure(engine);  // input first, so its hook runs before ours
    return *engine.AddModule(std::make_unique<EventSystem>());
}

EventSystem* EventSystem::current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? &Ensure(*e) : nullptr;
}

std::vector<Graphic*> EventSystem::RaycastAll(Engine& engine, Vector2 p) {
    std::vector<Graphic*> hits;
    for (Graphic* g : Graphic::LiveGraphics(engine)) {
        if (!g->IsRaycastable() || !RectMask2D::Allows(g->gameObject(), p)) continue;
        RectTransform* rt = g->rectTransform();
        if (rt && rt->ContainsScreenPoint(p)) hits.push_back(g);
    }
    // Puts the graphic drawn last at the front, which is the one RaycastTop returns.
    std::stable_sort(hits.begin(), hits.end(), [](const Graphic* a, const Graphic* b) { return DrawOrder::DrawnAfter(a, b); });
    return hits;
}

Graphic* EventSystem::RaycastTop(Engine& engine, Vector2 p) {
    auto hits = RaycastAll(engine, p);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverGameObject() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return false;
    EventSystem& es = Ensure(*e);
    if (es.processed_ && es.processedFrame_ == e->time().frameCount) return es.hit_.get() != nullptr;
    // Not processed yet this frame: look now.
    InputModule& in = InputModule::Ensure(*e);
    return in.pointerPresent() && RaycastTop(*e, in.pointerPosition()) != nullptr;
}

void EventSystem::Input(Engine& engine) { Process(engine); }

// The full pass also records the stamp that lets the next Process skip its layout pass when
// nothing changed.
void EventSystem::EndFrame(Engine& engine) { Canvas::UpdateCanvases(engine); }

// Drops hover and press without sending PointerExit, PointerUp or EndDrag. With pressing_ cleared,
// a later button up does nothing until there is a new press.
void EventSystem::SceneChanged(Engine&) {
    hovered_.clear();
    hit_.Reset();
    ResetPress();
}

void EventSystem::ResetPress() {
    press_.Reset();
    rawPress_.Reset();
    drag_.Reset();
    pressing_ = dragging_ = eligibleForClick_ = false;
    data_.pointerPress.Reset();
    data_.rawPointerPress.Reset();
    data_.pointerDrag.Reset();
    data_.dragging = false;
}

// Without a screen-space root canvas above the pressed object, the scale is screen width over
// 1080: at 540 pixels wide, a dragThreshold of 10 becomes 5 pixels.
float EventSystem::ThresholdPixels() const {
    // Scaled like the pressed interface, so the same finger movement counts on every screen.
    float scale = static_cast<float>(Screen::width()) / 1080.0f;
    if (GameObject* g = rawPress_.get()) {
        for (GameObject* o = g; o; o = o->parent())
            if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas() && c->renderMode == RenderMode::ScreenSpaceOverlay)
                scale = c->scaleFactor();
    }
    return dragThreshold * scale;
}

void EventSystem::Process(Engine& engine) {
    const std::uint64_t frame = engine.time().frameCount;
    if (processed_ && processedFrame_ == frame) return;
    InputModule& in = InputModule::Ensure(engine);
    in.Update(frame);
    // The last frame's layout still holds unless something moved since.
    Canvas::UpdateCanvasesIfChanged(engine);

    pointerPresent_ = in.pointerPresent();
    Vector2 pos = in.pointerPosition();
    // The first frame has no earlier position, so its delta is zero rather than a jump from the
    // origin.
    data_.delta = hasLast_ ? pos - last_ : Vector2{};
    data_.position = pos;
    last_ = pos;
    hasLast_ = true;

    Graphic* top = pointerPresent_ ? RaycastTop(engine, pos) : nullptr;
    GameObject* hit = top ? top->gameObject() : nullptr;
    hit_ = hit;
    data_.pointerCurrentRaycast = hit;
    // Set before any event goes out, so a handler that calls IsPointerOverGameObject gets this
    // frame's hit.
    processed_ = true;
    processedFrame_ = frame;

    // Both can be true in one frame; as Press runs before Release, such a quick tap still clicks.
    bool down = in.buttonDown(0), up = in.buttonUp(0);
    // Entering is part of the press on a touch screen, so hover goes first; leaving after a lift
    // happens on the next frame, when the finger is gone.
    UpdateHover(hit);
    if (down) Press(hit);
    if (pressing_) ProcessDrag(engine);
    if (up && pressing_) Release(hit);
}

// Compares the old and new parent chains. Moving from child A to its sibling B under panel P sends
// exit to A, then enter to B, and nothing to P, which is in both.
void EventSystem::UpdateHover(GameObject* hit) {
    std::vector<GameObject*> now;
    for (GameObject* g = hit; g; g = g->parent()) now.push_back(g);
    std::vector<GameObject*> before;
    for (auto& r : hovered_)
        if (GameObject* g = r.get()) before.push_back(g);
    data_.pointerEnter = hit;
    for (GameObject* g : before)
        if (std::find(now.begin(), now.end(), g) == now.end()) Deliver(g, EventTriggerType::PointerExit, data_);
    for (GameObject* g : now)
        if (std::find(before.begin(), before.end(), g) == before.end()) Deliver(g, EventTriggerType::PointerEnter, data_);
    hovered_.assign(now.begin(), now.end());
}

void EventSystem::Press(GameObject* hit) {
    ResetPress();
    pressing_ = true;
    eligibleForClick_ = true;
    data_.pressPosition = data_.position;
    data_.clickCount = 0;
    data_.used = false;
    rawPress_ = hit;
    data_.rawPointerPress = hit;
    GameObject* downTaker = FindHandler(hit, EventTriggerType::PointerDown);
    // An object that takes only clicks still becomes the pressed one, so Release can match it.
    GameObject* pressed = downTaker ? downTaker : FindHandler(hit, EventTriggerType::PointerClick);
    press_ = pressed;
    data_.pointerPress = pressed;
    if (downTaker) Deliver(downTaker, EventTriggerType::PointerDown, data_);
    // Looked up apart from the press, so a button inside a dragged area can hold the press while
    // the area holds the drag.
    GameObject* dragTaker = FindHandler(hit, EventTriggerType::Drag);
    if (!dragTaker) dragTaker = FindHandler(hit, EventTriggerType::BeginDrag);
    drag_ = dragTaker;
    data_.pointerDrag = dragTaker;
    if (dragTaker) Deliver(dragTaker, EventTriggerType::InitializePotentialDrag, data_);
}

void EventSystem::ProcessDrag(Engine&) {
    GameObject* dragObj = drag_.get();
    if (!dragObj) return;
    if (!dragging_) {
        // Measured from the press point, not from the last frame, so slow movement adds up to a
        // drag.
        if (Vector2::Distance(data_.position, data_.pressPosition) < ThresholdPixels()) return;
        dragging_ = true;
        data_.dragging = true;
        // When one object takes both press and drag, it keeps the press and can still click on
        // release.
        if (GameObject* pressed = press_.get(); pressed && pressed != dragObj) {
            // The drag took over: the pressed object lets go and will not click.
            Deliver(pressed, EventTriggerType::PointerUp, data_);
            eligibleForClick_ = false;
            press_.Reset();
            rawPress_.Reset();
            data_.pointerPress.Reset();
        }
        Deliver(dragObj, EventTriggerType::BeginDrag, data_);
        // The BeginDrag handler may have destroyed the object or changed the scene, so dragObj
        // must not be used without this check.
        if (!drag_.get()) return;
    }
    if (data_.delta.x != 0 || data_.delta.y != 0) Deliver(dragObj, EventTriggerType::Drag, data_);
}

void EventSystem::Release(GameObject* hit) {
    if (GameObject* pressed = press_.get()) {
        Deliver(pressed, EventTriggerType::PointerUp, data_);
        // PointerUp goes to the pressed object wherever the pointer is, but a click also needs the
        // release to resolve to that same object.
        GameObject* clickTaker = FindHandler(hit, EventTriggerType::PointerClick);
        if (eligibleForClick_ && clickTaker == pressed) {
            data_.clickCount = 1;
            Deliver(pressed, EventTriggerType::PointerClick, data_);
        }
    }
    if (dragging_) {
        // Drop goes out before EndDrag, while data_ still names the dragged object.
        if (GameObject* dropTaker = FindHandler(hit, EventTriggerType::Drop)) Deliver(dropTaker, EventTriggerType::Drop, data_);
        if (GameObject* dragObj = drag_.get()) Deliver(dragObj, EventTriggerType::EndDrag, data_);
    }
    // Comes last so that the handlers above can still read the press and drag fields of data_.
    ResetPress();
}

}  // namespace platform
