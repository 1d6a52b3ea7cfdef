// The drawing core of the art tool: distances of the shape primitives and operations, antialiased
// coverage, PNG encoding that the engine decodes back to the same pixels, and the sheet packer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/ui/Texture2D.h"
#include "tools/art/Canvas.h"
#include "tools/art/RoomPainter.h"
#include "tools/art/Shape.h"
#include "tools/art/SkillIconPainter.h"
#include "tools/art/SpriteSheetBuilder.h"

using namespace stackfront::tools;

namespace {

const float kPi = 3.14159265358979f;

// Distances are signed: negative inside a shape, zero on its edge and positive outside. A circle
// of radius 4 gives -4 at its centre.
TEST(ArtShape, PrimitivesAndOperationsMeasureDistancesInPixels) {
    struct Case {
        const char* what;
        Shape shape;
        Vec2f at;
        float distance;
    };
    const Shape square = Shape::Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The less obvious numbers follow from the geometry. The corner of the round rect is a circle
    // of radius 3 around (3, 3), and (-1, -1) lies sqrt(32) from that centre. A ring of radius 10
    // and width 2 covers 9 to 11, so its centre is 9 away. Beyond its span an arc is measured from
    // its nearest end, here (10, 0), less half the width. Intersect takes the larger of the
    // distances -1 and 5, and subtract the larger of -5 and the negated -2.
    const Case cases[] = {
        {"circle centre", Shape::Circle({5, 5}, 4), {5, 5}, -4},
        {"circle outside", Shape::Circle({5, 5}, 4), {5, 12}, 3},
        {"round rect side", Shape::RoundRect(0, 0, 20, 10, 3), {10, -2}, 2},
        {"round rect corner", Shape::RoundRect(0, 0, 20, 10, 3), {-1, -1}, std::sqrt(32.0f) - 3},
        {"round rect inside", Shape::RoundRect(0, 0, 20, 10, 3), {10, 5}, -5},
        {"polygon inside", square, {5, 5}, -5},
        {"polygon outside", square, {13, 5}, 3},
        {"polygon reversed", Shape::Polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}), {5, 5}, -5},
        {"capsule", Shape::Capsule({0, 0}, {10, 0}, 2), {5, 5}, 3},
        {"capsule end", Shape::Capsule({0, 0}, {10, 0}, 2), {14, 0}, 2},
        {"ring hole", Shape::Ring({0, 0}, 10, 2), {0, 0}, 9},
        {"ring band", Shape::Ring({0, 0}, 10, 2), {10, 0}, -1},
        {"arc inside its span", Shape::Arc({0, 0}, 10, 2, 0, kPi / 2), {0, 10}, -1},
        {"arc beyond its span", Shape::Arc({0, 0}, 10, 2, 0, kPi / 2), {0, -10}, std::sqrt(200.0f) - 1},
        {"grow", Shape::Circle({0, 0}, 4).Grow(2), {0, 7}, 1},
        {"outline", Shape::Circle({0, 0}, 4).Outline(2), {0, 0}, 3},
        {"translate", Shape::Circle({0, 0}, 4).Translate(10, 0), {10, 0}, -4},
        {"rotate", Shape::Capsule({0, 0}, {10, 0}, 1).Rotate(kPi / 2, {0, 0}), {0, 10}, -1},
        {"scale", Shape::Circle({0, 0}, 4).Scale(2, {0, 0}), {0, 10}, 2},
        {"flip", Shape::Circle({2, 0}, 1).FlipX(0), {-2, 0}, -1},
        {"union", Shape::Union(Shape::Circle({0, 0}, 2), Shape::Circle({10, 0}, 2)), {10, 0}, -2},
        {"intersect", Shape::Intersect(Shape::Circle({0, 0}, 5), Shape::Circle({6, 0}, 5)), {-4, 0}, 5},
        {"subtract", Shape::Subtract(Shape::Circle({0, 0}, 5), Shape::Circle({0, 0}, 2)), {0, 0}, 2},
        {"star tip", Shape::Star({0, 0}, 10, 4, 5), {0, -10}, 0},
        {"star centre", Shape::Star({0, 0}, 10, 4, 5), {0, 0}, -4},
    };
    // One tolerance for all cases; the text after the check names the failing row.
    for (const auto& c : cases) EXPECT_NEAR(c.shape.At(c.at), c.distance, 0.02f) << c.what;
    // The heart has no simple exact distance, so only the side of the edge and a rough depth are
    // checked.
    EXPECT_LT(Shape::Heart({0, 0}, 30).At({0, 5}), -5);
    EXPECT_GT(Shape::Heart({0, 0}, 30).At({0, -5}), 0);  // above the dip between the lobes
}

