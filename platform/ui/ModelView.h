#pragma once
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {

class Camera;
class RawImage;
class RenderTexture;

// Shows what a camera sees (a 3D model on layer 11 "Preview") in the RawImage on the same object.
// On Start, and whenever the image's size in screen pixels changes, it makes a RenderTexture of
// that size times resolutionScale, gives it to the camera (targetTexture, aspect) and to the image
// (renderTexture). Works headless too: only the drawing needs a renderer.
class ModelView : public Component {
public:
    Ref<Camera> camera;         // template field "camera"
    float resolutionScale = 1;  // template field "resolutionScale"

    // The texture made last (nullptr before Start or when the setup failed).
    const std::shared_ptr<RenderTexture>& texture() const { return texture_; }
    // Checks the image's pixel size now and remakes the texture if it changed.
    void Refresh();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<RenderTexture> texture_;
    Ref<Camera> given_;  // the camera holding texture_
    bool started_ = false;
    bool reported_ = false;  // the missing-camera/image error is logged once
};

}  // namespace platform
