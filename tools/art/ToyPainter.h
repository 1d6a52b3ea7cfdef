#pragma once
#include "tools/art/Canvas.h"
#include "tools/art/Palette.h"
#include "tools/art/Shape.h"

namespace stackfront::tools {

// The house style of the interface art, shared by every painter: shapes moulded from glossy toy
// plastic, lit from the top (light top, darker underside, gloss on the upper half), a bold dark
// outline and a soft drop shadow. Painting the same recipe everywhere keeps the kit coherent.
class ToyPainter {
public:
    explicit ToyPainter(Canvas& canvas) : canvas_(canvas) {}

    Canvas& Target() { return canvas_; }

    void DropShadow(const Shape& shape, float dy = 6, float blur = 8, float opacity = 0.35f);
    // Ink outline of `width` around the shape, then the fill.
    void Outlined(const Shape& shape, const Paint& fill, Rgba outline, float width);
    // The full plastic recipe for a free shape: outline, lit gradient, underside shade, gloss.
    void Plastic(const Shape& shape, const ColorRamp& ramp, float outline = 4, float gloss = 0.5f);
    // A white highlight over the upper part of the shape, fading downwards.
    void Gloss(const Shape& shape, float strength = 0.5f, float coverage = 0.45f, float inset = 5);
    // A chunky button: a face over a darker bottom edge `lip` pixels deep, outline and shadow.
    // The rectangle is the whole button including the edge; the face is its upper part.
    void Button(float x, float y, float width, float height, float radius, const ColorRamp& ramp, float lip = 14,
                float outline = 4, bool glint = true);
    // A round glossy badge (icon backgrounds, toggles).
    void Badge(Vec2f centre, float radius, const ColorRamp& ramp, float lip = 8, float outline = 4);

private:
    Canvas& canvas_;
};

}  // namespace stackfront::tools
