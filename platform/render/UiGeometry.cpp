/*
 * Builds vertex and index lists for interface graphics. Each Build overload checks that the
 * graphic is visible, chooses a texture source and works out its shape in local units. Images
 * become polygons with texture coordinates, which Append moves to world space and splits into
 * triangle fans; text takes its quads from TextLayout and writes its vertices directly, since they
 * also carry distance-field settings. Builds add to the vertices already in the piece, and after a
 * false result its source and texture may have changed, so the caller should not draw from it.
 */
#include "platform/render/UiGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"
#include "platform/Matrix4x4.h"
#include "platform/RectTransform.h"
#include "platform/render/Font.h"
#include "platform/render/TextLayout.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Maps a local point of `r` to the texture: bottom edge to v1, top edge to v0.
Vector2 UvAt(Vector2 p, UiGeometry::Rect r, UiGeometry::UvRect uv) {
    // A rectangle without width or height maps to fraction 0 instead of dividing by zero. With v0
    // = 0 and v1 = 1, a point a quarter of the way up gets v = 1 - 0.25 = 0.75.
    float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 + (uv.v0 - uv.v1) * fy};
}

// The corners drawn and the rectangle `r` that the texture spans are separate, so a part of `r`
// shows a crop of the picture and not the whole picture squeezed. Points run lower-left,
// upper-left, upper-right, lower-right.
UiGeometry::Polygon RectPolygon(float x0, float y0, float x1, float y1, UiGeometry::Rect r, UiGeometry::UvRect uv) {
    UiGeometry::Polygon p;
    p.points = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (auto& pt : p.points) p.uvs.push_back(UvAt(pt, r, uv));
    return p;
}

float Wrap360(float a) {
    // fmod keeps the sign of its argument, so -90 stays -90 here and becomes 270 below.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Where a ray from c (inside or on the edge of r) at `degrees` leaves the rectangle.
Vector2 ExitPoint(Vector2 c, float degrees, UiGeometry::Rect r) {
    float a = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    // Takes the nearest of the sides the ray is heading for. A direction almost parallel to an
    // axis skips the sides it would hardly approach, which avoids dividing by nearly zero.
    float t = 1e30f;
    const float eps = 1e-6f;
    if (d.x > eps) t = std::min(t, (r.x + r.width - c.x) / d.x);
    if (d.x < -eps) t = std::min(t, (r.x - c.x) / d.x);
    if (d.y > eps) t = std::min(t, (r.y + r.height - c.y) / d.y);
    if (d.y < -eps) t = std::min(t, (r.y - c.y) / d.y);
    if (t > 1e29f) t = 0;
    // For a start point on the edge, rounding can make the distance slightly negative; it then
    // counts as zero.
    return c + d * std::max(t, 0.0f);
}

// The part of `r` swept from `start` by `sweep` degrees around `c`, with dir 1 counter-clockwise
// and -1 clockwise. The pivot comes first so that a fan covers the shape, then the exit point at
// the start, the corners passed on the way, and the exit point at the end. In a 10 by 10 square at
// the origin, pivot (5, 5), start 90, dir -1 and sweep 180 give (5, 10), (10, 10), (10, 0), (5, 0)
// after the pivot: the right half.
UiGeometry::Polygon Wedge(Vector2 c, float start, float dir, float sweep, UiGeometry::Rect r, UiGeometry::UvRect uv) {
    UiGeometry::Polygon p;
    p.points.push_back(c);
    p.points.push_back(ExitPoint(c, start, r));
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    std::vector<std::pair<float, Vector2>> inside;
    const float eps = 1e-3f;
    for (const Vector2& k : corners) {
        Vector2 d = k - c;
        // A corner that is the pivot itself has no direction and is already the first point.
        if (d.magnitude() < 1e-5f) continue;
        float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float delta = dir > 0 ? Wrap360(ang - start) : Wrap360(start - ang);
        // Corners lying exactly on the start or end ray are left out, since ExitPoint supplies
        // those points already.
        if (delta > eps && delta < sweep - eps) inside.push_back({delta, k});
    }
    // Corners were tested in a fixed order; the outline needs them in the order the sweep meets
    // them, or the fan would fold over itself.
    std::sort(inside.begin(), inside.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& k : inside) p.points.push_back(k.second);
    p.points.push_back(ExitPoint(c, start + dir * sweep, r));
    for (auto& pt : p.points) p.uvs.push_back(UvAt(pt, r, uv));
    return p;
}

Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// A button shows its state through the image it clicks on: its target graphic, or, without one, the
// image on its own object. Normal is white, so an idle button draws exactly as its image.
Color ButtonTint(const Image& image) {
    const Button* button = image.gameObject()->GetComponent<Button>();
    if (!button || !button->enabled()) return Color::white();
    const Graphic* target = button->targetGraphic.get();
    // The button tints a different graphic, so this image keeps its own colour.
    if (target && target != &image) return Color::white();
    return button->currentTint();
}

}  // namespace

