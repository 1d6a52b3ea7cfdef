#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/Resources.h"
#include "platform/Vector2.h"
#include "platform/ui/Texture2D.h"

namespace platform {

// A rectangle of a texture drawn by an Image. `rect` is in texture pixels with y counted from the
// TOP of the texture (as in the sprite sheet file and an image editor). `pivot` is a fraction of
// the sprite with y up (0, 0 is its lower-left corner), like every interface pivot. `border` is
// the part kept unstretched by sliced images, in pixels: left, bottom, right, top.
class Sprite : public Asset {
public:
    struct PixelRect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
    };

    std::shared_ptr<Texture2D> texture;
    PixelRect rect{};
    Vector2 pivot{0.5f, 0.5f};
    Border border{};
    std::string name;
    float pixelsPerUnit = 100;

    // Texture coordinates of the rectangle as fractions, v counted from the top like `rect`.
    struct UvRect {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    UvRect uv() const;
    Vector2 size() const { return {rect.width, rect.height}; }

    // A sprite covering the whole texture.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture2D> texture, const std::string& name);
};

// Sprites come from PNG files ("Sprite/Icons/coin" loads Sprite/Icons/coin.png as one sprite) and
// from sprite sheets (a JSON file beside its PNG, see SpriteSheet). The resource store's generic
// lookups are specialised for sprites so that sheets work everywhere a sprite path is accepted:
//   Load<Sprite>("Sprite/Units/knight")  the sprite "knight" of the sheet Sprite/Units.json, unless
//                                        a file Sprite/Units/knight.png exists
//   LoadAll<Sprite>("Sprite/Units")      every sprite of that sheet in file order; for a folder,
//                                        every sprite below it, sheets expanded in place
template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path);
template <>
std::vector<std::shared_ptr<Sprite>> Resources::LoadAll<Sprite>(const std::string& path);

}  // namespace platform
