#include "platform/ui/ModelView.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/render/RenderTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(ModelView, Component) {
    type.Field("camera", &ModelView::camera).Field("resolutionScale", &ModelView::resolutionScale);
}

namespace {

// The image's size in screen pixels when its panel stands at its full size: the layout size
// times the canvas scale. Scale tweens of the panel (a pop-in) are left out, so the texture is not
// remade on every frame of the tween; the full-size picture is simply drawn smaller meanwhile. A
// world-space canvas goes through its camera's projection.
Vector2 PixelSize(const RectTransform& rt) {
    Canvas* canvas = rt.rootCanvas();
    if (canvas && canvas->renderMode == RenderMode::WorldSpace) return rt.screenRect().size();
    const float s = canvas ? canvas->scaleFactor() : 1;
    return {rt.rect.width * s, rt.rect.height * s};
}

int Pixels(float size, float scale) {
    float v = size * scale;
    if (!(v >= 1)) return 1;  // also NaN
    if (v > 8192) return 8192;
    return static_cast<int>(std::lround(v));
}

}  // namespace

void ModelView::Start() {
    started_ = true;
    Refresh();
}

void ModelView::LateUpdate() {
    if (started_) Refresh();
}

void ModelView::Refresh() {
    Camera* cam = camera.get();
    RawImage* image = gameObject() ? gameObject()->GetComponent<RawImage>() : nullptr;
    RectTransform* rt = gameObject() ? gameObject()->rectTransform() : nullptr;
    if (!cam || !image || !rt) {
        if (!reported_) {
            reported_ = true;
            Log::Error("ModelView on '" + name() + "' needs " +
                       (!cam ? std::string("a camera") : !image ? std::string("a RawImage next to it") : std::string("a RectTransform")));
        }
        return;
    }
    reported_ = false;
    Vector2 size = PixelSize(*rt);
    float scale = resolutionScale > 0 ? resolutionScale : 1;
    int w = Pixels(size.x, scale), h = Pixels(size.y, scale);
    bool changed = false;
    if (!texture_) {
        texture_ = std::make_shared<RenderTexture>(w, h);
        changed = true;
    } else if (texture_->width() != w || texture_->height() != h) {
        texture_->Resize(w, h);
        changed = true;
    }
    // Handed over when made, resized or given another camera; a camera someone else took stays theirs.
    if (changed || given_.get() != cam) {
        // Another view's camera handed over to us: take it back from the one we had.
        if (Camera* old = given_.get(); old && old != cam && old->targetTexture == texture_) old->targetTexture.reset();
        cam->targetTexture = texture_;
        cam->SetAspect(static_cast<float>(texture_->width()) / static_cast<float>(texture_->height()));
        given_ = Ref<Camera>(cam);
    }
    if (image->renderTexture != texture_) image->renderTexture = texture_;
}

void ModelView::OnDestroy() {
    if (Camera* cam = given_.get(); cam && cam->targetTexture == texture_) {
        cam->targetTexture.reset();
        cam->ResetAspect();
    }
    if (RawImage* image = gameObject() ? gameObject()->GetComponent<RawImage>() : nullptr; image && image->renderTexture == texture_)
        image->renderTexture.reset();
    texture_.reset();
}

}  // namespace platform
