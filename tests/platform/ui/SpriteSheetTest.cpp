// Textures, sprites and sprite sheets read from PNG and JSON files the test writes into a
// resource folder of its own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TemplateLoader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteSheet.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The colour of pixel (x, row) in the test textures, so any pixel can be checked.
std::vector<unsigned char> Pixel(int x, int row) {
    // The products must fit a byte: the largest picture here is 8x4, so red stops at 7 * 30 = 210
    // and green at 3 * 60 = 180. Red tells the column and green the row, so swapped axes or a
    // flipped picture show up as wrong colours. Pixel (5, 1) is 150, 60, 7, 255.
    return {static_cast<unsigned char>(x * 30), static_cast<unsigned char>(row * 60), 7, 255};
}

// Gives each test a new folder as the resource root, with an emptied cache and log, and puts the
// global state of Resources and Log back afterwards. The tests reuse the same short paths, so a
// cached asset left over from one would otherwise answer for another.
class UiSprites : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sprites-test-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so the string must be writable, and
        // it holds the real folder name only after this call.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root_ = pattern;
        fs::create_directories(root_ / "Sprite" / "Sheets");
        // Must be read before SetRoot replaces it, because TearDown restores this value.
        oldRoot_ = Resources::Root();
        Resources::SetRoot(root_.string());
        Resources::ClearCache();
        Log::SetEcho(false);
        // Throws away messages logged before the test, so that Errors() reports only what the test
        // itself causes.
        Log::Drain();

        WritePng("Sprite/Units.png", 8, 4);
        WritePng("Sprite/Coin.png", 2, 2);
        WritePng("Sprite/Sheets/atlas.png", 4, 4);
        Write("Sprite/Broken.png", "this is not an image");
        // Seven entries, of which three become sprites. Entry 1 reaches x = 6 + 4 = 10 in a
        // picture 8 wide, entry 2 has no name, entry 4 repeats a name and entry 5 has half a rect.
        // Entry 6 asks for borders of 5 + 5 in a sprite 8 wide, which is reported but does not
        // cost the sprite its place.
        Write("Sprite/Units.json", R"({
          "texture": "Sprite/Units.png",
          "sprites": [
            {"name": "knight", "rect": [0, 0, 4, 2], "pivot": [0.5, 0]},
            {"name": "ghost", "rect": [6, 3, 4, 4]},
            {"rect": [0, 0, 1, 1]},
            {"name": "archer", "rect": [4, 0, 4, 2], "border": [1, 0, 1, 0]},
            {"name": "knight", "rect": [0, 0, 1, 1]},
            {"name": "bad", "rect": [1, 2]},
            {"name": "mage", "rect": [0, 2, 8, 2], "border": [5, 0, 5, 0]}
          ]})");
        // The texture named relative to the sheet's folder.
        Write("Sprite/Sheets/items.json", R"({"texture": "atlas", "sprites": [{"name": "gem", "rect": [1, 1, 2, 2]}]})");
        // Names a texture that exists nowhere under the root, so the sheet itself has to fail
        // although its JSON is well formed.
        Write("Sprite/Sheets/nopicture.json", R"({"texture": "missing", "sprites": []})");
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot_);
        Resources::ClearCache();
        Log::SetEcho(true);
        std::error_code ec;
        // The error_code overload does not throw on a file system error, so a folder that cannot
        // be removed does not fail the test.
        fs::remove_all(root_, ec);
    }

    // Writes RGBA rows from row 0 down, with a stride of w * 4 bytes. An existing file is
    // overwritten, which one test uses to swap a picture behind a loaded texture. The ASSERT
    // leaves only this helper; the calling test is marked failed but goes on.
    void WritePng(const std::string& rel, int w, int h) {
        std::vector<unsigned char> data;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x)
                for (unsigned char c : Pixel(x, row)) data.push_back(c);
        ASSERT_TRUE(stbi_write_png((root_ / rel).string().c_str(), w, h, 4, data.data(), w * 4));
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller's next line loads it. Binary mode keeps cut-off PNG bytes unchanged.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel, std::ios::binary) << text; }
    std::string Read(const std::string& rel) {
        std::ifstream in(root_ / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Empties the log as it reads: messages of other levels are dropped, and a second call sees
    // only what came after the first. To check several messages from one load, keep the returned
    // list.
    static std::vector<std::string> Errors() {
        std::vector<std::string> out;
        for (auto& l : Log::Drain())
            if (l.level == LogLevel::Error) out.push_back(l.text);
        return out;
    }
    static bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
        for (auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path root_;
    std::string oldRoot_;
};

TEST_F(UiSprites, SheetGivesItsGoodSpritesInFileOrder) {
    auto sprites = Resources::LoadAll<Sprite>("Sprite/Units");
    // Entries 0, 3 and 6 of the file survive, so positions in this list differ from the indices in
    // the error messages.
    ASSERT_EQ(sprites.size(), 3u);
    EXPECT_EQ(sprites[0]->name, "knight");
    EXPECT_EQ(sprites[1]->name, "archer");
    EXPECT_EQ(sprites[2]->name, "mage");
    EXPECT_EQ(sprites[1]->rect.x, 4);
    EXPECT_EQ(sprites[1]->rect.width, 4);
    EXPECT_EQ(sprites[0]->pivot, (Vector2{0.5f, 0}));
    // The mage entry gives no pivot, so this is the default, the centre. The knight's own pivot is
    // checked above it.
    EXPECT_EQ(sprites[2]->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(sprites[1]->border.any());
    EXPECT_EQ(sprites[1]->border.left, 1);
    EXPECT_EQ(sprites[1]->border.right, 1);
    EXPECT_FALSE(sprites[0]->border.any());
    // A sprite's path is its sheet's path without the extension, then its name; the same form
    // loads a single sprite.
    EXPECT_EQ(sprites[0]->path, "Sprite/Units/knight");
    // One texture for the whole sheet.
    ASSERT_TRUE(sprites[0]->texture);
    EXPECT_EQ(sprites[0]->texture, sprites[2]->texture);
    EXPECT_EQ(sprites[0]->texture->width, 8);
    EXPECT_EQ(sprites[0]->texture->height, 4);
    // The mage's rect is [0, 2, 8, 2] in an 8x4 texture, so v0 = 2 / 4 = 0.5 and u1 = (0 + 8) / 8
    // = 1.
    auto uv = sprites[2]->uv();
    EXPECT_FLOAT_EQ(uv.v0, 0.5f);
    EXPECT_FLOAT_EQ(uv.u1, 1);

    // Every bad entry is named; the sheet still loaded.
    auto errors = Errors();
    // The index counts all entries from zero, bad ones included, so a message leads straight to
    // the place in the JSON.
    EXPECT_TRUE(AnyContains(errors, "Units.json: sprites[1] 'ghost': rect lies outside the 8x4 texture"));
    EXPECT_TRUE(AnyContains(errors, "Units.json: sprites[2]: needs a \"name\""));
    EXPECT_TRUE(AnyContains(errors, "Units.json: sprites[4] 'knight': the name is used twice"));
    EXPECT_TRUE(AnyContains(errors, "Units.json: sprites[5] 'bad': \"rect\" must be"));
    EXPECT_TRUE(AnyContains(errors, "Units.json: sprites[6] 'mage': \"border\""));

    // Loaded once: a second call comes from the cache with no new errors.
    auto again = Resources::LoadAll<Sprite>("Sprite/Units");
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0], sprites[0]);
    // The earlier messages were already drained into the errors list, so anything found here would
    // come from the second call.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(UiSprites, PixelsComeOutWhereTheImageHasThem) {
    auto tex = Resources::Load<Texture2D>("Sprite/Units");
    ASSERT_TRUE(tex);
    // Loading gives only the size, so the pixels have to be decoded before PixelAt can return
    // colours.
    ASSERT_TRUE(tex->EnsurePixels());
    for (auto [x, row] : std::vector<std::pair<int, int>>{{0, 0}, {5, 1}, {7, 3}}) {
        auto want = Pixel(x, row);
        Color c = tex->PixelAt(x, row);
        // Color channels run from 0 to 1, so they are scaled to bytes for the comparison: 150 is
        // stored as about 0.588.
        EXPECT_NEAR(c.r * 255, want[0], 0.01f) << x << "," << row;
        EXPECT_NEAR(c.g * 255, want[1], 0.01f) << x << "," << row;
        EXPECT_NEAR(c.b * 255, want[2], 0.01f);
        EXPECT_NEAR(c.a, 1, 1e-6f);
    }
    // Column 8 is one past the last of an 8 wide picture; reading outside gives the clear colour.
    EXPECT_EQ(tex->PixelAt(8, 0), Color::clear());
}

// A file image is loaded with its size and without its pixels; whoever needs them gets them decoded
// from its file, the renderer drops them again once the GPU has a copy, and a file that no longer
// matches is reported, not guessed at.
TEST_F(UiSprites, FileImagesAreDecodedWhenNeededAndAgainAfterRelease) {
    auto tex = Resources::Load<Texture2D>("Sprite/Units");
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width, 8);
    EXPECT_TRUE(tex->pixelsReleased());
    EXPECT_TRUE(tex->pixels.empty());
    ASSERT_TRUE(tex->EnsurePixels());
    EXPECT_FALSE(tex->pixelsReleased());
    // A copy, not a reference, because ReleasePixels empties the vector and the second decoding is
    // compared with the first.
    const std::vector<std::uint8_t> decoded = tex->pixels;
    ASSERT_EQ(decoded.size(), static_cast<std::size_t>(tex->width * tex->height * 4));
    ASSERT_TRUE(tex->ReleasePixels());
    EXPECT_TRUE(tex->pixels.empty());
    EXPECT_TRUE(tex->pixelsReleased());
    // PixelAt does not decode by itself: with the pixels released even a valid position reads as
    // clear.
    EXPECT_EQ(tex->PixelAt(0, 0), Color::clear());
    EXPECT_EQ(tex->width, 8);  // the size stays known
    ASSERT_TRUE(tex->EnsurePixels());
    EXPECT_EQ(tex->pixels, decoded);
    EXPECT_FALSE(tex->pixelsReleased());

    ASSERT_TRUE(tex->ReleasePixels());
    // The texture still remembers 8x4, so decoding a 3x3 file must fail and leave the pixels
    // empty, as checked below.
    WritePng("Sprite/Units.png", 3, 3);  // replaced by another picture meanwhile
    EXPECT_FALSE(tex->EnsurePixels());
    EXPECT_TRUE(AnyContains(Errors(), "Units.png' no longer holds a picture of its size"));
    EXPECT_TRUE(tex->pixels.empty());

    // A file whose header is an image's but whose data is cut short loads with its size and is
    // reported when its pixels are asked for.
    auto good = Read("Sprite/Coin.png");
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes keep the size readable
    // and cut into the chunk after it.
    Write("Sprite/Cut.png", good.substr(0, 40));
    auto cut = Resources::Load<Texture2D>("Sprite/Cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width, 2);
    EXPECT_FALSE(cut->EnsurePixels());
    EXPECT_TRUE(AnyContains(Errors(), "Cut.png' cannot be decoded"));

    // An image made in memory has nothing to be decoded from: it keeps its pixels.
    Texture2D made;
    made.width = made.height = 1;
    made.pixels = {1, 2, 3, 4};
    EXPECT_FALSE(made.ReleasePixels());
    EXPECT_EQ(made.pixels.size(), 4u);
    // True without a file, because the pixels are already there.
    EXPECT_TRUE(made.EnsurePixels());
}

TEST_F(UiSprites, SpritesByPath) {
    auto sheet = Resources::Load<SpriteSheet>("Sprite/Units");
    ASSERT_TRUE(sheet);
    // Drops the messages about the sheet's bad entries, so the checks below see only those about
    // missing names.
    Errors();
    EXPECT_EQ(sheet->Find("archer"), Resources::Load<Sprite>("Sprite/Units/archer"));
    EXPECT_EQ(sheet->Find("nobody"), nullptr);
    EXPECT_TRUE(AnyContains(Errors(), "has no sprite named 'nobody'"));
    EXPECT_EQ(Resources::Load<Sprite>("Sprite/Units/nobody"), nullptr);
    EXPECT_TRUE(AnyContains(Errors(), "has no sprite named 'nobody'"));

    // A picture with no sheet loads as one sprite that covers it all and is named after the file.
    auto coin = Resources::Load<Sprite>("Sprite/Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_EQ(coin->rect.width, 2);
    EXPECT_EQ(coin->texture, Resources::Load<Texture2D>("Sprite/Coin"));

    // The sheet names its texture just "atlas", which is found in the sheet's own folder. The
    // width of 4 shows that atlas.png was taken.
    auto gem = Resources::Load<Sprite>("Sprite/Sheets/items/gem");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->texture->width, 4);
    auto errors = Errors();
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(UiSprites, FolderExpandsSheetsInPlace) {
    auto all = Resources::LoadAll<Sprite>("Sprite");
    std::vector<std::string> names;
    for (auto& s : all) names.push_back(s->name);
    // By path: Broken (unreadable, left out), Coin, Sheets/atlas (a plain picture), Units (a sheet).
    EXPECT_EQ(names, (std::vector<std::string>{"Coin", "atlas", "knight", "archer", "mage"}));
}

TEST_F(UiSprites, BrokenFilesAreReportedAndGiveNothing) {
    EXPECT_EQ(Resources::Load<Sprite>("Sprite/Broken"), nullptr);
    EXPECT_TRUE(AnyContains(Errors(), "Broken.png' cannot be decoded"));
    EXPECT_EQ(Resources::Load<SpriteSheet>("Sprite/Sheets/nopicture"), nullptr);
    EXPECT_TRUE(AnyContains(Errors(), "texture 'missing' could not be loaded"));
    EXPECT_TRUE(Resources::LoadAll<Sprite>("Sprite/Nothing").empty());
    EXPECT_TRUE(AnyContains(Errors(), "no sprites at 'Sprite/Nothing'"));
    // The array and the object are left open, so the JSON parser fails before the sheet has any
    // content.
    Write("Sprite/Sheets/garbled.json", "{\"sprites\": [");
    EXPECT_EQ(Resources::Load<SpriteSheet>("Sprite/Sheets/garbled"), nullptr);
    EXPECT_TRUE(AnyContains(Errors(), "garbled.json"));
}

TEST_F(UiSprites, TemplatesNameSheetSprites) {
    auto tree = TemplateLoader::FromJson(nlohmann::json::parse(R"({
        "name": "Icon", "rect": {"sizeDelta": [64, 64]},
        "components": [{"type": "Image", "sprite": "Sprite/Units/archer", "imageType": "Filled", "fillAmount": 0.25}]})"),
                                         "icon.json");
    ASSERT_TRUE(tree);
    auto* image = tree->GetComponent<Image>();
    ASSERT_TRUE(image);
    // The template's path string must lead to the same cached sprite as a direct load, not to a
    // second copy.
    EXPECT_EQ(image->sprite, Resources::Load<Sprite>("Sprite/Units/archer"));
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(image->type, ImageType::Filled);
}

}  // namespace
