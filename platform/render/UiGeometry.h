#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Vector2.h"
#include "platform/render/SpriteVertex.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture2D.h"

namespace platform {

struct Matrix4x4;
class RawImage;
class RenderTexture;
class Text;

// Turns interface graphics into triangles: images (simple, sliced, tiled and every fill mode) and
// text labels. Shapes are worked out in the element's own rectangle and then moved to world space
// by its transform (on a screen-space canvas that is screen pixels), so scaled or rotated elements
// draw as they are. No GPU here: the results are plain vertex lists the renderer batches.
class UiGeometry {
public:
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };
    // Texture coordinates of a sprite's rectangle with v counted from the top, like Sprite::UvRect.
    struct UvRect {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    // A polygon that is star-shaped around its first point (so a fan from it covers it exactly).
    struct Polygon {
        std::vector<Vector2> points;
        std::vector<Vector2> uvs;
    };

    static Polygon Simple(Rect r, UvRect uv);
    // The part of `r` a filled image shows at `amount` (0..1).
    static std::vector<Polygon> Filled(FillMethod method, int origin, bool clockwise, float amount, Rect r, UvRect uv);
    // Nine patches: borders (left, bottom, right, top in local units, shrunk to fit) keep their size.
    // `uvBorder` is the same border in texture fractions.
    static std::vector<Polygon> Sliced(Rect r, UvRect uv, Sprite::Border border, Sprite::Border uvBorder, bool fillCenter);
    // Repeats the sprite at `tile` size from the lower-left corner, cutting the last row and column.
    static std::vector<Polygon> Tiled(Rect r, UvRect uv, Vector2 tile);

    enum class Source { White, Glyphs, Sprite, RenderTexture };
    struct Piece {
        Source source = Source::White;
        std::shared_ptr<Texture2D> texture;              // for Source::Sprite
        std::shared_ptr<RenderTexture> renderTexture;  // for Source::RenderTexture
        // Vertex colours are premultiplied and the piece blends as premultiplied colour (what a
        // camera leaves in a render texture).
        bool premultiplied = false;
        std::vector<SpriteVertex> vertices;
        std::vector<std::uint16_t> indices;
    };
    // False when the graphic draws nothing (fully transparent, empty, zero fill).
    static bool Build(const Image& image, Piece& out);
    static bool Build(const Text& text, Piece& out);
    // A render texture's rows run bottom-up (as a camera draws them), a Texture2D's top-down: the
    // texture coordinates differ so both show the right way up.
    static bool Build(const RawImage& image, Piece& out);

    // Appends the polygons as fans, mapping local points through `localToWorld`.
    static void Append(const std::vector<Polygon>& polys, const Matrix4x4& localToWorld, Color color, Piece& out);
};

}  // namespace platform
