// The scenario runner's `screenshot FILE`: renders the current frame into an offscreen GL context
// (SDL's offscreen video driver, no display needed) and writes a PNG. Built into stackfront-sim
// itself, so the runner library that tests link stays free of SDL.
#include "app/sim/SimRunner.h"
#include "platform/Engine.h"
#include "platform/backend/sdl/OffscreenContext.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screenshot.h"

namespace stackfront::sim {
namespace {

const bool kRegistered = [] {
    platform::sdl::OffscreenContext::InstallScreenshotFactory();
    SimSession::RegisterCommand("screenshot", [](SimSession& s, const std::vector<std::string>&, const std::string& rest) {
        if (rest.empty()) return SimSession::Fail("usage: screenshot FILE");
        std::string error;
        if (!platform::Screenshot::Capture(s.engine(), rest, &error)) return SimSession::Fail("screenshot failed: " + error);
        nlohmann::json out = {{"file", rest}};
        if (auto* render = s.engine().GetModule<platform::RenderModule>()) out["drawCalls"] = render->lastStats().drawCalls;
        return SimSession::Ok(out);
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
