#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

namespace platform {

// Many sprites cut from one texture. Written as a JSON file beside its PNG:
//   {"texture": "Sprite/Units",           resource path of the PNG; the sheet's own path if left out
//    "sprites": [{"name": "knight", "rect": [x, y, w, h],   pixels, y from the top of the image
//                 "pivot": [0.5, 0.5],                       optional, fraction, y up
//                 "border": [left, bottom, right, top]}]}    optional, pixels
// A bad entry is skipped with an error line naming the file and the entry; the rest still load.
class SpriteSheet : public Asset {
public:
    std::shared_ptr<Texture2D> texture;
    std::vector<std::shared_ptr<Sprite>> sprites;  // in file order

    // The sprite of that name; nullptr and an error line when the sheet has none.
    std::shared_ptr<Sprite> Find(const std::string& name) const;
    bool Contains(const std::string& name) const;

    // Parses a sheet; `path` is its resource path (for error lines and the default texture).
    static std::shared_ptr<SpriteSheet> Parse(const std::string& json, const std::string& path);
};

}  // namespace platform
