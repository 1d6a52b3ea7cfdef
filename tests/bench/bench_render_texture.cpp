// What model views cost: a 540 x 960 frame with a panel holding 0..3 model views (a unit of ten
// boxes each, 350 px square), and a frame whose model view is resized every time (a panel
// scaling in), drawn offscreen on whatever GL the machine has.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/input/Screen.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RawImage.h"
#include "tests/platform/render/GLTestContext.h"

namespace {

using namespace platform;

// This bit is cleared in the main camera's mask and is the only one set in the preview cameras'
// masks, so the boxes are drawn in the model views and not once more in the main view.
constexpr int kPreviewLayer = 11;

// Builds the whole scene in its constructor and reports failure through error instead of throwing.
// A benchmark has to test error before it uses module, which is still null when no GL context
// could be made.
class PreviewPanel {
public:
    explicit PreviewPanel(int views) {
        Log::SetEcho(false);
        Screen::SetSize(540, 960);
        std::string why;
        auto ctx = stackfront::test::GLTestContext::Create(540, 960, &why, 4);
        if (!ctx) {
            error = "no offscreen GL context: " + why;
            return;
        }
        // With drawEachFrame off, drawing is left to the explicit RenderNow calls, so a loop that
        // also ticks the engine does not pay for a second draw.
        module = &RenderModule::Ensure(engine);
        module->drawEachFrame = false;
        if (!module->Attach(std::move(ctx), &why)) {
            error = why;
            return;
        }
        GameObject* cam = engine.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 5, -10});
        cam->AddComponent<Camera>()->cullingMask = ~(1u << kPreviewLayer);
        engine.CreateGameObject("Sun")->AddComponent<Light>();
        GameObject* canvas = engine.CreateGameObject("Canvas", nullptr, true);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* panel = engine.CreateGameObject("Panel", canvas->transform(), true);
        panel->rectTransform()->SetSizeDelta({1000, 1600});
        panel->AddComponent<Image>()->color = Color::Hex(0x3060A0);
        for (int i = 0; i < views; ++i) {
            GameObject* stage = engine.CreateGameObject("ModelStage", panel->transform());
            // For three views the heights are 500, 0 and -500, the same as those of the pictures
            // below. The stage's scale of 100 turns the preview camera's local distance of 4 into
            // 400 panel units, which is why the clip planes are as far out as 10 and 5000.
            stage->transform()->SetLocalPosition({0, 500.0f - 500 * i, 0});
            stage->transform()->SetLocalScale({100, 100, 100});
            auto material = Material::Solid(Color::Hex(0x70A040));
            for (int p = 0; p < 10; ++p) {
                GameObject* part = engine.CreateGameObject("Part", stage->transform());
                part->layer = kPreviewLayer;
                // The boxes climb in steps of 0.15 and shift sideways in a cycle of three: part 4
                // has 4 % 3 = 1, so x is 0 and y is 0.6. The last part stands at 1.35. A 30 degree
                // view from 4 away spans about 2.14, enough for the whole stack.
                part->transform()->SetLocalPosition({0.15f * (p % 3) - 0.15f, 0.15f * p, 0});
                part->transform()->SetLocalScale({0.4f, 0.14f, 0.4f});
                auto* r = part->AddComponent<MeshRenderer>();
                r->mesh = "Box";
                r->material = material;
            }
            GameObject* eye = engine.CreateGameObject("PreviewCamera", stage->transform());
            eye->transform()->SetLocalPosition({0, 0.8f, -4});
            Camera* c = eye->AddComponent<Camera>();
            c->fieldOfView = 30;
            c->nearClipPlane = 10;
            c->farClipPlane = 5000;
            c->clearFlags = CameraClearFlags::SolidColor;
            // Zero alpha marks the pixels that no box covers as transparent, so the picture does
            // not bring an opaque background of its own.
            c->backgroundColor = {0, 0, 0, 0};
            c->cullingMask = 1u << kPreviewLayer;
            GameObject* picture = engine.CreateGameObject("Picture", panel->transform(), true);
            picture->rectTransform()->SetSizeDelta({700, 450});
            picture->rectTransform()->SetAnchoredPosition({0, 500.0f - 500 * i});
            picture->AddComponent<RawImage>();
            auto* view = picture->AddComponent<ModelView>();
            view->camera = c;
            // Kept so that the resizing benchmark can scale a picture later. The objects belong to
            // the engine, so these pointers hold only as long as it does.
            pictures.push_back(picture->rectTransform());
        }
        engine.Tick(1.0f / 60);
        module->RenderNow(engine);  // shaders, glyphs and textures made once, outside the timing
    }
    // The screen size is static state that outlives this object, so it goes back to the default
    // for whatever runs next in the same process.
    ~PreviewPanel() { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    std::string error;
    Engine engine;
    RenderModule* module = nullptr;
    std::vector<RectTransform*> pictures;
};

// Times drawing alone: the constructor has already ticked the engine once and the loop never ticks
// it again, so the scene is the same in every iteration.
void BM_PanelWithModelViews(benchmark::State& state) {
    PreviewPanel panel(static_cast<int>(state.range(0)));
    if (!panel.error.empty()) {
        state.SkipWithError(panel.error.c_str());
        return;
    }
    for (auto _ : state) {
        panel.module->RenderNow(panel.engine);
        panel.module->context()->PrepareRead();
    }
    // These are the last frame's counts, not sums or averages. As the scene does not change, one
    // frame stands for the run.
    state.counters["drawCalls"] = panel.module->lastStats().drawCalls;
    state.counters["texturePasses"] = panel.module->lastStats().renderTexturePasses;
}
// Zero views is the baseline: the step from 0 to 1 gives the price of a first view, and 3 shows
// how the cost grows with more.
BENCHMARK(BM_PanelWithModelViews)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// Every frame a new texture size, as while a panel with a model view scales in.
void BM_ModelViewResizedEachFrame(benchmark::State& state) {
    PreviewPanel panel(1);
    if (!panel.error.empty()) {
        state.SkipWithError(panel.error.c_str());
        return;
    }
    int step = 0;
    for (auto _ : state) {
        // The scale runs 0.5, 0.55 and so on up to 0.95, then step 10 starts again at 0.5. Two
        // frames in a row never share a scale, so a size kept from the last frame cannot be used
        // again.
        float s = 0.5f + 0.05f * static_cast<float>(step++ % 10);
        panel.pictures[0]->SetLocalScale({s, s, 1});
        // Here the engine is ticked inside the loop so that the frame's updates run with the new
        // scale before the draw. The time therefore includes a frame's update work, which the
        // fixed panel's figures leave out, so the two are not directly comparable.
        panel.engine.Tick(1.0f / 60);
        panel.module->RenderNow(panel.engine);
        panel.module->context()->PrepareRead();
    }
}
BENCHMARK(BM_ModelViewResizedEachFrame)->Unit(benchmark::kMillisecond);

}  // namespace
