// Materials from JSON: colours in both notations, flags, errors with file and key, the resource
// loader, inline materials in templates, and a renderer's final colour.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TemplateLoader.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"

using namespace platform;

namespace {

// Counts error lines only, so the same text logged at a lower level does not satisfy a test.
bool Has(const std::vector<LogLine>& lines, const std::string& piece) {
    for (auto& l : lines)
        if (l.level == LogLevel::Error && l.text.find(piece) != std::string::npos) return true;
    return false;
}

class MaterialTest : public ::testing::Test {
protected:
    // Draining throws away lines left by earlier tests, since several tests here require an empty
    // log or count its lines.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
        previousRoot_ = Resources::Root();
        // The test's own name is part of the folder name, so two tests of this fixture do not
        // share files.
        root_ = std::filesystem::temp_directory_path() / ("stackfront-material-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root_ / "Materials");
        Resources::SetRoot(root_.string());
    }
    void TearDown() override {
        // The old root comes back before the folder is deleted, so the resource store does not
        // keep pointing at a folder that is gone.
        Resources::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
        Log::SetEcho(true);
    }
    // The path is relative to the temporary root, and its folder must exist; SetUp makes only
    // Materials. The stream closes within the statement, so a load on the next line sees the full
    // text.
    void Write(const std::string& path, const std::string& text) { std::ofstream(root_ / path) << text; }

