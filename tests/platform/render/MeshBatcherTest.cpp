// How a frame's meshes group into instanced draws.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshBatcher.h"
#include "platform/render/PrimitiveMeshes.h"

using namespace platform;

namespace {

// Builds a pure translation, so a test can recognise an instance later by reading its position
// back: x from m[3][0], z from m[3][2].
Matrix4x4 At(float x, float y, float z) { return Matrix4x4::TRS({x, y, z}, Quaternion::identity(), Vector3::one()); }

TEST(MeshBatcherTest, SameMeshAndSettingsShareOneBatchWhateverTheColour) {
    MeshBatcher b;
    auto box = PrimitiveMeshes::Get(PrimitiveType::Box);
    // Two separate Material objects that differ only in colour, so neither the material's address
    // nor its colour may take part in the grouping.
    auto blue = Material::Solid(Color::Hex(0x2050E0)), orange = Material::Solid(Color::Hex(0xF08020));
    for (int i = 0; i < 100; ++i) {
        const Material* m = i % 2 ? blue.get() : orange.get();
        // The last two arguments are the transparent flag and the depth. The colour is passed on
        // its own, next to the material.
        b.Add(box, m, At(static_cast<float>(i), 0, 0), m->color, Color::black(), false, 10);
    }
    const auto& batches = b.Build();
    // ASSERT stops the test here on a wrong count; the indexing below would otherwise run past the
    // end of the vector.
    ASSERT_EQ(batches.size(), 1u);
    ASSERT_EQ(batches[0].instances.size(), 100u);
    // Odd i used blue, so instance 1 must be blue.
    EXPECT_EQ(batches[0].instances[1].color, Color::Hex(0x2050E0));  // colours ride with instances
    // The eighth box was added at x = 7, so an opaque batch keeps its instances in the order they
    // were added.
    EXPECT_FLOAT_EQ(batches[0].instances[7].model.m[3][0], 7.0f);
}

TEST(MeshBatcherTest, MeshesLightingAndTexturesSplitBatchesInFirstSeenOrder) {
    MeshBatcher b;
    auto box = PrimitiveMeshes::Get(PrimitiveType::Box), ball = PrimitiveMeshes::Get(PrimitiveType::Sphere);
    auto lit = Material::Solid(Color::white()), unlit = Material::Solid(Color::white(), true);
    auto textured = Material::Solid(Color::white());
    auto tex = std::make_shared<Texture2D>();
    tex->width = tex->height = 2;
    // 2 x 2 pixels of 4 bytes each make the 16 bytes.
    tex->pixels.assign(16, 255);
    textured->texture = Sprite::Whole(tex, "t");
    b.Add(ball, lit.get(), At(0, 0, 0), Color::white(), Color::black(), false, 1);
    b.Add(box, lit.get(), At(1, 0, 0), Color::white(), Color::black(), false, 1);
    b.Add(box, unlit.get(), At(2, 0, 0), Color::white(), Color::black(), false, 1);
    b.Add(box, textured.get(), At(3, 0, 0), Color::white(), Color::black(), false, 1);
    b.Add(ball, nullptr, At(4, 0, 0), Color::white(), Color::black(), false, 1);  // no material: lit, untextured
    b.Add(box, lit.get(), At(5, 0, 0), Color::white(), Color::black(), false, 1);
    const auto& batches = b.Build();
    // Six adds give four batches: lit balls (x 0 and 4), lit boxes (x 1 and 5), the unlit box and
    // the textured box. The last two adds join batches opened earlier although others were started
    // in between.
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_EQ(batches[0].mesh, ball);
    EXPECT_EQ(batches[0].instances.size(), 2u);
    EXPECT_EQ(batches[1].mesh, box);
    EXPECT_EQ(batches[1].instances.size(), 2u);
    EXPECT_TRUE(batches[2].unlit);
    EXPECT_EQ(batches[3].texture, tex);
}

TEST(MeshBatcherTest, TransparentInstancesComeLastFarthestFirstMergingOnlyNeighbours) {
    MeshBatcher b;
    auto box = PrimitiveMeshes::Get(PrimitiveType::Box), ball = PrimitiveMeshes::Get(PrimitiveType::Sphere);
    auto glass = Material::Solid({1, 1, 1, 0.5f});
    // The adds are deliberately out of depth order, and the opaque box is not first, so the
    // expected order can come only from sorting. No screen rectangles are given, and the box at 1
    // must then not move past the ball at 5.
    b.Add(box, glass.get(), At(0, 0, 1), glass->color, Color::black(), true, 1);
    b.Add(box, nullptr, At(0, 0, 0), Color::white(), Color::black(), false, 5);
    b.Add(ball, glass.get(), At(0, 0, 5), glass->color, Color::black(), true, 5);
    b.Add(box, glass.get(), At(0, 0, 9), glass->color, Color::black(), true, 9);
    b.Add(box, glass.get(), At(0, 0, 8), glass->color, Color::black(), true, 8);
    const auto& batches = b.Build();
    ASSERT_EQ(batches.size(), 4u);
    EXPECT_FALSE(batches[0].transparent);
    // Depths 9 and 8 (boxes) merge; the sphere at 5 sits between them and the box at 1.
    EXPECT_TRUE(batches[1].transparent);
    EXPECT_EQ(batches[1].mesh, box);
    ASSERT_EQ(batches[1].instances.size(), 2u);
    // Each transparent z equals its depth, so 9 in front shows the farther box leading within the
    // merged batch.
    EXPECT_FLOAT_EQ(batches[1].instances[0].model.m[3][2], 9.0f);
    EXPECT_EQ(batches[2].mesh, ball);
    EXPECT_EQ(batches[3].mesh, box);
    EXPECT_FLOAT_EQ(batches[3].instances[0].model.m[3][2], 1.0f);
}

// Alternating boxes and balls, farthest first: where they do not overlap on screen each shape is
// one draw; an instance never moves past one it overlaps.
TEST(MeshBatcherTest, TransparentInstancesJoinAnEarlierBatchOnlyPastWhatTheyDoNotOverlap) {
    auto box = PrimitiveMeshes::Get(PrimitiveType::Box), ball = PrimitiveMeshes::Get(PrimitiveType::Sphere);
    auto glass = Material::Solid({1, 1, 1, 0.5f});
    // A square of side 0.1 with its left edge at x; boxes at 0, 0.2 and 0.4 therefore never touch
    // each other.
    auto rectAt = [](float x) { return ScreenRect{x, 0, x + 0.1f, 0.1f}; };
    enum class Balls { Apart, OverTheNextBox, OverEverything };
    struct Case {
        const char* name;
        Balls balls;
        std::size_t batches;
    };
    // In draw order the shapes alternate box, ball, box, ball, box, ball. In the middle case the
    // second box (0.2 to 0.3) overlaps the first ball (0.25 to 0.35) and must open a new batch.
    // The third box joins that one, while the later balls clear the boxes they pass and join the
    // first ball: one box, three balls, two boxes.
    const Case cases[] = {
        {"apart: one draw a shape", Balls::Apart, 2},
        {"each ball over the next box: the boxes behind the first ball share a draw", Balls::OverTheNextBox, 3},
        {"each ball over everything: nothing passes anything", Balls::OverEverything, 6},
    };
    for (const Case& c : cases) {
        MeshBatcher b;
        for (int i = 0; i < 3; ++i) {
            // Boxes get depths 10, 8 and 6, and the balls 9, 7 and 5 between them.
            const float depth = 10.0f - static_cast<float>(i) * 2, x = 0.2f * static_cast<float>(i);
            const ScreenRect ballRect = c.balls == Balls::Apart            ? rectAt(0.9f)
                                        : c.balls == Balls::OverTheNextBox ? rectAt(x + 0.25f)
                                                                           : ScreenRect{-1, -1, 1, 1};
            b.Add(box, glass.get(), At(0, 0, depth), glass->color, Color::black(), true, depth, rectAt(x));
            b.Add(ball, glass.get(), At(0, 0, depth - 1), glass->color, Color::black(), true, depth - 1, ballRect);
        }
        const auto& batches = b.Build();
        ASSERT_EQ(batches.size(), c.batches) << c.name;
        // Counting instances over the batches catches one that was dropped or drawn twice while
        // being moved to an earlier batch.
        std::size_t instances = 0;
        for (const auto& batch : batches) {
            EXPECT_TRUE(batch.transparent) << c.name;
            instances += batch.instances.size();
            // Within a draw the order stays farthest first.
            for (std::size_t i = 1; i < batch.instances.size(); ++i)
                EXPECT_GT(batch.instances[i - 1].model.m[3][2], batch.instances[i].model.m[3][2]) << c.name;
        }
        EXPECT_EQ(instances, 6u) << c.name;
    }
}

TEST(MeshBatcherTest, ScreenRectCoversTheProjectedBoxAndIsAnywhereBehindTheEye) {
    // With no view matrix the eye is at the origin looking along +z. At 90 degrees and aspect 1, a
    // point lands on screen at x / z.
    const Matrix4x4 viewProjection = Matrix4x4::Perspective(90, 1, 0.1f, 100);
    const auto box = PrimitiveMeshes::Get(PrimitiveType::Box);
    ScreenRect r = ScreenRect::Of(*box, At(0, 0, 10), viewProjection);
    // The near face is at z = 9.5, giving 0.5 / 9.5 = 0.053; the far face would give 0.048, which
    // the tolerance of 0.002 tells apart.
    EXPECT_NEAR(r.x0, -0.5f / 9.5f, 2e-3f);  // the near face is the widest on screen
    EXPECT_NEAR(r.x1, 0.5f / 9.5f, 2e-3f);
    // This box's left edge is at least 2.5 / 10.5 = 0.24, well right of 0.053.
    EXPECT_FALSE(r.Overlaps(ScreenRect::Of(*box, At(3, 0, 10), viewProjection)));
    // Spans about 0 to 0.051 on screen. Overlap is judged on screen alone, so being ten units
    // farther away does not matter.
    EXPECT_TRUE(r.Overlaps(ScreenRect::Of(*box, At(0.5f, 0, 20), viewProjection)));
    // Corners behind the eye have no usable projection, so the rectangle has to overlap even one
    // outside the -1 to 1 view. A smaller one could let a transparent instance pass something it
    // covers.
    ScreenRect behind = ScreenRect::Of(*box, At(0, 0, 0), viewProjection);  // the eye is inside it
    EXPECT_TRUE(behind.Overlaps(ScreenRect{5, 5, 6, 6}));
}

TEST(MeshBatcherTest, ClearStartsAFreshFrame) {
    MeshBatcher b;
    b.Add(PrimitiveMeshes::Get(PrimitiveType::Box), nullptr, At(0, 0, 0), Color::white(), Color::black(), false, 1);
    b.Add(nullptr, nullptr, At(0, 0, 0), Color::white(), Color::black(), false, 1);  // ignored
    // Only the box counts: an add without a mesh leaves no instance, whereas one without a
    // material is kept.
    EXPECT_EQ(b.instanceCount(), 1u);
    b.Clear();
    EXPECT_EQ(b.instanceCount(), 0u);
    EXPECT_TRUE(b.Build().empty());
}

}  // namespace
