/*
 * Draws the opening comic as eight separate pictures and saves them as PNGs. Each picture function
 * makes its own canvas, places things by fractions of its width and height, and paints from back
 * to front, since later paint lies over what is already there. Soldier, Alien, Saucer and Burst
 * are the reusable figures, sized from one height, width or radius. Paint looks up a picture's
 * size in the Panels and Extras tables and calls the matching function, and Generate walks both
 * tables.
 */
#include "tools/art/ComicArt.h"

#include <cmath>
#include <filesystem>

#include "tools/art/IconPainter.h"
#include "tools/art/Palette.h"
#include "tools/art/ToyPainter.h"

namespace stackfront::tools {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kBorder = 12;  // the ink frame of a panel

// ---- figures -------------------------------------------------------------------------------

// A little plastic army man on his base, rifle levelled; `h` is his height with the base, `face`
// +1 looks right, -1 left. One colour, as the toy is moulded.
Shape SoldierShape(float x, float baseY, float h, float face, bool cheering = false) {
    // Offsets are in hundredths of the height, measured up from baseY because y grows downwards.
    // At h = 200, u is 2 and the head's centre sits 160 pixels above baseY. The base dips 3 * u
    // below baseY and the helmet ends 95.5 * u above it.
    const float u = h / 100;
    std::vector<Shape> parts = {
        Shape::Ellipse({x, baseY - 3 * u}, 26 * u, 6 * u),                           // base
        Shape::Capsule({x - 7 * u, baseY - 6 * u}, {x - 9 * u, baseY - 36 * u}, 6.5f * u),  // legs
        Shape::Capsule({x + 8 * u, baseY - 6 * u}, {x + 6 * u, baseY - 36 * u}, 6.5f * u),
        Shape::RoundRect(x - 15 * u, baseY - 72 * u, 30 * u, 42 * u, 11 * u),            // body
        Shape::Circle({x, baseY - 80 * u}, 10.5f * u),                               // head
        Shape::Ellipse({x, baseY - 87 * u}, 15 * u, 8.5f * u),                        // helmet
        Shape::Rect(x - 17 * u, baseY - 86 * u, 34 * u, 4 * u),                       // brim
    };
    if (cheering) {
        // Fist up, rifle held high.
        parts.push_back(Shape::Capsule({x + 10 * u, baseY - 64 * u}, {x + 18 * u, baseY - 98 * u}, 5.5f * u));
        // The raised rifle reaches 107.5 * u above baseY, higher than h, so a cheering soldier
        // needs headroom.
        parts.push_back(Shape::Capsule({x + 8 * u, baseY - 104 * u}, {x + 30 * u, baseY - 90 * u}, 3.5f * u));
        parts.push_back(Shape::Capsule({x - 10 * u, baseY - 62 * u}, {x - 22 * u, baseY - 50 * u}, 5.5f * u));
    } else {
        parts.push_back(Shape::Capsule({x - 8 * u, baseY - 60 * u}, {x + 40 * u, baseY - 66 * u}, 3.8f * u));  // rifle
        parts.push_back(Shape::Capsule({x + 10 * u, baseY - 64 * u}, {x + 22 * u, baseY - 62 * u}, 5.5f * u));  // arm
        parts.push_back(Shape::RoundRect(x - 12 * u, baseY - 64 * u, 12 * u, 10 * u, 3 * u));                 // stock
    }
    // One merged silhouette, so Soldier shades and shadows the figure as a whole instead of part
    // by part. The parts are laid out facing right, and a negative face flips them about his own
    // x.
    Shape s = Shape::Union(parts);
    return face < 0 ? s.FlipX(x) : s;
}

void Soldier(Canvas& c, float x, float baseY, float h, float face, const ColorRamp& ramp = Palette::Green(), bool cheering = false) {
    ToyPainter toy(c);
    Shape s = SoldierShape(x, baseY, h, face, cheering);
    // The shadow goes down before the body. Its sizes and the line width grow with the height, and
    // the floor of 2.5 takes over for soldiers shorter than about 71 pixels.
    toy.DropShadow(s, h * 0.03f, h * 0.05f, 0.3f);
    toy.Plastic(s, ramp, std::max(2.5f, h * 0.035f), 0.45f);
}

// A round alien: a blob of a body with big eyes, antennae, claws and a toothy grin.
void Alien(Canvas& c, float x, float baseY, float h, float face, const ColorRamp& ramp = Palette::Purple()) {
    const float u = h / 100;
    // Offsets are multiplied by face, so a positive dx lies on the side the alien looks towards:
    // with face = -1, fx(14) is x - 14 * u. Values other than 1 and -1 would also stretch or
    // squeeze it sideways.
    auto fx = [&](float dx) { return x + face * dx * u; };
    Shape body = Shape::SmoothUnion(Shape::Ellipse({x, baseY - 34 * u}, 27 * u, 30 * u), Shape::Circle({fx(4), baseY - 66 * u}, 22 * u), 8 * u);
    std::vector<Shape> limbs = {
        Shape::Capsule({fx(-12), baseY - 10 * u}, {fx(-16), baseY - 1 * u}, 6 * u),
        Shape::Capsule({fx(12), baseY - 10 * u}, {fx(16), baseY - 1 * u}, 6 * u),
        Shape::Capsule({fx(20), baseY - 42 * u}, {fx(38), baseY - 52 * u}, 5 * u),
        Shape::Capsule({fx(-20), baseY - 42 * u}, {fx(-34), baseY - 30 * u}, 5 * u),
        Shape::Capsule({fx(-6), baseY - 84 * u}, {fx(-16), baseY - 104 * u}, 2.5f * u),
        Shape::Capsule({fx(12), baseY - 84 * u}, {fx(22), baseY - 102 * u}, 2.5f * u),
        Shape::Circle({fx(-16), baseY - 105 * u}, 5.5f * u),
        Shape::Circle({fx(22), baseY - 103 * u}, 5.5f * u),
        Shape::Star({fx(42), baseY - 54 * u}, 8 * u, 3.5f * u, 3, face * 0.6f),
    };
    Shape all = Shape::Union(body, Shape::Union(limbs));
    ToyPainter toy(c);
    toy.DropShadow(all, h * 0.03f, h * 0.05f, 0.3f);
    toy.Plastic(all, ramp, std::max(2.5f, h * 0.035f), 0.4f);
    // Eyes and grin.
    for (float dx : {-4.0f, 14.0f}) {
        Shape eye = Shape::Ellipse({fx(dx), baseY - 70 * u}, 7 * u, 8.5f * u);
        // Ink first, slightly larger, then white on top leaves a ring of ink 1.5 * u wide. The
        // pupil sits 2.5 * u towards the facing side, which gives the look its direction.
        c.Fill(eye.Grow(1.5f * u), Palette::Ink());
        c.Fill(eye, Palette::White());
        c.Fill(Shape::Circle({fx(dx + 2.5f), baseY - 69 * u}, 3.6f * u), Palette::Ink());
        c.Fill(Shape::Circle({fx(dx + 1), baseY - 72 * u}, 1.3f * u), Palette::White());
    }
    Shape mouth = Shape::Ellipse({fx(6), baseY - 50 * u}, 12 * u, 5.5f * u);
    c.Fill(mouth, Palette::Ink());
    // Teeth stand at -2, 6 and 14, evenly about the mouth's centre at 6, so moving the mouth means
    // moving these.
    for (float dx : {-2.0f, 6.0f, 14.0f})
        c.Fill(Shape::Polygon({{fx(dx - 2.5f), baseY - 54 * u}, {fx(dx + 2.5f), baseY - 54 * u}, {fx(dx), baseY - 48 * u}}), Palette::White());
}

// A flying saucer with its lights and, below it, a pale beam.
void Saucer(Canvas& c, float cx, float cy, float w, bool beam) {
    if (beam) {
        // The beam widens from 0.32 * w to w and fades as it goes down. It is painted before the
        // hull, which covers its upper end.
        Shape ray = Shape::Polygon({{cx - w * 0.16f, cy + w * 0.08f}, {cx + w * 0.16f, cy + w * 0.08f}, {cx + w * 0.5f, cy + w * 1.3f}, {cx - w * 0.5f, cy + w * 1.3f}});
        c.Fill(ray, Paint::Vertical(cy, cy + w * 1.3f, Rgba::Hex(0xFFF59A, 0.75f), Rgba::Hex(0xFFF59A, 0.05f)), 1, 6);
    }
    ToyPainter toy(c);
    // The rectangle ends at cy, which cuts the circle to its upper part. The hull is painted
    // afterwards, and its top lies 0.1 * w above cy, so it hides the cut.
    Shape dome = Shape::Intersect(Shape::Circle({cx, cy - w * 0.02f}, w * 0.22f), Shape::Rect(cx - w * 0.3f, cy - w * 0.3f, w * 0.6f, w * 0.3f));
    toy.Plastic(dome, Palette::Teal(), 4, 0.7f);
    Shape hull = Shape::Ellipse({cx, cy + w * 0.02f}, w * 0.5f, w * 0.12f);
    toy.DropShadow(hull, 6, 10, 0.25f);
    toy.Plastic(hull, Palette::Grey(), 5, 0.5f);
    for (int i = 0; i < 5; ++i) {
        const float lx = cx + (static_cast<float>(i) - 2) * w * 0.17f;
        c.Fill(Shape::Circle({lx, cy + w * 0.05f}, w * 0.03f).Grow(2), Palette::Ink());
        c.Fill(Shape::Circle({lx, cy + w * 0.05f}, w * 0.03f), i % 2 ? Palette::Gold().base : Palette::Red().light);
    }
}

// A spiky burst: explosions, alarms, the flash of a merge.
void Burst(Canvas& c, float cx, float cy, float r, const ColorRamp& outer, const ColorRamp& inner, int points = 12) {
    ToyPainter toy(c);
    toy.Plastic(Shape::Star({cx, cy}, r, r * 0.62f, points, 0.1f, r * 0.04f), outer, std::max(3.0f, r * 0.04f), 0.4f);
    toy.Plastic(Shape::Star({cx, cy}, r * 0.6f, r * 0.36f, points, 0.35f, r * 0.03f), inner, std::max(2.0f, r * 0.03f), 0.5f);
}

// Background of a panel: a vertical wash.
void Backdrop(Canvas& c, std::uint32_t top, std::uint32_t bottom) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    c.Fill(Shape::Rect(0, 0, w, h), Paint::Vertical(0, h, Rgba::Hex(top), Rgba::Hex(bottom)));
}

