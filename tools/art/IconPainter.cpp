/*
 * Paints the icons out of flat vector shapes, given only a pixel size. Functions that return a
 * Canvas make a new square one, while the Draw helpers paint onto a canvas the caller owns, so a
 * coin or lock can also be placed inside a larger picture. Layers go on back to front: an outlined
 * icon gets its shadow first, then a grown copy of its silhouette as the outline, then the body,
 * shine and small details. Apart from two constants nothing is shared, so the functions can be
 * called in any order.
 */
#include "tools/art/IconPainter.h"

#include <cmath>

#include "tools/art/DesignSpace.h"
#include "tools/art/Palette.h"
#include "tools/art/ToyPainter.h"

namespace stackfront::tools {

namespace {
const float kPi = 3.14159265358979f;
// Scale it with DesignSpace::L before use: on the 128-unit grid a 256-pixel icon gets 5 * 2 = 10
// pixels of ink. The coin and the notice dot take their outlines from their own size instead.
const float kInk = 5;  // outline width in design units
}  // namespace

void IconPainter::DrawSparkle(Canvas& canvas, float cx, float cy, float r, float opacity) {
    // The inner radius is only 22% of the outer one, which pulls the four points into thin spikes.
    // Everything is a fraction of r, so the glint keeps its shape at any size.
    Shape s = Shape::Star({cx, cy}, r, r * 0.22f, 4, 0, r * 0.04f);
    canvas.Fill(s, Palette::White(), opacity);
}

// Centre and radius are in canvas pixels, not design units. The outline reaches past r: at the
// bottom it ends at 0.07r + r + 0.09r = 1.16r below the centre, so leave that much room plus the
// shadow.
void IconPainter::DrawCoin(Canvas& canvas, float cx, float cy, float r, bool sparkle) {
    ToyPainter toy(canvas);
    ColorRamp gold = Palette::Gold();
    // The rim moves down and the face up by half of this, so the coin seems to have thickness.
    // With r = 100 the two circles are 14 pixels apart and the rim shows as a crescent under the
    // face.
    float edge = r * 0.14f;
    Shape rim = Shape::Circle({cx, cy + edge * 0.5f}, r);
    Shape face = Shape::Circle({cx, cy - edge * 0.5f}, r);
    toy.DropShadow(rim, r * 0.08f, r * 0.12f, 0.3f);
    // One outline around both circles; outlining them separately would put an ink line between
    // face and rim.
    canvas.Fill(Shape::Union(rim, face).Grow(r * 0.09f), gold.outline);
    canvas.Fill(rim, gold.dark);
    canvas.Fill(face, Paint::Linear({cx, cy - r}, {cx, cy + r}, {{0, gold.light}, {0.5f, gold.base}, {1, gold.dark}}));
    // Embossed inner ring and star: a dark groove with a light lip below it.
    Vec2f c{cx, cy - edge * 0.5f};
    canvas.Fill(Shape::Ring({c.x, c.y + r * 0.03f}, r * 0.72f, r * 0.09f), gold.light, 0.9f);
    canvas.Fill(Shape::Ring(c, r * 0.72f, r * 0.09f), gold.dark);
    Shape star = Shape::Star(c, r * 0.46f, r * 0.2f, 5, 0, r * 0.05f);
    canvas.Fill(star.Translate(0, r * 0.05f), gold.light);
    canvas.Fill(star, gold.dark);
    // The star is shrunk by 0.05r so that the dark copy beneath stays visible as a border around
    // it.
    canvas.Fill(star.Grow(-r * 0.05f), Paint::Vertical(c.y - r * 0.46f, c.y + r * 0.4f, gold.light, gold.base));
    toy.Gloss(face, 0.45f, 0.42f, r * 0.12f);
    if (sparkle) DrawSparkle(canvas, cx - r * 0.45f, cy - r * 0.5f, r * 0.26f, 0.95f);
}

// A radius of 0.4 * size puts the outline's lowest point at 0.464 * size below the centre, inside
// the 0.5 available.
Canvas IconPainter::Coin(int size) {
    Canvas c(size, size);
    DrawCoin(c, size * 0.5f, size * 0.5f, size * 0.4f);
    return c;
}

Canvas IconPainter::CoinPile(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 256);
    // Back row first so the front coins overlap it; a heap is three rows of flat coins plus a few
    // standing ones for the silhouette.
    const float rows[][3] = {{88, 120, 34}, {168, 118, 34}, {128, 104, 36}, {62, 160, 38},
                             {128, 156, 40}, {194, 160, 38}, {96, 196, 40}, {162, 198, 40}};
    // The coins' own glints are switched off; the two sparkles below are painted last so no coin
    // can cover them.
    for (auto& r : rows) DrawCoin(c, d.L(r[0]), d.L(r[1]), d.L(r[2]), false);
    DrawSparkle(c, d.L(206), d.L(86), d.L(18));
    DrawSparkle(c, d.L(46), d.L(118), d.L(12));
    return c;
}

