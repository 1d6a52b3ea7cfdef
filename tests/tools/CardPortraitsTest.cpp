#include <gtest/gtest.h>

#include <utility>

#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture2D.h"

// The card pictures are committed output of `stackfront-tools portraits`; every unit's card must
// find its picture under the path the catalogue gives, the model on a clear background.
TEST(CardPortraits, EveryUnitHasAPictureAtItsCataloguePath) {
    platform::Resources::SetRoot(STACKFRONT_RESOURCES_DIR);
    platform::Log::Drain();
    for (int line = 0; line < 2; ++line) {
        for (int i = 0; i < 10; ++i) {
            std::string code = line == 0 ? Stackfront::StaticFuction::GetMeleeSpawnCodeFollowIndex(i)
                                         : Stackfront::StaticFuction::GetAcherSpawnCodeFollowIndex(i);
            std::string path = Stackfront::UnitCatalogue::GetCardSpritePath(code);
            auto sprite = platform::Resources::Load<platform::Sprite>(path);
            ASSERT_TRUE(sprite) << code << " -> " << path;
            EXPECT_EQ(sprite->rect.width, 256) << path;
            EXPECT_EQ(sprite->rect.height, 256) << path;
            // A clear background: buttons, cards and bag slots show through around the model
            // (an opaque square poked past their rounded corners), and the model itself is solid.
            ASSERT_TRUE(sprite->texture) << path;
            ASSERT_TRUE(sprite->texture->EnsurePixels()) << path;
            const platform::Texture2D& t = *sprite->texture;
            for (auto [x, y] : {std::pair{1, 1}, {t.width - 2, 1}, {1, t.height - 2}, {t.width - 2, t.height - 2}, {t.width / 2, 1}})
                EXPECT_LT(t.PixelAt(x, y).a, 0.02f) << path << " at " << x << "," << y;
            int solid = 0, clear = 0;
            for (int y = 0; y < t.height; y += 4)
                for (int x = 0; x < t.width; x += 4) {
                    const float a = t.PixelAt(x, y).a;
                    solid += a > 0.98f;
                    clear += a < 0.02f;
                }
            EXPECT_GT(solid, 64 * 64 / 20) << path << ": the model covers a fair part of its picture";
            EXPECT_GT(clear, 64 * 64 / 3) << path;
        }
    }
    for (auto& line : platform::Log::Drain()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}