// Comic panels end in the same frame: rounded corners cut clean and a bold ink border.
void Frame(Canvas& c) {
    const float w = static_cast<float>(c.Width()), h = static_cast<float>(c.Height());
    // Set in by half the border: a 490 wide panel runs from 6 to 484, and growing it by 6 brings
    // the mask back to 0 and 490. The corners outside turn clear. Frame has to come last, or later
    // paint would lie over the border and in the cut corners.
    Shape panel = Shape::RoundRect(kBorder / 2, kBorder / 2, w - kBorder, h - kBorder, 26);
    c.Mask(panel.Grow(kBorder / 2));
    c.Fill(panel.Outline(kBorder), Palette::Ink());
}

// Speed lines from a point, for the action panels.
void SpeedLines(Canvas& c, float cx, float cy, int count, float alpha) {
    // Width plus height is longer than the diagonal, so from a point on the canvas the wedges run
    // past its edge. For 490 x 500 that is 990 against about 700.
    const float reach = static_cast<float>(c.Width() + c.Height());
    for (int i = 0; i < count; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(count);
        const float a2 = a + 0.035f;
        c.Fill(Shape::Polygon({{cx, cy}, {cx + std::cos(a) * reach, cy + std::sin(a) * reach}, {cx + std::cos(a2) * reach, cy + std::sin(a2) * reach}}),
               Palette::White(), alpha);
    }
}

