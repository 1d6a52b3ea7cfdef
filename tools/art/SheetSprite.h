#pragma once
#include <array>
#include <string>

#include "tools/art/Canvas.h"

namespace stackfront::tools {

// One picture bound for a sprite sheet, with its nine-slice border in pixels: left, bottom,
// right, top (all zero for a picture that is never stretched).
struct SheetSprite {
    std::string name;
    Canvas canvas;
    std::array<int, 4> border{0, 0, 0, 0};
};

}  // namespace stackfront::tools
