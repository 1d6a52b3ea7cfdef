#pragma once
#include <array>
#include <string>
#include <vector>

#include "tools/art/Canvas.h"
#include "tools/art/SheetSprite.h"

namespace stackfront::tools {

// Packs pictures into one texture and writes it as a PNG plus the engine's sprite sheet JSON
// beside it: {"texture": path, "sprites": [{"name", "rect": [x, y, w, h], "pivot", "border"}]},
// rect in pixels with y counted from the top of the PNG, pivot as a fraction with y up, border as
// left, bottom, right, top. Pictures are placed tallest first (ties by name), each where its top
// edge ends highest on the skyline of those already placed, leftmost among equals, so the layout
// depends only on the pictures and the width.
class SpriteSheetBuilder {
public:
    struct Placed {
        std::string name;
        int x = 0, y = 0, width = 0, height = 0;
        std::array<int, 4> border{0, 0, 0, 0};
    };

    // A bad entry (empty or repeated name, border larger than the picture) logs an error and is
    // left out (the border is dropped when only it is wrong).
    void Add(SheetSprite sprite);

    // The atlas `width` pixels wide (grown to fit the widest picture), pictures `padding` apart.
    Canvas Pack(int width, int padding, std::vector<Placed>& placed) const;
    // The width (a multiple of 4, at most maxWidth unless a picture is wider) whose atlas has the
    // fewest pixels; the narrower of equals.
    int SmallestWidth(int maxWidth, int padding) const;
    // Sprites listed in the order they were added.
    static std::string Json(const std::string& texturePath, const std::vector<Placed>& placed);

    // Writes <root>/<path>.png and <root>/<path>.json; false when a file could not be written.
    bool Write(const std::string& resourceRoot, const std::string& path, int width, int padding, int* atlasWidth = nullptr,
               int* atlasHeight = nullptr) const;

    std::size_t Size() const { return sprites_.size(); }

private:
    // Places the pictures in `width` columns and returns the height they fill.
    int Layout(int width, int padding, std::vector<Placed>& placed) const;

    std::vector<SheetSprite> sprites_;
};

}  // namespace stackfront::tools
