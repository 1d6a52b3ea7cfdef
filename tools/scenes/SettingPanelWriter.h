#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// Writes "Prefabs/UIPrefabs/SettingPanel": the kit's panel with its ribbon and close button, one
// row per setting (label and toggle button), the save backup buttons with their message line and
// confirm step, and the version line.
class SettingPanelWriter {
public:
    static nlohmann::ordered_json Panel();
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
