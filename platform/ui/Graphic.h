#pragma once
#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector2.h"

namespace platform {

class Canvas;
class Engine;
class RectTransform;

// Something drawn on a canvas (an image or a text). With raycastTarget it also catches the
// pointer: the topmost raycast target under the pointer gets the pointer's events.
class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;  // the root canvas it draws on, or nullptr
    // Drawn at all: active and enabled on an active, enabled canvas.
    bool IsDrawn() const;
    // Catches the pointer: drawn, raycastTarget, and no canvas group above blocks raycasts.
    bool IsRaycastable() const;
    // Colour alpha times the canvas groups' alpha.
    float EffectiveAlpha() const;
    // The size the content would like (sprite size, measured text).
    virtual Vector2 preferredSize() const = 0;

    // Live graphics of that engine, in the order they were enabled (not draw order).
    static std::vector<Graphic*> LiveGraphics(const Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
    ~Graphic() override;

private:
    // The root canvas, looked up again only when the hierarchy changed.
    mutable std::uint64_t canvasVersion_ = ~std::uint64_t{0};
    mutable Canvas* canvas_ = nullptr;
};

}  // namespace platform
