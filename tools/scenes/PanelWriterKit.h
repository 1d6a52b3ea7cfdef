#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// What the loading screen, room, level-panel and pop-up writers add to the shared scene builders
// (tools/scenes/UiJson.h): kit sprite paths by short name and a writer that reports each file.
class PanelWriterKit {
public:
    // "Panel" -> "Sprite/UI/Kit/Panel".
    static std::string Kit(const std::string& sprite);
    // Writes the content as generated JSON (folders made) and adds the path to `written`; false
    // and an error line when it cannot.
    static bool Write(const std::filesystem::path& root, const std::string& relative, const nlohmann::ordered_json& content,
                      std::vector<std::string>* written);
};

}  // namespace stackfront::tools
