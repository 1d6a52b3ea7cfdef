#pragma once
#include <string>
#include <vector>

#include "tools/art/Canvas.h"

namespace stackfront::tools {

// The opening comic's pictures: a short story told without words — toy soldiers on a shelf, a
// flying saucer bringing aliens, the soldiers rallying, two soldiers merging into a stronger one,
// and the battle — plus the page behind them, the hero who slides in at the end and his speech
// bubble. Painted in the kit's toy-plastic style and written under Sprite/Comic/.
class ComicArt {
public:
    static constexpr const char* kFolder = "Sprite/Comic";

    struct Picture {
        std::string name;
        int width = 0, height = 0;
    };
    // The comic's panels in reading order (the comic panel shows them in this order).
    static const std::vector<Picture>& Panels();
    // The page, the hero and the bubble.
    static const std::vector<Picture>& Extras();

    static Canvas Paint(const std::string& name);
    // Writes every picture as a PNG; `written` (optional) gets each file relative to the root.
    static bool Generate(const std::string& resourceRoot, std::vector<std::string>* written = nullptr);
};

}  // namespace stackfront::tools
