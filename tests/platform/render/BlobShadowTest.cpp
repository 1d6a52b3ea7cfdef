// Where a blob shadow lies and how dark it is.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/render/BlobShadow.h"

using namespace platform;

namespace {

// The first half reads the settings back with the object on the ground at scale 1, and the second
// half changes scale, ground height and offset one after another.
TEST(BlobShadowTest, LiesOnTheGroundUnderItsObjectAndGrowsWithScale) {
    Engine engine;
    GameObject* unit = engine.CreateGameObject("Unit");
    unit->transform()->SetPosition({2, 0, -3});
    auto* s = unit->AddComponent<BlobShadow>();
    s->radius = 0.5f;
    s->opacity = 0.4f;
    BlobShadow::Disc d = s->Resolve();
    EXPECT_EQ(d.centre, (Vector3{2, 0, -3}));
    EXPECT_FLOAT_EQ(d.radius, 0.5f);
    EXPECT_FLOAT_EQ(d.alpha, 0.4f);
    unit->transform()->SetLocalScale({2, 3, 2});  // a bigger level of the unit
    // Radius 0.5 times the ground-plane scale 2 gives 1.0. The height scale is 3, so a radius
    // taken from it would come out as 1.5.
    EXPECT_FLOAT_EQ(s->Resolve().radius, 1.0f);
    s->groundHeight = 0.25f;
    s->offset = {0, 0, 0.5f};
    // The offset is added unscaled, -3 + 0.5 = -2.5, while y comes from groundHeight and not from
    // the object.
    EXPECT_EQ(s->Resolve().centre, (Vector3{2, 0.25f, -2.5f}));
}

TEST(BlobShadowTest, FadesAndShrinksAsItsObjectRises) {
    Engine engine;
    GameObject* unit = engine.CreateGameObject("Unit");
    auto* s = unit->AddComponent<BlobShadow>();
    s->fadeHeight = 4;
    float alpha0 = s->Resolve().alpha, radius0 = s->Resolve().radius;
    unit->transform()->SetPosition({0, 2, 0});
    // Height 2 out of a fadeHeight of 4 leaves 1 - 2/4 = half the darkness.
    EXPECT_NEAR(s->Resolve().alpha, alpha0 * 0.5f, 1e-5f);
    EXPECT_LT(s->Resolve().radius, radius0);
    EXPECT_EQ(s->Resolve().centre.y, 0);  // still on the ground
    unit->transform()->SetPosition({0, 10, 0});
    EXPECT_EQ(s->Resolve().alpha, 0);
    unit->transform()->SetPosition({0, -1, 0});  // below the ground counts as on it
    EXPECT_FLOAT_EQ(s->Resolve().alpha, alpha0);
}

}  // namespace