UiGeometry::Polygon UiGeometry::Simple(Rect r, UvRect uv) { return RectPolygon(r.x, r.y, r.x + r.width, r.y + r.height, r, uv); }

std::vector<UiGeometry::Polygon> UiGeometry::Filled(FillMethod method, int origin, bool clockwise, float amount, Rect r, UvRect uv) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || r.width <= 0 || r.height <= 0) return {};
    const float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // -1 becomes 3. This keeps the table lookups below in range.
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case FillMethod::Horizontal:
            // Even origins grow from the left or bottom edge, odd ones from the right or top. The
            // texture is still mapped over the whole of `r`, so the fill uncovers the picture
            // without stretching it.
            if (origin % 2 == 0) return {RectPolygon(x0, y0, x0 + r.width * amount, y1, r, uv)};
            return {RectPolygon(x1 - r.width * amount, y0, x1, y1, r, uv)};
        case FillMethod::Vertical:
            if (origin % 2 == 0) return {RectPolygon(x0, y0, x1, y0 + r.height * amount, r, uv)};
            return {RectPolygon(x0, y1 - r.height * amount, x1, y1, r, uv)};
        case FillMethod::Radial90: {
            // Corner pivots and the quarter of directions that lies inside the rectangle from each.
            const Vector2 pivots[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
            const float lo[4] = {0, 270, 180, 90};
            // `lo` is the lower end of the quarter; a clockwise fill starts at its upper end and
            // turns back. From the lower-left corner at amount 0.5 it runs from 90 down to 45
            // degrees.
            float start = clockwise ? lo[origin] + 90 : lo[origin];
            return {Wedge(pivots[origin], start, clockwise ? -1.0f : 1.0f, 90 * amount, r, uv)};
        }
        case FillMethod::Radial180: {
            const float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
            const Vector2 pivots[4] = {{cx, y0}, {x0, cy}, {cx, y1}, {x1, cy}};
            // Each pivot is the middle of an edge, and from `lo` the next 180 degrees face into
            // the rectangle. The left edge covers 270 to 450; angles past 360 do no harm, as the
            // sine, cosine and Wrap360 all repeat.
            const float lo[4] = {0, 270, 180, 90};
            float start = clockwise ? lo[origin] + 180 : lo[origin];
            return {Wedge(pivots[origin], start, clockwise ? -1.0f : 1.0f, 180 * amount, r, uv)};
        }
        case FillMethod::Radial360: {
            const float starts[4] = {270, 0, 90, 180};  // bottom, right, top, left
            Vector2 c{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f};
            // At amount 1 the start and end exit points coincide and all four corners lie between
            // them, so the fan closes around the centre.
            return {Wedge(c, starts[origin], clockwise ? -1.0f : 1.0f, 360 * amount, r, uv)};
        }
    }
    return {};
}

