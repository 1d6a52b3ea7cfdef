#include <gtest/gtest.h>

#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Sprite.h"

// The card pictures are committed output of `stackfront-tools portraits`; every unit's card must
// find its picture under the path the catalogue gives.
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
        }
    }
    for (auto& line : platform::Log::Drain()) EXPECT_NE(line.level, platform::LogLevel::Error) << line.text;
}
