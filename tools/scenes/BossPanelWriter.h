#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The raid boss's health panel ("Prefabs/Units/Boss/BossHealPanel"), shown at the top of the
// screen while a boss fights: the boss's name and stage, a wide health bar ("HealFill") over a
// trailing bar ("SecondHealFill") that eases down after each hit, the health left as a number
// ("BossHealText") and the coins the raid has earned so far ("BossRewardText").
class BossPanelWriter {
public:
    static nlohmann::ordered_json BossHealPanel();
    // Writes the template; false and an error line when it cannot.
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
