// The art tool run in-process into scratch folders and read back through the engine's own
// loaders: every picture the game names exists, the sheets parse with the names the panels pick
// sprites by, sliced sprites stretch cleanly, and a second run gives the same bytes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Texture2D.h"
#include "tests/tools/GeneratedFolder.h"
#include "tools/art/ArtGenerator.h"

using namespace stackfront::tools;
using toolstest::GeneratedFolder;

namespace {

// The pictures the game loads by path (the content contract with the interface code).
const char* const kGamePictures[] = {
    "Sprite/SkillSprite/Skill 1.png", "Sprite/SkillSprite/Skill 2.png", "Sprite/SkillSprite/Skill 3.png",
    "Sprite/SkillSprite/Skill 4.png", "Sprite/SkillSprite/Skill 5.png", "Sprite/SkillSprite/Skill 6.png",
    "Sprite/SkillSprite/Skill 7.png", "Sprite/SkillSprite/Skill 8.png", "Sprite/UISprite/MaxLevelSkillSprite.png",
    "Sprite/UISprite/UpgradeButtonSprite.png", "Sprite/UISprite/SkillShade.png", "Sprite/UISprite/SettingPanel.png", "Sprite/UISprite/SettingPanel.json",
    "Sprite/DungeonImage/GardenSprite.png", "Sprite/DungeonImage/LivingRoomSprite.png", "Sprite/DungeonImage/KitchenSprite.png",
    "Sprite/DungeonImage/BathRoomSprite.png", "Sprite/DungeonImage/BedRoomSprite.png", "Sprite/DungeonImage/AtticSprite.png",
    "Sprite/DungeonImage/RooftopSprite.png", "Sprite/DungeonImage/BasementSprite.png", "Sprite/UI/Kit.png", "Sprite/UI/Kit.json",
    "Sprite/Comic/ComicShelf.png", "Sprite/Comic/ComicInvasion.png", "Sprite/Comic/ComicRally.png", "Sprite/Comic/ComicMerge.png",
    "Sprite/Comic/ComicBattle.png", "Sprite/Comic/ComicPage.png", "Sprite/Comic/ComicHero.png", "Sprite/Comic/ComicTalkBox.png"};

// The test compares these with the sprite names as a whole set, so the map folder may hold no
// other name. They repeat the DungeonImage entries of kGamePictures without path and extension, so
// a renamed picture must change in both lists.
const char* const kMapNames[] = {"GardenSprite",  "LivingRoomSprite", "KitchenSprite", "BathRoomSprite",
                                 "BedRoomSprite", "AtticSprite",      "RooftopSprite", "BasementSprite"};
// The order matters: each on look stands directly before its off look, because the setting sheet
// test walks the list in steps of two and reads entries i and i + 1. The length is also the exact
// number of sprites the sheet must hold.
const char* const kToggleNames[] = {"SoundOn",        "SoundOff",        "VolumeOn",       "VolumeOff",
                                     "VibrateOn",      "VibrateOff",      "GraphicOn",      "GraphicOff",
                                     "DamageNumberOn", "DamageNumberOff", "ReduceMotionOn", "ReduceMotionOff"};

// Averages over a rect, with r, g and b already weighted by opacity.
struct Mean {
    double r = 0, g = 0, b = 0, a = 0;
};

// Averages the pixels with their colour multiplied by alpha. A clear pixel adds no colour but
// still counts in n: one opaque pixel with g = 1 beside one clear pixel gives g = 0.5 and a = 0.5.
// The rect must cover at least one pixel, since the sums are divided by n, and callers run
// EnsurePixels on the texture first.
Mean MeanOf(const platform::Texture2D& t, const platform::Sprite::PixelRect& rect) {
    Mean m;
    int n = 0;
    // The right and bottom edges are excluded: x = 10 with width 4 reads columns 10 to 13.
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x, ++n) {
            platform::Color c = t.PixelAt(x, y);
            m.r += c.r * c.a, m.g += c.g * c.a, m.b += c.b * c.a, m.a += c.a;
        }
    return {m.r / n, m.g / n, m.b / n, m.a / n};
}

// Straight-line distance in r, g and b; differences of 0.3, 0.4 and 0 give 0.5. Alpha is not
// compared itself, but it counts indirectly through the weighting in MeanOf.
double Distance(const Mean& x, const Mean& y) { return std::sqrt((x.r - y.r) * (x.r - y.r) + (x.g - y.g) * (x.g - y.g) + (x.b - y.b) * (x.b - y.b)); }

