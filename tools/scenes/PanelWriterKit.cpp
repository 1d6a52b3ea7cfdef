/*
 * Gives the panel writers their kit sprite paths and their common last step, saving a JSON tree.
 */
#include "tools/scenes/PanelWriterKit.h"

#include "tools/scenes/UiJson.h"
#include "tools/units/ContentJson.h"

namespace stackfront::tools {

std::string PanelWriterKit::Kit(const std::string& sprite) { return "Sprite/UI/Kit/" + sprite; }

bool PanelWriterKit::Write(const std::filesystem::path& root, const std::string& relative, const nlohmann::ordered_json& content,
                           std::vector<std::string>* written) {
    if (!scenejson::WriteText(root, relative, ContentJson::Dump(content))) return false;
    // Reached only after a successful write, so failed files are not listed; `written` may be
    // null.
    if (written) written->push_back(relative);
    return true;
}

}  // namespace stackfront::tools
