// The scenario runner's `loading SECONDS`: opens the loading scene and runs it for that long (less
// when the play scene opens first), so a script can look at the loading bar part-way.
#include <cmath>
#include <string>

#include "app/sim/SimRunner.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace stackfront::sim {
namespace {

const bool kRegistered = [] {
    SimSession::RegisterCommand("loading", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        float seconds = 0;
        try {
            if (args.size() == 1) seconds = std::stof(args[0]);
        } catch (...) {
            seconds = -1;
        }
        if (args.size() != 1 || !(seconds >= 0) || seconds > 60) return SimSession::Fail("usage: loading SECONDS (0 to 60)");
        if (!platform::Resources::FindFile("Scenes/Loading", {".json"})) return SimSession::Fail("no loading scene (Scenes/Loading)");
        if (!platform::SceneManager::LoadScene("Loading")) return SimSession::Fail("cannot open the loading scene");
        const long frames = std::lround(seconds / s.options().frameTime);
        long ran = 0;
        for (; ran < frames && platform::SceneManager::GetActiveScene().name() != "PlayScene"; ++ran) s.Frames(1);
        return SimSession::Ok({{"scene", platform::SceneManager::GetActiveScene().name()}, {"frames", ran}});
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
