#pragma once
#include <string>
#include <vector>

namespace stackfront::tools {

// Writes "Prefabs/UIPrefabs/RatePopUp": the rate prompt with five star buttons (each with its lit
// star as first child, unlit at first), a later and a submit button.
class PanelWriterRatePopUp {
public:
    static constexpr int starCount = 5;
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
