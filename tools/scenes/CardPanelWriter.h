#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The card collection "Prefabs/UIPrefabs/CardPanel" (two tabs, each a scrolling grid the cards
// are built into) and the two card templates "Prefabs/UIPrefabs/MeleeCard" and
// "Prefabs/UIPrefabs/AcherCard" with the parts the collection fills in.
class CardPanelWriter {
public:
    static nlohmann::ordered_json Panel();
    // One card of a line: `melee` picks the melee look and the melee template's name.
    static nlohmann::ordered_json Card(bool melee);
    // Writes the three templates under the resource root; the paths written go to `written`.
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