TEST(ArtCanvas, FillsAreAntialiasedAndComposite) {
    Canvas c(32, 32);
    c.Fill(Shape::Circle({16, 16}, 10), Rgba::Hex(0xFF0000));
    // The middle of pixel (22, 23) is at (22.5, 23.5), about 9.92 from the centre of the circle.
    // The edge at radius 10 runs through that pixel, so its coverage lies between none and full.
    Rgba centre = c.At(16, 16), edge = c.At(22, 23), outside = c.At(1, 1);
    EXPECT_FLOAT_EQ(centre.a, 1);
    EXPECT_FLOAT_EQ(centre.r, 1);
    EXPECT_GT(edge.a, 0.05f);
    EXPECT_LT(edge.a, 0.95f);
    EXPECT_FLOAT_EQ(outside.a, 0);
    // Half-transparent blue over red mixes the colours; over clear it keeps its own colour.
    c.Fill(Shape::Rect(0, 0, 32, 32), Rgba::Hex(0x0000FF), 0.5f);
    Rgba mixed = c.At(16, 16), alone = c.At(1, 1);
    // Half of the red stays under half of the blue, and the alpha is 0.5 + 1.0 * 0.5 = 1.
    EXPECT_NEAR(mixed.r, 0.5f, 1e-4);
    EXPECT_NEAR(mixed.b, 0.5f, 1e-4);
    EXPECT_NEAR(mixed.a, 1.0f, 1e-4);
    // Over a clear pixel the blue keeps its full value and only the alpha is halved. Blending with
    // the empty background as if it were black would darken it to 0.5.
    EXPECT_NEAR(alone.b, 1.0f, 1e-4);
    EXPECT_NEAR(alone.a, 0.5f, 1e-4);
    // A mask clears everything outside its shape.
    c.Mask(Shape::Rect(0, 0, 16, 32));
    // This pixel lies within the circle and was opaque before the mask, so the zero comes from the
    // mask alone.
    EXPECT_FLOAT_EQ(c.At(24, 16).a, 0);
    EXPECT_GT(c.At(8, 16).a, 0.99f);
}

TEST(ArtCanvas, PngDecodesToTheCanvasPixels) {
    Canvas c(20, 12);
    // A gradient, rounded corners and a half-transparent spot give pixels that differ by row,
    // channel and alpha, so a swap of any of these in the encoder would show.
    c.Fill(Shape::RoundRect(2, 2, 16, 8, 3), Paint::Vertical(2, 10, Rgba::Hex(0x30C0F0), Rgba::Hex(0x102080)));
    c.Fill(Shape::Circle({6, 6}, 3), Rgba::Hex(0xFFFFFF), 0.4f);
    std::string png = c.EncodePng();
    auto t = platform::Texture2D::Decode(png, "canvas");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width, 20);
    EXPECT_EQ(t->height, 12);
    EXPECT_EQ(t->pixels, c.Rgba8());
    // Encoding the same canvas again must give the same bytes, so that pictures generated twice do
    // not differ as files.
    EXPECT_EQ(png, c.EncodePng());
}

