/*
 * Draws the eight numbered skill pictures and the white mask that matches their tile. Paint makes
 * the canvas and a 256-unit design grid, then lays three layers in a fixed order: Tile puts down
 * the background, one picture function draws over it, and Finish adds gloss on top of both. The
 * picture functions give their measures in grid units and let DesignSpace scale them to the
 * requested size. Outlines come from painting order: a grown silhouette in ink goes down first,
 * and the coloured fill then covers its middle. Nothing is kept between calls.
 */
#include "tools/art/SkillIconPainter.h"

#include <cmath>

#include "platform/Log.h"
#include "tools/art/DesignSpace.h"
#include "tools/art/IconPainter.h"
#include "tools/art/Palette.h"
#include "tools/art/ToyPainter.h"

namespace stackfront::tools {

namespace {

const float kPi = 3.14159265358979f;
const float kInk = 7;  // outline in the 256-unit grid

// The tile every picture sits on; its outline reaches kInk - 1 units further out.
Shape TileShape(const DesignSpace& d) { return d.Rect(12, 10, 232, 232, 48); }

// Stacks the tile from back to front, so the order of the fills matters. The face is 12 units
// shorter than the tile (220 against 232), which leaves a dark strip at the foot that reads as the
// tile's thickness.
void Tile(Canvas& c, const DesignSpace& d, const ColorRamp& ramp) {
    ToyPainter toy(c);
    Shape tile = TileShape(d);
    Shape face = d.Rect(12, 10, 232, 220, 48);
    toy.DropShadow(tile, d.L(5), d.L(7), 0.35f);
    c.Fill(tile.Grow(d.L(6)), ramp.outline);
    c.Fill(tile, ramp.dark);
    c.Fill(face, Paint::Vertical(d.L(10), d.L(230), ramp.light, ramp.base));
    Shape well = d.Rect(28, 26, 200, 190, 36);
    c.Fill(well, Paint::Radial(d.P(128, 112), d.L(150), {{0, ramp.base.Shade(0.15f)}, {1, ramp.dark}}));
    // Subtracting a copy moved down 6 units leaves just a thin crescent along the top edge. The
    // face gets its white highlight the same way, with 5 units.
    c.Fill(Shape::Subtract(well, well.Translate(0, d.L(6))), ramp.outline, 0.35f);  // the well's upper lip casts a shade
    c.Fill(Shape::Subtract(face, face.Translate(0, d.L(5))), Palette::White(), 0.45f);
}

// Must run after the picture, so that the gloss lies over tile and picture alike. The rectangle
// repeats the face in Tile; resize the two together.
void Finish(Canvas& c, const DesignSpace& d) {
    ToyPainter(c).Gloss(d.Rect(12, 10, 232, 220, 48), 0.22f, 0.42f, d.L(10));
}

// Takes its measures in grid units and scales them itself, so callers must not pass them through
// d.L first.
Shape Teardrop(const DesignSpace& d, float x, float y, float r, float height, float lean) {
    // A round bottom that tapers into a tip `height` above its centre, leaning sideways.
    Shape ball = d.Circle(x, y, r);
    // The triangle's lower corners lie about 0.98 of the radius from the centre (0.92 across, 0.35
    // up), just inside the ball, so the tip grows out of it without corners sticking out.
    Shape tip = d.Poly({{x - r * 0.92f, y - r * 0.35f}, {x + lean, y - height}, {x + r * 0.92f, y - r * 0.35f}});
    return Shape::SmoothUnion(ball, tip, d.L(r * 0.45f));
}

void Flame(Canvas& c, const DesignSpace& d) {
    // The main tongue runs from 160 - 140 = 20 down to 160 + 60 = 220, the heights the outer
    // gradient uses below. Resizing a drop calls for new gradient ends too.
    Shape outer = Shape::SmoothUnion(Shape::SmoothUnion(Teardrop(d, 128, 160, 60, 140, 10), Teardrop(d, 84, 168, 30, 92, -22), d.L(12)),
                                     Teardrop(d, 172, 166, 32, 96, 20), d.L(12));
    Shape mid = Teardrop(d, 128, 172, 42, 100, -6);
    Shape core = Teardrop(d, 126, 184, 24, 62, 4);
    c.Fill(outer.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(outer, Paint::Vertical(d.L(20), d.L(220), Rgba::Hex(0xFF6A2A), Rgba::Hex(0xD9241C)));
    c.Fill(mid, Paint::Vertical(d.L(70), d.L(214), Rgba::Hex(0xFFC23A), Rgba::Hex(0xFF7A1E)));
    c.Fill(core, Paint::Vertical(d.L(120), d.L(208), Rgba::Hex(0xFFFBD0), Rgba::Hex(0xFFD84A)));
    ToyPainter(c).Gloss(outer, 0.3f, 0.4f, d.L(10));
}

// Growing the polygon by 6 units rounds its corners and moves the top from 40 to 34 and the lower
// point from 214 to 220, which is where the stone gradient in StoneShield starts and ends.
Shape ShieldShape(const DesignSpace& d) {
    return d.Poly({{64, 58}, {128, 40}, {192, 58}, {188, 136}, {128, 214}, {68, 136}}).Grow(d.L(6));
}

void StoneShield(Canvas& c, const DesignSpace& d) {
    Shape shield = ShieldShape(d);
    c.Fill(shield.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(shield, Paint::Vertical(d.L(34), d.L(220), Rgba::Hex(0xC9C2B6), Rgba::Hex(0x7D746A)));
    // Masonry: blocks separated by dark joints, each block with a lit top edge.
    Rgba joint = Rgba::Hex(0x4E463E);
    const float rows[] = {86, 128, 168};
    for (float y : rows) c.Fill(Shape::Intersect(d.Rect(40, y - 3, 176, 6, 3), shield.Grow(-d.L(2))), joint);
    // Each entry is the x, top and bottom of a vertical joint. The inner ends are the row heights
    // above, so moving a row means changing them here. The x positions shift between neighbouring
    // courses to keep the joints staggered.
    const float cuts[][3] = {{104, 46, 86}, {152, 46, 86}, {82, 86, 128}, {128, 86, 128}, {174, 86, 128},
                             {106, 128, 168}, {150, 128, 168}, {128, 168, 214}};
    for (auto& k : cuts) c.Fill(Shape::Intersect(d.Rect(k[0] - 3, k[1], 6, k[2] - k[1], 3), shield.Grow(-d.L(2))), joint);
    // The lower three strips start 3 units under a joint: the one at 86 covers 83 to 89, and its
    // strip begins at 92. The smaller clip shape keeps them further from the shield's edge than
    // the joints.
    for (float y : {50.0f, 92.0f, 134.0f, 174.0f})
        c.Fill(Shape::Intersect(d.Rect(40, y, 176, 5, 2), shield.Grow(-d.L(4))), Palette::White(), 0.25f);
    // A crack and a few pebble dents.
    c.Fill(Shape::Union({d.Capsule(118, 96, 128, 110, 2), d.Capsule(128, 110, 122, 122, 2)}), joint);
    c.Fill(d.Circle(92, 150, 5), joint, 0.6f);
    c.Fill(d.Circle(164, 106, 4), joint, 0.6f);
    c.Fill(shield.Outline(d.L(8)), Rgba::Hex(0x5E564C), 0.5f);
    ToyPainter(c).Gloss(shield, 0.35f, 0.4f, d.L(10));
}

void WindSwirl(Canvas& c, const DesignSpace& d) {
    // Three gusts: straight strokes that end in curls, the top two curling up, the last one down.
    struct Gust {
        float x0, y, curlX, radius;
        bool down;
    };
    const Gust gusts[] = {{40, 80, 146, 24, false}, {60, 136, 186, 24, false}, {44, 178, 132, 20, true}};
    std::vector<Shape> parts;
    for (auto& g : gusts) {
        parts.push_back(d.Capsule(g.x0, g.y, g.curlX, g.y, 9));
        // The curl's centre sits one radius below or above the stroke, so the arc meets the
        // stroke's end at a quarter turn. With y down, +pi/2 is the lowest point of the arc: the
        // first gust has its stroke at 80 and its centre at 56, and 56 + 24 = 80. A downward curl
        // joins at -pi/2, its highest point.
        if (g.down) parts.push_back(d.Arc(g.curlX, g.y + g.radius, g.radius, 18, -kPi * 0.5f, kPi * 0.95f));
        else parts.push_back(d.Arc(g.curlX, g.y - g.radius, g.radius, 18, -kPi * 0.95f, kPi * 0.5f));
    }
    // Joined into one shape before inking, so that no outline runs across the place where a stroke
    // meets its curl.
    Shape wind = Shape::Union(parts);
    c.Fill(wind.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(wind, Paint::Vertical(d.L(40), d.L(220), Palette::White(), Rgba::Hex(0xBDEFFF)));
    Shape dashes = Shape::Union({d.Capsule(190, 186, 214, 186, 5), d.Capsule(196, 44, 214, 44, 5), d.Capsule(26, 108, 40, 108, 5)});
    c.Fill(dashes.Grow(d.L(4)), Palette::Ink());
    c.Fill(dashes, Palette::White());
}

void HeartDrop(Canvas& c, const DesignSpace& d) {
    ToyPainter toy(c);
    Shape heart = Shape::Heart(d.P(122, 116), d.L(158));
    c.Fill(heart.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(heart, Paint::Vertical(d.L(40), d.L(196), Rgba::Hex(0xFF5A6E), Rgba::Hex(0xB0102A)));
    toy.Gloss(heart, 0.45f, 0.42f, d.L(12));
    c.Fill(d.Ellipse(84, 78, 14, 9).Rotate(-0.6f, d.P(84, 78)), Palette::White(), 0.85f);
    // The drop it draws out, falling at the lower right.
    Shape drop = Teardrop(d, 182, 196, 18, 44, -4);
    // The drop is filled with the heart's two reds, so it needs an ink edge of its own to stand
    // apart.
    c.Fill(drop.Grow(d.L(kInk - 1)), Palette::Ink());
    c.Fill(drop, Paint::Vertical(d.L(150), d.L(214), Rgba::Hex(0xFF5A6E), Rgba::Hex(0xB0102A)));
    c.Fill(d.Ellipse(176, 194, 5, 7), Palette::White(), 0.8f);
    // DrawSparkle takes canvas pixels rather than grid units, hence the conversion of both
    // coordinates and the radius.
    IconPainter::DrawSparkle(c, d.L(196), d.L(66), d.L(16));
    IconPainter::DrawSparkle(c, d.L(52), d.L(186), d.L(11));
}

void Meteor(Canvas& c, const DesignSpace& d) {
    // Night sky specks, then the fiery trail, then the rock at its head.
    for (auto& p : {Vec2f{56, 60}, Vec2f{206, 184}, Vec2f{188, 46}, Vec2f{80, 150}})
        IconPainter::DrawSparkle(c, d.L(p.x), d.L(p.y), d.L(9), 0.9f);
    Shape trail = Shape::SmoothUnion(d.Circle(146, 104, 50), d.Poly({{110, 80}, {34, 220}, {170, 140}}), d.L(20));
    c.Fill(trail.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(trail, Paint::Linear(d.P(40, 216), d.P(150, 100), {{0, Rgba::Hex(0xFFE37A)}, {0.5f, Rgba::Hex(0xFF8A1E)}, {1, Rgba::Hex(0xE8361E)}}));
    Shape inner = Shape::SmoothUnion(d.Circle(146, 104, 36), d.Poly({{124, 96}, {62, 196}, {156, 128}}), d.L(14));
    // The glow starts at 0.2 opacity at the tail and is opaque at the head, so it melts into the
    // trail instead of ending in a hard tip.
    c.Fill(inner, Paint::Linear(d.P(60, 196), d.P(146, 104), {{0, Rgba::Hex(0xFFF6C8, 0.2f)}, {1, Rgba::Hex(0xFFE066)}}));
    // Centred 8 units to the right of and above the trail's round end, so the fire shows mainly on
    // the lower left, behind the direction of flight.
    Shape rock = d.Circle(154, 96, 40);
    c.Fill(rock.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(rock, Paint::Vertical(d.L(56), d.L(136), Rgba::Hex(0xA5795A), Rgba::Hex(0x5A3A28)));
    struct Crater {
        float x, y, r;
    };
    for (auto& k : {Crater{140, 84, 10}, Crater{170, 108, 8}, Crater{166, 78, 5}, Crater{144, 116, 6}}) {
        // The lighter disc lies 2 units lower and is painted first; what the dark one leaves
        // uncovered is a lit lower lip.
        c.Fill(d.Circle(k.x, k.y + 2, k.r), Rgba::Hex(0xC89A78), 0.8f);
        c.Fill(d.Circle(k.x, k.y, k.r), Rgba::Hex(0x4A2E20));
    }
    ToyPainter(c).Gloss(rock, 0.35f, 0.4f, d.L(6));
}

void DragonScales(Canvas& c, const DesignSpace& d) {
    ColorRamp gold = Palette::Gold();
    Shape plate = d.Poly({{60, 54}, {128, 34}, {196, 54}, {196, 130}, {128, 218}, {60, 130}}).Grow(d.L(8));
    c.Fill(plate.Grow(d.L(kInk)), Palette::Ink());
    c.Fill(plate, gold.dark);
    Shape inside = plate.Grow(-d.L(12));
    // Rows of overlapping round scales, each lit on top and edged dark at the bottom.
    for (int row = 7; row >= 0; --row) {
        float y = 50 + row * 22.0f;
        // Odd rows move by 17 units, half the 34-unit column pitch, so scales sit over the gaps of
        // the next row. The columns start at -1 to cover the left side, and clipping to the inside
        // trims the excess.
        float offset = (row % 2) * 17.0f;
        for (int col = -1; col < 8; ++col) {
            float x = 44 + col * 34.0f + offset;
            Shape scale = Shape::Intersect(d.Circle(x, y, 19), inside);
            c.Fill(scale, Rgba::Hex(0x0F4A2E));
            // This disc is smaller and 2 units higher than the dark one, which therefore shows 19
            // - 16.5 + 2 = 4.5 units at the bottom but 0.5 at the top.
            c.Fill(Shape::Intersect(d.Circle(x, y - 2, 16.5f), inside), Paint::Vertical(d.L(y - 18), d.L(y + 16), Rgba::Hex(0x8BF0A0), Rgba::Hex(0x1E9A58)));
            c.Fill(Shape::Intersect(d.Ellipse(x - 4, y - 9, 6, 3), inside), Palette::White(), 0.5f);
        }
    }
    // Gold rim and a gem at the heart of the plate.
    c.Fill(Shape::Subtract(plate, inside), Paint::Vertical(d.L(30), d.L(224), gold.light, gold.dark));
    c.Fill(inside.Outline(d.L(3)), gold.outline, 0.8f);
    Shape gem = d.Poly({{128, 92}, {148, 118}, {128, 146}, {108, 118}});
    c.Fill(gem.Grow(d.L(5)), Palette::Ink());
    c.Fill(gem, Paint::Vertical(d.L(92), d.L(146), Rgba::Hex(0xFF8FA0), Rgba::Hex(0xC0183A)));
    c.Fill(d.Poly({{128, 96}, {142, 116}, {128, 118}}), Palette::White(), 0.55f);
    ToyPainter(c).Gloss(plate, 0.3f, 0.4f, d.L(10));
}

// A five-sided crystal standing on base, with its shoulders at 72% of the height. For x 128, base
// 206, width 66 and height 176 the tip is at y 30 and the shoulders at about y 79.
Shape Shard(const DesignSpace& d, float x, float base, float width, float height) {
    return d.Poly({{x, base - height}, {x + width / 2, base - height * 0.72f}, {x + width / 2, base}, {x - width / 2, base},
                   {x - width / 2, base - height * 0.72f}});
}

void IceSpikes(Canvas& c, const DesignSpace& d) {
    struct Spike {
        float x, width, height, tilt;
    };
    // The upright middle spike comes last so that it overlaps the two leaning ones.
    const Spike spikes[] = {{82, 52, 120, -0.42f}, {174, 52, 112, 0.42f}, {128, 66, 176, 0}};
    Rgba light = Rgba::Hex(0xF2FCFF), mid = Rgba::Hex(0x9BE3FF), dark = Rgba::Hex(0x3FA6E8);
    c.Fill(d.Ellipse(128, 206, 92, 18), Rgba::Hex(0xE9F8FF), 0.9f);  // a drift of snow at the foot
    for (auto& s : spikes) {
        // Turning about the foot keeps each spike planted on the line at 206. The facet and the
        // ridge use the same pivot and tilt, or they would slide off the shard.
        Vec2f pivot = d.P(s.x, 206);
        Shape shard = Shard(d, s.x, 206, s.width, s.height).Rotate(s.tilt, pivot);
        c.Fill(shard.Grow(d.L(kInk)), Palette::Ink());
        c.Fill(shard, Paint::Vertical(d.L(206 - s.height), d.L(206), light, dark));
        // Facets: the right half in shade, a bright ridge down the middle.
        Shape right = d.Poly({{s.x, 206 - s.height}, {s.x + s.width / 2, 206 - s.height * 0.72f}, {s.x + s.width / 2, 206}, {s.x, 206}})
                          .Rotate(s.tilt, pivot);
        c.Fill(right, mid.WithAlpha(0.9f));
        c.Fill(Shape::Intersect(shard, d.Capsule(s.x, 206 - s.height + 10, s.x, 200, 3).Rotate(s.tilt, pivot)), Palette::White(), 0.8f);
    }
    IconPainter::DrawSparkle(c, d.L(200), d.L(62), d.L(16));
    IconPainter::DrawSparkle(c, d.L(54), d.L(76), d.L(12));
}

void Hammer(Canvas& c, const DesignSpace& d) {
    // Impact burst behind, then the hammer swung down to the left.
    Shape burst = d.Star(78, 178, 56, 30, 9, 0.2f, 2);
    c.Fill(burst.Grow(d.L(kInk - 2)), Palette::Ink());
    c.Fill(burst, Paint::Radial(d.P(78, 178), d.L(56), {{0, Rgba::Hex(0xFFFBD0)}, {1, Rgba::Hex(0xFFC21E)}}));
    // The hammer is laid out upright and its parts are turned together; a new part needs this same
    // pivot and tilt.
    Vec2f pivot = d.P(128, 128);
    float tilt = -0.62f;
    Shape handle = d.Rect(116, 96, 26, 128, 12).Rotate(tilt, pivot);
    Shape head = d.Rect(56, 48, 144, 66, 16).Rotate(tilt, pivot);
    Shape band1 = d.Rect(84, 48, 12, 66).Rotate(tilt, pivot), band2 = d.Rect(160, 48, 12, 66).Rotate(tilt, pivot);
    // The handle starts at 96, inside the head's span of 48 to 114, and both are inked as one
    // shape, so the outline does not cut between them.
    c.Fill(Shape::Union(handle, head).Grow(d.L(kInk)), Palette::Ink());
    c.Fill(handle, Paint::Linear(d.P(116, 0), d.P(142, 0), {{0, Rgba::Hex(0xD8935A)}, {1, Rgba::Hex(0x8A4E24)}}));
    c.Fill(d.Rect(116, 196, 26, 28, 12).Rotate(tilt, pivot), Rgba::Hex(0xE23B2E));  // grip
    ColorRamp steel = Palette::Ramp(0xF0F4FA, 0xA9B6C8, 0x66738A, 0x2A3242);
    c.Fill(head, Paint::Vertical(d.L(30), d.L(170), steel.light, steel.dark));
    c.Fill(Shape::Intersect(Shape::Union(band1, band2), head), steel.dark, 0.7f);
    ToyPainter(c).Gloss(head, 0.45f, 0.5f, d.L(6));
}

}  // namespace

Canvas SkillIconPainter::Paint(int number, int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 256);
    switch (number) {
        case 1: Tile(c, d, Palette::Ramp(0xFFB25E, 0xF0642A, 0xA8321A, 0x4E140A)); Flame(c, d); break;
        case 2: Tile(c, d, Palette::Ramp(0xE6D3A8, 0xB89968, 0x7A6040, 0x3A2C1A)); StoneShield(c, d); break;
        case 3: Tile(c, d, Palette::Ramp(0x9CF7F0, 0x35C2D8, 0x1C7FA8, 0x0C3A52)); WindSwirl(c, d); break;
        case 4: Tile(c, d, Palette::Ramp(0xD49AF0, 0x8E3EB8, 0x5A1E80, 0x2A0C40)); HeartDrop(c, d); break;
        case 5: Tile(c, d, Palette::Ramp(0x7C8AE8, 0x3A3FA8, 0x20226A, 0x0E0E36)); Meteor(c, d); break;
        case 6: Tile(c, d, Palette::Ramp(0x8FE8B0, 0x2E9E6A, 0x17623E, 0x0A2E1C)); DragonScales(c, d); break;
        case 7: Tile(c, d, Palette::Ramp(0xB8ECFF, 0x4AAEF0, 0x2468B8, 0x102E5C)); IceSpikes(c, d); break;
        case 8: Tile(c, d, Palette::Ramp(0xFFE07A, 0xF5A623, 0xB86A0E, 0x5A3006)); Hammer(c, d); break;
        default:
            // Returns before Finish, so a number such as 9 gives a canvas with neither tile nor
            // gloss on it.
            platform::Log::Error("art: there is no skill picture " + std::to_string(number));
            return c;
    }
    Finish(c, d);
    return c;
}

Canvas SkillIconPainter::Shade(int size) {
    Canvas c(size, size);
    DesignSpace d(static_cast<float>(size), 256);
    // Uses the shape and the 6-unit growth of the outline in Tile, so the mask covers the rim but
    // not the drop shadow. Change both together.
    c.Fill(TileShape(d).Grow(d.L(6)), Palette::White());
    return c;
}

}  // namespace stackfront::tools
