#pragma once
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace platform {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

template <class E>
struct EnumNames;
template <>
struct EnumNames<ImageType> {
    static constexpr const char* names[] = {"Simple", "Sliced", "Tiled", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr const char* names[] = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
};

// A sprite (or a plain coloured rectangle when it has none) stretched over its RectTransform.
// Filled images show fillAmount of themselves (cooldowns, health bars): horizontal and vertical
// fills grow from the side fillOrigin names (0 left / bottom, 1 right / top); radial fills sweep
// around a corner (Radial90: origin 0..3 = bottom-left, top-left, top-right, bottom-right), an
// edge's midpoint (Radial180: 0..3 = bottom, left, top, right) or the centre (Radial360: 0..3 =
// starting at the bottom, right, top, left), clockwise unless fillClockwise is off.
class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;  // 0..1; values outside are read clamped
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;  // sliced: draw the middle

    float clampedFillAmount() const;
    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();
    Vector2 preferredSize() const override;
    // Where the sprite is drawn inside the rectangle (local space): the whole rectangle, or with
    // preserveAspect the largest centred part with the sprite's proportions.
    struct DrawRect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    DrawRect drawRect() const;
};

}  // namespace platform
