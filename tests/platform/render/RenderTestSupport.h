// Shared set-up of the tests that draw: an engine with an offscreen GL context attached (skipped
// when the machine cannot make one), scene builders and pixel reads.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/input/Screen.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screenshot.h"
#include "tests/platform/render/GLTestContext.h"

namespace rendertest {

using namespace platform;

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The drawn frame, read back once; pixel (x, y) counts y from the bottom like screen points.
class Frame {
public:
    Frame() = default;
    Frame(std::vector<std::uint8_t> px, int w, int h) : px_(std::move(px)), w_(w), h_(h) {}
    Rgb At(int x, int y) const {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return {-1, -1, -1};
        std::size_t i = (static_cast<std::size_t>(h_ - 1 - y) * static_cast<std::size_t>(w_) + static_cast<std::size_t>(x)) * 4;
        return {px_[i], px_[i + 1], px_[i + 2]};
    }
    Rgb At(Vector2 p) const { return At(static_cast<int>(p.x), static_cast<int>(p.y)); }
    int width() const { return w_; }
    int height() const { return h_; }
    bool empty() const { return px_.empty(); }
    const std::vector<std::uint8_t>& pixels() const { return px_; }
    // Pixels in the box [x0, x1) x [y0, y1) that differ from `background` by more than `tolerance`.
    int CountDifferent(int x0, int y0, int x1, int y1, Rgb background, int tolerance = 24) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb p = At(x, y);
                if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > tolerance) ++n;
            }
        return n;
    }

private:
    std::vector<std::uint8_t> px_;
    int w_ = 0, h_ = 0;
};

inline Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 6) {
    int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << got.r << "," << got.g << "," << got.b << ") is not within " << tolerance << " of ("
                                         << want.r << "," << want.g << "," << want.b << ")";
}

class RenderFixture : public ::testing::Test {
public:
    // The screen the frame is drawn for; tests that resize call Resize.
    static constexpr int kWidth = 270, kHeight = 480;

    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
        Screen::SetSize(kWidth, kHeight);
        std::string why;
        auto ctx = stackfront::test::GLTestContext::Create(kWidth, kHeight, &why);
        if (!ctx) GTEST_SKIP() << "no offscreen GL context: " << why;
        module = &RenderModule::Ensure(engine);
        module->drawEachFrame = false;
        ASSERT_TRUE(module->Attach(std::move(ctx), &why)) << why;
    }
    void TearDown() override {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        Log::SetEcho(true);
    }

    // A new context of another size (the same scene seen on another phone).
    void Resize(int w, int h) {
        Screen::SetSize(w, h);
        std::string why;
        auto ctx = stackfront::test::GLTestContext::Create(w, h, &why);
        ASSERT_TRUE(ctx) << why;
        ASSERT_TRUE(module->Attach(std::move(ctx), &why)) << why;
    }

    Frame Draw() {
        EXPECT_TRUE(module->RenderNow(engine));
        int w = 0, h = 0;
        auto px = module->ReadViewport(&w, &h);
        // A look at what the test saw: STACKFRONT_RENDER_DUMP=folder keeps every frame as a PNG.
        if (const char* dir = std::getenv("STACKFRONT_RENDER_DUMP")) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(dir) + "/" + info->test_suite_name() + "." + info->name() + "." + std::to_string(dumped_++) + ".png";
            for (char& c : name)
                if (c == '/' && &c > name.data() + std::string(dir).size()) c = '_';
            Screenshot::WritePng(name, w, h, px);
        }
        return Frame(std::move(px), w, h);
    }

    Camera* MakeCamera(Vector3 position, Vector3 euler, Color background = Color::Hex(0x202830)) {
        GameObject* g = engine.CreateGameObject("Camera");
        g->tag = "MainCamera";
        g->transform()->SetPosition(position);
        g->transform()->SetEulerAngles(euler);
        Camera* c = g->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }

    MeshRenderer* MakeMesh(const std::string& mesh, Vector3 position, Color color, bool unlit = false, Vector3 scale = Vector3::one()) {
        GameObject* g = engine.CreateGameObject(mesh);
        g->transform()->SetPosition(position);
        g->transform()->SetLocalScale(scale);
        MeshRenderer* r = g->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = Material::Solid(color, unlit);
        return r;
    }

    Engine engine;
    RenderModule* module = nullptr;

private:
    int dumped_ = 0;
};

}  // namespace rendertest