TEST(ArtSheet, PackerPlacesEverythingApartInsideTheAtlasAndRejectsBadEntries) {
    platform::Log::SetEcho(false);
    platform::Log::Drain();
    SpriteSheetBuilder b;
    // Tall, wide and square pictures together wider than the atlas of 160, so the packer has to
    // use more than one row.
    const int sizes[][2] = {{100, 40}, {60, 60}, {30, 80}, {120, 20}, {50, 50}, {90, 30}};
    for (int i = 0; i < 6; ++i) {
        std::string name = "s";
        // One digit is enough for a name here because there are fewer than ten pictures.
        name += static_cast<char>('0' + i);
        b.Add({name, Canvas(sizes[i][0], sizes[i][1]), {0, 0, 0, 0}});
    }
    b.Add({"s0", Canvas(8, 8), {0, 0, 0, 0}});             // repeated name: left out
    b.Add({"", Canvas(8, 8), {0, 0, 0, 0}});               // no name: left out
    // The two sides of 6 add up to 12 in a picture 10 wide. The picture stays and only its border
    // is reset, unlike the two entries above.
    b.Add({"wide", Canvas(10, 10), {6, 0, 6, 0}});        // border wider than the picture: dropped
    auto lines = platform::Log::Drain();
    platform::Log::SetEcho(true);
    // One line for each of the three bad entries.
    EXPECT_EQ(lines.size(), 3u);
    ASSERT_EQ(b.Size(), 7u);

    std::vector<SpriteSheetBuilder::Placed> placed;
    // The atlas is 160 wide, with a gap of 2 pixels around the pictures. The list of places comes
    // back in the order of adding, so index 6 is the last one added and index 0 is s0.
    Canvas atlas = b.Pack(160, 2, placed);
    ASSERT_EQ(placed.size(), 7u);
    EXPECT_EQ(placed[6].name, "wide");
    EXPECT_EQ(placed[6].border, (std::array<int, 4>{0, 0, 0, 0}));
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& p = placed[i];
        EXPECT_GE(p.x, 2);
        EXPECT_GE(p.y, 2);
        EXPECT_LE(p.x + p.width, atlas.Width()) << p.name;
        EXPECT_LE(p.y + p.height, atlas.Height()) << p.name;
        for (std::size_t j = i + 1; j < placed.size(); ++j) {
            const auto& q = placed[j];
            // Two rectangles are apart when a gap of 2 separates them on at least one axis. A
            // picture at x = 2 with width 100 lets its right neighbour start at 104 at the
            // earliest.
            EXPECT_TRUE(p.x + p.width + 2 <= q.x || q.x + q.width + 2 <= p.x || p.y + p.height + 2 <= q.y || q.y + q.height + 2 <= p.y)
                << p.name << " and " << q.name << " touch";
        }
    }
    // The height is kept a multiple of four.
    EXPECT_EQ(atlas.Height() % 4, 0);
    std::string json = SpriteSheetBuilder::Json("Sprite/T", placed);
    EXPECT_NE(json.find("\"texture\": \"Sprite/T\""), std::string::npos);
    // Builds the expected entry character for character, spaces included, from the place the
    // packer chose and the known size of s0, 100 by 40.
    std::string entry = "{\"name\": \"s0\", \"rect\": [";
    entry += std::to_string(placed[0].x);
    entry += ", ";
    entry += std::to_string(placed[0].y);
    entry += ", 100, 40]";
    EXPECT_NE(json.find(entry), std::string::npos) << json;
}

TEST(ArtPainters, UnknownPictureNumbersAreReported) {
    platform::Log::SetEcho(false);
    platform::Log::Drain();
    Canvas skill = SkillIconPainter::Paint(9, 32);
    Canvas room = RoomPainter::Paint(8, 32);
    auto lines = platform::Log::Drain();
    platform::Log::SetEcho(true);
    // Each painter logs one line, in the order of the calls. The assertion guards the two indexed
    // reads below.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("skill picture 9"), std::string::npos);
    EXPECT_NE(lines[1].text.find("map picture 8"), std::string::npos);
    // An unknown skill number still returns a canvas, and that canvas stays clear.
    EXPECT_FLOAT_EQ(skill.At(16, 16).a, 0);
}

}  // namespace