std::vector<UiGeometry::Polygon> UiGeometry::Sliced(Rect r, UvRect uv, Sprite::Border b, Sprite::Border ub, bool fillCenter) {
    std::vector<Polygon> out;
    if (r.width <= 0 || r.height <= 0) return out;
    // Borders too wide for the rectangle shrink by a common factor: 30 + 30 in a width of 40 gives
    // 40 / 60, so each becomes 20 and the middle column vanishes. The texture cuts are not scaled,
    // so border art is squashed and not cropped. The divisor exceeds a positive width, so it
    // cannot be zero.
    float sx = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1.0f;
    float sy = b.bottom + b.top > r.height ? r.height / (b.bottom + b.top) : 1.0f;
    const float xs[4] = {r.x, r.x + b.left * sx, r.x + r.width - b.right * sx, r.x + r.width};
    const float ys[4] = {r.y, r.y + b.bottom * sy, r.y + r.height - b.top * sy, r.y + r.height};
    const float us[4] = {uv.u0, uv.u0 + ub.left, uv.u1 - ub.right, uv.u1};
    const float vs[4] = {uv.v1, uv.v1 - ub.bottom, uv.v0 + ub.top, uv.v0};  // bottom to top
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // A missing border or a vanished middle leaves a patch without area, which needs no
            // triangles.
            if (xs[i + 1] - xs[i] <= 1e-6f || ys[j + 1] - ys[j] <= 1e-6f) continue;
            Polygon p;
            p.points = {{xs[i], ys[j]}, {xs[i], ys[j + 1]}, {xs[i + 1], ys[j + 1]}, {xs[i + 1], ys[j]}};
            p.uvs = {{us[i], vs[j]}, {us[i], vs[j + 1]}, {us[i + 1], vs[j + 1]}, {us[i + 1], vs[j]}};
            out.push_back(std::move(p));
        }
    return out;
}

std::vector<UiGeometry::Polygon> UiGeometry::Tiled(Rect r, UvRect uv, Vector2 tile) {
    std::vector<Polygon> out;
    if (r.width <= 0 || r.height <= 0) return out;
    if (tile.x <= 0 || tile.y <= 0) return {Simple(r, uv)};
    // A sprite too small for its rectangle would make thousands of tiles; beyond that, stretch.
    if (r.width / tile.x * (r.height / tile.y) > 4096) return {Simple(r, uv)};
    // The small margin keeps accumulated rounding from starting one more, sliver-thin tile at the
    // far edge.
    for (float y = r.y; y < r.y + r.height - 1e-4f; y += tile.y)
        for (float x = r.x; x < r.x + r.width - 1e-4f; x += tile.x) {
            float w = std::min(tile.x, r.x + r.width - x), h = std::min(tile.y, r.y + r.height - y);
            // Texture coordinates refer to the uncut tile, so the last one is cropped: width 25
            // with tiles of 10 gives pieces 10, 10 and 5 wide, the last showing the left half of
            // the sprite.
            Rect whole{x, y, tile.x, tile.y};
            Polygon p = RectPolygon(x, y, x + w, y + h, whole, uv);
            out.push_back(std::move(p));
        }
    return out;
}

// Expects one texture coordinate for each point of a polygon.
void UiGeometry::Append(const std::vector<Polygon>& polys, const Matrix4x4& m, Color color, Piece& out) {
    for (const Polygon& p : polys) {
        if (p.points.size() < 3) continue;
        // Indices are 16 bits wide. The check comes before a polygon's first vertex is added, so a
        // full piece ends with whole polygons and its indices stay valid.
        if (out.vertices.size() + p.points.size() > 65535) return;
        auto base = static_cast<std::uint16_t>(out.vertices.size());
        for (std::size_t i = 0; i < p.points.size(); ++i) {
            SpriteVertex v;
            Vector3 w = m.MultiplyPoint3x4({p.points[i].x, p.points[i].y, 0});
            v.x = w.x;
            v.y = w.y;
            v.z = w.z;
            v.u = p.uvs[i].x;
            v.v = p.uvs[i].y;
            v.SetColor(color);
            out.vertices.push_back(v);
        }
        // A fan around the first point: five points give the triangles 0 1 2, 0 2 3 and 0 3 4,
        // each offset by `base`.
        for (std::size_t i = 1; i + 1 < p.points.size(); ++i)
            out.indices.insert(out.indices.end(), {base, static_cast<std::uint16_t>(base + i), static_cast<std::uint16_t>(base + i + 1)});
    }
}

