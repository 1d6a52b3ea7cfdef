// Interface shapes: which part of its rectangle a filled image shows, sliced borders, tiles.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/UiGeometry.h"

using namespace platform;

namespace {

using Poly = UiGeometry::Polygon;

// Twice the signed area of triangle abc: positive when c lies to the left of the line from a to b
// with y upwards, for example 1 for (0,0), (1,0), (0,1).
float Cross(Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

// Splits each polygon into triangles fanned out from its first point, which is right only for
// convex polygons. Pieces that overlap are counted twice and push the total up; fewer than three
// points add nothing.
float Area(const std::vector<Poly>& polys) {
    float a = 0;
    for (auto& p : polys)
        for (std::size_t i = 1; i + 1 < p.points.size(); ++i) a += std::fabs(Cross(p.points[0], p.points[i], p.points[i + 1])) * 0.5f;
    return a;
}

// Tests q against the same fan: it is inside a triangle when the three cross products do not have
// mixed signs, so either winding works. A zero counts for neither sign, which makes points on an
// edge covered.
bool Covers(const std::vector<Poly>& polys, Vector2 q) {
    for (auto& p : polys)
        for (std::size_t i = 1; i + 1 < p.points.size(); ++i) {
            float d1 = Cross(p.points[0], p.points[i], q), d2 = Cross(p.points[i], p.points[i + 1], q), d3 = Cross(p.points[i + 1], p.points[0], q);
            bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
            if (!(neg && pos)) return true;
        }
    return false;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;  // of the 100 x 100 square; < 0 to skip
    Vector2 inside, outside;
};

// Areas are amount times 10000, so 0.3 gives 3000, and an amount over one is expected to give the
// full 10000. Two radial rows skip the area and rest on their points: 0.97 of a turn clockwise
// from the bottom leaves a gap of 10.8 degrees on the right, about 9 units wide at y = 2, which
// hides x = 53 but not x = 47.
const FillCase kFills[] = {
    {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f, 3000, {10, 50}, {50, 50}},
    {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, 3000, {90, 50}, {50, 50}},
    {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.4f, 4000, {50, 10}, {50, 60}},
    {"vertical from the top", FillMethod::Vertical, 1, true, 0.4f, 4000, {50, 90}, {50, 40}},
    {"quarter round the bottom-left, clockwise from the top edge", FillMethod::Radial90, 0, true, 0.5f, 5000, {10, 80}, {80, 10}},
    {"quarter round the bottom-left, anticlockwise", FillMethod::Radial90, 0, false, 0.5f, 5000, {80, 10}, {10, 80}},
    {"quarter round the top-right, clockwise from the bottom edge", FillMethod::Radial90, 2, true, 0.5f, 5000, {90, 20}, {20, 90}},
    {"quarter a third of the way", FillMethod::Radial90, 0, true, 0.33f, -1, {5, 90}, {60, 60}},
    {"half round the bottom edge, clockwise from the left", FillMethod::Radial180, 0, true, 0.5f, 5000, {20, 30}, {80, 30}},
    {"half round the left edge, clockwise from the top", FillMethod::Radial180, 1, true, 0.5f, 5000, {50, 80}, {50, 20}},
    {"half round the top edge, anticlockwise from the left", FillMethod::Radial180, 2, false, 0.5f, 5000, {20, 70}, {80, 70}},
    {"round the centre, clockwise from the bottom", FillMethod::Radial360, 0, true, 0.25f, 2500, {20, 20}, {80, 20}},
    {"round the centre, anticlockwise from the top", FillMethod::Radial360, 2, false, 0.25f, 2500, {20, 80}, {80, 80}},
    {"round the centre, three quarters clockwise from the right", FillMethod::Radial360, 1, true, 0.75f, 7500, {80, 20}, {80, 80}},
    {"round the centre, almost full", FillMethod::Radial360, 0, true, 0.97f, -1, {47, 2}, {53, 2}},
    {"round the centre, full", FillMethod::Radial360, 3, false, 1.0f, 10000, {99, 99}, {101, 50}},
    {"over one reads as full", FillMethod::Radial180, 3, true, 1.5f, 10000, {1, 1}, {-1, 50}},
};

class FilledImage : public ::testing::TestWithParam<FillCase> {};

TEST_P(FilledImage, ShowsTheRightPartOfItsRectangle) {
    const FillCase& c = GetParam();
    auto polys = UiGeometry::Filled(c.method, c.origin, c.clockwise, c.amount, {0, 0, 100, 100}, {});
    ASSERT_FALSE(polys.empty());
    if (c.area >= 0) {
        EXPECT_NEAR(Area(polys), c.area, 1.0f);
    }
    EXPECT_TRUE(Covers(polys, c.inside)) << "(" << c.inside.x << ", " << c.inside.y << ") should be shown";
    EXPECT_FALSE(Covers(polys, c.outside)) << "(" << c.outside.x << ", " << c.outside.y << ") should be hidden";
    for (auto& p : polys)
        for (Vector2 pt : p.points) {
            EXPECT_GE(pt.x, -1e-3f);
            EXPECT_LE(pt.x, 100 + 1e-3f);
            EXPECT_GE(pt.y, -1e-3f);
            EXPECT_LE(pt.y, 100 + 1e-3f);
        }
}

// Test names may hold only letters, digits and underscores, so "horizontal from the left" becomes
// horizontal_from_the_left, and rows must stay distinct after that. The cast matters because
// isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(Modes, FilledImage, ::testing::ValuesIn(kFills), [](const auto& info) {
    std::string n;
    for (const char* p = info.param.name; *p; ++p) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return n;
});

