#pragma once
#include <string>
#include <vector>

#include "tools/units/ModelPart.h"

namespace stackfront::tools {

// One row of the unit table: which unit, how tall its model stands, and how its model is built.
// Damage and health come from the card tables by line and level; everything the battle code looks
// up by name (centre, effect parents, health bar) is added by the generator around the model.
struct UnitDescription {
    std::string stem;       // resource stem: Prefabs/Units/<line>/<stem>, Prefabs/PreviewUnits/<stem>
    std::string spawnCode;  // the board's code ("SuperTytant" for the stem "SuperTyrant")
    bool melee = true;
    int level = 1;          // 1..10 within the line
    float height = 1;       // the model is scaled uniformly to stand this tall (metres)
    ModelPart (*body)() = nullptr;  // the "Body" part (animated) with everything below it
    // Named parts the unit's own code finds (turrets, muzzles, launch racks); the generator checks
    // that the model has them.
    std::vector<std::string> namedParts;
};

// The twenty units, melee line first, each line in level order.
const std::vector<UnitDescription>& UnitTable();

}  // namespace stackfront::tools