    std::filesystem::path root_;
    std::string previousRoot_;
};

TEST_F(MaterialTest, ReadsColoursAndFlags) {
    auto m = Material::FromJson(nlohmann::json::parse(R"({"color": "#3366FF", "emissive": [0.5, 0.25, 0], "unlit": true, "transparent": true})"), "t");
    EXPECT_EQ(m->color, Color::Hex(0x3366FF));
    EXPECT_FLOAT_EQ(m->emissive.r, 0.5f);
    EXPECT_FLOAT_EQ(m->emissive.g, 0.25f);
    EXPECT_TRUE(m->unlit);
    EXPECT_TRUE(m->transparent);
    // A fourth array element sets alpha, here 0.25. Leaving out the unlit key gives false.
    auto rgba = Material::FromJson(nlohmann::json::parse(R"({"color": [1, 0.5, 0, 0.25]})"), "t");
    EXPECT_EQ(rgba->color, (Color{1, 0.5f, 0, 0.25f}));
    EXPECT_FALSE(rgba->unlit);
    // Valid input must pass without a single log line.
    EXPECT_TRUE(Log::Drain().empty());
}

TEST_F(MaterialTest, BadValuesAreReportedWithTheFileAndKeyAndSkipped) {
    // Three keys are wrong in different ways: a hex colour with five digits, a key that does not
    // exist and a string where a boolean belongs. The fourth is valid and comes last, so reading
    // must go on after the errors.
    auto m = Material::FromJson(nlohmann::json::parse(R"({"color": "#12345", "shininess": 3, "unlit": "yes", "emissive": [0, 1, 0]})"),
                                "Materials/Bad.json");
    // The lines are kept in a variable because draining empties the log, and three checks need the
    // same lines.
    auto lines = Log::Drain();
    EXPECT_TRUE(Has(lines, "Materials/Bad.json: at /color"));
    EXPECT_TRUE(Has(lines, "unknown material key 'shininess'"));
    EXPECT_TRUE(Has(lines, "at /unlit"));
    EXPECT_EQ(m->color, Color::white());  // left as it was
    EXPECT_FALSE(m->unlit);
    EXPECT_FLOAT_EQ(m->emissive.g, 1.0f);  // the good key still counts
}

TEST_F(MaterialTest, LoadsFromTheResourceStoreOnceAndNamesBrokenFiles) {
    Write("Materials/Blue.json", R"({"color": "#2050E0"})");
    Write("Materials/Broken.json", R"({"color": )");
    // The name is relative to the root and has no extension; the loader finds Blue.json from it.
    // The same short form is stored in path.
    auto a = Resources::Load<Material>("Materials/Blue");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->color, Color::Hex(0x2050E0));
    EXPECT_EQ(a->path, "Materials/Blue");
    // Comparing pointers shows that the second load returns the same object and not an equal copy.
    EXPECT_EQ(Resources::Load<Material>("Materials/Blue"), a);
    // Text that ends in the middle of a value gives null plus an error naming the file, where a
    // missing file is checked for null alone.
    EXPECT_FALSE(Resources::Load<Material>("Materials/Broken"));
    EXPECT_TRUE(Has(Log::Drain(), "Broken.json"));
    EXPECT_FALSE(Resources::Load<Material>("Materials/Missing"));
}

TEST_F(MaterialTest, TemplatesNameMaterialsOrWriteThemInline) {
    Write("Materials/Orange.json", R"({"color": "#F08020", "emissive": [0.1, 0, 0]})");
    // The three renderers cover the three ways to get a colour: a named material with a tint, a
    // material written in place, and a tint with no material.
    auto tree = TemplateLoader::FromJson(nlohmann::json::parse(R"({"name": "Unit", "components": [
        {"type": "MeshRenderer", "mesh": "Sphere", "material": "Materials/Orange", "color": [1, 1, 1, 0.5]}],
        "children": [{"name": "Hat", "components": [{"type": "MeshRenderer", "mesh": "Cone", "material": {"color": "#7A3FC0", "unlit": true}}]},
                     {"name": "Plain", "components": [{"type": "MeshRenderer", "color": "#30C050"}]}]})"),
                                         "unit.json");
    ASSERT_TRUE(tree);
    auto* body = tree->GetComponent<MeshRenderer>();
    ASSERT_TRUE(body && body->material);
    EXPECT_EQ(body->material->path, "Materials/Orange");
    // The tint multiplies the material, and a see-through tint makes it transparent.
    EXPECT_EQ(body->FinalColor(), (Color::Hex(0xF08020) * Color{1, 1, 1, 0.5f}));
    // Orange.json has no transparent key, so the alpha of 1 * 0.5 = 0.5 is what decides this.
    EXPECT_TRUE(body->IsTransparent());
    EXPECT_FLOAT_EQ(body->FinalEmissive().r, 0.1f);
    auto* hat = tree->transform()->Find("Hat")->gameObject()->GetComponent<MeshRenderer>();
    ASSERT_TRUE(hat->material);
    EXPECT_TRUE(hat->material->unlit);
    EXPECT_EQ(hat->FinalColor(), Color::Hex(0x7A3FC0));
    EXPECT_EQ(hat->sharedMesh(), PrimitiveMeshes::Find("Cone"));
    auto* plain = tree->transform()->Find("Plain")->gameObject()->GetComponent<MeshRenderer>();
    EXPECT_FALSE(plain->material);
    EXPECT_EQ(plain->FinalColor(), Color::Hex(0x30C050));
    EXPECT_EQ(plain->sharedMesh(), PrimitiveMeshes::Find("Box"));  // the default mesh
    // Each leftover line, whatever its level, fails the test and shows its text.
    for (auto& l : Log::Drain()) ADD_FAILURE() << l.text;
}

TEST_F(MaterialTest, ClonesKeepTheSharedMaterialSoSwapsAreCheap) {
    Engine engine;
    GameObject* g = engine.CreateGameObject("Node");
    auto* r = g->AddComponent<MeshRenderer>();
    r->material = Material::Solid(Color::Hex(0x2050E0));
    GameObject* copy = Instantiate(g);
    auto* rc = copy->GetComponent<MeshRenderer>();
    // The clone holds the same material object. Code that edits a material in place therefore
    // changes both renderers, while assigning another one, as below, changes a single renderer.
    EXPECT_EQ(rc->material, r->material);
    // The game's highlight: another material on one renderer leaves the other as it was.
    rc->material = Material::Solid(Color::Hex(0xFFE040));
    EXPECT_EQ(r->FinalColor(), Color::Hex(0x2050E0));
    EXPECT_EQ(rc->FinalColor(), Color::Hex(0xFFE040));
}

TEST_F(MaterialTest, UnknownMeshNamesAreReportedOnceAndDrawNothing) {
    Engine engine;
    GameObject* g = engine.CreateGameObject("Odd");
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = "Teapot";
    EXPECT_FALSE(r->sharedMesh());
    // The second lookup of the same bad name must stay silent, otherwise a renderer asked for its
    // mesh again and again would flood the log.
    EXPECT_FALSE(r->sharedMesh());
    int errors = 0;
    for (auto& l : Log::Drain())
        if (l.text.find("unknown mesh 'Teapot'") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    // A failed lookup does not stick: a new name is looked up afresh.
    r->mesh = "Capsule";
    EXPECT_EQ(r->sharedMesh(), PrimitiveMeshes::Find("Capsule"));
}

}  // namespace
