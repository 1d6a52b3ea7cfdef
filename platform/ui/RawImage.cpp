/*
 * Teaches templates to read and write a Rect, registers the raw image's fields on top of that, and
 * sizes the image from whichever texture it shows. The codec has to stand before the registration,
 * because the uvRect field uses it. The render texture is asked before the loaded one, both for
 * the preferred size and, through it, for SetNativeSize.
 */
#include "platform/ui/RawImage.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/render/RenderTexture.h"

namespace platform {

// Texture rectangles are written [x, y, w, h] (or {"x", "y", "width", "height"}).
template <>
struct FieldCodec<Rect> {
    static void Read(Rect& r, const nlohmann::json& j, TemplateContext& ctx) {
        if (j.is_object()) {
            // Starts from the current values, so keys left out of the object keep them: {"x": 0.5}
            // on (0, 0, 1, 1) gives (0.5, 0, 1, 1). The result is gathered in f and stored at the
            // end, so a bad value leaves the rectangle untouched.
            float f[4] = {r.x, r.y, r.width, r.height};
            static const char* keys[] = {"x", "y", "width", "height"};
            for (int i = 0; i < 4; ++i) {
                auto it = j.find(keys[i]);
                if (it == j.end()) continue;
                if (!it->is_number()) {
                    ctx.Error("expected numbers for a rectangle");
                    return;
                }
                f[i] = it->get<float>();
            }
            r = {f[0], f[1], f[2], f[3]};
            return;
        }
        float f[4] = {r.x, r.y, r.width, r.height};
        if (detail::ReadFloats(j, f, 4, ctx, "a rectangle")) r = {f[0], f[1], f[2], f[3]};
    }
    static void Copy(Rect& d, const Rect& s, const CloneMap&) { d = s; }
    // Gives the four-number array form, which Read accepts back.
    static nlohmann::json Write(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
};

STACKFRONT_REGISTER_COMPONENT(RawImage, Graphic) {
    // renderTexture is made at run time (ModelView), so it is not a template field.
    type.Field("texture", &RawImage::texture).Field("uvRect", &RawImage::uvRect);
}

Vector2 RawImage::preferredSize() const {
    if (renderTexture) return {static_cast<float>(renderTexture->width()), static_cast<float>(renderTexture->height())};
    if (texture) return {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return {};
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if ((!renderTexture && !texture) || !rt) {
        Log::Error("SetNativeSize on '" + name() + "' needs a texture and a RectTransform");
        return;
    }
    // With both anchors on one point, the size delta is the full size.
    rt->SetAnchors(rt->anchorMin, rt->anchorMin);
    rt->SetSizeDelta(preferredSize());
}

}  // namespace platform
