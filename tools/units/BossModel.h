#pragma once
#include <string>
#include <vector>

#include "tools/units/UnitGenerator.h"

namespace stackfront::tools {

// Writes the raid boss: the piggy template ("Prefabs/Units/Boss/PiggyBoss": a round toy piggy bank
// of primitives whose "Body" wears the stage's skin, with a top hat "Hat" and a pair of horns
// "Horn", both written hidden for the boss to show by stage), its three skin materials
// ("Prefabs/Units/Boss/BankPigMaterial", "ZombiePigMaterial", "EvilPigMaterial"), the fixed
// materials of its eyes, hooves, hat and horns ("Materials/Boss/..."), and its animator
// controller ("Animations/PiggyBoss": idle, hop, slam attack, jumping special attack, victory,
// deflating death). Part of `stackfront-tools units`; the output is a pure function of this file.
class BossModel {
public:
    static constexpr const char* kTemplate = "Prefabs/Units/Boss/PiggyBoss";
    static constexpr const char* kController = "Animations/PiggyBoss";
    static constexpr const char* kMaterialFolder = "Materials/Boss";
    // Diameter of the round body in metres; every other part is placed in body units.
    static constexpr float kBodyDiameter = 3.0f;
    // Normalised times of the blow in the normal and the special attack clip.
    static constexpr float kAttackHitTime = 0.55f;
    static constexpr float kSpecialHitTime = 0.62f;

    static bool Generate(const std::string& resourceRoot, std::vector<UnitGenerator::Written>* written = nullptr);
};

}  // namespace stackfront::tools
