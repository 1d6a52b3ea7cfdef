#pragma once
#include <string>
#include <vector>

namespace stackfront::tools {

// Writes the play scene (board, camera, light, room, managers, main screen) and the main screen's
// panels (bag, advertisement-not-available pop-up) from the layout in SceneWriter.cpp. The layout
// is the source: change it there and run `stackfront-tools scenes`.
class SceneWriter {
public:
    // Writes every file under `resourceRoot`; the paths written (relative) go to `written`.
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
