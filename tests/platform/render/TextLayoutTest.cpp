// Text measured and placed with the real fonts: widths, lines, alignment, bold, missing glyphs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// The caller owns the label. Passing *Label(...) straight to a call works because the temporary
// lives until the end of that statement, but whatever the call returns must not refer back to it.
std::unique_ptr<Text> Label(const std::string& s, int size = 40, bool bold = false) {
    auto t = std::make_unique<Text>();
    t->text = s;
    t->fontSize = size;
    t->bold = bold;
    return t;
}

float Width(const std::string& s, int size = 40, bool bold = false) { return TextLayout::Measure(*Label(s, size, bold)).x; }

TEST(TextLayoutTest, WidthGrowsWithTheStringAndTheFontSize) {
    EXPECT_LT(Width("1"), Width("11"));
    EXPECT_LT(Width("11"), Width("111"));
    EXPECT_LT(Width("iii"), Width("WWW"));  // proportional, not a fixed estimate
    EXPECT_LT(Width("Level"), Width("Level", 40, true));
    // Ten characters at twice the size must come out twice as wide almost exactly, so rounding
    // each advance to whole units would show up here.
    EXPECT_NEAR(Width("Coins 1200", 80), 2 * Width("Coins 1200", 40), 0.01f);
    EXPECT_EQ(Width(""), 0);
}

TEST(TextLayoutTest, LinesStackByTheLineHeightTimesTheSpacing) {
    Vector2 one = TextLayout::Measure(*Label("ab"));
    Vector2 two = TextLayout::Measure(*Label("ab\nlonger line"));
    EXPECT_GT(one.y, 40);  // a line is taller than the em (ascent, descent and gap)
    EXPECT_LT(one.y, 60);
    EXPECT_NEAR(two.y, 2 * one.y, 1e-3f);
    EXPECT_NEAR(two.x, Width("longer line"), 1e-3f);  // the widest line
    auto spaced = Label("a\nb");
    spaced->lineSpacing = 1.5f;
    // Two lines at spacing 1.5 give 2 * 1.5 = 3 line heights, so the factor counts for the last
    // line too; spacing only the step between lines would give 2.5.
    EXPECT_NEAR(TextLayout::Measure(*spaced).y, 3 * one.y, 1e-3f);
}

struct AlignCase {
    TextAnchor anchor;
    int column;  // 0 left, 1 centre, 2 right
    int row;     // 0 upper, 1 middle, 2 lower
};

