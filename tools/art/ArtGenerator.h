#pragma once
#include <string>
#include <vector>

namespace stackfront::tools {

// Draws every interface picture the game loads and writes them under <resource root>/Sprite/:
// the skill pictures, the map pictures, the skill panel's button faces, the settings panel sheet
// and the general interface kit sheet. The output is a pure function of the drawing code.
class ArtGenerator {
public:
    struct Written {
        std::string file;  // relative to the resource root, with extension
        int width = 0, height = 0;
    };

    static constexpr const char* kSettingSheet = "Sprite/UISprite/SettingPanel";
    static constexpr const char* kKitSheet = "Sprite/UI/Kit";
    static constexpr const char* kSkillFolder = "Sprite/SkillSprite";
    static constexpr const char* kMapFolder = "Sprite/DungeonImage";

    // The names the settings panel picks its toggle looks by, in sheet order.
    static const std::vector<std::string>& SettingSpriteNames();
    // Every sprite of the kit sheet, in sheet order.
    static std::vector<std::string> KitSpriteNames();

    // Writes everything; `written` (optional) gets one entry per file. False when any file could
    // not be written (each failure is logged; the rest is still written).
    static bool Generate(const std::string& resourceRoot, std::vector<Written>* written = nullptr);
};

}  // namespace stackfront::tools