// ---- the panels ----------------------------------------------------------------------------

// 1. A quiet evening: toy soldiers lined up on a shelf in a child's room.
Canvas Shelf(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    Backdrop(c, 0x9FD3F5, 0xE8F4FF);
    // Window with the moon.
    c.Fill(Shape::RoundRect(W * 0.66f, H * 0.1f, W * 0.26f, H * 0.42f, 14).Grow(8), Rgba::Hex(0x7A5B32));
    c.Fill(Shape::RoundRect(W * 0.66f, H * 0.1f, W * 0.26f, H * 0.42f, 14), Paint::Vertical(H * 0.1f, H * 0.52f, Rgba::Hex(0x22306E), Rgba::Hex(0x4D5FB0)));
    c.Fill(Shape::Circle({W * 0.84f, H * 0.22f}, H * 0.06f), Rgba::Hex(0xFFF6C8));
    for (int i = 0; i < 6; ++i) IconPainter::DrawSparkle(c, W * (0.69f + 0.035f * static_cast<float>(i)), H * (0.2f + 0.045f * static_cast<float>(i % 3)), 7, 0.8f);
    c.Fill(Shape::Rect(W * 0.785f, H * 0.1f, 8, H * 0.42f), Rgba::Hex(0x7A5B32));
    // The shelf.
    ToyPainter toy(c);
    // The top of the shelf. The books end exactly on it, while the soldiers stand 4 pixels lower
    // so their bases overlap the board.
    const float shelfY = H * 0.72f;
    toy.Plastic(Shape::RoundRect(W * 0.04f, shelfY, W * 0.92f, H * 0.07f, 8), Palette::Cream(), 4, 0.3f);
    c.Fill(Shape::Rect(W * 0.06f, shelfY + H * 0.07f, W * 0.88f, H * 0.05f), Rgba::Hex(0x0B0820, 0.18f));
    // Books at the end of the shelf.
    const ColorRamp books[] = {Palette::Red(), Palette::Blue(), Palette::Gold()};
    // The height is used twice, for the top and for the size, so the bottoms stay level while the
    // tops step down: with H = 460 the books are about 156, 143 and 129 pixels high.
    for (int i = 0; i < 3; ++i)
        toy.Plastic(Shape::RoundRect(W * (0.07f + 0.045f * static_cast<float>(i)), shelfY - H * (0.34f - 0.03f * static_cast<float>(i)), W * 0.04f,
                                     H * (0.34f - 0.03f * static_cast<float>(i)), 5),
                    books[i], 3, 0.35f);
    // The soldiers, standing at ease.
    for (int i = 0; i < 6; ++i) Soldier(c, W * (0.27f + 0.105f * static_cast<float>(i)), shelfY + 4, H * 0.36f, 1);
    Frame(c);
    return c;
}