// One generation serves every test of the suite; only the repeat test pays for a second one.
// (Test runners may start each test in a process of its own, so nothing is done up front.)
struct GeneratorRun {
    // Null until the run has started; Generated uses it as the mark that this slot is taken.
    std::unique_ptr<GeneratedFolder> folder;
    std::vector<ArtGenerator::Written> written;
    bool ok = false;
    // Only the errors logged while Generate ran, not the log's running total.
    std::size_t errors = 0;
};

// Runs the tool on the first call for a slot and hands back the stored result afterwards. Only 0
// and 1 are valid. The reference points into a static array, so it stays good for the rest of the
// process, and a test may hold both runs at once.
const GeneratorRun& Generated(int which) {
    static GeneratorRun runs[2];
    GeneratorRun& r = runs[which];
    if (!r.folder) {
        platform::Log::SetEcho(false);
        // The folder is set before Generate runs, so a run that fails is not tried again: every
        // later caller sees the same ok = false and error count.
        r.folder = std::make_unique<GeneratedFolder>(which == 0 ? "art-first" : "art-second");
        // The counter may already hold errors from earlier work, so the run's own share is the
        // difference: 3 before and 5 after means 2.
        std::size_t before = platform::Log::ErrorCount();
        r.ok = ArtGenerator::Generate(r.folder->Path(), &r.written);
        r.errors = platform::Log::ErrorCount() - before;
        platform::Log::SetEcho(true);
    }
    return r;
}

class ArtOutput : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        oldRoot_ = platform::Resources::Root();
        // The first test to get here in a process pays for the generation. The root is moved to
        // the output before the cache is cleared, so that nothing loaded under the old root can
        // answer for the same path.
        platform::Resources::SetRoot(Generated(0).folder->Path());
        platform::Resources::ClearCache();
        platform::Log::Drain();
        // This has to follow Generated(0). From here on ErrorCount covers only what the test
        // itself loads, which is why tests can compare it with zero; errors from the generation
        // are kept in GeneratorRun::errors.
        platform::Log::ResetCounters();
    }
    void TearDown() override {
        // Root and cache go back together, or a later suite in the same process could be handed
        // generated pictures for its own paths.
        platform::Resources::SetRoot(oldRoot_);
        platform::Resources::ClearCache();
        platform::Log::SetEcho(true);
    }
    std::string oldRoot_;
};

TEST_F(ArtOutput, EveryPictureTheGameLoadsIsWrittenAndRunsRepeatExactly) {
    const GeneratorRun &first = Generated(0), &second = Generated(1);
    EXPECT_TRUE(first.ok);
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(first.errors, 0u);
    auto a = first.folder->Contents(), b = second.folder->Contents();
    for (const char* file : kGamePictures) EXPECT_TRUE(a.count(file)) << file;
    // Every listed file was found above and the list names none twice, so an equal count means the
    // folder holds exactly the list.
    EXPECT_EQ(a.size(), std::size(kGamePictures)) << "files the game does not know about";
    EXPECT_EQ(first.written.size(), a.size());
    // With equal sizes, finding each file of the first run in the second is enough to show that
    // both hold the same files.
    ASSERT_EQ(a.size(), b.size());
    // The count check comes first because at would throw on a missing file and hide which name
    // differs.
    for (auto& [file, bytes] : a) EXPECT_TRUE(b.count(file) && b.at(file) == bytes) << file << " differs between runs";
}

TEST_F(ArtOutput, SettingSheetHoldsEveryToggleLookInsideItsTexture) {
    auto sheet = platform::Resources::Load<platform::SpriteSheet>(ArtGenerator::kSettingSheet);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->texture);
    // The pixels must be loaded before the PixelAt and MeanOf calls below.
    ASSERT_TRUE(sheet->texture->EnsurePixels());
    EXPECT_EQ(platform::Log::ErrorCount(), 0u);  // the engine logs any rect outside the texture
    // Together with the loop below, which loads every name, this leaves no room for an extra
    // sprite on the sheet.
    ASSERT_EQ(sheet->sprites.size(), std::size(kToggleNames));
    for (const char* name : kToggleNames) {
        auto s = platform::Resources::Load<platform::Sprite>(std::string(ArtGenerator::kSettingSheet) + "/" + name);
        ASSERT_TRUE(s) << name;
        EXPECT_GE(s->rect.x, 0);
        EXPECT_GE(s->rect.y, 0);
        EXPECT_LE(s->rect.x + s->rect.width, sheet->texture->width) << name;
        EXPECT_LE(s->rect.y + s->rect.height, sheet->texture->height) << name;
        platform::Color centre = sheet->texture->PixelAt(static_cast<int>(s->rect.x + s->rect.width / 2),
                                                         static_cast<int>(s->rect.y + s->rect.height / 2));
        EXPECT_GT(centre.a, 0.99f) << name << " is empty in the middle";
    }
    // Each toggle's on and off looks must tell apart: the on look is the green one.
    for (std::size_t i = 0; i < std::size(kToggleNames); i += 2) {
        // The loop above stops the test at the first name that does not load, so these lookups are
        // reached only with all names present.
        auto on = sheet->Find(kToggleNames[i]), off = sheet->Find(kToggleNames[i + 1]);
        Mean mOn = MeanOf(*sheet->texture, on->rect), mOff = MeanOf(*sheet->texture, off->rect);
        // Green must lead red by a clear margin in the average: r = 0.3 with g = 0.5 passes, g =
        // 0.4 does not.
        EXPECT_GT(mOn.g - mOn.r, 0.15) << kToggleNames[i];
        EXPECT_GT(Distance(mOn, mOff), 0.1) << kToggleNames[i];
    }
}