Canvas IconPainter::Advertisement(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    ToyPainter toy(c);
    ColorRamp body = Palette::Purple();
    Shape box = d.Rect(12, 26, 104, 78, 18);
    toy.DropShadow(box, d.L(4), d.L(6), 0.3f);
    toy.Plastic(box, body, d.L(kInk), 0.4f);
    // Film strips with sprocket holes along the top and bottom edges.
    for (float y : {33.0f, 89.0f}) {
        c.Fill(d.Rect(22, y, 84, 9, 4), body.outline, 0.55f);
        // The six holes start 4 units inside the strip and step by 13.5, so the last spans 93.5 to
        // 100.5 and stays clear of the strip's end at 106.
        for (int i = 0; i < 6; ++i) c.Fill(d.Rect(26 + i * 13.5f, y + 2, 7, 5, 2), Palette::White(), 0.85f);
    }
    Shape play = d.Poly({{54, 48}, {82, 64}, {54, 80}}).Grow(d.L(4));
    c.Fill(play.Grow(d.L(4)), Palette::Ink());
    c.Fill(play, Paint::Vertical(d.L(44), d.L(84), Palette::White(), Rgba::Hex(0xDCD6F0)));
    return c;
}

// Here (x, y) is the top-left corner of a size by size square, unlike the coin's centre.
// DesignSpace only scales, so at() moves the shapes into place, but gradient ends are canvas
// positions and need y added by hand.
void IconPainter::DrawLock(Canvas& c, float x, float y, float size) {
    DesignSpace d(size, 128);
    auto at = [&](const Shape& s) { return s.Translate(x, y); };
    ToyPainter toy(c);
    ColorRamp steel = Palette::Grey(), gold = Palette::Gold();
    // The legs stand at 64 - 25 = 39 and 64 + 25 = 89, right under the arc's ends. They run down
    // past y = 58, where the body painted later hides their lower ends.
    Shape shackle = at(Shape::Union({d.Arc(64, 52, 25, 13, kPi, 2 * kPi), d.Capsule(39, 52, 39, 66, 6.5f),
                                     d.Capsule(89, 52, 89, 66, 6.5f)}));
    c.Fill(shackle.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(shackle, Paint::Vertical(y + d.L(26), y + d.L(66), steel.light, steel.dark));
    Shape body = at(d.Rect(22, 58, 84, 56, 14));
    toy.DropShadow(body, d.L(3), d.L(5), 0.3f);
    c.Fill(body.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(body, Paint::Linear({0, y + d.L(58)}, {0, y + d.L(114)}, {{0, gold.light}, {0.5f, gold.base}, {1, gold.dark}}));
    // Cutting away a copy moved up by 6 units leaves just a strip along the bottom edge, which
    // reads as the body's shaded underside.
    c.Fill(Shape::Subtract(body, body.Translate(0, -d.L(6))), gold.dark);
    toy.Gloss(body, 0.45f, 0.4f, d.L(5));
    Shape hole = at(Shape::Union(d.Circle(64, 80, 9), d.Poly({{58, 82}, {70, 82}, {67, 100}, {61, 100}})));
    c.Fill(hole, gold.outline);
}

Canvas IconPainter::Lock(int size) {
    Canvas c(size, size);
    DrawLock(c, 0, 0, static_cast<float>(size));
    return c;
}

Canvas IconPainter::NoticeDot(int size) {
    Canvas c(size, size);
    float r = size * 0.5f;
    Vec2f centre{r, r};
    ColorRamp red = Palette::Red();
    float ink = size * 0.04f, rim = size * 0.09f;
    // The radius is what remains after rim, ink and a 2% margin. At size 100 the red dot has
    // radius 50 - 4 - 9 - 2 = 35, the white rim reaches 44 and the ink 48, leaving 2 pixels free.
    Shape dot = Shape::Circle(centre, r - ink - rim - size * 0.02f);
    c.Fill(dot.Grow(rim + ink), Palette::Ink().WithAlpha(0.85f));
    c.Fill(dot.Grow(rim), Palette::White());
    c.Fill(dot, Paint::Vertical(centre.y - r, centre.y + r * 0.7f, red.light, red.dark));
    ToyPainter(c).Gloss(dot, 0.55f, 0.45f, size * 0.06f);
    return c;
}

Canvas IconPainter::Question(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    ToyPainter toy(c);
    toy.Badge(d.P(64, 64), d.L(54), Palette::Blue(), d.L(7), d.L(kInk));
    // The arc sweeps 1.4 pi, or 252 degrees, and ends near (72, 63), next to where the first
    // capsule starts at (69, 64). Move one and the other must follow, or the hook breaks.
    Shape mark = Shape::Union({d.Arc(64, 48, 17, 13, kPi * 0.95f, kPi * 2.35f), d.Capsule(69, 64, 64, 72, 6.5f),
                               d.Capsule(64, 70, 64, 76, 6.5f)});
    Shape dot = d.Circle(64, 93, 8);
    Shape all = Shape::Union(mark, dot);
    c.Fill(all.Grow(d.L(4.5f)), Palette::Blue().outline);
    c.Fill(all, Paint::Vertical(d.L(28), d.L(100), Palette::White(), Rgba::Hex(0xDDEBFF)));
    return c;
}

Canvas IconPainter::Hand(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    // Index finger up, the other three curled against the palm, thumb out to the left.
    Shape finger = d.Capsule(54, 16, 54, 66, 11);
    Shape curled = Shape::Union({d.Capsule(72, 56, 72, 70, 10), d.Capsule(88, 60, 88, 76, 9.5f), d.Capsule(102, 68, 102, 82, 8.5f)});
    Shape thumb = d.Capsule(32, 64, 44, 84, 10);
    Shape palm = d.Rect(42, 58, 68, 52, 22);
    // The smooth unions round off the joints where the fingers and thumb meet the palm; the
    // distances are scaled so the blend looks alike at every size.
    Shape hand = Shape::SmoothUnion(Shape::SmoothUnion(Shape::Union(finger, palm), curled, d.L(4)), thumb, d.L(6));
    Shape cuff = d.Rect(50, 100, 56, 22, 7).Rotate(-0.12f, d.P(78, 110));
    ToyPainter toy(c);
    toy.DropShadow(Shape::Union(hand, cuff), d.L(4), d.L(6), 0.3f);
    c.Fill(Shape::Union(hand, cuff).Grow(d.L(kInk)), Palette::Ink());
    // The cuff goes on before the hand because the palm reaches down to y = 110 and must overlap
    // the cuff's top edge.
    c.Fill(cuff, Paint::Vertical(d.L(100), d.L(124), Palette::Blue().light, Palette::Blue().dark));
    c.Fill(hand, Paint::Vertical(d.L(10), d.L(110), Palette::White(), Rgba::Hex(0xD9DEEA)));
    // Creases between the curled fingers and along the thumb.
    Rgba crease = Rgba::Hex(0x9AA3B8);
    c.Fill(d.Capsule(80, 64, 80, 72, 1.3f), crease);
    c.Fill(d.Capsule(95, 69, 95, 78, 1.3f), crease);
    c.Fill(d.Capsule(64, 62, 64, 70, 1.3f), crease);
    c.Fill(d.Capsule(42, 80, 50, 88, 1.3f), crease);
    c.Fill(d.Rect(49, 20, 6, 14, 3), Palette::White(), 0.9f);  // nail shine
    return c;
}

Canvas IconPainter::TargetCircle(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    c.Fill(d.Ring(64, 64, 50, 14), Palette::White(), 0.35f, d.L(8));
    c.Fill(d.Ring(64, 64, 50, 8), Palette::White());
    c.Fill(d.Ring(64, 64, 36, 3), Palette::White(), 0.7f);
    return c;
}

Canvas IconPainter::Star(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    ToyPainter toy(c);
    Shape star = d.Star(64, 68, 56, 26, 5, 0, 6);
    toy.DropShadow(star, d.L(4), d.L(6), 0.3f);
    toy.Plastic(star, Palette::Gold(), d.L(kInk), 0.55f);
    DrawSparkle(c, d.L(46), d.L(48), d.L(9));
    return c;
}

Canvas IconPainter::Arrow(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    ToyPainter toy(c);
    Shape arrow = Shape::Arrow(d.P(18, 64), d.P(110, 64), d.L(30), d.L(72), d.L(44)).Grow(d.L(3));
    toy.DropShadow(arrow, d.L(4), d.L(6), 0.3f);
    toy.Plastic(arrow, Palette::Green(), d.L(kInk), 0.5f);
    return c;
}

namespace {

// A white glyph with the ink outline and a drop shadow, in the 128-unit design grid.
Canvas WhiteGlyph(int size, Shape (*glyph)(const DesignSpace&)) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    Shape shape = glyph(d);
    ToyPainter(c).DropShadow(shape, d.L(4), d.L(6), 0.3f);
    c.Fill(shape.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(shape, Paint::Vertical(d.L(18), d.L(110), Palette::White(), Rgba::Hex(0xDDEBFF)));
    return c;
}

}  // namespace

Canvas IconPainter::Pause(int size) {
    return WhiteGlyph(size, [](const DesignSpace& d) { return Shape::Union(d.Rect(30, 20, 26, 88, 8), d.Rect(72, 20, 26, 88, 8)); });
}

Canvas IconPainter::Play(int size) {
    return WhiteGlyph(size, [](const DesignSpace& d) { return d.Poly({{34, 18}, {108, 64}, {34, 110}}).Grow(d.L(4)); });
}

Canvas IconPainter::Fast(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    ToyPainter toy(c);
    // The first triangle's tip at x = 64 passes the second's back edge at 62, so the union is one
    // connected shape with a single outline around it.
    Shape both = Shape::Union(d.Poly({{12, 22}, {64, 64}, {12, 106}}), d.Poly({{62, 22}, {114, 64}, {62, 106}})).Grow(d.L(3));
    toy.DropShadow(both, d.L(4), d.L(6), 0.3f);
    toy.Plastic(both, Palette::Gold(), d.L(kInk), 0.5f);
    return c;
}

// The grey flag swaps only the two colour ramps, so both variants share the same outline and line
// up exactly. As with the lock, (x, y) is the top-left corner and gradients need y added.
void IconPainter::DrawGift(Canvas& c, float x, float y, float size, bool grey) {
    DesignSpace d(size, 128);
    auto at = [&](const Shape& s) { return s.Translate(x, y); };
    ToyPainter toy(c);
    ColorRamp box = grey ? Palette::Grey() : Palette::Red();
    ColorRamp ribbon = grey ? Palette::Ramp(0xC8CDD6, 0x9BA3B0, 0x6C7481, 0x363C47) : Palette::Gold();
    Shape body = at(d.Rect(22, 60, 84, 56, 8));
    Shape lid = at(d.Rect(14, 42, 100, 26, 9));
    Shape loopL = at(d.Ellipse(47, 31, 21, 13).Rotate(0.5f, d.P(47, 31)));
    Shape loopR = at(d.Ellipse(81, 31, 21, 13).Rotate(-0.5f, d.P(81, 31)));
    Shape bow = Shape::Union({loopL, loopR, at(d.Circle(64, 40, 9))});
    Shape all = Shape::Union({body, lid, bow});
    toy.DropShadow(all, d.L(4), d.L(6), 0.3f);
    c.Fill(all.Grow(d.L(kInk)), Palette::Ink());
    // Bow loops with their holes, then the box, then the ribbon crossing it.
    c.Fill(Shape::Union(loopL, loopR), Paint::Vertical(y + d.L(16), y + d.L(46), ribbon.light, ribbon.dark));
    c.Fill(at(d.Ellipse(45, 31, 9, 5).Rotate(0.5f, d.P(45, 31))), ribbon.outline, 0.7f);
    c.Fill(at(d.Ellipse(83, 31, 9, 5).Rotate(-0.5f, d.P(83, 31))), ribbon.outline, 0.7f);
    c.Fill(body, Paint::Vertical(y + d.L(60), y + d.L(116), box.base, box.dark));
    c.Fill(Shape::Subtract(body, body.Translate(0, -d.L(5))), box.outline, 0.5f);
    c.Fill(lid.Grow(d.L(1.5f)), box.outline, 0.6f);
    // The lid spans y = 42 to 68 and the box starts at 60, so the lid has to come after the box to
    // cover its top.
    c.Fill(lid, Paint::Vertical(y + d.L(42), y + d.L(68), box.light, box.base));
    // Clipping to the body keeps the ribbon from spilling over the box's edges if either rectangle
    // is changed.
    c.Fill(Shape::Intersect(at(d.Rect(55, 60, 18, 56)), body), Paint::Vertical(y + d.L(60), y + d.L(116), ribbon.base, ribbon.dark));
    c.Fill(at(d.Rect(54, 42, 20, 26, 3)), Paint::Vertical(y + d.L(42), y + d.L(68), ribbon.light, ribbon.base));
    // The knot is already part of the bow's silhouette, but is painted again here because the lid
    // and its ribbon have covered its lower part.
    c.Fill(at(d.Circle(64, 40, 9)), Paint::Vertical(y + d.L(31), y + d.L(49), ribbon.light, ribbon.base));
    toy.Gloss(lid, 0.5f, 0.5f, d.L(3));
    c.Fill(at(d.Rect(26, 66, 6, 26, 3)), Palette::White(), 0.3f);
}

Canvas IconPainter::Gift(int size) {
    Canvas c(size, size);
    DrawGift(c, 0, 0, static_cast<float>(size), false);
    return c;
}

Canvas IconPainter::Settings(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    ToyPainter toy(c);
    std::vector<Shape> parts = {d.Circle(64, 64, 40)};
    // Each tooth starts at the top and turns by i * 45 degrees about the centre. It spans y = 10
    // to 36 while the disc's top is at 24, so 12 units sink into the disc and no gap can show.
    for (int i = 0; i < 8; ++i) parts.push_back(d.Rect(55, 10, 18, 26, 5).Rotate(i * kPi / 4, d.P(64, 64)));
    Shape cog = Shape::Subtract(Shape::Union(parts), d.Circle(64, 64, 17));
    toy.DropShadow(cog, d.L(4), d.L(6), 0.3f);
    toy.Plastic(cog, Palette::Ramp(0xD6E2F5, 0x8FA3C4, 0x5A6C8E, 0x1E2740), d.L(kInk), 0.45f);
    c.Fill(d.Ring(64, 64, 17, 4), Rgba::Hex(0x3E4C68), 0.6f);
    return c;
}

Canvas IconPainter::Close(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 128);
    ToyPainter toy(c);
    toy.Badge(d.P(64, 64), d.L(54), Palette::Red(), d.L(7), d.L(kInk));
    Shape x = Shape::Union(d.Capsule(44, 42, 84, 82, 9), d.Capsule(84, 42, 44, 82, 9));
    c.Fill(x.Grow(d.L(4)), Palette::Red().outline);
    c.Fill(x, Paint::Vertical(d.L(34), d.L(90), Palette::White(), Rgba::Hex(0xFFE3DE)));
    return c;
}

void IconPainter::DrawCheck(Canvas& c, float x, float y, float size) {
    DesignSpace d(size, 128);
    ToyPainter toy(c);
    // Both strokes share the point (52, 92), which keeps the corner solid. The shift by (x, y)
    // comes after the union, in canvas pixels.
    Shape check = Shape::Union(d.Capsule(26, 66, 52, 92, 12), d.Capsule(52, 92, 102, 36, 12)).Translate(x, y);
    toy.DropShadow(check, d.L(4), d.L(6), 0.3f);
    toy.Plastic(check, Palette::Green(), d.L(kInk), 0.5f);
}

Canvas IconPainter::Check(int size) {
    Canvas c(size, size);
    DrawCheck(c, 0, 0, static_cast<float>(size));
    return c;
}

Canvas IconPainter::LightRays(int size) {
    Canvas c(size, size);
    float r = size * 0.5f;
    Vec2f centre{r, r};
    const int rays = 12;
    for (int i = 0; i < rays; ++i) {
        // The rays are 30 degrees apart and w is half a ray's width: 15 * 0.55 = 8.25 degrees.
        // Each ray is thus 16.5 degrees wide with a 13.5 degree gap. kPi is a float, so dividing
        // by the integer count loses nothing.
        float a = 2 * kPi * i / rays, w = kPi / rays * 0.55f;
        Shape ray = Shape::Polygon({centre, centre + Vec2f::Polar(r, a - w), centre + Vec2f::Polar(r, a + w)});
        // Opacity falls to 0 at radius r, which is the canvas edge, so the rays fade out instead
        // of being cut off.
        c.Fill(ray, Paint::Radial(centre, r, {{0, Rgba::Hex(0xFFF6B0, 0.95f)}, {0.6f, Rgba::Hex(0xFFE27A, 0.45f)}, {1, Rgba::Hex(0xFFD24A, 0)}}),
               1, 2.5f);
    }
    // Painted last, the soft white core covers the point where all the ray tips meet.
    c.Fill(Shape::Circle(centre, r * 0.45f), Paint::Radial(centre, r * 0.45f, {{0, Rgba::Hex(0xFFFFFF, 0.9f)}, {1, Rgba::Hex(0xFFF2A0, 0)}}),
           1, 4);
    return c;
}

}  // namespace stackfront::tools
