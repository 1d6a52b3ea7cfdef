// The 9:16 picture inside windows of other shapes, and window points to screen pixels.
#include <gtest/gtest.h>

#include "platform/render/Letterbox.h"

using namespace platform;

namespace {

struct FitCase {
    int w, h;
    Letterbox want;
};

const FitCase kFits[] = {
    {540, 960, {0, 0, 540, 960}},      // exactly portrait
    {1000, 960, {230, 0, 540, 960}},   // too wide: bars left and right
    {540, 1200, {0, 120, 540, 960}},   // too tall: bars above and below
    {1920, 1080, {656, 0, 608, 1080}}, // a landscape monitor
    {0, 960, {0, 0, 0, 0}},            // minimised
};

TEST(LetterboxTest, FitsTheLargestCentredPortraitPicture) {
    for (const FitCase& c : kFits) {
        Letterbox b = Letterbox::Fit(c.w, c.h);
        EXPECT_EQ(b.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(b.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(b.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(b.height, c.want.height) << c.w << "x" << c.h;
    }
}

TEST(LetterboxTest, WindowPointsBecomeScreenPixelsFromTheBottomLeftOfThePicture) {
    Letterbox b = Letterbox::Fit(1000, 960);  // picture at x 230..770
    EXPECT_EQ(b.WindowToScreen({230, 960}, 960), (Vector2{0, 0}));      // bottom-left corner
    EXPECT_EQ(b.WindowToScreen({770, 0}, 960), (Vector2{540, 960}));    // top-right corner
    EXPECT_EQ(b.WindowToScreen({500, 480}, 960), (Vector2{270, 480}));  // middle
    EXPECT_LT(b.WindowToScreen({100, 480}, 960).x, 0);                 // on the left bar
    Letterbox tall = Letterbox::Fit(540, 1200);  // picture at y 120..1080 from the bottom
    EXPECT_EQ(tall.WindowToScreen({0, 1080}, 1200), (Vector2{0, 0}));
}

}  // namespace