// 2. A flying saucer beams aliens down.
Canvas Invasion(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    Backdrop(c, 0x2A1F5C, 0x6A4FB0);
    for (int i = 0; i < 10; ++i) IconPainter::DrawSparkle(c, W * (0.08f + 0.093f * static_cast<float>(i)), H * (0.06f + 0.05f * static_cast<float>(i % 4)), 6, 0.7f);
    // Painted before the ground and the aliens, so the beam shines behind them. At 490 x 500 the
    // beam would end near y = 546, and the canvas clips the rest.
    Saucer(c, W * 0.5f, H * 0.2f, W * 0.7f, true);
    c.Fill(Shape::Rect(0, H * 0.86f, W, H * 0.14f), Rgba::Hex(0x3B2A70));
    Alien(c, W * 0.34f, H * 0.9f, H * 0.27f, 1, Palette::Green());
    Alien(c, W * 0.66f, H * 0.9f, H * 0.3f, -1);
    // This one's feet are at 0.66 * H, well above the ground at 0.86 * H, so it hangs in the beam
    // and reads as still coming down.
    Alien(c, W * 0.5f, H * 0.66f, H * 0.2f, 1, Palette::Red());
    Frame(c);
    return c;
}

// 3. The alarm: the soldiers turn to face the threat, one cheering them on.
Canvas Rally(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    Backdrop(c, 0xFFD36B, 0xFF8A3D);
    SpeedLines(c, W * 0.5f, H * 0.35f, 28, 0.35f);
    Burst(c, W * 0.5f, H * 0.22f, W * 0.2f, Palette::Red(), Palette::Gold(), 10);
    // An exclamation mark in the burst.
    c.Fill(Shape::RoundRect(W * 0.485f, H * 0.14f, W * 0.03f, H * 0.09f, 6).Grow(3), Palette::Ink());
    c.Fill(Shape::RoundRect(W * 0.485f, H * 0.14f, W * 0.03f, H * 0.09f, 6), Palette::White());
    c.Fill(Shape::Circle({W * 0.5f, H * 0.265f}, W * 0.022f).Grow(3), Palette::Ink());
    c.Fill(Shape::Circle({W * 0.5f, H * 0.265f}, W * 0.022f), Palette::White());
    Soldier(c, W * 0.22f, H * 0.93f, H * 0.4f, 1);
    Soldier(c, W * 0.78f, H * 0.93f, H * 0.4f, -1);
    Soldier(c, W * 0.5f, H * 0.9f, H * 0.48f, 1, Palette::Green(), true);
    Frame(c);
    return c;
}

