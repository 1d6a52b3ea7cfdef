// The desktop game: a window on the SDL backend, or an offscreen screenshot with --screenshot.
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/StartUp.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/backend/sdl/DesktopApp.h"
#include "platform/backend/sdl/DesktopOptions.h"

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
    // SDL itself is left running to the end of the process (see SdlVideo).
    platform::sdl::DesktopApp app(*options);
    return app.Run();
}
