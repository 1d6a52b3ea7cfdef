/*
 * Builds the glossy look by stacking fills on the canvas held by reference, so each call paints
 * over what is already there. Plastic, Button and Badge go from outline to body to edge shading
 * and finish with Gloss, the latter two after a DropShadow. Sizes are in canvas pixels.
 */
#include "tools/art/ToyPainter.h"

#include <algorithm>

namespace stackfront::tools {

void ToyPainter::DropShadow(const Shape& shape, float dy, float blur, float opacity) {
    // Dividing by the shadow colour's own alpha makes `opacity` the final strength: with an alpha
    // of 0.5, 0.35 becomes 0.7, and 0.7 * 0.5 is 0.35 again.
    canvas_.Fill(shape.Translate(0, dy), Palette::Shadow(), opacity / Palette::Shadow().a, blur);
}

void ToyPainter::Outlined(const Shape& shape, const Paint& fill, Rgba outline, float width) {
    if (width > 0) canvas_.Fill(shape.Grow(width), outline);
    canvas_.Fill(shape, fill);
}

void ToyPainter::Gloss(const Shape& shape, float strength, float coverage, float inset) {
    const Shape::Box& b = shape.Bounds();
    float h = b.y1 - b.y0;
    // The rectangle exceeds the bounds by 1 at the top and sides, so only its lower edge cuts the
    // shape. For bounds from y 10 to 110 and coverage 0.45 that edge is at y 55.
    Shape top = Shape::Intersect(shape.Grow(-inset), Shape::Rect(b.x0 - 1, b.y0 - 1, b.x1 - b.x0 + 2, h * coverage + 1));
    canvas_.Fill(top, Paint::Vertical(b.y0, b.y0 + h * coverage, Palette::White().WithAlpha(strength),
                                      Palette::White().WithAlpha(strength * 0.15f)));
}

void ToyPainter::Plastic(const Shape& shape, const ColorRamp& ramp, float outline, float gloss) {
    const Shape::Box& b = shape.Bounds();
    if (outline > 0) canvas_.Fill(shape.Grow(outline), ramp.outline);
    canvas_.Fill(shape, Paint::Linear({0, b.y0}, {0, b.y1}, {{0, ramp.light}, {0.45f, ramp.base}, {0.8f, ramp.base}, {1, ramp.dark}}));
    // Underside: the lower rim in the dark tone, as if the piece had thickness.
    float depth = std::max(2.0f, (b.y1 - b.y0) * 0.06f);
    canvas_.Fill(Shape::Subtract(shape, shape.Translate(0, -depth)), ramp.dark, 0.9f);
    if (gloss > 0) Gloss(shape, gloss);
}

void ToyPainter::Button(float x, float y, float w, float h, float r, const ColorRamp& ramp, float lip, float outline, bool glint) {
    Shape full = Shape::RoundRect(x, y, w, h, r);
    Shape face = Shape::RoundRect(x, y, w, h - lip, r);
    DropShadow(full, 5, 7, 0.3f);
    canvas_.Fill(full.Grow(outline), ramp.outline);
    // Starts one radius above the face's bottom, where its corners begin to curve away and uncover
    // this layer.
    canvas_.Fill(full, Paint::Vertical(y + h - lip - r, y + h, ramp.dark, ramp.dark.Shade(-0.25f)));
    canvas_.Fill(face, Paint::Vertical(y, y + h - lip, ramp.light, ramp.base));
    // A bright rim along the top edge and a soft gloss over the upper half of the face.
    canvas_.Fill(Shape::Subtract(face, face.Translate(0, 4)), Palette::White(), 0.45f);
    Gloss(face, 0.32f, 0.46f, 7);
    if (!glint) return;
    // The little specular glint toy buttons get near their top-left corner.
    float gr = std::max(3.0f, r * 0.16f);
    canvas_.Fill(Shape::Capsule({x + r * 0.75f, y + r * 0.55f}, {x + r * 0.75f + r * 0.6f, y + r * 0.45f}, gr), Palette::White(), 0.85f);
    // Placed 2.6 gr past the end of the streak, which leaves a gap of about 0.85 gr between the
    // two.
    canvas_.Fill(Shape::Circle({x + r * 0.75f + r * 0.6f + gr * 2.6f, y + r * 0.42f}, gr * 0.75f), Palette::White(), 0.85f);
}

void ToyPainter::Badge(Vec2f c, float radius, const ColorRamp& ramp, float lip, float outline) {
    Shape full = Shape::Circle(c, radius);
    // Moving the centre up by half the lip and shortening the vertical radius equally keeps the
    // top in place and lifts the bottom by the whole lip.
    Shape face = Shape::Ellipse({c.x, c.y - lip / 2}, radius, radius - lip / 2);
    DropShadow(full, 4, 6, 0.3f);
    canvas_.Fill(full.Grow(outline), ramp.outline);
    canvas_.Fill(full, ramp.dark);
    canvas_.Fill(face, Paint::Vertical(c.y - radius, c.y + radius - lip, ramp.light, ramp.base));
    canvas_.Fill(Shape::Subtract(face, face.Translate(0, 3)), Palette::White(), 0.4f);
    Gloss(face, 0.35f, 0.45f, radius * 0.12f);
}

}  // namespace stackfront::tools
