/*
 * Draws the interface kit's stretchable pieces at fixed pixel sizes and returns most of them with
 * four border widths, ordered left, bottom, right, top. Borders have to enclose the rounded
 * corners and other details that must not stretch, so a changed radius or offset means rechecking
 * the numbers returned by the same method. Raised and sunken edges come from subtracting a shifted
 * copy of a shape from itself: shifting down leaves a strip along the top, shifting up one along
 * the bottom. The methods returning a bare Canvas carry no borders.
 */
#include "tools/art/KitPainter.h"

#include <cmath>

#include "tools/art/ToyPainter.h"

namespace stackfront::tools {

namespace {

// Rounds up so that a fractional edge still falls inside the border: 93.8 becomes 94.
int Ceil(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace

// The borders work out as 94, 58, 56 and 50. Since y grows downward, the bottom one is measured
// from the canvas's lower edge: 160 - (6 + 140 - 44) = 58.
SheetSprite KitPainter::Button(const ColorRamp& ramp) {
    const float x = 8, y = 6, w = 400, h = 140, r = 44, lip = 14;
    Canvas c(416, 160);
    ToyPainter(c).Button(x, y, w, h, r, ramp, lip);
    // The glint near the top-left corner reaches about 1.9 radii in; the left border keeps it whole.
    return {"", std::move(c), {Ceil(x + r * 1.95f), Ceil(160 - (y + h - r)), Ceil(416 - (x + w - r) + 4), Ceil(y + r)}};
}

// The face is 8 pixels shorter than the board beneath it, so the dark board shows as a lip along
// the bottom. The inner corners end at 26 + 32 = 58, and their shade, moved by 8, at 66, both
// within the borders of 84 and more.
SheetSprite KitPainter::Panel() {
    Canvas c(256, 256);
    ToyPainter toy(c);
    ColorRamp rim = Palette::Blue();
    Shape board = Shape::RoundRect(8, 6, 240, 238, 48);
    toy.DropShadow(board, 6, 8, 0.35f);
    c.Fill(board.Grow(4), rim.outline);
    c.Fill(board, rim.dark);
    Shape face = Shape::RoundRect(8, 6, 240, 230, 48);
    c.Fill(face, Paint::Vertical(6, 236, rim.light, rim.base));
    c.Fill(Shape::Subtract(face, face.Translate(0, 4)), Palette::White(), 0.45f);
    Shape inside = Shape::RoundRect(26, 26, 204, 194, 32);
    c.Fill(inside.Grow(3), rim.outline, 0.6f);
    ColorRamp cream = Palette::Cream();
    c.Fill(inside, Paint::Vertical(26, 220, cream.light, cream.base));
    // A dark strip under the top edge makes the cream area look sunk into the rim, the opposite of
    // the white strip that raises the face.
    c.Fill(Shape::Subtract(inside, inside.Translate(0, 8)), cream.dark, 0.55f);
    return {"", std::move(c), {84, 88, 84, 84}};
}

// Light runs the other way from Panel's cream, darker at the top, so the box reads as a recess.
// The top border is the largest because the shade's corners end at 4 + 24 + 6 = 34.
SheetSprite KitPainter::PanelInner() {
    Canvas c(128, 128);
    ColorRamp cream = Palette::Cream();
    Shape box = Shape::RoundRect(4, 4, 120, 120, 24);
    c.Fill(box.Grow(2), cream.dark);
    c.Fill(box, Paint::Vertical(4, 124, cream.base, cream.light));
    c.Fill(Shape::Subtract(box, box.Translate(0, 6)), cream.dark, 0.5f);
    return {"", std::move(c), {34, 34, 34, 36}};
}

// The straight sides run only from y = 44 to 50. Borders of 46 above and below leave the 4 rows
// from 46 to 50 to stretch, all of them clear of the curves.
SheetSprite KitPainter::PanelDark() {
    Canvas c(128, 96);
    Shape pill = Shape::RoundRect(4, 4, 120, 86, 40);
    c.Fill(pill, Palette::Navy().outline, 0.75f);
    c.Fill(Shape::Subtract(pill, pill.Translate(0, 4)), Palette::Ink(), 0.6f);
    c.Fill(Shape::Subtract(pill, pill.Translate(0, -3)), Palette::White(), 0.12f);
    return {"", std::move(c), {48, 46, 48, 46}};
}

SheetSprite KitPainter::Ribbon() {
    Canvas c(512, 150);
    ToyPainter toy(c);
    ColorRamp red = Palette::Red();
    // Tails tucked behind the band, each with a V notch and a dark fold.
    Shape tailL = Shape::Polygon({{8, 46}, {80, 46}, {80, 122}, {8, 122}, {34, 84}});
    // Mirrors around the middle of the 512-pixel canvas, so the tail's 8 to 80 becomes 432 to 504.
    // A different canvas width needs a new axis.
    Shape tailR = tailL.FlipX(256);
    Shape band = Shape::RoundRect(56, 18, 400, 92, 16);
    toy.DropShadow(Shape::Union({tailL, tailR, band}), 6, 8, 0.3f);
    for (auto& t : {tailL, tailR}) {
        c.Fill(t.Grow(4), red.outline);
        c.Fill(t, Paint::Vertical(46, 122, red.base, red.dark));
    }
    // The folds begin above the band's lower edge at 110 and are filled before it, so only their
    // tips show underneath.
    c.Fill(Shape::Polygon({{56, 102}, {80, 102}, {80, 126}}).Grow(2), red.outline);
    c.Fill(Shape::Polygon({{432, 102}, {456, 102}, {432, 126}}).Grow(2), red.outline);
    c.Fill(band.Grow(4), red.outline);
    c.Fill(band, Paint::Vertical(18, 110, red.light, red.base));
    c.Fill(Shape::Subtract(band, band.Translate(0, -8)), red.dark);
    c.Fill(Shape::Subtract(band, band.Translate(0, 4)), Palette::White(), 0.45f);
    toy.Gloss(band, 0.3f, 0.45f, 6);
    return {"", std::move(c), {120, 54, 120, 40}};
}

SheetSprite KitPainter::Frame(const ColorRamp& ramp) {
    Canvas c(192, 192);
    ToyPainter toy(c);
    Shape outer = Shape::RoundRect(8, 6, 176, 176, 36);
    // Cutting out the middle leaves an 18-pixel wall around an opening that nothing here fills.
    // The outline further down repeats the same rectangle to trace the opening, so both must
    // change together.
    Shape ring = Shape::Subtract(outer, Shape::RoundRect(26, 24, 140, 140, 20));
    toy.DropShadow(ring, 4, 6, 0.3f);
    toy.Plastic(ring, ramp, 4, 0.4f);
    c.Fill(Shape::RoundRect(26, 24, 140, 140, 20).Outline(4), ramp.outline);
    return {"", std::move(c), {56, 58, 56, 56}};
}

// Built like Panel, with an 8-pixel lip below the face, but the well takes its colour from the
// caller. The well's corners end at 22 + 28 = 50, inside the 68-pixel side borders.
SheetSprite KitPainter::BoxFrame(const ColorRamp& rim, Rgba inside) {
    Canvas c(224, 224);
    ToyPainter toy(c);
    Shape card = Shape::RoundRect(8, 6, 208, 206, 40);
    toy.DropShadow(card, 5, 7, 0.3f);
    c.Fill(card.Grow(4), rim.outline);
    c.Fill(card, rim.dark);
    Shape face = Shape::RoundRect(8, 6, 208, 198, 40);
    c.Fill(face, Paint::Vertical(6, 204, rim.light, rim.base));
    c.Fill(Shape::Subtract(face, face.Translate(0, 4)), Palette::White(), 0.45f);
    Shape well = Shape::RoundRect(22, 20, 180, 170, 28);
    c.Fill(well.Grow(2), rim.outline, 0.5f);
    c.Fill(well, Paint::Vertical(20, 190, inside.Shade(0.35f), inside));
    c.Fill(Shape::Subtract(well, well.Translate(0, 7)), rim.dark, 0.45f);
    return {"", std::move(c), {68, 72, 68, 68}};
}

// Top and bottom borders add up to the full 64-pixel height, so the bar has no middle rows and is
// meant to stretch sideways only. The round ends stop at 6 + 24 = 30, within the 32-pixel side
// borders.
SheetSprite KitPainter::BarBack() {
    Canvas c(256, 64);
    Shape trough = Shape::RoundRect(6, 8, 244, 48, 24);
    c.Fill(trough.Grow(4), Palette::White(), 0.9f);
    c.Fill(trough.Grow(1.5f), Palette::Ink());
    c.Fill(trough, Paint::Vertical(8, 56, Rgba::Hex(0x1A1A34), Rgba::Hex(0x34365C)));
    c.Fill(Shape::Subtract(trough, trough.Translate(0, 6)), Rgba::Hex(0x000000), 0.35f);
    return {"", std::move(c), {32, 32, 32, 32}};
}

SheetSprite KitPainter::BarFill(const ColorRamp& ramp) {
    Canvas c(256, 64);
    // Uses the same rectangle and borders as BarBack's trough, so the fill lines up when laid over
    // it.
    Shape bar = Shape::RoundRect(6, 8, 244, 48, 24);
    c.Fill(bar, Paint::Vertical(8, 56, ramp.light, ramp.base));
    c.Fill(Shape::Subtract(bar, bar.Translate(0, -8)), ramp.dark);
    // The shrunken bar starts at y = 14 and the band ends at 24, which leaves a 10-pixel highlight
    // set in from the edges.
    c.Fill(Shape::Intersect(bar.Grow(-6), Shape::Rect(0, 8, 256, 16)), Palette::White(), 0.45f);
    c.Fill(bar.Outline(2), ramp.outline, 0.6f);
    return {"", std::move(c), {32, 32, 32, 32}};
}

SheetSprite KitPainter::Tab(bool on) {
    Canvas c(256, 120);
    ToyPainter toy(c);
    ColorRamp ramp = on ? Palette::Orange() : Palette::Navy();
    // Rounded on top, square at the bottom where it joins the panel below it.
    Shape tab = Shape::Intersect(Shape::RoundRect(6, on ? 6.0f : 18.0f, 244, 150, 32), Shape::Rect(0, 0, 256, 116));
    c.Fill(tab.Grow(4), ramp.outline);
    c.Fill(tab, Paint::Vertical(on ? 6.0f : 18.0f, 116, ramp.light, ramp.base));
    c.Fill(Shape::Subtract(tab, tab.Translate(0, 4)), Palette::White(), on ? 0.5f : 0.25f);
    toy.Gloss(tab, on ? 0.3f : 0.15f, 0.45f, 6);
    return {"", std::move(c), {48, 24, 48, 52}};
}

// Both states use the same canvas and segment position, so switching between them doesn't move the
// piece. The halo is filled first and shows only around the outline, while the star goes on last.
SheetSprite KitPainter::LevelSegment(const ColorRamp& ramp, bool playing) {
    Canvas c(64, 44);
    Shape seg = Shape::RoundRect(5, 5, 54, 32, 12);
    if (playing) c.Fill(seg.Grow(5), Palette::White(), 0.6f, 5);
    c.Fill(seg.Grow(3), ramp.outline);
    c.Fill(seg, Paint::Vertical(5, 37, ramp.light, ramp.base));
    c.Fill(Shape::Subtract(seg, seg.Translate(0, -5)), ramp.dark);
    c.Fill(Shape::Intersect(seg.Grow(-4), Shape::Rect(0, 5, 64, 11)), Palette::White(), 0.5f);
    if (playing) c.Fill(Shape::Star({32, 20}, 10, 4.5f, 5, 0, 1), Palette::White());
    return {"", std::move(c), {0, 0, 0, 0}};
}

// The round ends finish at 3 + 9 = 12, exactly the side borders. HealthFill repeats this rectangle
// and must follow any change here.
SheetSprite KitPainter::HealthBack() {
    Canvas c(64, 24);
    Shape bar = Shape::RoundRect(3, 3, 58, 18, 9);
    c.Fill(bar.Grow(2), Palette::Ink());
    c.Fill(bar, Rgba::Hex(0x2A2C48));
    return {"", std::move(c), {12, 10, 12, 10}};
}

SheetSprite KitPainter::HealthFill(const ColorRamp& ramp) {
    Canvas c(64, 24);
    Shape bar = Shape::RoundRect(3, 3, 58, 18, 9);
    c.Fill(bar, Paint::Vertical(3, 21, ramp.light, ramp.base));
    c.Fill(Shape::Subtract(bar, bar.Translate(0, -4)), ramp.dark);
    c.Fill(Shape::Intersect(bar.Grow(-3), Shape::Rect(0, 3, 64, 6)), Palette::White(), 0.5f);
    return {"", std::move(c), {12, 10, 12, 10}};
}

SheetSprite KitPainter::Glow() {
    Canvas c(128, 128);
    // The colour stays white and only the alpha falls, to half at 24 pixels and nothing at 60, so
    // the edge fades without darkening.
    c.Fill(Shape::Circle({64, 64}, 60), Paint::Radial({64, 64}, 60, {{0, Rgba::Hex(0xFFFFFF, 1)}, {0.4f, Rgba::Hex(0xFFFFFF, 0.5f)}, {1, Rgba::Hex(0xFFFFFF, 0)}}));
    return {"", std::move(c), {0, 0, 0, 0}};
}

Canvas KitPainter::UpgradeButton() {
    Canvas c(300, 124);
    ToyPainter toy(c);
    toy.Button(8, 6, 284, 104, 36, Palette::Green(), 12, 4, false);
    // A white block arrow pointing up, in a darker round socket on the left.
    c.Fill(Shape::Circle({60, 52}, 31), Palette::Green().dark, 0.55f);
    // The second point is the tip, and its smaller y makes the arrow point up. Growing by 2
    // stretches it to about 23 to 80, which the gradient roughly matches.
    Shape arrow = Shape::Arrow({60, 78}, {60, 25}, 18, 44, 26).Grow(2);
    c.Fill(arrow.Grow(4), Palette::Green().outline);
    c.Fill(arrow, Paint::Vertical(24, 80, Palette::White(), Rgba::Hex(0xE4F8D8)));
    return c;
}

Canvas KitPainter::MaxLevelButton() {
    Canvas c(300, 124);
    ToyPainter toy(c);
    ColorRamp gold = Palette::Gold();
    toy.Button(8, 6, 284, 104, 36, gold, 12);
    // "MAX" in thick rounded strokes; letters are drawn, not typeset, so no font is needed.
    const float t = 8.5f, top = 30, bottom = 78, h = bottom - top;
    // A stroke reaches t beyond its end points on every side, so neighbouring letters need more
    // than 2 * t between them: M ends at 110 and A starts at 132, leaving a gap of 5.
    auto seg = [&](float x0, float y0, float x1, float y1) { return Shape::Capsule({x0, y0}, {x1, y1}, t); };
    float mx = 66, ax = 132, xx = 196, w = 44;
    Shape letters = Shape::Union({seg(mx, bottom, mx, top), seg(mx, top, mx + w / 2, top + h * 0.55f), seg(mx + w / 2, top + h * 0.55f, mx + w, top),
                                  seg(mx + w, top, mx + w, bottom), seg(ax, bottom, ax + w / 2, top), seg(ax + w / 2, top, ax + w, bottom),
                                  seg(ax + w * 0.27f, top + h * 0.64f, ax + w * 0.73f, top + h * 0.64f), seg(xx, top, xx + w, bottom),
                                  seg(xx + w, top, xx, bottom)});
    // A second copy of the outline 3 pixels lower makes the ink 8 deep under the letters and 5
    // above.
    c.Fill(letters.Grow(5).Translate(0, 3), gold.outline);
    c.Fill(letters.Grow(5), gold.outline);
    c.Fill(letters, Paint::Vertical(top - t, bottom + t, Palette::White(), Rgba::Hex(0xFFF1C0)));
    return c;
}

}  // namespace stackfront::tools
