// Frame cost of a full battle: 30 units of ten primitives each with shadows and health bars, 40
// projectiles (lasers among them), 20 particle effects and the battle interface, drawn offscreen
// on whatever GL the machine has (llvmpipe here). Reports draw calls and triangles per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/input/Screen.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesModule.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/GLTestContext.h"

namespace {

using namespace platform;

// Position and scale are relative to the unit, so one table serves both sides. Turning the unit's
// transform turns all ten parts with it.
struct Part {
    const char* mesh;
    Vector3 position, scale;
    int tone;  // 0 team colour, 1 dark, 2 skin, 3 metal
};

// Ten parts of a toy soldier.
const Part kParts[] = {
    {"Box", {0, 0.55f, 0}, {0.5f, 0.5f, 0.3f}, 0},     {"Sphere", {0, 1.0f, 0}, {0.35f, 0.35f, 0.35f}, 2},
    {"Cone", {0, 1.25f, 0}, {0.4f, 0.2f, 0.4f}, 0},    {"Cylinder", {-0.33f, 0.6f, 0}, {0.12f, 0.2f, 0.12f}, 0},
    {"Cylinder", {0.33f, 0.6f, 0}, {0.12f, 0.2f, 0.12f}, 0}, {"Box", {-0.13f, 0.15f, 0}, {0.18f, 0.3f, 0.2f}, 1},
    {"Box", {0.13f, 0.15f, 0}, {0.18f, 0.3f, 0.2f}, 1}, {"Cylinder", {0.4f, 0.65f, 0.25f}, {0.06f, 0.3f, 0.06f}, 3},
    {"Sphere", {-0.08f, 1.03f, -0.16f}, {0.06f, 0.06f, 0.06f}, 1}, {"Sphere", {0.08f, 1.03f, -0.16f}, {0.06f, 0.06f, 0.06f}, 1},
};

class Battle {
public:
    // Failure is reported through `error`, not by an exception, so a caller must check it before
    // touching `module`. Without a context `module` stays null; if attaching fails it is set, but
    // the scene has not been built.
    explicit Battle(int width, int height) {
        Log::SetEcho(false);
        Screen::SetSize(width, height);
        std::string why;
        auto ctx = stackfront::test::GLTestContext::Create(width, height, &why, 4);
        if (!ctx) {
            error = "no offscreen GL context: " + why;
            return;
        }
        module = &RenderModule::Ensure(engine);
        // The benchmark asks for each picture itself through RenderNow, so the module must not
        // also draw as part of a frame.
        module->drawEachFrame = false;
        if (!module->Attach(std::move(ctx), &why)) {
            error = why;
            return;
        }
        Build();
    }
    // The screen size is static and would outlast this object, so the default is put back for
    // whatever runs next. This also happens after a failed setup, because the constructor returns
    // normally.
    ~Battle() { Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight); }

    std::string error;
    Engine engine;
    RenderModule* module = nullptr;

private:
    // The mesh name also names the object. With a parent, `p` and `s` are relative to it; with
    // none they are world values. The material is shared, not copied, so many parts can point at
    // one.
    MeshRenderer* Mesh(const char* mesh, Vector3 p, Vector3 s, std::shared_ptr<Material> m, Transform* parent = nullptr) {
        GameObject* g = engine.CreateGameObject(mesh, parent);
        g->transform()->SetLocalPosition(p);
        g->transform()->SetLocalScale(s);
        auto* r = g->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = std::move(m);
        return r;
    }

    // The canvas is laid out in its own units and then shrunk: 100 by 14 at a scale of 0.008 is
    // 0.8 by 0.112 in the world. As a child of the unit it follows the unit's position and
    // rotation.
    void HealthBar(Transform* unit, Color fill) {
        GameObject* bar = engine.CreateGameObject("HealthBar", unit, true);
        bar->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        bar->rectTransform()->SetSizeDelta({100, 14});
        bar->transform()->SetLocalPosition({0, 1.6f, 0});
        bar->transform()->SetLocalScale({0.008f, 0.008f, 0.008f});
        // The first pass makes the full-width dark back, the second the coloured fill, cut to 70
        // percent. The back has to come first so that the fill is the later sibling and lies over
        // it.
        for (int i = 0; i < 2; ++i) {
            GameObject* g = engine.CreateGameObject(i ? "Fill" : "Back", bar->transform(), true);
            g->rectTransform()->SetSizeDelta({100, 14});
            auto* img = g->AddComponent<Image>();
            img->color = i ? fill : Color::Hex(0x202020);
            if (i) {
                img->type = ImageType::Filled;
                img->fillMethod = FillMethod::Horizontal;
                img->fillAmount = 0.7f;
            }
        }
    }

