#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The skill screen template "Prefabs/UIPrefabs/SkillPanel" (eight boxes in slot order under
// "SkillList" inside the scrolling "Content", each with the parts the panel code looks for) and
// the new-skill notice "Prefabs/UIPrefabs/NewSkillNotificationPanel".
class SkillPanelWriter {
public:
    static nlohmann::ordered_json Panel();
    static nlohmann::ordered_json Notice();
    // Writes both under the resource root; the paths written go to `written`.
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