// The countdown shade is drawn over a skill picture: it must darken the tile and nothing
// outside it (a square shade hangs past the rounded corners).
TEST_F(ArtOutput, SkillShadeCoversExactlyTheSkillTile) {
    auto shade = platform::Resources::Load<platform::Texture2D>("Sprite/UISprite/SkillShade");
    ASSERT_TRUE(shade);
    ASSERT_TRUE(shade->EnsurePixels());
    // The step of 7 checks only pictures 1 and 8.
    for (int n = 1; n <= 8; n += 7) {
        auto picture = platform::Resources::Load<platform::Texture2D>("Sprite/SkillSprite/Skill " + std::to_string(n));
        ASSERT_TRUE(picture);
        ASSERT_TRUE(picture->EnsurePixels());
        // Both textures are read at the same x and y below, so the comparison needs equal sizes.
        ASSERT_EQ(picture->width, shade->width);
        ASSERT_EQ(picture->height, shade->height);
        int mismatched = 0, covered = 0;
        for (int y = 0; y < shade->height; ++y)
            for (int x = 0; x < shade->width; ++x) {
                // The picture's soft drop shadow stays below half opacity, so it counts as outside.
                const bool inTile = picture->PixelAt(x, y).a > 0.5f, shaded = shade->PixelAt(x, y).a > 0.5f;
                mismatched += inTile != shaded;
                covered += shaded;
            }
        // At 256 by 256 this allows fewer than 512 differing pixels out of 65536, under one
        // percent.
        EXPECT_LT(mismatched, shade->width * 2) << "picture " << n << ": only the antialiased rim may differ";
        // Two nearly empty pictures would also agree with each other, so the shade must cover more
        // than three quarters of the square: over 49152 pixels at 256 by 256.
        EXPECT_GT(covered, shade->width * shade->height * 3 / 4);
        EXPECT_LT(shade->PixelAt(2, 2).a, 0.01f) << "the corners stay clear";
    }
}

TEST_F(ArtOutput, MapPicturesFolderHoldsExactlyTheLevelPanelsNames) {
    // The level panel loads the whole folder and logs an error for any picture it cannot place.
    auto sprites = platform::Resources::LoadAll<platform::Sprite>(ArtGenerator::kMapFolder);
    // A set makes the comparison independent of the order in which the folder is loaded.
    std::set<std::string> names;
    for (auto& s : sprites) {
        names.insert(s->name);
        EXPECT_EQ(s->rect.width, 256);
        EXPECT_EQ(s->rect.height, 256);
    }
    EXPECT_EQ(names, std::set<std::string>(std::begin(kMapNames), std::end(kMapNames)));
}

TEST_F(ArtOutput, SkillPicturesAreSquareOpaqueAndTellApart) {
    std::vector<Mean> means;
    for (int n = 1; n <= 8; ++n) {
        auto t = platform::Resources::Load<platform::Texture2D>(std::string(ArtGenerator::kSkillFolder) + "/Skill " + std::to_string(n));
        ASSERT_TRUE(t) << n;
        ASSERT_TRUE(t->EnsurePixels()) << n;
        EXPECT_EQ(t->width, 256);
        EXPECT_EQ(t->height, 256);
        EXPECT_GT(t->PixelAt(128, 128).a, 0.99f) << n;
        EXPECT_LT(t->PixelAt(1, 1).a, 0.01f) << n << " should have rounded, clear corners";
        // Reached only if the picture loaded, so means[i] always belongs to Skill i + 1, as the
        // messages below assume.
        means.push_back(MeanOf(*t, {0, 0, 256, 256}));
    }
    // Starting j at i + 1 compares each pair once: 28 pairs for eight pictures.
    for (std::size_t i = 0; i < means.size(); ++i)
        for (std::size_t j = i + 1; j < means.size(); ++j)
            EXPECT_GT(Distance(means[i], means[j]), 0.05) << "Skill " << i + 1 << " and Skill " << j + 1 << " look alike";
}