// 4. Two soldiers become one stronger soldier.
Canvas Merge(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    Backdrop(c, 0xBFF2FF, 0x7CC8F0);
    // The gradient reaches zero alpha at the same radius as the circle, so the glow fades out
    // without a visible rim.
    c.Fill(Shape::Circle({W * 0.5f, H * 0.55f}, W * 0.42f), Paint::Radial({W * 0.5f, H * 0.55f}, W * 0.42f, {{0, Rgba::Hex(0xFFFFFF, 0.9f)}, {1, Rgba::Hex(0xFFFFFF, 0)}}));
    Soldier(c, W * 0.2f, H * 0.42f, H * 0.27f, 1);
    Soldier(c, W * 0.8f, H * 0.42f, H * 0.27f, -1);
    ToyPainter toy(c);
    // Both arrows meet in the middle.
    Shape left = Shape::Arrow({W * 0.3f, H * 0.38f}, {W * 0.44f, H * 0.5f}, 16, 42, 30);
    Shape right = Shape::Arrow({W * 0.7f, H * 0.38f}, {W * 0.56f, H * 0.5f}, 16, 42, 30);
    toy.Plastic(left, Palette::Gold(), 4, 0.5f);
    toy.Plastic(right, Palette::Gold(), 4, 0.5f);
    Burst(c, W * 0.5f, H * 0.7f, W * 0.3f, Palette::Gold(), Palette::Cream(), 14);
    // The stronger soldier: bigger, blue, with a star on his chest.
    Soldier(c, W * 0.5f, H * 0.95f, H * 0.46f, 1, Palette::Blue());
    // The star sits 0.52 of the soldier's height above his baseline, which falls mid-body. The
    // 0.95 and 0.46 repeat his own position and height, so they must change together. At H = 500
    // its centre is at y = 475 - 119.6 = 355.4.
    toy.Plastic(Shape::Star({W * 0.5f, H * 0.95f - H * 0.46f * 0.52f}, H * 0.04f, H * 0.018f, 5), Palette::Gold(), 2, 0.6f);
    for (int i = 0; i < 4; ++i)
        IconPainter::DrawSparkle(c, W * (0.25f + 0.17f * static_cast<float>(i)), H * (0.6f + 0.08f * static_cast<float>(i % 2)), 14, 0.95f);
    Frame(c);
    return c;
}

// 5. The battle: soldiers fire, aliens charge, the explosion in between.
Canvas Battle(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    Backdrop(c, 0xFF9E6B, 0xC2412F);
    SpeedLines(c, W * 0.5f, H * 0.45f, 32, 0.25f);
    c.Fill(Shape::Rect(0, H * 0.8f, W, H * 0.2f), Rgba::Hex(0x7A3A20));
    Burst(c, W * 0.52f, H * 0.42f, W * 0.22f, Palette::Orange(), Palette::Gold(), 12);
    // Bullets in flight.
    for (int i = 0; i < 3; ++i) {
        // Each bullet is 0.06 * H lower than the one before and starts 0.04 * W further right.
        const float y = H * (0.56f + 0.06f * static_cast<float>(i));
        c.Fill(Shape::Capsule({W * (0.3f + 0.04f * static_cast<float>(i)), y}, {W * (0.4f + 0.04f * static_cast<float>(i)), y}, 5).Grow(2), Palette::Ink());
        c.Fill(Shape::Capsule({W * (0.3f + 0.04f * static_cast<float>(i)), y}, {W * (0.4f + 0.04f * static_cast<float>(i)), y}, 5), Palette::Gold().light);
    }
    Soldier(c, W * 0.15f, H * 0.9f, H * 0.34f, 1);
    Soldier(c, W * 0.3f, H * 0.97f, H * 0.3f, 1, Palette::Blue());
    Alien(c, W * 0.74f, H * 0.92f, H * 0.32f, -1);
    Alien(c, W * 0.9f, H * 0.8f, H * 0.24f, -1, Palette::Green());
    Frame(c);
    return c;
}

