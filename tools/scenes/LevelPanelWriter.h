#pragma once
#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The level panel of the main screen ("LevelPanel"): level number, the ten-segment bar with k/20
// under it, the pictures of the current and the next map and the reward-track notice. It is a
// button too (the main screen opens the reward track from it).
class LevelPanelWriter {
public:
    static nlohmann::ordered_json LevelPanel();
};

}  // namespace stackfront::tools
