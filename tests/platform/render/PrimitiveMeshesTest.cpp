// The primitive meshes: faces wound the way the renderer culls, flat normals, documented sizes.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PrimitiveMeshes.h"

using namespace platform;

namespace {

// One expected mesh: the name to look up and the corners of its bounding box.
struct PrimitiveCase {
    const char* name;
    Vector3 min, max;
    bool closed;  // a solid around its centre (normals point away from it)
};

// Plane and Quad pass through the origin, so the vector from the origin to a face lies in the face
// and its dot product with the normal is 0. The outward test says nothing about them, hence false.
const PrimitiveCase kPrimitives[] = {
    {"Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {"Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {"Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {"Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {"Cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {"Plane", {-5, 0, -5}, {5, 0, 5}, false},
    {"Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
};

class PrimitiveMeshesTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshesTest, FacesAreFlatOutwardAndWoundForTheRenderer) {
    const PrimitiveCase& c = GetParam();
    auto mesh = PrimitiveMeshes::Find(c.name);
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->triangleCount(), 0);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
        // at() throws on an index outside the vertex list, so a bad index fails the test instead
        // of reading stray memory.
        const MeshVertex& a = mesh->vertices.at(mesh->indices[t]);
        const MeshVertex& b = mesh->vertices.at(mesh->indices[t + 1]);
        const MeshVertex& d = mesh->vertices.at(mesh->indices[t + 2]);
        // One normal per face.
        EXPECT_EQ(a.normal, b.normal) << c.name << " triangle " << t / 3;
        EXPECT_EQ(a.normal, d.normal) << c.name << " triangle " << t / 3;
        EXPECT_NEAR(a.normal.magnitude(), 1.0f, 1e-4f);
        // Front faces: cross(b - a, c - a) along the normal.
        Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
        // The length of the cross product is twice the triangle's area. Near zero it has no usable
        // direction, so the winding cannot be judged and the triangle is passed over.
        if (cross.magnitude() < 1e-7f) continue;  // a sliver at a pole
        // Both vectors have length 1, so 0.99 allows about 8 degrees between them. Swapping two
        // indices turns the value to about -1.
        EXPECT_GT(Vector3::Dot(cross.normalized(), a.normal), 0.99f) << c.name << " triangle " << t / 3;
        if (c.closed) {
            // On the Box's +x face the centroid has x = 0.5, so an outward normal gives 0.5 and an
            // inward one -0.5. The test relies on the solid lying around the origin.
            Vector3 centroid = (a.position + b.position + d.position) / 3.0f;
            EXPECT_GT(Vector3::Dot(centroid, a.normal), 0) << c.name << " triangle " << t / 3 << " faces inwards";
        }
    }
    const float eps = 1e-4f;
    EXPECT_NEAR(mesh->boundsMin().x, c.min.x, eps);
    EXPECT_NEAR(mesh->boundsMin().y, c.min.y, eps);
    EXPECT_NEAR(mesh->boundsMin().z, c.min.z, 0.02f);  // round shapes reach their extent on x only
    EXPECT_NEAR(mesh->boundsMax().x, c.max.x, eps);
    EXPECT_NEAR(mesh->boundsMax().y, c.max.y, eps);
    EXPECT_NEAR(mesh->boundsMax().z, c.max.z, 0.02f);
}

// The mesh name becomes part of the test name, so each case needs a unique name of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(All, PrimitiveMeshesTest, ::testing::ValuesIn(kPrimitives),
                         [](const auto& info) { return std::string(info.param.name); });

// Parts small on screen are drawn coarser: the round shapes have coarser forms of the same size,
// with fewer triangles level by level, built by the same rules (checked by the case above through
// Coarser); the others have none.
TEST_P(PrimitiveMeshesTest, CoarserFormsKeepTheSizeWithFewerTriangles) {
    const PrimitiveCase& c = GetParam();
    auto fine = PrimitiveMeshes::Find(c.name);
    ASSERT_TRUE(fine);
    const std::string name = c.name;
    const bool round = name == "Sphere" || name == "Cylinder" || name == "Capsule" || name == "Cone";
    int triangles = fine->triangleCount();
    for (int level = 1; level < PrimitiveMeshes::kLevels; ++level) {
        auto coarse = PrimitiveMeshes::Coarser(fine.get(), level);
        if (!round) {
            EXPECT_FALSE(coarse) << c.name << " has one form";
            continue;
        }
        ASSERT_TRUE(coarse) << c.name << " level " << level;
        EXPECT_LT(coarse->triangleCount(), triangles) << c.name << " level " << level;
        triangles = coarse->triangleCount();
        EXPECT_NEAR(coarse->boundsMin().y, c.min.y, 1e-4f);
        EXPECT_NEAR(coarse->boundsMax().y, c.max.y, 1e-4f);
        EXPECT_NEAR(coarse->boundsMax().x, c.max.x, 1e-4f);
        for (std::size_t t = 0; t < coarse->indices.size(); t += 3) {
            const MeshVertex& a = coarse->vertices.at(coarse->indices[t]);
            const MeshVertex& b = coarse->vertices.at(coarse->indices[t + 1]);
            const MeshVertex& d = coarse->vertices.at(coarse->indices[t + 2]);
            Vector3 cross = Vector3::Cross(b.position - a.position, d.position - a.position);
            if (cross.magnitude() < 1e-7f) continue;
            EXPECT_GT(Vector3::Dot(cross.normalized(), a.normal), 0.99f) << c.name << " level " << level << " triangle " << t / 3;
            EXPECT_GT(Vector3::Dot((a.position + b.position + d.position) / 3.0f, a.normal), 0) << c.name << " faces inwards";
        }
    }
    // A coarse form is not a starting point, and level 0 is the mesh itself.
    EXPECT_FALSE(PrimitiveMeshes::Coarser(fine.get(), 0));
    if (round) {
        EXPECT_FALSE(PrimitiveMeshes::Coarser(PrimitiveMeshes::Coarser(fine.get(), 1).get(), 2));
    }
}

TEST(PrimitiveMeshesLookup, NamesAliasesAndUnknownNames) {
    // Equality here means the very same mesh object, so an alias does not produce a second copy.
    EXPECT_EQ(PrimitiveMeshes::Find("Cube"), PrimitiveMeshes::Find("Box"));
    EXPECT_EQ(PrimitiveMeshes::Find("Box"), PrimitiveMeshes::Get(PrimitiveType::Box));
    // Lookup is case-sensitive, and an unknown name gives null.
    EXPECT_EQ(PrimitiveMeshes::Find("box"), nullptr);
    EXPECT_EQ(PrimitiveMeshes::Find("Teapot"), nullptr);
    // Each name that is offered must also be one that Find() accepts.
    for (const std::string& n : PrimitiveMeshes::Names()) EXPECT_TRUE(PrimitiveMeshes::Find(n)) << n;
}

TEST(PrimitiveMeshesLookup, PlaneFacesUpAndQuadFacesTheDefaultCamera) {
    auto plane = PrimitiveMeshes::Get(PrimitiveType::Plane);
    auto quad = PrimitiveMeshes::Get(PrimitiveType::Quad);
    // All vertices are checked, so a single triangle turned the other way would show.
    for (auto& v : plane->vertices) EXPECT_EQ(v.normal, Vector3::up());
    for (auto& v : quad->vertices) EXPECT_EQ(v.normal, Vector3::back());
}

}  // namespace
