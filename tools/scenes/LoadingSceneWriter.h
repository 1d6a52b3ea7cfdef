#pragma once
#include <string>
#include <vector>

namespace stackfront::tools {

// Writes the loading scene "Scenes/Loading": one canvas with the LoadingScene component, the logo
// (sunburst, glow and title ribbon), the loading bar with its fill, the loading caption and its
// three dots over a dark background. Object names are what LoadingScene looks for.
class LoadingSceneWriter {
public:
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written);
};

}  // namespace stackfront::tools