// The comic's page: warm paper with a faint halftone.
Canvas Page(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    c.Fill(Shape::Rect(0, 0, W, H), Paint::Vertical(0, H, Rgba::Hex(0xFFF6E0), Rgba::Hex(0xFBE3B8)));
    // Dots sit 24 pixels apart, and odd rows start at 12 instead of 0, which staggers them: y = 24
    // gives 24 / 24 = 1, an odd row. Dots centred on the edge are clipped by Fill.
    for (int y = 0; y < h; y += 24)
        for (int x = (y / 24) % 2 ? 12 : 0; x < w; x += 24)
            c.Fill(Shape::Circle({static_cast<float>(x), static_cast<float>(y)}, 3.2f), Rgba::Hex(0xE9B872), 0.35f);
    return c;
}

// The hero of the last page: a big soldier with a machine gun, seen up close.
Canvas MachineGun(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // There is no backdrop and no frame here, so the picture stays clear around the figure and his
    // burst.
    Burst(c, W * 0.5f, H * 0.5f, W * 0.46f, Palette::Gold(), Palette::Cream(), 16);
    const float u = H / 112;
    // He stands left of the middle to leave room for the gun. At 640 x 720, u is about 6.4, the
    // barrel ends near x = 548 and the muzzle flash near 622, just inside the canvas.
    const float x = W * 0.4f, baseY = H * 0.99f;
    std::vector<Shape> body = {
        Shape::RoundRect(x - 22 * u, baseY - 62 * u, 44 * u, 62 * u, 14 * u),  // chest
        Shape::Circle({x, baseY - 70 * u}, 13 * u),                             // head
        Shape::Ellipse({x, baseY - 78 * u}, 19 * u, 11 * u),                    // helmet
        Shape::Rect(x - 21 * u, baseY - 78 * u, 42 * u, 5 * u),                 // brim
        Shape::Capsule({x - 16 * u, baseY - 50 * u}, {x + 10 * u, baseY - 38 * u}, 7 * u),  // arms
        Shape::Capsule({x + 16 * u, baseY - 50 * u}, {x + 26 * u, baseY - 40 * u}, 7 * u),
    };
    ToyPainter toy(c);
    Shape man = Shape::Union(body);
    toy.DropShadow(man, 6, 10, 0.3f);
    toy.Plastic(man, Palette::Green(), 6, 0.45f);
    // The machine gun across him, barrel to the right, with its ammunition belt.
    Shape gun = Shape::Union({Shape::RoundRect(x - 30 * u, baseY - 46 * u, 46 * u, 14 * u, 4 * u),
                              Shape::Capsule({x + 14 * u, baseY - 40 * u}, {x + 42 * u, baseY - 42 * u}, 3.5f * u),
                              Shape::RoundRect(x - 6 * u, baseY - 34 * u, 10 * u, 14 * u, 3 * u)});
    toy.Plastic(gun, Palette::Grey(), 5, 0.5f);
    // Six rounds, each 7 * u right of and 2.5 * u below the last, so the belt slopes down. At 5 *
    // u wide they leave gaps of 2 * u.
    for (int i = 0; i < 6; ++i) {
        Shape round = Shape::RoundRect(x - 26 * u + static_cast<float>(i) * 7 * u, baseY - 30 * u + static_cast<float>(i) * 2.5f * u, 5 * u, 9 * u, 2 * u);
        toy.Plastic(round, Palette::Gold(), 2.5f, 0.5f);
    }
    // Determined eyes under the helmet.
    for (float dx : {-5.0f, 5.0f}) c.Fill(Shape::Capsule({x + dx * u - 2 * u, baseY - 70 * u}, {x + dx * u + 2 * u, baseY - 71 * u}, 1.6f * u), Rgba::Hex(0x1B4A10));
    // Centred 7 * u beyond the barrel's end point and at the same height, so the flash has to move
    // with the barrel.
    Burst(c, x + 49 * u, baseY - 42 * u, 8 * u, Palette::Orange(), Palette::Gold(), 8);
    return c;
}