TEST_F(ArtOutput, KitSpritesDoNotOverlapAndSlicedOnesStretchWithoutSmearingTheirMiddle) {
    auto sheet = platform::Resources::Load<platform::SpriteSheet>(ArtGenerator::kKitSheet);
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(sheet->texture && sheet->texture->EnsurePixels());
    EXPECT_EQ(platform::Log::ErrorCount(), 0u);
    auto names = ArtGenerator::KitSpriteNames();
    // Must stop the test on a mismatch, because the next line indexes both lists with one counter.
    // The sheet has to keep the order of KitSpriteNames as well as its names.
    ASSERT_EQ(sheet->sprites.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(sheet->sprites[i]->name, names[i]);
    // Spelled out here rather than taken from the generator, so a sprite renamed in both the sheet
    // and KitSpriteNames still fails.
    for (const char* required : {"ButtonGreen", "ButtonBlue", "ButtonOrange", "ButtonRed", "ButtonGrey", "Panel", "BarBack",
                                 "BarFillGreen", "TabOn", "TabOff", "IconCoin", "IconAd", "IconLock", "NoticeDot", "IconQuestion",
                                 "IconHand", "TargetCircle", "IconStar", "IconArrow", "IconGift", "IconSettings", "IconClose", "IconCheck"})
        EXPECT_TRUE(sheet->Contains(required)) << required;

    const auto& tex = *sheet->texture;
    for (std::size_t i = 0; i < sheet->sprites.size(); ++i) {
        const auto& a = sheet->sprites[i]->rect;
        for (std::size_t j = i + 1; j < sheet->sprites.size(); ++j) {
            const auto& b = sheet->sprites[j]->rect;
            // Two rects are apart if one ends at or before the other's start on either axis.
            // Touching is allowed: x = 0 with width 10 is apart from x = 10.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << sheet->sprites[i]->name << " overlaps " << sheet->sprites[j]->name;
        }
    }
    // Between the left and right borders every column of a sliced sprite must be the same, or a
    // stretched button would smear its corner details across its face.
    int sliced = 0;
    for (auto& s : sheet->sprites) {
        // Only sprites with both side borders have a middle that stretches sideways.
        if (s->border.left <= 0 || s->border.right <= 0) continue;
        ++sliced;
        // x0 is the first column of the middle and x1 the first of the right border. A rect at x =
        // 100, 60 wide with borders of 20, gives 120 and 140, so columns 121 to 139 are compared
        // with column 120.
        int x0 = static_cast<int>(s->rect.x + s->border.left), x1 = static_cast<int>(s->rect.x + s->rect.width - s->border.right);
        ASSERT_LT(x0, x1) << s->name;
        float worst = 0;
        for (int row = static_cast<int>(s->rect.y); row < static_cast<int>(s->rect.y + s->rect.height); ++row) {
            // The reference is taken anew for each row, so shading from top to bottom is allowed
            // and only change along a row counts.
            platform::Color ref = tex.PixelAt(x0, row);
            for (int x = x0 + 1; x < x1; ++x) {
                platform::Color c = tex.PixelAt(x, row);
                // Colour differences are scaled by alpha so that the colour of a nearly clear
                // pixel hardly counts; the alpha difference itself is taken in full.
                worst = std::max({worst, std::fabs(c.r - ref.r) * c.a, std::fabs(c.g - ref.g) * c.a, std::fabs(c.b - ref.b) * c.a,
                                  std::fabs(c.a - ref.a)});
            }
        }
        // At full opacity a channel may be off by two steps of 255, but not by three.
        EXPECT_LE(worst, 2.5f / 255) << s->name << " varies inside its stretchable middle";
    }
    // Without this the loop would pass untested if the borders were lost and every sprite was
    // skipped.
    EXPECT_GE(sliced, 15);
    auto button = platform::Resources::Load<platform::Sprite>(std::string(ArtGenerator::kKitSheet) + "/ButtonGreen");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->border.any());
}

}  // namespace
