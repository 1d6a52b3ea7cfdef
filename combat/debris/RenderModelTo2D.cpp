/*
 * Takes a still picture through one chosen camera by temporarily changing global drawing state.
 * StartRender first checks the camera, file name, size, engine and output folder, and only then
 * switches the other cameras off and resizes the screen, so an early return leaves nothing to
 * undo. After the capture it puts everything back, whether or not the file was written.
 */
#include "combat/debris/RenderModelTo2D.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/device/Device.h"
#include "platform/input/Screen.h"
#include "platform/render/Screenshot.h"

using Stackfront::RenderModelTo2D;

STACKFRONT_REGISTER_COMPONENT(RenderModelTo2D, platform::Component) {
    type.Field("_renderTexture", &RenderModelTo2D::_renderTexture)
        .Field("renderWidth", &RenderModelTo2D::renderWidth)
        .Field("renderHeight", &RenderModelTo2D::renderHeight)
        .Field("filename", &RenderModelTo2D::filename);
}

namespace Stackfront {

// Rebuilds PathSave from the pattern, so a value assigned from outside is overwritten at the next
// StartRender.
void RenderModelTo2D::RefreshPath() { PathSave = platform::Device::persistentDataPath() + pathPattern; }

void RenderModelTo2D::Awake() { RefreshPath(); }

// Replaces the first "{0}" only: a filename of "tank" gives a path ending in
// "/RenderModel/tank.png". PathSave is still empty before Awake or StartRender has run, and so is
// the result.
std::string RenderModelTo2D::OutputFile() const {
    std::string out = PathSave;
    const std::string slot = "{0}";
    if (auto at = out.find(slot); at != std::string::npos) out.replace(at, slot.size(), filename);
    return out;
}

bool RenderModelTo2D::StartRender() {
    RefreshPath();
    platform::Camera* camera = _renderTexture.get();
    if (!camera) {
        platform::Log::Error("RenderModelTo2D: no camera framing the model; nothing rendered");
        return false;
    }
    if (filename.empty()) {
        platform::Log::Error("RenderModelTo2D: no file name; nothing rendered");
        return false;
    }
    if (renderWidth <= 0 || renderHeight <= 0) {
        platform::Log::Error("RenderModelTo2D: picture size " + std::to_string(renderWidth) + "x" + std::to_string(renderHeight) +
                             " is empty; nothing rendered");
        return false;
    }
    platform::Engine* engine = platform::Engine::CurrentOrNull();
    if (!engine) return false;
    const std::string file = OutputFile();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // The error code is tested, not the return value, because create_directories also returns
    // false when the folder already exists.
    if (ec) {
        platform::Log::Error("RenderModelTo2D: cannot create the folder of " + file + ": " + ec.message());
        return false;
    }

    // Only the model's camera draws, at the picture's size; everything goes back afterwards.
    std::vector<platform::Camera*> silenced;
    // Only cameras that were on are recorded, so those already off stay off after the restore.
    for (platform::Camera* other : platform::Camera::allCameras())
        if (other != camera && other->enabled()) {
            other->SetEnabled(false);
            silenced.push_back(other);
        }
    // The model's camera may normally be disabled, so its own state is saved too.
    const bool cameraWasEnabled = camera->enabled();
    camera->SetEnabled(true);
    const int screenW = platform::Screen::width(), screenH = platform::Screen::height();
    platform::Screen::SetSize(renderWidth, renderHeight);

    std::string error;
    const bool written = platform::Screenshot::Capture(*engine, file, &error);

    // Restoring comes before the result is looked at, so a failed capture also gives back the
    // screen size and cameras.
    platform::Screen::SetSize(screenW, screenH);
    camera->SetEnabled(cameraWasEnabled);
    for (platform::Camera* other : silenced) other->SetEnabled(true);

    if (!written) platform::Log::Error("RenderModelTo2D: " + file + " not written: " + error);
    return written;
}

}  // namespace Stackfront