// His speech bubble: a cloud with three stars and an exclamation mark, no words needed.
Canvas TalkBubble(int w, int h) {
    Canvas c(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // The tail's two upper corners lie inside the rounded box, whose bottom is at 0.72 * H, so the
    // union shows no seam. Its tip points down and to the left.
    Shape cloud = Shape::Union({Shape::RoundRect(W * 0.04f, H * 0.06f, W * 0.92f, H * 0.66f, H * 0.3f),
                                Shape::Polygon({{W * 0.22f, H * 0.6f}, {W * 0.4f, H * 0.66f}, {W * 0.12f, H * 0.96f}})});
    ToyPainter toy(c);
    toy.DropShadow(cloud, 6, 10, 0.3f);
    c.Fill(cloud.Grow(6), Palette::Ink());
    // Left clear: the hero's words are the panel's text on it ("TalkText").
    c.Fill(cloud, Paint::Vertical(0, H, Palette::White(), Rgba::Hex(0xE6ECF5)));
    return c;
}

}  // namespace

const std::vector<ComicArt::Picture>& ComicArt::Panels() {
    // Paint compares against these names and Generate turns them into file names, so renaming a
    // picture means changing its branch in Paint too. The numbers are the pixel sizes of the saved
    // files.
    static const std::vector<Picture> panels = {
        {"ComicShelf", 1000, 460}, {"ComicInvasion", 490, 500}, {"ComicRally", 490, 500}, {"ComicMerge", 490, 500}, {"ComicBattle", 490, 500},
    };
    return panels;
}

const std::vector<ComicArt::Picture>& ComicArt::Extras() {
    static const std::vector<Picture> extras = {{"ComicPage", 270, 480}, {"ComicHero", 640, 720}, {"ComicTalkBox", 520, 300}};
    return extras;
}

Canvas ComicArt::Paint(const std::string& name) {
    auto size = [&](const std::vector<Picture>& list, int& w, int& h) {
        for (const auto& p : list)
            if (p.name == name) {
                w = p.width;
                h = p.height;
                return true;
            }
        return false;
    };
    int w = 0, h = 0;
    // w and h are set only on a match, and the extras are searched when the panels have no such
    // name. An unknown name yields a clear 1 x 1 canvas.
    if (!size(Panels(), w, h) && !size(Extras(), w, h)) return Canvas(1, 1);
    if (name == "ComicShelf") return Shelf(w, h);
    if (name == "ComicInvasion") return Invasion(w, h);
    if (name == "ComicRally") return Rally(w, h);
    if (name == "ComicMerge") return Merge(w, h);
    if (name == "ComicBattle") return Battle(w, h);
    if (name == "ComicPage") return Page(w, h);
    if (name == "ComicHero") return MachineGun(w, h);
    // ComicTalkBox has no test of its own: a name that is in the tables but not matched above ends
    // here, so a new picture needs its branch before this line.
    return TalkBubble(w, h);
}

bool ComicArt::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    bool ok = true;
    for (const auto* list : {&Panels(), &Extras()})
        for (const auto& p : *list) {
            const std::string file = std::string(kFolder) + "/" + p.name + ".png";
            // A file that cannot be saved still goes into the list, and the remaining pictures are
            // still tried; the return value is what reports the failure.
            ok &= Paint(p.name).SavePng((std::filesystem::path(resourceRoot) / file).string());
            if (written) written->push_back(file);
        }
    return ok;
}

}  // namespace stackfront::tools
