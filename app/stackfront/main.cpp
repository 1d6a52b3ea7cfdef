// The desktop game: a window on the SDL backend, or an offscreen screenshot with --screenshot.
#include <cstdio>
#include <string>
#include <vector>

#include "board/UnitManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StartUp.h"
#include "platform/Camera.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/backend/sdl/DesktopApp.h"
#include "platform/backend/sdl/DesktopOptions.h"
#include "services/SceneDirectory.h"

namespace {

// The probe's game fields: the stored level and coins, the battle's phase, and the board as the play scene holds it,
// with the window point of every player node (where a drag starts and ends).
void ProbeBoard(nlohmann::json& out, const std::function<nlohmann::json(platform::Vector2)>& windowPoint) {
    out["level"] = Stackfront::SaveManager::GetLevel();
    out["coins"] = Stackfront::SaveManager::GetCoin();
    Stackfront::UnitManager* board = Stackfront::Directory().unitManager.get();
    platform::Camera* camera = platform::Camera::main();
    if (!board || !camera) return;
    using Phase = Stackfront::UnitManager::BattlePhase;
    const Phase phase = board->battlePhase;
    out["battle"] = phase == Phase::Running ? "running" : phase == Phase::Won ? "won" : phase == Phase::Lost ? "lost" : "setup";
    nlohmann::json codes = nlohmann::json::array(), nodes = nlohmann::json::array();
    for (int i = 0; i < 15; ++i) {
        codes.push_back(board->GetPlayerNodeInformation(i));
        platform::Transform* node = board->GetPlayerNode(i);
        platform::Vector3 p = node ? camera->WorldToScreenPoint(node->position()) : platform::Vector3{0, 0, -1};
        nodes.push_back(p.z > 0 ? windowPoint({p.x, p.y}) : nlohmann::json(nullptr));
    }
    out["board"] = codes;
    out["nodes"] = nodes;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = platform::sdl::DesktopOptions::Parse(args, &error);
    if (!options) {
        std::fprintf(stderr, "stackfront: %s\n%s", error.c_str(), platform::sdl::DesktopOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(platform::sdl::DesktopOptions::Usage(), stdout);
        return 0;
    }
    // Until the loading scene ships, the game starts straight in the play scene.
    options->start = [](platform::Engine& engine) {
        if (platform::Resources::FindFile("Scenes/Loading", {".json"})) platform::SceneManager::LoadScene("Loading");
        else Stackfront::StartUp::OpenPlayScene(engine);
    };
    options->probeFields = ProbeBoard;
    // SDL itself is left running to the end of the process (see SdlVideo).
    platform::sdl::DesktopApp app(*options);
    return app.Run();
}
