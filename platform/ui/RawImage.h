#pragma once
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Texture2D.h"

namespace platform {

class RenderTexture;

// A whole texture stretched over its RectTransform: a picture loaded from a file, or what a camera
// drew into a RenderTexture (a 3D model on a panel, see ModelView). uvRect picks the part of the
// texture shown, in 0..1 with (0, 0) the bottom-left. Plain white when it has neither texture.
class RawImage : public Graphic {
public:
    std::shared_ptr<Texture2D> texture;            // template field "texture": a sprite/PNG path
    std::shared_ptr<RenderTexture> renderTexture;  // wins over texture when set
    Rect uvRect{0, 0, 1, 1};                       // template field "uvRect": [x, y, w, h]

    // The pixel size of the render texture, else of the texture, else zero.
    Vector2 preferredSize() const override;
    // Sizes the rectangle to preferredSize().
    void SetNativeSize();
};

}  // namespace platform
