#pragma once

namespace platform {
class Engine;
}

namespace Stackfront {

// What the loading scene sets up before the play scene opens: the advertisement facade and the
// audio manager (both kept across the scene switch), the stored settings and the first-start
// set-up of the player's state. Until the loading scene exists the desktop program and the
// scenario runner open the play scene through here.
class StartUp {
public:
    static constexpr const char* playSceneName = "PlayScene";
    // Creates the services that are not there yet; safe to call again.
    static void CreatePersistentServices(platform::Engine& engine);
    // The services, the settings, the first-start set-up, then the play scene (at the end of the
    // frame, or at once outside one): start-up without the loading scene.
    static bool OpenPlayScene(platform::Engine& engine);
};

}  // namespace Stackfront
