/*
 * Rasterises shapes into a float pixel buffer and turns the result into PNG bytes. Fill, Draw and
 * Mask work on premultiplied pixels, where fading a pixel means scaling all four channels; At and
 * Rgba8 divide by alpha on the way out, and FromRgba8 multiplies on the way in. Saving runs
 * through SavePng, EncodePng and Rgba8 in turn. Shape distances are negative inside and positive
 * outside, which Fill and Mask both rely on.
 */
#include "tools/art/Canvas.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/device/FileSystem.h"

// The PNG encoder's implementation lives here and nowhere else in the tools, private to this file
// (STB_IMAGE_WRITE_STATIC): the engine carries its own image code, and the symbols must not clash.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace stackfront::tools {

// Sizes below 1 become 1, so there is at least one pixel. The buffer is sized from the members,
// which works because width_ and height_ are declared before pixels_.
Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)), pixels_(static_cast<std::size_t>(width_) * height_) {}

void Canvas::Fill(const Shape& shape, const Paint& paint, float opacity, float softness) {
    if (opacity <= 0) return;
    // Softness divides the distance below, so it must not reach zero.
    softness = std::max(softness, 0.01f);
    const Shape::Box& b = shape.Bounds();
    float pad = softness + 1;
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0 - pad))), y0 = std::max(0, static_cast<int>(std::floor(b.y0 - pad)));
    int x1 = std::min(width_, static_cast<int>(std::ceil(b.x1 + pad))), y1 = std::min(height_, static_cast<int>(std::ceil(b.y1 + pad)));
    // Source-over with the paint sampled at the pixel centre. White at a = 0.5 over opaque black
    // gives a red of 1 * 0.5 + 0 * 0.5 = 0.5 and an alpha of 0.5 + 1 * 0.5 = 1.
    auto blend = [&](int x, int y, float coverage) {
        Vec2f p{x + 0.5f, y + 0.5f};
        Rgba c = paint.At(p);
        float a = std::clamp(c.a * coverage * opacity, 0.0f, 1.0f);
        Pixel& d = pixels_[static_cast<std::size_t>(y) * width_ + x];
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    };
    // Blocks whose centre is far enough from the edge (given how fast the distance can change)
    // are wholly outside, skipped, or wholly inside, filled at full coverage: the same pixels as
    // evaluating every one, at a fraction of the cost.
    const int block = 8;
    const float edge = 0.5f * softness;
    for (int by = y0; by < y1; by += block) {
        for (int bx = x0; bx < x1; bx += block) {
            int ex = std::min(bx + block, x1), ey = std::min(by + block, y1);
            Vec2f centre{(bx + ex) * 0.5f, (by + ey) * 0.5f};
            // The farthest the distance can move between the block's centre and a corner. A full 8
            // x 8 block with slope 1 gives about 5.66, so at softness 1 it is skipped once its
            // centre is more than 6.16 outside.
            float reach = Vec2f{(ex - bx) * 0.5f, (ey - by) * 0.5f}.Length() * shape.Slope();
            float d = shape.At(centre);
            if (d - reach > edge) continue;
            bool inside = d + reach < -edge;
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) {
                    // The ramp is centred on the edge: at softness 6, distance -3 gives 1,
                    // distance 0 gives 0.5 and distance 3 gives 0.
                    float coverage = inside ? 1.0f : std::clamp(0.5f - shape.At({x + 0.5f, y + 0.5f}) / softness, 0.0f, 1.0f);
                    if (coverage > 0) blend(x, y, coverage);
                }
        }
    }
}

void Canvas::Draw(const Canvas& source, int ox, int oy, float opacity) {
    for (int y = 0; y < source.height_; ++y) {
        int ty = oy + y;
        if (ty < 0 || ty >= height_) continue;
        for (int x = 0; x < source.width_; ++x) {
            int tx = ox + x;
            if (tx < 0 || tx >= width_) continue;
            const Pixel& s = source.pixels_[static_cast<std::size_t>(y) * source.width_ + x];
            Pixel& d = pixels_[static_cast<std::size_t>(ty) * width_ + tx];
            float k = 1 - s.a * opacity;
            d.r = s.r * opacity + d.r * k;
            d.g = s.g * opacity + d.g * k;
            d.b = s.b * opacity + d.b * k;
            d.a = s.a * opacity + d.a * k;
        }
    }
}

void Canvas::Mask(const Shape& keep) {
    const int block = 8;
    // Unlike Fill, this walks the whole canvas rather than the shape's bounds, because the pixels
    // far from the shape are the ones to clear.
    for (int by = 0; by < height_; by += block)
        for (int bx = 0; bx < width_; bx += block) {
            int ex = std::min(bx + block, width_), ey = std::min(by + block, height_);
            float reach = Vec2f{(ex - bx) * 0.5f, (ey - by) * 0.5f}.Length() * keep.Slope();
            float d = keep.At({(bx + ex) * 0.5f, (by + ey) * 0.5f});
            if (d + reach < -0.5f) continue;  // wholly kept
            for (int y = by; y < ey; ++y)
                for (int x = bx; x < ex; ++x) {
                    float coverage = d - reach > 0.5f ? 0.0f : std::clamp(0.5f - keep.At({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
                    Pixel& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
                    p = {p.r * coverage, p.g * coverage, p.b * coverage, p.a * coverage};
                }
        }
}

Canvas Canvas::FromRgba8(int width, int height, const std::vector<std::uint8_t>& rgba) {
    Canvas c(width, height);
    if (rgba.size() != c.pixels_.size() * 4) return c;
    for (std::size_t i = 0; i < c.pixels_.size(); ++i) {
        const float a = rgba[i * 4 + 3] / 255.0f;
        c.pixels_[i] = {rgba[i * 4] / 255.0f * a, rgba[i * 4 + 1] / 255.0f * a, rgba[i * 4 + 2] / 255.0f * a, a};
    }
    return c;
}

Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const Pixel& p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    if (p.a <= 0) return {0, 0, 0, 0};
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

std::vector<std::uint8_t> Canvas::Rgba8() const {
    std::vector<std::uint8_t> out(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Pixel& p = pixels_[i];
        // Tested after rounding, so an alpha below about 0.002 counts as clear too, and whatever
        // passes has a positive alpha to divide by. A red of 0.25 at alpha 0.5 becomes 0.5, stored
        // as 128.
        std::uint8_t a = byte(p.a);
        if (a == 0) continue;  // fully clear pixels stay 0,0,0,0 so they compress well
        out[i * 4 + 0] = byte(p.r / p.a);
        out[i * 4 + 1] = byte(p.g / p.a);
        out[i * 4 + 2] = byte(p.b / p.a);
        out[i * 4 + 3] = a;
    }
    return out;
}

std::string Canvas::EncodePng() const {
    std::vector<std::uint8_t> rgba = Rgba8();
    std::string out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // Rows are packed with no padding, hence the stride of width_ * 4. If encoding fails, nothing
    // is appended and the empty string tells SavePng.
    stbi_write_png_to_func(append, &out, width_, height_, 4, rgba.data(), width_ * 4);
    return out;
}

bool Canvas::SavePng(const std::string& file) const {
    std::error_code ec;
    // The error code keeps this call from throwing; a folder that could not be made shows up as a
    // failed write below.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::string bytes = EncodePng();
    if (bytes.empty() || !platform::FileSystem::WriteSharedFileAtomic(file, bytes)) {
        platform::Log::Error("art: cannot write '" + file + "'");
        return false;
    }
    return true;
}

}  // namespace stackfront::tools
