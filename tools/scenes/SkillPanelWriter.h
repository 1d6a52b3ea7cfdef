#pragma once
#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The skill screen template "Prefabs/UIPrefabs/SkillPanel": eight boxes in slot order under
// "SkillList" inside the scrolling "Content", each with the parts the panel code looks for.
class SkillPanelWriter {
public:
    static nlohmann::ordered_json Panel();
};

}  // namespace stackfront::tools
