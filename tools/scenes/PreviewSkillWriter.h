#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The skill preview window "Prefabs/UIPrefabs/PreviewSkill": under "PreviewSkillHolder", an
// overlay canvas (dimmed backdrop, the board with the title, the picture, the text and the close
// button) beside "ModelStage", the little 3D scene the picture shows: the two model units, the
// eight effect objects under "SkillList" (the game's own skill effects, looping), the meteor and
// its path, and the camera that frames them. Hiding the holder hides all of it.
class PreviewSkillWriter {
public:
    // The effect templates are read from the resource root to loop their particle systems.
    static nlohmann::ordered_json PreviewSkill(const std::string& resourceRoot);
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
