// Frames drawn offscreen and read back: the world, the interface on top, text, batching.
#include <gtest/gtest.h>

#include "platform/render/BlobShadow.h"
#include "tests/platform/render/RenderTestSupport.h"

using namespace platform;
using namespace rendertest;

namespace {

class RendererTest : public RenderFixture {};

TEST_F(RendererTest, UnlitBoxesShowTheirColoursWhereTheCameraProjectsThem) {
    Camera* cam = MakeCamera({0, 0, -10}, {0, 0, 0});
    MakeMesh("Box", {-2, 0, 0}, Color::Hex(0xE04030), true);
    MakeMesh("Box", {2, 0, 0}, Color::Hex(0x30C050), true);
    Frame f = Draw();
    EXPECT_TRUE(Near(f.At(Vector2{cam->WorldToScreenPoint({-2, 0, -0.5f}).x, cam->WorldToScreenPoint({-2, 0, -0.5f}).y}), {0xE0, 0x40, 0x30}));
}

}  // namespace