    void Build() {
        GameObject* cam = engine.CreateGameObject("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 14, -13});
        cam->transform()->SetEulerAngles({48, 0, 0});
        auto* c = cam->AddComponent<Camera>();
        c->clearFlags = CameraClearFlags::SolidColor;
        c->fieldOfView = 50;
        GameObject* sun = engine.CreateGameObject("Sun");
        sun->transform()->SetRotation(Light::DefaultRotation());
        sun->AddComponent<Light>();

        auto board = Material::Solid(Color::Hex(0xD9B98A));
        auto tileA = Material::Solid(Color::Hex(0xC9A572)), tileB = Material::Solid(Color::Hex(0xB88F5E));
        Mesh("Plane", {0, 0, 0}, {1.2f, 1, 1.8f}, board);
        // Three columns and ten rows, with 0.2 gaps both ways. As a row holds an odd number of
        // tiles, i % 2 alone gives a checkerboard: tile 7 is column 1, row 2, at x = 0, z = -4.2,
        // in tileB, and the tile above it in tileA.
        for (int i = 0; i < 30; ++i) Mesh("Box", {-2.4f + 2.4f * (i % 3), 0.02f, -8 + 1.9f * (i / 3)}, {2.2f, 0.04f, 1.7f}, i % 2 ? tileA : tileB);

        auto blue = Material::Solid(Color::Hex(0x2F6FE0)), orange = Material::Solid(Color::Hex(0xF0842A));
        auto dark = Material::Solid(Color::Hex(0x3A3F2A)), skin = Material::Solid(Color::Hex(0xE8C39E)), metal = Material::Solid(Color::Hex(0x5C6570));
        for (int u = 0; u < 30; ++u) {
            bool enemy = u >= 15;
            GameObject* unit = engine.CreateGameObject("Unit");
            // Fifteen units a side in three columns and five rows, on the same 2.4 by 1.9 spacing
            // as the tiles, so each stands on a tile centre. Unit 20 is an enemy with 20 % 15 = 5,
            // hence row 1: x = 2.4, z = 1.5 + 1.9 = 3.4.
            unit->transform()->SetPosition({-2.4f + 2.4f * (u % 3), 0, (enemy ? 1.5f : -8.0f) + 1.9f * ((u % 15) / 3)});
            unit->transform()->SetEulerAngles({0, enemy ? 180.0f : 0.0f, 0});
            for (const Part& p : kParts) {
                // Only tone 0 depends on the side. The 300 body parts therefore use just five
                // materials between them.
                std::shared_ptr<Material> m = p.tone == 0 ? (enemy ? orange : blue) : p.tone == 1 ? dark : p.tone == 2 ? skin : metal;
                Mesh(p.mesh, p.position, p.scale, m, unit->transform());
            }
            unit->AddComponent<BlobShadow>()->radius = 0.6f;
            HealthBar(unit->transform(), enemy ? Color::Hex(0xF0842A) : Color::Hex(0x2F6FE0));
        }

        auto bullet = Material::Solid(Color::Hex(0xFFE070), true);
        for (int i = 0; i < 40; ++i) {
            Vector3 at{-3.0f + 0.15f * i, 0.8f, -4.0f + 0.2f * i};
            // Every fourth projectile is a beam, which gives 10 lines. Of the other 30, odd
            // indices are spheres (20) and the remaining even ones capsules (10), so the kinds are
            // mixed in creation order.
            if (i % 4 == 0) {
                GameObject* beam = engine.CreateGameObject("Laser");
                auto* line = beam->AddComponent<LineRenderer>();
                line->points = {at, at + Vector3{0.5f, 0, 3}};
                line->width = 0.15f;
                line->color = Color::Hex(0xFF4030);
                line->additive = true;
            } else {
                Mesh(i % 2 ? "Sphere" : "Capsule", at, {0.18f, 0.18f, 0.18f}, bullet);
            }
        }

        ParticlesModule::Ensure(engine);
        for (int e = 0; e < 20; ++e) {
            GameObject* fx = engine.CreateGameObject("Effect");
            fx->transform()->SetPosition({-3.0f + 0.3f * e, 1, -6.0f + 0.6f * e});
            auto* ps = fx->AddComponent<ParticleSystem>();
            // Particles are emitted by hand, 25 per effect and 500 in all. With no speed and a
            // long lifetime, and no Tick in the measuring loop, the same particles are there for
            // every picture.
            ps->main.playOnAwake = false;
            ps->main.startSpeed = 0;
            ps->main.startLifetime = 100;
            ps->main.startSize = 0.4f;
            ps->main.startColor = e % 2 ? Color::Hex(0xFFB040) : Color::Hex(0x90E0FF);
            ps->shape.type = ParticleShapeType::Sphere;
            ps->shape.radius = 0.5f;
            // Blend modes alternate along the diagonal, ten effects of each. Neighbours are about
            // 0.67 apart with a radius of 0.5, so additive and alpha particles overlap.
            ps->renderer.blendMode = e % 2 ? ParticleBlendMode::Additive : ParticleBlendMode::Alpha;
            ps->Emit(25);
        }

        GameObject* canvas = engine.CreateGameObject("Hud", nullptr, true);
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        // Both anchors are the same point, so the size delta is the element's real size and `pos`
        // is an offset from that point. With anchor {0.5, 1}, a y of -80 means 80 units below the
        // top edge.
        auto element = [&](Vector2 anchor, Vector2 pos, Vector2 size) {
            GameObject* g = engine.CreateGameObject("Element", canvas->transform(), true);
            g->rectTransform()->SetAnchors(anchor, anchor);
            g->rectTransform()->SetSizeDelta(size);
            g->rectTransform()->SetAnchoredPosition(pos);
            return g;
        };
        // The text is centred in a fixed 400 by 90 box whatever its font size, so `pos` places the
        // box, not the first letter.
        auto label = [&](Vector2 anchor, Vector2 pos, const std::string& s, int size) {
            auto* t = element(anchor, pos, {400, 90})->AddComponent<Text>();
            t->text = s;
            t->fontSize = size;
            t->bold = true;
            t->outline = true;
            t->outlineWidth = 4;
            t->alignment = TextAnchor::MiddleCenter;
        };
        element({0.5f, 1}, {0, -80}, {1080, 160})->AddComponent<Image>()->color = Color::Hex(0x1E2A3A);
        // Panels at x = 150, 450 and 750, each with a number 30 units right of the panel's
        // position: 1250, 2500 and 3750.
        for (int i = 0; i < 3; ++i) {
            element({0, 1}, {150.0f + 300 * i, -80}, {260, 90})->AddComponent<Image>()->color = Color::Hex(0x33465E);
            label({0, 1}, {180.0f + 300 * i, -80}, std::to_string(1250 * (i + 1)), 56);
        }
        label({0.5f, 1}, {0, -230}, "LEVEL 12", 72);
        for (int i = 0; i < 4; ++i) {
            element({0.5f, 0}, {-360.0f + 240 * i, 160}, {200, 200})->AddComponent<Image>()->color = Color::Hex(0x4A5A70);
            // A half-transparent black image of the same size and place as the button, made after
            // it so that it lies on top. The four fills are 0, 0.25, 0.5 and 0.75, so the first
            // button is uncovered.
            auto* cd = element({0.5f, 0}, {-360.0f + 240 * i, 160}, {200, 200})->AddComponent<Image>();
            cd->color = Color{0, 0, 0, 0.5f};
            cd->type = ImageType::Filled;
            cd->fillAmount = 0.25f * i;
            label({0.5f, 0}, {-360.0f + 240 * i, 60}, "SKILL", 40);
        }
        element({0.5f, 0}, {0, 330}, {900, 40})->AddComponent<Image>()->color = Color::Hex(0x202020);
        // Same place and size as the dark bar before it; at 0.6 it covers 540 of the 900 units.
        auto* progress = element({0.5f, 0}, {0, 330}, {900, 40})->AddComponent<Image>();
        progress->color = Color::Hex(0x40D060);
        progress->type = ImageType::Filled;
        progress->fillMethod = FillMethod::Horizontal;
        progress->fillAmount = 0.6f;
        label({0.5f, 0.5f}, {0, 300}, "FIGHT!", 120);
    }
};

void BM_FullBattleFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!battle.error.empty()) {
        state.SkipWithError(battle.error.c_str());
        return;
    }
    // Must come after the error check, since `module` is null when no context could be made.
    const GLApi& gl = battle.module->renderer()->gl();
    // One frame first: glyphs, uploads and the driver's shader compiles happen once in a game too.
    battle.module->RenderNow(battle.engine);
    // Waits for the warm-up frame to complete, so that none of its work is charged to the first
    // timed one.
    gl.Finish();
    for (auto _ : state) {
        battle.module->RenderNow(battle.engine);
        gl.Finish();  // count the drawing itself, not just handing it to the driver
    }
    // These are the figures of the last frame drawn, not sums over the run. The scene does not
    // change between iterations, so one frame stands for them all.
    state.counters["drawCalls"] = battle.module->lastStats().drawCalls;
    state.counters["triangles"] = battle.module->lastStats().triangles;
}
// The second size has four times the pixels of the first with the same objects, so comparing the
// two shows how much of the cost depends on resolution.
BENCHMARK(BM_FullBattleFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_MeasureLabel(benchmark::State& state) {
    // The label stands alone, with no engine, canvas or GL context, so only the text measurement
    // is timed.
    Text t;
    t.text = "Coins 12345 LEVEL 7";
    t.fontSize = 56;
    t.bold = true;
    TextLayout::Measure(t);  // glyphs made once, as in a running game
    for (auto _ : state) benchmark::DoNotOptimize(TextLayout::Measure(t));
}
BENCHMARK(BM_MeasureLabel);

}  // namespace