TEST(FilledImageEdges, NothingAtZeroAndRadialAreaGrowsWithTheAmount) {
    // At zero the result must hold no polygon at all, not one without area.
    for (FillMethod m : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360})
        EXPECT_TRUE(UiGeometry::Filled(m, 0, true, 0, {0, 0, 100, 100}, {}).empty());
    float previous = 0;
    for (int i = 1; i <= 20; ++i) {
        float a = Area(UiGeometry::Filled(FillMethod::Radial360, 0, true, i / 20.0f, {0, 0, 80, 120}, {}));
        EXPECT_GT(a, previous) << i;
        previous = a;
    }
    EXPECT_NEAR(previous, 80 * 120, 1.0f);
}

TEST(FilledImageEdges, TextureFollowsTheShownPart) {
    // A sprite in the middle half of its texture, half shown from the left.
    auto polys = UiGeometry::Filled(FillMethod::Horizontal, 0, true, 0.5f, {10, 20, 100, 40}, {0.25f, 0.0f, 0.75f, 1.0f});
    ASSERT_EQ(polys.size(), 1u);
    float maxU = 0;
    for (std::size_t i = 0; i < polys[0].points.size(); ++i) {
        maxU = std::max(maxU, polys[0].uvs[i].x);
        // The bottom edge maps to the bottom of the sprite (v1), the top edge to its top (v0).
        EXPECT_FLOAT_EQ(polys[0].uvs[i].y, polys[0].points[i].y == 20 ? 1.0f : 0.0f);
    }
    // The sprite spans u from 0.25 to 0.75, so half of it ends at 0.25 + 0.5 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(maxU, 0.5f);
}

TEST(SlicedImage, KeepsBordersAndStretchesTheMiddle) {
    const Sprite::Border px{20, 20, 20, 20}, uvb{0.1f, 0.1f, 0.1f, 0.1f};
    auto nine = UiGeometry::Sliced({0, 0, 200, 100}, {}, px, uvb, true);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_NEAR(Area(nine), 200 * 100, 1e-2f);
    // The lower-left corner patch keeps the border size and the sprite's corner.
    const Poly& corner = nine[0];
    // Index 0 must be the lower-left patch, with point 0 its outer corner and point 2 the one
    // diagonally opposite. v runs downwards, so a border of 0.1 ends at 1 - 0.1 = 0.9.
    EXPECT_EQ(corner.points[2], (Vector2{20, 20}));
    EXPECT_EQ(corner.uvs[0], (Vector2{0, 1}));
    EXPECT_EQ(corner.uvs[2], (Vector2{0.1f, 0.9f}));
    EXPECT_EQ(UiGeometry::Sliced({0, 0, 200, 100}, {}, px, uvb, false).size(), 8u);
    // Too small for its borders: they shrink to fit and the middle parts vanish.
    auto small = UiGeometry::Sliced({0, 0, 30, 30}, {}, px, uvb, true);
    // Two borders of 20 need 40 but have 30; shrunk evenly they are 15 each, so only four corners
    // of 225 remain, 900 in all.
    EXPECT_EQ(small.size(), 4u);
    EXPECT_NEAR(Area(small), 900, 1e-2f);
}

TEST(TiledImage, RepeatsAtSpriteSizeAndCutsTheLastTile) {
    auto tiles = UiGeometry::Tiled({0, 0, 250, 100}, {0, 0, 1, 1}, {100, 100});
    // 250 / 100 rounds up to three tiles, 100, 100 and 50 wide. The height fits exactly once and
    // must not start an empty second row.
    ASSERT_EQ(tiles.size(), 3u);
    EXPECT_NEAR(Area(tiles), 250 * 100, 1e-2f);
    float maxU = 0;
    // Relies on the tiles running from left to right, so that index 2 is the cut one.
    for (auto& uv : tiles[2].uvs) maxU = std::max(maxU, uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f);  // half a tile shows half the sprite
}

}  // namespace