bool UiGeometry::Build(const Image& image, Piece& out) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return false;
    float alpha = image.EffectiveAlpha();
    if (alpha <= 0.002f) return false;
    Image::DrawRect d = image.drawRect();
    Rect r{d.x, d.y, d.width, d.height};
    if (r.width <= 0 || r.height <= 0) return false;
    UvRect uv;
    const Sprite* sprite = image.sprite.get();
    bool textured = sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0;
    if (textured) {
        Sprite::UvRect s = sprite->uv();
        uv = {s.u0, s.v0, s.u1, s.v1};
        out.source = Source::Sprite;
        out.texture = sprite->texture;
    } else {
        out.source = Source::White;
        out.texture.reset();
    }
    // Sprite pixels to interface units, as a 100 pixels-per-unit sprite is drawn one to one.
    float unitsPerPixel = textured && sprite->pixelsPerUnit > 0 ? 100.0f / sprite->pixelsPerUnit : 1.0f;
    std::vector<Polygon> polys;
    switch (image.type) {
        case ImageType::Simple:
            polys.push_back(Simple(r, uv));
            break;
        case ImageType::Sliced:
            // Without a border there is nothing to keep at a fixed size, so the image is drawn as
            // one rectangle, and fillCenter then has no effect.
            if (textured && sprite->border.any()) {
                const Sprite::Border px = sprite->border;
                // The border is needed twice: in interface units for the shape and as fractions of
                // the whole texture for its coordinates. At 50 pixels per unit, 16 pixels become
                // 32 units; in a texture 128 wide they are 0.125.
                Sprite::Border b{px.left * unitsPerPixel, px.bottom * unitsPerPixel, px.right * unitsPerPixel, px.top * unitsPerPixel};
                float tw = static_cast<float>(sprite->texture->width), th = static_cast<float>(sprite->texture->height);
                Sprite::Border ub{px.left / tw, px.bottom / th, px.right / tw, px.top / th};
                polys = Sliced(r, uv, b, ub, image.fillCenter);
            } else {
                polys.push_back(Simple(r, uv));
            }
            break;
        case ImageType::Tiled:
            if (textured) polys = Tiled(r, uv, sprite->size() * unitsPerPixel);
            else polys.push_back(Simple(r, uv));
            break;
        case ImageType::Filled:
            polys = Filled(image.fillMethod, image.fillOrigin, image.fillClockwise, image.clampedFillAmount(), r, uv);
            break;
    }
    // A fill amount of zero ends here, as Filled returns no polygons for it.
    if (polys.empty()) return false;
    const Color tint = ButtonTint(image);
    const Color c = WithAlpha(image.color, alpha);
    // The tint multiplies each channel, alpha included, so a white tint changes nothing.
    Append(polys, rt->localToWorldMatrix(), {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}, out);
    return !out.indices.empty();
}

bool UiGeometry::Build(const RawImage& image, Piece& out) {
    RectTransform* rt = image.rectTransform();
    if (!rt) return false;
    float alpha = image.EffectiveAlpha();
    if (alpha <= 0.002f) return false;
    const RectTransform::Rect& rect = rt->GetRect();
    if (rect.width <= 0 || rect.height <= 0) return false;
    const platform::Rect& t = image.uvRect;
    UvRect uv;
    Color color = WithAlpha(image.color, alpha);
    // Clears what an earlier use of the piece may have left, since each branch below sets only the
    // fields it needs.
    out.texture.reset();
    out.renderTexture.reset();
    out.premultiplied = false;
    if (image.renderTexture) {
        // v counts from the bottom row in both uvRect and the camera's picture.
        uv = {t.x, t.y + t.height, t.x + t.width, t.y};
        out.source = Source::RenderTexture;
        out.renderTexture = image.renderTexture;
        out.premultiplied = true;
        // The vertex colour has to be premultiplied like the picture it tints: (1, 0.5, 0) at
        // alpha 0.5 becomes (0.5, 0.25, 0) with alpha 0.5.
        color = {color.r * color.a, color.g * color.a, color.b * color.a, color.a};
    } else if (image.texture && image.texture->width > 0 && image.texture->height > 0) {
        // uvRect counts from the bottom, the uploaded rows from the top.
        uv = {t.x, 1 - (t.y + t.height), t.x + t.width, 1 - t.y};
        // With y = 0 and height 0.5, the lower half of the image, v runs from 0.5 to 1.
        out.source = Source::Sprite;
        out.texture = image.texture;
    } else {
        out.source = Source::White;
    }
    Append({Simple({rect.x, rect.y, rect.width, rect.height}, uv)}, rt->localToWorldMatrix(), color, out);
    return !out.indices.empty();
}

