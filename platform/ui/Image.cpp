/*
 * Offers the image's fields to templates and answers two questions about size: how big the sprite
 * is by itself, and which part of the rectangle it is drawn in. Nothing is cached, so a new
 * sprite, pivot or rectangle shows up in the next call.
 */
#include "platform/ui/Image.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/RectTransform.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Image, Graphic) {
    // "type" names the component in templates, so the image type is written "imageType".
    type.Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter);
}

float Image::clampedFillAmount() const { return Mathf::Clamp01(fillAmount); }

Vector2 Image::preferredSize() const { return sprite ? sprite->size() : Vector2{}; }

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) {
        Log::Error("SetNativeSize on '" + name() + "' needs a sprite and a RectTransform");
        return;
    }
    // Both anchors go to one point first; with the anchors apart, the size delta would be added to
    // the stretch between them instead of being the whole size.
    rt->SetAnchors(rt->anchorMin, rt->anchorMin);
    rt->SetSizeDelta(sprite->size());
}

Image::DrawRect Image::drawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    const auto& r = rt->GetRect();
    DrawRect d{r.x, r.y, r.width, r.height};
    // The zero checks also keep the divisions below from dividing by zero.
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0 || r.width <= 0 || r.height <= 0) return d;
    float spriteRatio = sprite->rect.width / sprite->rect.height;
    // The rectangle is wider than the sprite, so the height limits it. A square sprite in a 200 x
    // 100 rectangle becomes 100 x 100, and the pivot shares out the spare 100: at pivot.x 0.5 the
    // sprite starts 50 in, at 0 it sits at the left edge.
    if (r.width / r.height > spriteRatio) {
        d.width = r.height * spriteRatio;
        d.x = r.x + (r.width - d.width) * rt->pivot.x;
    } else {
        d.height = r.width / spriteRatio;
        d.y = r.y + (r.height - d.height) * rt->pivot.y;
    }
    return d;
}

}  // namespace platform
