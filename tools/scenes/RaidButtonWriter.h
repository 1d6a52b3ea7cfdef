#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The raid button of the main screen ("RaidBossButton": its yellow and grey looks and the
// countdown under them) and the wait notice a tap on the grey button raises
// ("Prefabs/UIPrefabs/CantRaidBossPanel").
class RaidButtonWriter {
public:
    static nlohmann::ordered_json RaidBossButton();
    // Writes the wait notice template; false and an error line when it cannot.
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