bool UiGeometry::Build(const Text& text, Piece& out) {
    RectTransform* rt = text.rectTransform();
    if (!rt || text.text.empty() || text.fontSize <= 0) return false;
    float alpha = text.EffectiveAlpha();
    if (alpha <= 0.002f) return false;
    const RectTransform::Rect& rect = rt->GetRect();
    TextLayout::Result layout = TextLayout::Layout(text, rect.x, rect.y, rect.width, rect.height);
    // Text whose glyphs all lack bitmaps has no quads and so draws nothing.
    if (layout.quads.empty()) return false;
    out.source = Source::Glyphs;
    out.texture.reset();
    // The distance-field value at which a glyph's edge lies, scaled from a byte to 0..1. Faux bold
    // lowers it, which moves the edge outwards and thickens the strokes.
    const float edge = static_cast<float>(Font::kOnEdge) / 255.0f - (layout.fauxBold ? 0.08f : 0.0f);
    float outline = 0;
    if (text.outline && text.outlineWidth > 0) {
        // Per em of the size drawn (best fit may draw smaller than fontSize).
        float atlasPixels = text.outlineWidth * static_cast<float>(Font::kPixelsPerEm) / std::max(layout.fontSize, 1.0f);
        // Converts atlas pixels to the same 0..1 scale as the edge. The cap keeps the outline's
        // outer threshold, edge minus outline, at 0.02 or more, above the lowest value a texel can
        // hold. An outline of 2 at size 20 is 0.1 em before the conversion.
        outline = std::min(atlasPixels * Font::kDistanceScale / 255.0f, edge - 0.02f);
    }
    Color fill = WithAlpha(text.color, alpha);
    // The outline fades with its own alpha and the canvas group's, not with the alpha of the text
    // colour.
    Color line = WithAlpha(text.outlineColor, text.outlineColor.a * CanvasGroup::EffectiveAlpha(text.gameObject()));
    const Matrix4x4& m = rt->localToWorldMatrix();
    for (const TextLayout::Quad& q : layout.quads) {
        // Stops before a quad that would not fit 16-bit indices, so a very long label loses its
        // last glyphs but keeps whole quads.
        if (out.vertices.size() + 4 > 65535) break;
        auto base = static_cast<std::uint16_t>(out.vertices.size());
        const float px[4] = {q.x0, q.x0, q.x1, q.x1}, py[4] = {q.y0, q.y1, q.y1, q.y0};
        // Corners run lower-left, upper-left, upper-right, lower-right. Since v counts from the
        // top of the atlas, the lower corners take v1.
        const float pu[4] = {q.u0, q.u0, q.u1, q.u1}, pv[4] = {q.v1, q.v0, q.v0, q.v1};
        for (int i = 0; i < 4; ++i) {
            SpriteVertex v;
            Vector3 w = m.MultiplyPoint3x4({px[i], py[i], 0});
            v.x = w.x;
            v.y = w.y;
            v.z = w.z;
            v.u = pu[i];
            v.v = pv[i];
            v.SetColor(fill);
            v.SetOutline(line);
            v.sdfEdge = edge;
            v.outlineWidth = outline;
            out.vertices.push_back(v);
        }
        out.indices.insert(out.indices.end(), {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2), base,
                                               static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
    }
    return !out.indices.empty();
}

}  // namespace platform
