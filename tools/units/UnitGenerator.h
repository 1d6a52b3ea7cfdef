#pragma once
#include <string>
#include <vector>

namespace stackfront::tools {

// Writes the twenty unit templates, their twenty preview models, the two line base templates, the
// animator controllers and the unit materials from the unit table (UnitTable.cpp) and the card
// tables (damage and health). The output is a pure function of those tables.
class UnitGenerator {
public:
    struct Written {
        std::string file;    // relative to the resource root, with extension
        float height = 0;    // model height for unit and preview templates (metres), else 0
        int parts = 0;       // primitives drawn by the model
    };

    static constexpr const char* kMeleeBase = "Prefabs/Units/Base/MeleeUnit";
    static constexpr const char* kAcherBase = "Prefabs/Units/Base/AcherUnit";
    static constexpr const char* kMeleeController = "Animations/MeleeUnit";
    static constexpr const char* kAcherController = "Animations/AcherUnit";
    // The alien controller whose walk clip also calls "PlayWalkAudio" (the units with footsteps).
    static constexpr const char* kFootstepController = "Animations/FootstepMeleeUnit";
    static constexpr const char* kPreviewMeleeController = "Animations/PreviewMeleeUnit";
    static constexpr const char* kPreviewAcherController = "Animations/PreviewAcherUnit";
    static constexpr const char* kMaterialFolder = "Materials/Units";

    // Every object a battle template carries for the unit code to find by name, in both lines
    // ("WindrunParent" is added for the aliens, "StoneSkinParent" for the army).
    static const std::vector<std::string>& BattleChildNames(bool melee);

    // Writes everything under resourceRoot; `written` (optional) gets one entry per file. False
    // when the table is inconsistent or a file cannot be written (each problem is logged; the rest
    // is still written).
    static bool Generate(const std::string& resourceRoot, std::vector<Written>* written = nullptr);
};

}  // namespace stackfront::tools
