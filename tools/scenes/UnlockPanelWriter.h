#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The two pop-ups that show one unit type as a turnable 3D model: the new-character announcement
// "Prefabs/UIPrefabs/UnlockUnit" and the card preview "Prefabs/UIPrefabs/PreviewPanel" (the same
// board plus the advertisement button, its counter and the board-full warning). Each is its own
// canvas drawn above the main screen; the model's stage and camera sit under the root, away from
// the screen, and the board shows the camera's picture.
class UnlockPanelWriter {
public:
    static nlohmann::ordered_json UnlockUnit();
    static nlohmann::ordered_json PreviewPanel();
    // Writes both templates under the resource root; the paths written go to `written`.
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
