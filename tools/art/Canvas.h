#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/art/Paint.h"
#include "tools/art/Rgba.h"
#include "tools/art/Shape.h"

namespace stackfront::tools {

// An RGBA drawing surface for the art tool: fills antialiased shapes with paints, composites
// canvases onto each other and encodes PNGs. Pixels are kept premultiplied in floats so layered
// translucent paint (highlights, shadows, glows) blends correctly; the PNG gets straight alpha.
class Canvas {
public:
    Canvas(int width, int height);
    // A canvas holding `rgba` (straight alpha, rows top first, width * height * 4 bytes); an empty
    // one of that size when the bytes do not fit.
    static Canvas FromRgba8(int width, int height, const std::vector<std::uint8_t>& rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Source-over fill. `softness` is the width of the edge ramp in pixels (1 = crisp
    // antialiasing, larger = a blurred edge for shadows and glows).
    void Fill(const Shape& shape, const Paint& paint, float opacity = 1, float softness = 1);
    void Fill(const Shape& shape, Rgba color, float opacity = 1, float softness = 1) {
        Fill(shape, Paint::Solid(color), opacity, softness);
    }
    // Source-over of another canvas with its top-left corner at (x, y).
    void Draw(const Canvas& source, int x, int y, float opacity = 1);
    // Multiplies the alpha of everything outside the shape away (a mask).
    void Mask(const Shape& keep);

    Rgba At(int x, int y) const;  // straight alpha
    std::vector<std::uint8_t> Rgba8() const;
    std::string EncodePng() const;
    // Writes the PNG (creating its folder); false and an error line when it cannot.
    bool SavePng(const std::string& file) const;

private:
    struct Pixel {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
    };
    int width_, height_;
    std::vector<Pixel> pixels_;
};

}  // namespace stackfront::tools
