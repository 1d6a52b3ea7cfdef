/*
 * Generates the primitive shapes out of flat polygons, caches them by type and level of detail,
 * and picks a coarser form for small sizes on screen. Build runs the Add helpers, which append
 * polygons with an outward hint that settles their winding, and then computes the bounds. Name
 * lookups and level choices go through Get, which builds a mesh on first request. A shape is
 * recognised by comparing its pointer with the cached finest mesh, so a mesh taken straight from
 * Build is not matched.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Mathf.h"

namespace platform {
namespace {

// Segments of the round shapes at each level of detail (0 the finest). Spheres keep a few more rings
// than half their sides on the larger levels: with fewer, the facets round a pole that faces the
// camera show as a star.
struct Detail {
    // `capRings` serves one capsule hemisphere and is half of `sphereRings`, so both shapes step
    // by the same angle: 180 / 12 and 90 / 6 are both 15 degrees.
    int sides, sphereRings, capRings;
};
constexpr Detail kDetails[PrimitiveMeshes::kLevels] = {{20, 12, 6}, {16, 10, 5}, {12, 8, 4}, {8, 4, 2}};

Vector3 OnCircle(int i, int n, float r, float y) {
    // Angle 0 lies on +x and a quarter turn on +z: i = 5 of n = 20 gives about (0, y, r). With i =
    // n the circle closes, up to rounding.
    float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    return {std::cos(a) * r, y, std::sin(a) * r};
}

void AddBox(Mesh& m) {
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int a = 0; a < 3; ++a)
        for (int s = -1; s <= 1; s += 2) {
            Vector3 n = axes[a] * static_cast<float>(s);
            // The two other axes follow cyclically. For a = 0 and s = 1 the face centre is (0.5,
            // 0, 0), with u half of y and v half of z. The opposite face has the same corner
            // order, so the hint `n` is what turns its winding round.
            Vector3 u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
            Vector3 c = n * 0.5f;
            m.AddPolygon({c - u - v, c + u - v, c + u + v, c - u + v}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, n);
        }
}

// A band of latitude rings of a sphere-like surface: ring i is at polar angle theta(i), drawn
// around `centreY`. Used by the sphere and by both halves of the capsule.
void AddRings(Mesh& m, int kSides, float radius, float centreY, float theta0, float theta1, int rings, float v0, float v1) {
    for (int r = 0; r < rings; ++r) {
        // Angles run from 0 at the top pole to PI at the bottom one. The first ring of the finest
        // sphere spans 0 to 15 degrees, so y falls from 0.5 to about 0.483 while the ring radius
        // grows from 0 to about 0.129.
        float ta = theta0 + (theta1 - theta0) * static_cast<float>(r) / static_cast<float>(rings);
        float tb = theta0 + (theta1 - theta0) * static_cast<float>(r + 1) / static_cast<float>(rings);
        float ya = centreY + radius * std::cos(ta), yb = centreY + radius * std::cos(tb);
        float ra = radius * std::sin(ta), rb = radius * std::sin(tb);
        float va = v0 + (v1 - v0) * static_cast<float>(r) / static_cast<float>(rings);
        float vb = v0 + (v1 - v0) * static_cast<float>(r + 1) / static_cast<float>(rings);
        for (int s = 0; s < kSides; ++s) {
            float ua = static_cast<float>(s) / kSides, ub = static_cast<float>(s + 1) / kSides;
            Vector3 p0 = OnCircle(s, kSides, ra, ya), p1 = OnCircle(s + 1, kSides, ra, ya);
            Vector3 p2 = OnCircle(s + 1, kSides, rb, yb), p3 = OnCircle(s, kSides, rb, yb);
            // Measured from the sphere's own centre, so the hint points radially for a capsule
            // half as well, whose centre is off the origin.
            Vector3 out = (p0 + p1 + p2 + p3) * 0.25f - Vector3{0, centreY, 0};
            // At a pole two corners coincide, and a quad would yield a triangle without area, so
            // one corner is dropped. The test needs a tolerance because the sine of a float PI is
            // not exactly zero.
            if (ra < 1e-6f) m.AddPolygon({p0, p2, p3}, {{ua, va}, {ub, vb}, {ua, vb}}, out);
            else if (rb < 1e-6f) m.AddPolygon({p0, p1, p2}, {{ua, va}, {ub, va}, {ub, vb}}, out);
            else m.AddPolygon({p0, p1, p2, p3}, {{ua, va}, {ub, va}, {ub, vb}, {ua, vb}}, out);
        }
    }
}

void AddCap(Mesh& m, int kSides, float radius, float y, Vector3 outward) {
    std::vector<Vector3> pts;
    std::vector<Vector2> uvs;
    for (int s = 0; s < kSides; ++s) {
        Vector3 p = OnCircle(s, kSides, radius, y);
        pts.push_back(p);
        // Maps the disc into the 0..1 square: x = -radius gives 0, the centre 0.5 and x = radius
        // 1.
        uvs.push_back({p.x / (2 * radius) + 0.5f, p.z / (2 * radius) + 0.5f});
    }
    m.AddPolygon(pts, uvs, outward);
}

void AddTube(Mesh& m, int kSides, float radius, float y0, float y1, float v0, float v1) {
    for (int s = 0; s < kSides; ++s) {
        float ua = static_cast<float>(s) / kSides, ub = static_cast<float>(s + 1) / kSides;
        Vector3 a = OnCircle(s, kSides, radius, y0), b = OnCircle(s + 1, kSides, radius, y0);
        Vector3 c = OnCircle(s + 1, kSides, radius, y1), d = OnCircle(s, kSides, radius, y1);
        Vector3 out = (a + b) * 0.5f;
        out.y = 0;
        m.AddPolygon({a, b, c, d}, {{ua, v0}, {ub, v0}, {ub, v1}, {ua, v1}}, out);
    }
}

void AddCone(Mesh& m, int kSides) {
    const float r = 0.5f, yb = -0.5f, yt = 0.5f;
    Vector3 apex{0, yt, 0};
    for (int s = 0; s < kSides; ++s) {
        float ua = static_cast<float>(s) / kSides, ub = static_cast<float>(s + 1) / kSides;
        Vector3 a = OnCircle(s, kSides, r, yb), b = OnCircle(s + 1, kSides, r, yb);
        Vector3 out = (a + b) * 0.5f;
        // The side rises 1 while the radius shrinks by 0.5, so its normal has half as much y as
        // radial part: about 0.25 to 0.5 here.
        out.y = r * 0.5f;  // the slant leans outwards and up
        m.AddPolygon({a, b, apex}, {{ua, 0}, {ub, 0}, {(ua + ub) * 0.5f, 1}}, out);
    }
    AddCap(m, kSides, r, yb, Vector3::down());
}

}  // namespace

std::unique_ptr<Mesh> PrimitiveMeshes::Build(PrimitiveType type, int level) {
    // Levels out of range are clamped: -2 becomes 0 and 9 becomes 3.
    const Detail d = kDetails[level < 0 ? 0 : level >= kLevels ? kLevels - 1 : level];
    auto m = std::make_unique<Mesh>();
    switch (type) {
        case PrimitiveType::Box:
            m->name = "Box";
            AddBox(*m);
            break;
        case PrimitiveType::Sphere:
            m->name = "Sphere";
            AddRings(*m, d.sides, 0.5f, 0, 0, Mathf::PI, d.sphereRings, 1, 0);
            break;
        case PrimitiveType::Cylinder:
            m->name = "Cylinder";
            AddTube(*m, d.sides, 0.5f, -1, 1, 0, 1);
            AddCap(*m, d.sides, 0.5f, 1, Vector3::up());
            AddCap(*m, d.sides, 0.5f, -1, Vector3::down());
            break;
        case PrimitiveType::Capsule:
            m->name = "Capsule";
            // The three parts meet at y = 0.5 and y = -0.5, and their v ranges join there at 0.75
            // and 0.25, so a texture runs on across the seams.
            AddRings(*m, d.sides, 0.5f, 0.5f, 0, Mathf::PI * 0.5f, d.capRings, 1, 0.75f);
            AddTube(*m, d.sides, 0.5f, -0.5f, 0.5f, 0.25f, 0.75f);
            AddRings(*m, d.sides, 0.5f, -0.5f, Mathf::PI * 0.5f, Mathf::PI, d.capRings, 0.25f, 0);
            break;
        case PrimitiveType::Cone:
            m->name = "Cone";
            AddCone(*m, d.sides);
            break;
        case PrimitiveType::Plane:
            m->name = "Plane";
            // These corners taken in order face down; the up hint makes AddPolygon reverse them.
            m->AddPolygon({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Vector3::up());
            break;
        case PrimitiveType::Quad:
            m->name = "Quad";
            m->AddPolygon({{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
                          {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Vector3::back());
            break;
    }
    // AddPolygon does not touch the bounds, so they are computed once all polygons are in;
    // otherwise the box would stay a point at the origin.
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Get(PrimitiveType type, int level) {
    // The 7 must match the number of PrimitiveType values, since the enum value is the index.
    // Entries are never replaced, which is what lets pointers identify a shape.
    static std::array<std::array<std::shared_ptr<const Mesh>, kLevels>, 7> cache;
    level = level < 0 ? 0 : level >= kLevels ? kLevels - 1 : level;
    auto& slot = cache[static_cast<std::size_t>(type)][static_cast<std::size_t>(level)];
    if (!slot) slot = Build(type, level);
    return slot;
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Coarser(const Mesh* mesh, int level) {
    if (!mesh || level <= 0) return nullptr;
    // Only the round shapes have coarser forms; a box stays a box.
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Cone})
        if (Get(type).get() == mesh) return Get(type, level);
    return nullptr;
}

std::shared_ptr<const Mesh> PrimitiveMeshes::ForScreen(const Mesh* mesh, const Matrix4x4& model, float pixelsPerUnit) {
    if (!mesh) return nullptr;
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Cone}) {
        if (Get(type).get() != mesh) continue;
        // Length of a column of the model matrix: how long the mesh's unit axis becomes in the
        // world.
        auto axis = [&](int c) { return std::sqrt(model.m[c][0] * model.m[c][0] + model.m[c][1] * model.m[c][1] + model.m[c][2] * model.m[c][2]); };
        // The ring (diameter 1 in the mesh) lies in the mesh's x-z plane.
        float scale = std::max(axis(0), axis(2));
        if (type == PrimitiveType::Sphere) scale = std::max(scale, axis(1));
        // A sphere scaled by 2 at 25 pixels per unit is 50 across: under 115 and 65 but not under
        // 29, so it gets level 2 with 12 sides.
        const int level = LevelForPixels(scale * pixelsPerUnit);
        return level == 0 ? nullptr : Get(type, level);
    }
    return nullptr;
}

std::shared_ptr<const Mesh> PrimitiveMeshes::Find(const std::string& name) {
    static const std::pair<const char*, PrimitiveType> table[] = {
        {"Box", PrimitiveType::Box},         {"Cube", PrimitiveType::Box},       {"Sphere", PrimitiveType::Sphere},
        {"Cylinder", PrimitiveType::Cylinder}, {"Capsule", PrimitiveType::Capsule}, {"Cone", PrimitiveType::Cone},
        {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad},
    };
    // The match is exact, including case, and yields the finest level, the one ForScreen and
    // Coarser recognise.
    for (auto& [n, t] : table)
        if (name == n) return Get(t);
    return nullptr;
}

std::vector<std::string> PrimitiveMeshes::Names() {
    // "Cube" is left out, being a second name for the box.
    return {"Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane", "Quad"};
}

}  // namespace platform
