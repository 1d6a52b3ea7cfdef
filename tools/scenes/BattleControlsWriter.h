#pragma once
#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The battle's own controls on the main canvas (hud/BattleOptions.h): the speed toggle
// "BattleSpeedButton" above the right end of the skill bar, the "PauseButton" in the top-right
// corner (where the settings button sits between battles) and the "PausePanel" with "ResumeButton"
// and "PauseSettingsButton", hidden until the battle is paused. The canvas carries the
// BattleOptions component that drives them.
class BattleControlsWriter {
public:
    static nlohmann::ordered_json SpeedButton();
    static nlohmann::ordered_json PauseButton();
    static nlohmann::ordered_json PausePanel();
};

}  // namespace stackfront::tools
