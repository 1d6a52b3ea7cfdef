/*
 * Steps an engine frame by frame to check a part that swings behind a moving body and a component
 * that saves a rendered model as an image. The swing tests move the body between single frames and
 * compare the part's local rotation with the pose read before the first move. The image tests
 * point the persistent data path at a temporary folder before they add the component, so its
 * output paths lie there. A refused or failed render shows as a false result, a logged reason and
 * no file.
 */
#include <filesystem>
#include <string>

#include "combat/debris/DampTail.h"
#include "combat/debris/RenderModelTo2D.h"
#include "platform/Camera.h"
#include "platform/device/Device.h"
#include "platform/input/Screen.h"
#include "platform/render/Screenshot.h"
#include "tests/combat/EffectTestSupport.h"

namespace effecttest {
namespace {

using Stackfront::DampTail;
using Stackfront::RenderModelTo2D;

// Borrowed pointers into the engine's scene. They all go stale once `body` is destroyed, because
// the tail is its child and the component sits on it.
struct Rig {
    platform::GameObject* body;
    platform::Transform* tail;
    DampTail* damp;
};

Rig MakeRig(platform::Engine& engine, float weight) {
    platform::GameObject* body = engine.CreateGameObject("Body");
    platform::GameObject* tail = engine.CreateGameObject("Tail", body->transform());
    tail->transform()->SetLocalPosition({0, 0.3f, -0.4f});
    auto* damp = body->AddComponent<DampTail>();
    // The component acts on the part named here, so it is set before the first frame runs.
    damp->targetChild = tail->transform();
    damp->dampWeight = weight;
    return {body, tail->transform(), damp};
}

TEST_F(EffectTest, DampTailSwingsTowardsTravelAndSettlesBackToRest) {
    struct Case {
        float weight;
        bool swings;
    };
    // The two positive weights must both swing the part, and zero must leave it within 0.01
    // degrees of rest.
    for (const Case c : {Case{0.5f, true}, Case{3.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(c.weight);
        Rig rig = MakeRig(*engine, c.weight);
        // One frame with the body still lets the component start before the rest pose is read.
        Frames(1);
        const platform::Quaternion rest = rig.tail->localRotation();
        // Eight steps of 0.2 carry the body 1.6 units along +x. The frame after each step gives
        // the component eight small moves to follow instead of one jump.
        for (int i = 0; i < 8; ++i) {
            rig.body->transform()->SetPosition(rig.body->transform()->position() + platform::Vector3{0.2f, 0, 0});
            Frames(1);
        }
        const float turned = platform::Quaternion::Angle(rig.tail->localRotation(), rest);
        if (c.swings) {
            EXPECT_GT(turned, 5.0f);
            // The angle above has no sign, so the x part of the forward vector shows which way the
            // part leaned.
            EXPECT_GT(rig.tail->forward().x, 0.05f) << "the part leans towards +x, where it travels";
        } else {
            EXPECT_LT(turned, 0.01f);
        }
        Frames(200);
        // The rotation is allowed half a degree after 200 still frames, while deltaPos must be
        // exactly zero.
        EXPECT_LT(platform::Quaternion::Angle(rig.tail->localRotation(), rest), 0.5f) << "at rest again once the body stops";
        EXPECT_EQ(rig.damp->deltaPos.sqrMagnitude(), 0.0f);
        platform::Destroy(rig.body);
        Frames(1);
    }
}

TEST_F(EffectTest, DampTailWithoutAPartDoesNothing) {
    auto* damp = engine->CreateGameObject("Body")->AddComponent<DampTail>();
    Frames(3);
    EXPECT_EQ(damp->deltaPos.sqrMagnitude(), 0.0f);
    EXPECT_TRUE(ErrorLines().empty());
}

// Gives each test an empty data folder. The folder's name does not change from one test to the
// next within a pass, so it is removed both before and after each of them.
class RenderModelTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // The path is shared by the whole process, so the old value is kept and put back in
        // TearDown.
        previousData_ = platform::Device::persistentDataPath();
        dataDir_ = std::filesystem::temp_directory_path() / ("stackfront-render-model-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(dataDir_);
        platform::Device::SetPersistentDataPath(dataDir_.string());
    }
    void TearDown() override {
        platform::Device::SetPersistentDataPath(previousData_);
        std::filesystem::remove_all(dataDir_);
        EffectTest::TearDown();
    }
    std::filesystem::path dataDir_;

private:
    std::string previousData_;
};

TEST_F(RenderModelTest, PathIsTheDataFolderPatternWithTheFileName) {
    auto* saver = engine->CreateGameObject("Saver")->AddComponent<RenderModelTo2D>();
    saver->filename = "Dretch";
    // PathSave keeps the `{0}` placeholder and OutputFile fills it in, so "Dretch" gives
    // ".../RenderModel/Dretch.png".
    EXPECT_EQ(saver->PathSave, dataDir_.string() + "/RenderModel/{0}.png");
    EXPECT_EQ(saver->OutputFile(), dataDir_.string() + "/RenderModel/Dretch.png");
}

TEST_F(RenderModelTest, BadSetUpIsRefusedWithAReason) {
    auto* saver = engine->CreateGameObject("Saver")->AddComponent<RenderModelTo2D>();
    saver->filename = "Dretch";
    EXPECT_FALSE(saver->StartRender());
    EXPECT_EQ(CountContaining(ErrorLines(), "no camera"), 1);

    // Each stage mends the previous fault and brings in the next, so the reason logged belongs to
    // one known cause.
    saver->_renderTexture = engine->CreateGameObject("ModelCamera")->AddComponent<platform::Camera>();
    saver->filename.clear();
    EXPECT_FALSE(saver->StartRender());
    EXPECT_EQ(CountContaining(ErrorLines(), "no file name"), 1);

    saver->filename = "Dretch";
    saver->renderWidth = 0;
    EXPECT_FALSE(saver->StartRender());
    EXPECT_EQ(CountContaining(ErrorLines(), "is empty"), 1);
    EXPECT_FALSE(std::filesystem::exists(saver->OutputFile()));
}

TEST_F(RenderModelTest, HeadlessWithoutAnOffscreenContextWritesNothingAndRestoresTheScene) {
    // With an offscreen factory the render could succeed, and the failure expected below would not
    // come.
    if (platform::Screenshot::HasOffscreenFactory()) GTEST_SKIP() << "this run can draw offscreen";
    platform::Screen::SetSize(1080, 1920);
    auto* other = engine->CreateGameObject("MainCamera")->AddComponent<platform::Camera>();
    auto* modelCamera = engine->CreateGameObject("ModelCamera")->AddComponent<platform::Camera>();
    auto* saver = engine->CreateGameObject("Saver")->AddComponent<RenderModelTo2D>();
    saver->_renderTexture = modelCamera;
    saver->filename = "Tank";
    EXPECT_FALSE(saver->StartRender());
    // Reading the error lines also clears them, so both checks work on one kept copy.
    const auto errors = ErrorLines();
    EXPECT_EQ(CountContaining(errors, "RenderModelTo2D: "), 1);
    EXPECT_EQ(CountContaining(errors, "Tank.png not written"), 1);
    EXPECT_FALSE(std::filesystem::exists(saver->OutputFile()));
    EXPECT_TRUE(other->enabled()) << "the other cameras draw again";
    EXPECT_EQ(platform::Screen::width(), 1080);
    EXPECT_EQ(platform::Screen::height(), 1920);
    Frames(2);
}

}  // namespace
}  // namespace effecttest
