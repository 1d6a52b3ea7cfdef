/*
 * Draws eight framed room scenes on a 256-unit design square that DesignSpace converts to canvas
 * pixels. Paint lays down the shadow and frame, picks a scene function by index, lets it draw on a
 * canvas of its own, masks that to the window and composites it, then adds gloss and shade. The
 * scene functions share the small helpers for inked props, gradients and clouds. Within a scene
 * the statement order is the depth order: later fills cover earlier ones, and several props rely
 * on that to hide their ends.
 */
#include "tools/art/RoomPainter.h"

#include <cmath>

#include "platform/Log.h"
#include "tools/art/DesignSpace.h"
#include "tools/art/IconPainter.h"
#include "tools/art/Palette.h"
#include "tools/art/ToyPainter.h"

namespace stackfront::tools {

namespace {

const float kPi = 3.14159265358979f;
const float kInk = 4;

Rgba H(std::uint32_t rgb, float a = 1) { return Rgba::Hex(rgb, a); }

// Fills with an ink outline, the way every prop in the pictures is drawn.
void Prop(Canvas& c, const DesignSpace& d, const Shape& s, const Paint& p, float ink = kInk) {
    // The grown silhouette goes down first, so the ink shows as a band outside the shape: an
    // 8-unit-wide leg with ink 2.5 takes up 13 units. Reversed, the ink would bury the fill.
    c.Fill(s.Grow(d.L(ink)), Palette::Ink());
    c.Fill(s, p);
}
// y0 and y1 are heights in the picture, not offsets within a shape. Shapes sharing one of these
// paints therefore share one light: parts above y0 take the flat top colour, parts below y1 the
// bottom one.
Paint V(const DesignSpace& d, float y0, float y1, std::uint32_t top, std::uint32_t bottom) {
    return Paint::Vertical(d.L(y0), d.L(y1), H(top), H(bottom));
}

// x, y is the centre of the left puff, and s scales the cloud about it. The puffs merge into one
// shape before filling, because separate fills at an opacity below 1 would show their overlaps.
void Cloud(Canvas& c, const DesignSpace& d, float x, float y, float s, float opacity = 1) {
    Shape cloud = Shape::Union({d.Circle(x, y, 14 * s), d.Circle(x + 16 * s, y - 8 * s, 16 * s), d.Circle(x + 34 * s, y, 13 * s),
                                d.Rect(x - 6 * s, y - 2 * s, 46 * s, 16 * s, 8 * s)});
    c.Fill(cloud, V(d, y - 24 * s, y + 14 * s, 0xFFFFFF, 0xDCEBFA), opacity);
}

void Garden(Canvas& c, const DesignSpace& d) {
    c.Fill(d.Rect(0, 0, 256, 256), V(d, 0, 170, 0x6CC8FF, 0xD4F4FF));
    Shape sun = d.Circle(190, 62, 24);
    // Ten rays, 36 degrees apart, start at the sun's centre; the disc drawn next hides their inner
    // ends. A ray reaches 40 + 4 = 44 units out and the inked disc covers 24 + 4 = 28, leaving 16
    // in view.
    for (int i = 0; i < 10; ++i) c.Fill(d.Capsule(190, 62, 190, 22, 4).Rotate(i * kPi / 5, d.P(190, 62)), H(0xFFE066), 0.8f);
    Prop(c, d, sun, V(d, 38, 86, 0xFFF3A0, 0xFFC93A));
    Cloud(c, d, 52, 66, 1.0f);
    Cloud(c, d, 118, 42, 0.7f, 0.9f);
    c.Fill(d.Ellipse(70, 196, 130, 64), V(d, 130, 220, 0x9BE070, 0x5FB83C));
    c.Fill(d.Ellipse(220, 200, 110, 56), V(d, 140, 220, 0x8AD862, 0x4FA834));
    // Picket fence.
    Rgba wood = H(0xFFF1D6);
    // The rails are split around the pickets: their ink goes underneath and their wood on top, so
    // the wood crosses the pickets without an ink line between them. Prop would draw both together
    // and cut the pickets with dark lines.
    c.Fill(d.Rect(0, 150, 256, 10, 3).Grow(d.L(3)), Palette::Ink());
    c.Fill(d.Rect(0, 178, 256, 10, 3).Grow(d.L(3)), Palette::Ink());
    for (int i = 0; i < 10; ++i) {
        float x = 6 + i * 27.0f;
        Prop(c, d, d.Poly({{x, 134}, {x + 8, 124}, {x + 16, 134}, {x + 16, 196}, {x, 196}}), Paint::Solid(wood), 3);
    }
    c.Fill(d.Rect(0, 150, 256, 10, 3), wood);
    c.Fill(d.Rect(0, 178, 256, 10, 3), wood);
    c.Fill(d.Rect(0, 190, 256, 66), V(d, 190, 256, 0x7CD64E, 0x3E9A2A));
    // Flowers in the grass.
    struct Flower {
        float x, y;
        std::uint32_t petal;
    };
    for (auto& f : {Flower{44, 214, 0xFF5A6E}, Flower{98, 226, 0xFFD23A}, Flower{156, 212, 0xFF8AD8}, Flower{210, 226, 0xFF6A3A}}) {
        c.Fill(d.Capsule(f.x, f.y, f.x, f.y + 24, 2.5f), H(0x2E7A1E));
        Shape petals = Shape::Union({d.Circle(f.x - 7, f.y, 6), d.Circle(f.x + 7, f.y, 6), d.Circle(f.x, f.y - 7, 6), d.Circle(f.x, f.y + 7, 6)});
        Prop(c, d, petals, Paint::Solid(H(f.petal)), 2.5f);
        c.Fill(d.Circle(f.x, f.y, 4), H(0xFFF3A0));
    }
}

void LivingRoom(Canvas& c, const DesignSpace& d) {
    c.Fill(d.Rect(0, 0, 256, 256), V(d, 0, 170, 0xFFC98A, 0xF5A765));
    for (int i = 0; i < 9; ++i) c.Fill(d.Rect(8 + i * 30.0f, 0, 12, 170), H(0xFFFFFF), 0.14f);
    c.Fill(d.Rect(0, 168, 256, 88), V(d, 168, 256, 0xC7804A, 0x8E5230));
    for (float y : {190.0f, 216.0f, 242.0f}) c.Fill(d.Rect(0, y, 256, 2), H(0x6E3C20), 0.6f);
    c.Fill(d.Rect(0, 166, 256, 6), H(0xFFF1D6));
    // Picture on the wall.
    Prop(c, d, d.Rect(92, 34, 72, 50, 4), Paint::Solid(H(0xFFC93A)));
    c.Fill(d.Rect(100, 42, 56, 34), V(d, 42, 76, 0x7FD3FF, 0xCFF3FF));
    c.Fill(d.Ellipse(128, 78, 34, 14), H(0x5FB83C));
    c.Fill(d.Circle(142, 52, 6), H(0xFFE066));
    // Rug and sofa.
    c.Fill(d.Ellipse(128, 222, 96, 20), H(0x3E8ED8), 0.9f);
    c.Fill(d.Ellipse(128, 222, 80, 14).Outline(d.L(3)), H(0xFFFFFF), 0.5f);
    Paint sofa = V(d, 96, 196, 0x5A8BEF, 0x2E55B0);
    Shape back = d.Rect(50, 98, 156, 54, 20), seat = d.Rect(44, 140, 168, 44, 14);
    Shape armL = d.Rect(30, 124, 34, 64, 14), armR = d.Rect(192, 124, 34, 64, 14);
    // One ink silhouette for all four parts gives the sofa a single outer outline; calling Prop
    // per part would draw ink across the joints. The fills then follow from back to front, with
    // the arms over the seat.
    c.Fill(Shape::Union({back, seat, armL, armR}).Grow(d.L(kInk)), Palette::Ink());
    c.Fill(back, sofa);
    c.Fill(seat, V(d, 140, 184, 0x6A9BFF, 0x3A62C0));
    c.Fill(armL, sofa);
    c.Fill(armR, sofa);
    c.Fill(d.Rect(64, 148, 64, 4, 2), H(0x223F86), 0.6f);
    c.Fill(d.Rect(130, 148, 64, 4, 2), H(0x223F86), 0.6f);
    // The pivot is the cushion's own centre, 70 + 40 / 2 = 90 and 110 + 34 / 2 = 127, so it tilts
    // in place. Moving the rectangle means moving the pivot too.
    Prop(c, d, d.Rect(70, 110, 40, 34, 10).Rotate(-0.15f, d.P(90, 127)), V(d, 108, 146, 0xFFE27A, 0xF5B12E), 3);
    Prop(c, d, d.Rect(150, 112, 38, 32, 10).Rotate(0.12f, d.P(169, 128)), V(d, 110, 146, 0xFF8A7A, 0xE2463A), 3);
    for (float x : {56.0f, 194.0f}) Prop(c, d, d.Rect(x, 186, 8, 12, 2), Paint::Solid(H(0x5A341E)), 2.5f);
    ToyPainter(c).Gloss(back, 0.25f, 0.4f, d.L(6));
}

void Kitchen(Canvas& c, const DesignSpace& d) {
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 11; ++x)
            c.Fill(d.Rect(x * 24.0f, y * 24.0f, 24, 24), H((x + y) % 2 ? 0xE8FBF6 : 0x9FE3D6));
    // Fridge.
    Prop(c, d, d.Rect(24, 52, 60, 190, 10), V(d, 52, 242, 0xFFFFFF, 0xC8D2E0));
    c.Fill(d.Rect(24, 118, 60, 4), Palette::Ink());
    c.Fill(d.Rect(70, 72, 6, 30, 3), H(0x8A96A8));
    c.Fill(d.Rect(70, 134, 6, 40, 3), H(0x8A96A8));
    Prop(c, d, d.Circle(42, 84, 6), Paint::Solid(H(0xFF5A6E)), 2);
    // Counter and cupboards.
    Prop(c, d, d.Rect(96, 150, 160, 16, 4), V(d, 150, 166, 0xE9C08A, 0xB07A44));
    Prop(c, d, d.Rect(100, 166, 156, 90, 2), V(d, 166, 256, 0xFFB35C, 0xD9782A));
    for (float x : {104.0f, 180.0f}) {
        c.Fill(d.Rect(x + 6, 176, 62, 66, 6).Outline(d.L(3)), H(0x9A4E18), 0.8f);
        c.Fill(d.Circle(x + 58, 208, 4), H(0xFFF1D6));
    }
    // A pot on the hob with steam.
    Prop(c, d, d.Rect(138, 106, 66, 46, 10), V(d, 106, 152, 0xFF6A5A, 0xC22A20));
    Prop(c, d, d.Rect(132, 98, 78, 12, 6), V(d, 98, 110, 0xFF8A7A, 0xD23A2E), 3);
    Prop(c, d, d.Rect(164, 88, 14, 10, 4), Paint::Solid(H(0x333344)), 3);
    c.Fill(d.Rect(146, 116, 8, 22, 4), H(0xFFFFFF), 0.4f);
    // i % 2 swings the puffs between x 160 and 178 while they rise 16 units a step, growing and
    // thinning: radius 9, 11.5, 14, 16.5 at opacity 0.8, 0.68, 0.56, 0.44.
    for (int i = 0; i < 4; ++i) c.Fill(d.Circle(160 + (i % 2) * 18.0f, 74 - i * 16.0f, 9 + i * 2.5f), H(0xFFFFFF), 0.8f - i * 0.12f);
}

void Bathroom(Canvas& c, const DesignSpace& d) {
    c.Fill(d.Rect(0, 0, 256, 256), H(0x8FD3F5));
    for (int i = 0; i < 12; ++i) c.Fill(d.Rect(i * 22.0f, 0, 2, 256), H(0xFFFFFF), 0.7f);
    for (int i = 0; i < 12; ++i) c.Fill(d.Rect(0, i * 22.0f, 256, 2), H(0xFFFFFF), 0.7f);
    c.Fill(d.Rect(0, 196, 256, 60), V(d, 196, 256, 0x5AA9D8, 0x3A7CB0));
    // Mirror and shower head.
    Prop(c, d, d.Ellipse(64, 60, 30, 38), V(d, 22, 98, 0xE8FBFF, 0xA8DCF5));
    c.Fill(d.Capsule(50, 40, 60, 30, 4), H(0xFFFFFF), 0.9f);
    Prop(c, d, Shape::Union(d.Capsule(226, 20, 226, 60, 4), d.Capsule(226, 60, 196, 60, 4)), Paint::Solid(H(0xC8D2E0)), 3);
    Prop(c, d, d.Poly({{180, 58}, {212, 58}, {206, 70}, {186, 70}}), Paint::Solid(H(0xC8D2E0)), 3);
    // Bubbles piled over the tub, then the tub, then a duck riding the foam.
    for (auto& b : {Vec2f{72, 132}, Vec2f{96, 122}, Vec2f{124, 128}, Vec2f{152, 120}, Vec2f{178, 130}, Vec2f{200, 136}, Vec2f{58, 140}})
        Prop(c, d, d.Circle(b.x, b.y, 16), V(d, b.y - 16, b.y + 16, 0xFFFFFF, 0xD8F0FF), 3);
    // The tall rectangle's radius of 30 rounds the bottom corners; the second, only 30 units high
    // with radius 6, fills out the top corners so the rim stays nearly square.
    Shape tub = Shape::Union(d.Rect(30, 136, 196, 64, 30), d.Rect(30, 136, 196, 30, 6));
    Prop(c, d, tub, V(d, 136, 200, 0xFFFFFF, 0xC8D8E8));
    c.Fill(d.Rect(30, 136, 196, 10, 5), H(0xE8F4FF));
    for (float x : {52.0f, 196.0f}) Prop(c, d, d.Rect(x, 196, 12, 16, 4), Paint::Solid(H(0xFFC93A)), 3);
    ToyPainter(c).Gloss(tub, 0.4f, 0.4f, d.L(6));
    Shape duck = Shape::Union(d.Ellipse(150, 108, 24, 16), d.Circle(164, 88, 13));
    Prop(c, d, duck, V(d, 76, 124, 0xFFF06A, 0xFFC21E), 3);
    Prop(c, d, d.Poly({{176, 88}, {190, 92}, {176, 96}}), Paint::Solid(H(0xFF8A1E)), 2);
    c.Fill(d.Circle(166, 85, 3), Palette::Ink());
}

void Bedroom(Canvas& c, const DesignSpace& d) {
    c.Fill(d.Rect(0, 0, 256, 256), V(d, 0, 180, 0xC8A8F5, 0xA07AE0));
    c.Fill(d.Rect(0, 180, 256, 76), V(d, 180, 256, 0x8A5A3C, 0x5E3A24));
    // Night window with the moon.
    Prop(c, d, d.Rect(140, 26, 88, 78, 8), Paint::Solid(H(0xFFF1D6)));
    c.Fill(d.Rect(148, 34, 72, 62, 4), V(d, 34, 96, 0x1E2A6E, 0x3A4AAE));
    c.Fill(Shape::Subtract(d.Circle(198, 56, 14), d.Circle(206, 50, 12)), H(0xFFF3A0));
    for (auto& s : {Vec2f{160, 48}, Vec2f{176, 78}, Vec2f{210, 86}}) IconPainter::DrawSparkle(c, d.L(s.x), d.L(s.y), d.L(6));
    c.Fill(d.Rect(182, 34, 4, 62), H(0xFFF1D6));
    c.Fill(d.Rect(148, 63, 72, 4), H(0xFFF1D6));
    // Bed: headboard, mattress, blanket and pillow.
    Prop(c, d, d.Rect(20, 96, 26, 130, 10), V(d, 96, 226, 0xB8784A, 0x7A4A28));
    Prop(c, d, d.Rect(36, 150, 200, 58, 12), Paint::Solid(H(0xFFFFFF)));
    Prop(c, d, d.Rect(50, 122, 58, 34, 14), V(d, 122, 156, 0xFFFFFF, 0xD8DCF0), 3);
    Shape blanket = d.Rect(96, 138, 150, 80, 16);
    Prop(c, d, blanket, V(d, 138, 218, 0xFF8AB8, 0xE2457E));
    for (int i = 0; i < 4; ++i) c.Fill(Shape::Intersect(d.Rect(112 + i * 34.0f, 138, 12, 80), blanket), H(0xFFFFFF), 0.3f);
    ToyPainter(c).Gloss(blanket, 0.3f, 0.4f, d.L(6));
    Prop(c, d, d.Rect(226, 190, 10, 36, 3), Paint::Solid(H(0x7A4A28)), 3);
}

void Attic(Canvas& c, const DesignSpace& d) {
    c.Fill(d.Rect(0, 0, 256, 256), V(d, 0, 256, 0x8A5A34, 0x5A3820));
    for (int i = 0; i < 10; ++i) c.Fill(d.Rect(i * 28.0f, 0, 3, 256), H(0x4A2C18), 0.5f);
    // Round window with a beam of light.
    c.Fill(d.Poly({{112, 92}, {150, 92}, {210, 256}, {60, 256}}), H(0xFFF3C0), 0.18f);
    // Has to follow the light, whose flat upper edge at y 92 lies behind the pane; drawn the other
    // way round, the pale wedge would tint the lower part of the window.
    Prop(c, d, d.Circle(128, 86, 32), Paint::Solid(H(0xE9C08A)));
    c.Fill(d.Circle(128, 86, 24), V(d, 62, 110, 0x8FD8FF, 0xD8F4FF));
    c.Fill(d.Rect(126, 62, 4, 48), H(0xE9C08A));
    c.Fill(d.Rect(104, 84, 48, 4), H(0xE9C08A));
    // Roof beams meeting at the top.
    Paint beam = V(d, 0, 256, 0xC88A50, 0x8A5430);
    Prop(c, d, d.Poly({{0, 56}, {128, -20}, {128, 4}, {0, 84}}), beam);
    Prop(c, d, d.Poly({{256, 56}, {128, -20}, {128, 4}, {256, 84}}), beam);
    Prop(c, d, d.Rect(0, 196, 256, 14), beam);
    // Cardboard boxes.
    Paint card = V(d, 150, 256, 0xE8B878, 0xB07E44);
    Prop(c, d, d.Rect(20, 172, 76, 66, 4), card);
    Prop(c, d, d.Rect(90, 196, 62, 48, 4), card);
    Prop(c, d, d.Rect(34, 128, 52, 46, 4), card);
    Prop(c, d, d.Rect(176, 160, 60, 80, 6), V(d, 160, 240, 0x6A8BEF, 0x3A58B8));  // an old toy chest
    c.Fill(d.Rect(176, 186, 60, 8), H(0xFFC93A));
    for (auto& t : {Vec2f{58, 172}, Vec2f{121, 196}, Vec2f{60, 128}}) c.Fill(d.Rect(t.x - 5, t.y, 10, 20), H(0xD8C8A0), 0.9f);
    ToyPainter(c).Gloss(d.Rect(176, 160, 60, 80, 6), 0.3f, 0.35f, d.L(4));
}

void Rooftop(Canvas& c, const DesignSpace& d) {
    c.Fill(d.Rect(0, 0, 256, 256), Paint::Linear(d.P(0, 0), d.P(0, 180), {{0, H(0x6A5AD8)}, {0.55f, H(0xFF8AB0)}, {1, H(0xFFC66A)}}));
    c.Fill(d.Circle(70, 150, 34), H(0xFFE27A));
    c.Fill(d.Circle(70, 150, 48), H(0xFFE27A), 0.3f, d.L(10));
    Cloud(c, d, 150, 56, 1.0f, 0.95f);
    Cloud(c, d, 30, 90, 0.6f, 0.8f);
    // Chimney with smoke, then the tiled roof sloping across the front.
    for (int i = 0; i < 3; ++i) c.Fill(d.Circle(196 + i * 10.0f, 66 - i * 20.0f, 10 + i * 3.0f), H(0xE8E4F0), 0.75f);
    Prop(c, d, d.Rect(178, 86, 40, 80, 3), V(d, 86, 166, 0xE8664A, 0xA83A28));
    for (float y : {100.0f, 116.0f, 132.0f, 148.0f}) c.Fill(d.Rect(178, y, 40, 2), H(0x6E2418), 0.6f);
    Prop(c, d, d.Rect(172, 80, 52, 12, 3), Paint::Solid(H(0x8A3020)));
    // The outer corners lie 10 units beyond the picture, which keeps the ink at the sides and
    // bottom out of sight. The roof also covers the chimney's foot, so the chimney must come
    // first.
    Shape roof = d.Poly({{-10, 176}, {266, 132}, {266, 266}, {-10, 266}});
    c.Fill(roof.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(roof, V(d, 132, 256, 0xE2463A, 0x9A2018));
    for (int row = 0; row < 6; ++row)
        for (int i = 0; i < 12; ++i) {
            // Odd rows shift by half a tile. The 0.16 follows the roof's own slope, (176 - 132) /
            // 276, so rows run parallel to its upper edge: row 1, i = 2 gives x = 60 and y = 178 -
            // 9.6 + 18 = 186.4.
            float x = i * 24.0f + (row % 2) * 12.0f, y = 178 - x * 0.16f + row * 18.0f;
            // Angles 0 to pi are the lower half of the circle, because y grows downwards.
            c.Fill(Shape::Intersect(d.Arc(x, y, 12, 3, 0, kPi), roof), H(0x7A1810), 0.7f);
        }
    // A TV aerial.
    c.Fill(d.Capsule(96, 164, 96, 96, 2.5f), Palette::Ink());
    for (float y : {104.0f, 118.0f, 132.0f}) c.Fill(d.Capsule(80 + (y - 104) * 0.3f, y, 112 - (y - 104) * 0.3f, y, 2.2f), Palette::Ink());
}

void Basement(Canvas& c, const DesignSpace& d) {
    c.Fill(d.Rect(0, 0, 256, 256), H(0x3A3F52));
    for (int row = 0; row < 10; ++row)
        for (int i = -1; i < 6; ++i) {
            // Starting i at -1 supplies the brick that fills the left edge when an odd row shifts
            // right by 26. A brick is 48 by 18 in a 52 by 22 cell, so the dark background shows
            // through as mortar 4 units wide.
            float x = i * 52.0f + (row % 2) * 26.0f, y = row * 22.0f;
            // i * 3 is a multiple of 3, so the first test depends on the row alone: rows 0, 3, 6
            // and 9 get one tone throughout. In the other rows the parity of row + i alternates
            // two tones brick by brick.
            std::uint32_t tone = ((row * 7 + i * 3) % 3 == 0) ? 0x5A6078 : ((row + i) % 2 ? 0x535970 : 0x4C5168);
            c.Fill(d.Rect(x + 2, y + 2, 48, 18, 4), H(tone));
            c.Fill(d.Rect(x + 4, y + 3, 44, 3, 1.5f), H(0xFFFFFF), 0.08f);
        }
    c.Fill(d.Rect(0, 210, 256, 46), V(d, 210, 256, 0x6A6E7E, 0x44485A));
    // Pipes along the ceiling and down the wall.
    Paint copper = V(d, 20, 50, 0xF5B07A, 0xB0602E);
    // Joining both runs into one shape lets the outline go round the elbow at (212, 34) without an
    // ink line across it.
    Prop(c, d, Shape::Union(d.Capsule(-10, 34, 212, 34, 9), d.Capsule(212, 34, 212, 240, 9)), copper);
    for (float x : {60.0f, 140.0f}) Prop(c, d, d.Rect(x, 22, 14, 24, 3), Paint::Solid(H(0x8A4A22)), 3);
    Prop(c, d, d.Rect(200, 120, 24, 14, 3), Paint::Solid(H(0x8A4A22)), 3);
    // The hanging bulb and its glow.
    c.Fill(d.Circle(110, 120, 80), Paint::Radial(d.P(110, 120), d.L(80), {{0, H(0xFFE27A, 0.55f)}, {1, H(0xFFE27A, 0)}}));
    c.Fill(d.Capsule(110, 43, 110, 92, 2), Palette::Ink());
    Prop(c, d, d.Rect(102, 90, 16, 12, 3), Paint::Solid(H(0x8A96A8)), 3);
    Prop(c, d, d.Circle(110, 116, 16), Paint::Radial(d.P(106, 110), d.L(18), {{0, H(0xFFFFF0)}, {1, H(0xFFD84A)}}), 3);
    // Barrel and crate.
    Prop(c, d, d.Rect(30, 160, 56, 78, 14), V(d, 160, 238, 0x4AA0E8, 0x2A5AA8));
    for (float y : {176.0f, 218.0f}) c.Fill(d.Rect(30, y, 56, 6), H(0x1E3A70));
    Prop(c, d, d.Rect(132, 178, 62, 60, 4), V(d, 178, 238, 0xD89A5A, 0x9A5E2E));
    c.Fill(Shape::Intersect(Shape::Union(d.Capsule(136, 182, 190, 234, 4), d.Capsule(190, 182, 136, 234, 4)), d.Rect(132, 178, 62, 60)),
           H(0x6E3C1A));
}

}  // namespace

// The position in this list is the index Paint takes, so names and switch cases must stay in step.
// The list is built on the first call and then kept, so the returned reference stays valid.
const std::vector<std::string>& RoomPainter::SpriteNames() {
    static const std::vector<std::string> names = {"GardenSprite",  "LivingRoomSprite", "KitchenSprite", "BathRoomSprite",
                                                   "BedRoomSprite", "AtticSprite",      "RooftopSprite", "BasementSprite"};
    return names;
}

Canvas RoomPainter::Paint(int index, int size) {
    Canvas out(size, size);
    DesignSpace d(static_cast<float>(size), 256);
    ToyPainter toy(out);
    Shape frame = d.Rect(8, 8, 240, 240, 40);
    Shape window = d.Rect(20, 20, 216, 216, 30);
    toy.DropShadow(frame, d.L(5), d.L(7), 0.35f);
    out.Fill(frame.Grow(d.L(5)), Palette::Ink());
    out.Fill(frame, Paint::Vertical(d.L(8), d.L(248), Rgba::Hex(0xFFFFFF), Rgba::Hex(0xE2D6BA)));

    // A separate canvas lets the scenes draw past the window's edge: Mask trims them before
    // anything reaches the frame.
    Canvas scene(size, size);
    switch (index) {
        case 0: Garden(scene, d); break;
        case 1: LivingRoom(scene, d); break;
        case 2: Kitchen(scene, d); break;
        case 3: Bathroom(scene, d); break;
        case 4: Bedroom(scene, d); break;
        case 5: Attic(scene, d); break;
        case 6: Rooftop(scene, d); break;
        case 7: Basement(scene, d); break;
        default: platform::Log::Error("art: there is no map picture " + std::to_string(index)); return out;
    }
    scene.Mask(window);
    // Must precede the scene, which then covers the window area and leaves the 3 units of growth
    // as a dark rim between picture and frame.
    out.Fill(window.Grow(d.L(3)), Palette::Ink(), 0.8f);
    out.Draw(scene, 0, 0);
    // Glass over the picture: a soft gloss and the frame's inner shade at the top.
    toy.Gloss(window, 0.22f, 0.38f, d.L(6));
    // Cutting away the window moved 6 units down leaves a band 6 units deep along the top,
    // thinning round the upper corners.
    out.Fill(Shape::Subtract(window, window.Translate(0, d.L(6))), Palette::Ink(), 0.25f);
    return out;
}

}  // namespace stackfront::tools
