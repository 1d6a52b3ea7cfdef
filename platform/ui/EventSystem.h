#pragma once
#include <cstdint>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace platform {

class Engine;
class GameObject;
class Graphic;

// Delivers the primary pointer to the interface, once per frame in the Input hook (after the
// input state of the frame is applied, and after every canvas's layout is resolved):
//   1. hit test: the topmost raycast target under the pointer (reverse draw order, see DrawOrder)
//   2. exit, then enter, for the objects that stopped / started being under the pointer (the hit
//      target and its ancestors), innermost first
//   3. on a press: PointerDown to the first object up from the target that takes it, then
//      InitializePotentialDrag to the first that takes Drag
//   4. while pressed: BeginDrag once the pointer has moved dragThreshold (reference pixels) from
//      the press, then Drag on every frame it moves; a drag taken by another object than the press
//      sends PointerUp to the pressed object and cancels its click
//   5. on release: PointerUp to the pressed object, PointerClick if the release is on the same
//      object as the press (found by walking up from the target under the pointer), Drop to the
//      object under the pointer, then EndDrag
// The module is added on first use (a canvas or a button coming alive, or a query) or by hand.
class EventSystem : public EngineModule {
public:
    const char* ModuleName() const override { return "EventSystem"; }
    void Input(Engine& engine) override;
    void EndFrame(Engine& engine) override;  // resolves layout for the renderer
    void SceneChanged(Engine& engine) override;

    static EventSystem& Ensure(Engine& engine);
    // The current engine's event system (made if needed); nullptr when no engine runs.
    static EventSystem* current();

    // True while the pointer is over any raycast target of the interface, as this frame's event
    // processing saw it (so a tap that closed a panel still counts as a tap on the interface).
    static bool IsPointerOverGameObject();

    // Raycast targets under a screen point, topmost first.
    static std::vector<Graphic*> RaycastAll(Engine& engine, Vector2 screenPoint);
    static Graphic* RaycastTop(Engine& engine, Vector2 screenPoint);

    float dragThreshold = 10;  // pixels on a 1080-wide screen; scaled with the pressed canvas

    GameObject* hoveredObject() const { return hit_.get(); }
    GameObject* pressedObject() const { return press_.get(); }
    GameObject* dragObject() const { return drag_.get(); }
    bool dragging() const { return dragging_; }
    const PointerEventData& pointerData() const { return data_; }

private:
    void Process(Engine& engine);
    void UpdateHover(GameObject* hit);
    void Press(GameObject* hit);
    void ProcessDrag(Engine& engine);
    void Release(GameObject* hit);
    void ResetPress();
    float ThresholdPixels() const;

    bool processed_ = false;
    std::uint64_t processedFrame_ = 0;
    bool pointerPresent_ = false;
    Ref<GameObject> hit_;
    std::vector<Ref<GameObject>> hovered_;
    Ref<GameObject> press_, rawPress_, drag_;
    bool pressing_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool hasLast_ = false;
    Vector2 last_{};
    PointerEventData data_;
};

}  // namespace platform