const AlignCase kAlign[] = {
    {TextAnchor::UpperLeft, 0, 0},   {TextAnchor::UpperCenter, 1, 0}, {TextAnchor::UpperRight, 2, 0},
    {TextAnchor::MiddleLeft, 0, 1},  {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
    {TextAnchor::LowerLeft, 0, 2},   {TextAnchor::LowerCenter, 1, 2}, {TextAnchor::LowerRight, 2, 2},
};

TEST(TextLayoutTest, AlignmentPlacesTheBlockInsideTheRectangle) {
    for (const AlignCase& c : kAlign) {
        auto t = Label("HH");
        t->alignment = c.anchor;
        auto r = TextLayout::Layout(*t, 0, 0, 400, 200);
        ASSERT_EQ(r.quads.size(), 2u);
        float x0 = r.quads.front().x0, x1 = r.quads.back().x1, y0 = r.quads[0].y0, y1 = r.quads[0].y1;
        float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // Glyph bitmaps carry a margin for outlines, so compare with the block's expected centre.
        float wantX = c.column == 0 ? r.size.x / 2 : c.column == 1 ? 200 : 400 - r.size.x / 2;
        // y grows upwards, so an upper block lies near 200: with a height of 50 its centre is at
        // 175, a middle one's at 100 and a lower one's at 25.
        float wantY = c.row == 0 ? 200 - r.size.y / 2 : c.row == 1 ? 100 : r.size.y / 2;
        EXPECT_NEAR(cx, wantX, 6) << static_cast<int>(c.anchor);
        EXPECT_NEAR(cy, wantY, 6) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayoutTest, MissingCharactersBecomeBoxesThatTakeRoom) {
    Log::SetEcho(false);
    // The literal is split before B because a hex escape takes in every hex digit that follows,
    // and B is one. The three escaped bytes form a single character, hence three quads and one
    // missing glyph.
    auto r = TextLayout::Layout(*Label("A\xE4\xB8\xAD" "B"), 0, 0, 400, 100);  // a character this font lacks
    // Echo comes back before the checks, since a failed ASSERT returns from the test and would
    // leave it off for later ones.
    Log::SetEcho(true);
    EXPECT_EQ(r.missingGlyphs, 1);
    ASSERT_EQ(r.quads.size(), 3u);
    EXPECT_FALSE(r.quads[0].missing);
    EXPECT_TRUE(r.quads[1].missing);
    EXPECT_GT(r.quads[1].x1 - r.quads[1].x0, 10);
    EXPECT_GT(r.quads[2].x0, r.quads[1].x0);
    EXPECT_GT(Width("A\xE4\xB8\xAD" "B"), Width("AB") + 20);
}

TEST(TextLayoutTest, SpacesAdvanceWithoutDrawing) {
    auto r = TextLayout::Layout(*Label("A  B"), 0, 0, 400, 100);
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_GT(Width("A  B"), Width("AB"));
}

TEST(TextLayoutTest, UnknownFontsFallBackToTheDefaultWithOneErrorLine) {
    Log::SetEcho(false);
    Log::Drain();
    static int run = 0;  // a name never asked for before: failures are remembered per name
    const std::string name = "NoSuchFont" + std::to_string(++run);
    auto t = Label("Hello");
    t->font = name;
    EXPECT_NEAR(TextLayout::Measure(*t).x, Width("Hello"), 1e-3f);
    // The second request for the same name must stay silent, or the count below becomes 2.
    TextLayout::Measure(*t);
    int errors = 0;
    for (auto& l : Log::Drain())
        if (l.text.find(name) != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    Log::SetEcho(true);
}

struct Utf8Case {
    const char* bytes;
    std::vector<std::uint32_t> codepoints;
};

TEST(TextLayoutTest, DecodesUtf8AndReplacesBrokenSequences) {
    // A broken sequence costs one replacement per rejected byte, and decoding resumes at the next
    // byte. In the cut-short case E2 announces three bytes but finds two, giving 0xFFFD; then 82,
    // a continuation byte on its own, gives the second. In the last case '(' is kept because it
    // was not consumed along with C3.
    const Utf8Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},                          // two bytes
        {"\xE2\x82\xAC", {0x20AC}},                    // three bytes
        {"\xF0\x9F\x98\x80", {0x1F600}},               // four bytes
        {"a\xFF" "b", {'a', 0xFFFD, 'b'}},             // a byte that starts nothing
        {"\xE2\x82", {0xFFFD, 0xFFFD}},                // cut short
        {"\xC3(", {0xFFFD, '('}},                      // missing continuation
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(TextLayout::DecodeUtf8(c.bytes), c.codepoints) << c.bytes;
}

TEST(TextLayoutTest, LabelsMeasureWithRealFontsWhileARenderModuleLives) {
    auto t = Label("iiiiiiii");
    Vector2 estimate = Text::EstimateSize(*t);
    EXPECT_EQ(t->preferredSize(), estimate);
    {
        // The engine owns the module, so leaving this block destroys both and the label goes back
        // to its estimate. The switch needs no frame in either direction.
        Engine engine;
        engine.AddModule(std::make_unique<RenderModule>());
        EXPECT_NE(t->preferredWidth(), estimate.x);
        EXPECT_FLOAT_EQ(t->preferredWidth(), Width("iiiiiiii"));
    }
    EXPECT_EQ(t->preferredSize(), estimate);  // back to the estimate for the interface's own tests
}

}  // namespace
