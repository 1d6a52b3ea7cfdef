#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Camera;
}

namespace Stackfront {

// A content-production helper with no caller in the game: saves the picture of a unit model, as
// the camera framing it sees it, as a PNG in the app's data folder ("RenderModel/<filename>.png").
// There is no window or GPU in headless runs: the picture is drawn by the offscreen context a
// backend installed (the desktop program and the content tools install the software one); without
// one StartRender logs why, writes nothing and returns false.
class RenderModelTo2D : public platform::Component {
public:
    static constexpr const char* pathPattern = "/RenderModel/{0}.png";

    // The camera that frames the model: while the picture is taken it is the only camera drawing,
    // at renderWidth x renderHeight pixels.
    platform::Ref<platform::Camera> _renderTexture;
    int renderWidth = 512;
    int renderHeight = 512;
    std::string filename;
    std::string PathSave;

    void Awake() override;
    // Draws the picture and writes it, replacing an older file; true when the file was written.
    bool StartRender();
    // PathSave with the file name filled in.
    std::string OutputFile() const;

private:
    void RefreshPath();
};

}  // namespace Stackfront
