#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools {

// The reward-track template "Prefabs/UIPrefabs/DungeonPanel": a board with a title ribbon and a
// close button over a scrolling track of eight map boxes (box i is child i of
// "ScrollViewContent"; each has its three state frames, the gift, its light, badge, advert mark,
// claimed tick and gift button), the claim overlay "RewardPanel" with its count-up, the coin
// effect, the board-full notice and the tutorial anchor "FirstRewardPosition".
class DungeonPanelWriter {
public:
    static nlohmann::ordered_json Panel();
    // Writes the template under the resource root; the path written goes to `written`.
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
