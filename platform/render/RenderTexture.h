#pragma once
#include <cstdint>

#include "platform/Color.h"

namespace platform {

// A colour+depth picture a camera can draw into (Camera::targetTexture), shown on the interface by
// a RawImage. Only the size lives here: the renderer makes the GPU copy on first use, keyed on
// id(), remakes it when the size changes and frees it once the RenderTexture is gone, so nothing
// here needs a GPU.
class RenderTexture {
public:
    RenderTexture(int width, int height);  // sizes below 1 become 1
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // Sizes below 1 become 1; the renderer remakes its copy at the next draw.
    void Resize(int width, int height);
    // Unique per instance; the renderer keys its GPU copy on it.
    std::uint64_t id() const { return id_; }

    // What a camera with clearFlags other than SolidColor clears to (SolidColor uses the camera's
    // backgroundColor). Transparent, so the picture sits on the panel's art.
    Color clearColor{0, 0, 0, 0};

private:
    int width_ = 1, height_ = 1;
    std::uint64_t id_ = 0;
};

}  // namespace platform
