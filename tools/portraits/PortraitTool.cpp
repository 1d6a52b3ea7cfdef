// `stackfront-tools portraits`: the card pictures. Each of the twenty unit preview models is
// rendered offscreen, framed by its own size, and written to Sprite/CardAvatar/<sprite name>.png
// with a clear background, so it sits on any button, card or slot without a square behind it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/backend/sdl/OffscreenContext.h"
#include "platform/input/Screen.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screenshot.h"
#include "tools/Tool.h"
#include "tools/art/Canvas.h"

namespace stackfront::tools {
namespace {

constexpr int kSize = 256;
// Camera distance per unit of the model's largest extent: the model fills most of the picture.
constexpr float kDistancePerSize = 2.0f;

struct Box {
    platform::Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    bool empty() const { return min.x > max.x; }
    void Add(platform::Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// The corners of every primitive part (primitives span -0.5..0.5 in their own space).
Box Bounds(platform::GameObject* root) {
    Box box;
    for (auto* r : root->GetComponentsInChildren<platform::MeshRenderer>(false)) {
        const auto& m = r->transform()->localToWorldMatrix();
        for (int i = 0; i < 8; ++i)
            box.Add(m.MultiplyPoint3x4({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f}));
    }
    return box;
}

// The model's pixels with a clear background: the same frame drawn over black and over white
// tells how much of each pixel is model (alpha = 1 - (white - black)) and its own colour (the
// black drawing divided by that alpha), so antialiased edges and the soft ground shadow keep
// their partial cover.
std::vector<std::uint8_t> Unmatte(const std::vector<std::uint8_t>& onBlack, const std::vector<std::uint8_t>& onWhite) {
    std::vector<std::uint8_t> out(onBlack.size(), 0);
    for (std::size_t i = 0; i + 3 < onBlack.size() && i + 3 < onWhite.size(); i += 4) {
        float spread = 0;
        for (int k = 0; k < 3; ++k) spread += static_cast<float>(onWhite[i + k]) - static_cast<float>(onBlack[i + k]);
        const float alpha = std::clamp(1.0f - spread / (3 * 255.0f), 0.0f, 1.0f);
        if (alpha < 1.0f / 255) continue;
        for (int k = 0; k < 3; ++k)
            out[i + k] = static_cast<std::uint8_t>(std::clamp(std::lround(onBlack[i + k] / alpha), 0L, 255L));
        out[i + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255));
    }
    return out;
}

bool RenderOne(const std::string& code, const std::string& outFile) {
    platform::Engine engine;
    platform::RenderModule& module = platform::RenderModule::Ensure(engine);
    platform::GameObject* templ = platform::Resources::LoadTemplate(Stackfront::UnitCatalogue::GetPreviewPrefabPath(code));
    if (!templ) return false;
    platform::GameObject* model = platform::Instantiate(templ, platform::Vector3{0, 0, 0}, platform::Quaternion::Euler(0, 150, 0));
    Box box = Bounds(model);
    if (box.empty()) {
        platform::Log::Error("portraits: '" + code + "' has no visible parts");
        return false;
    }
    platform::Vector3 centre = (box.min + box.max) * 0.5f;
    float size = std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z});
    platform::GameObject* cam = engine.CreateGameObject("Portrait Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->fieldOfView = 30;
    // A three-quarter view from slightly above, the whole model in the picture with a small margin.
    float distance = size * kDistancePerSize + 0.4f;
    platform::Vector3 eye = centre + platform::Vector3{0, 0.35f, -1}.normalized() * distance;
    cam->transform()->SetPosition(eye);
    cam->transform()->LookAt(centre);
    platform::GameObject* sun = engine.CreateGameObject("Sun");
    sun->AddComponent<platform::Light>();
    sun->transform()->SetRotation(platform::Light::DefaultRotation());
    engine.Tick(1 / 60.f);
    std::string error;
    auto context = platform::Screenshot::MakeOffscreen(kSize, kSize, &error);
    if (!context || !module.Attach(std::move(context), &error)) {
        platform::Log::Error("portraits: " + code + ": " + error);
        return false;
    }
    module.drawEachFrame = false;
    auto drawOver = [&](platform::Color background) {
        camera->backgroundColor = background;
        int w = 0, h = 0;
        if (!module.RenderNow(engine)) return std::vector<std::uint8_t>{};
        auto px = module.ReadViewport(&w, &h);
        return w == kSize && h == kSize ? px : std::vector<std::uint8_t>{};
    };
    const auto onBlack = drawOver(platform::Color{0, 0, 0, 1});
    const auto onWhite = drawOver(platform::Color{1, 1, 1, 1});
    module.Detach();
    if (onBlack.empty() || onWhite.empty()) {
        platform::Log::Error("portraits: " + code + ": the picture could not be drawn");
        return false;
    }
    return Canvas::FromRgba8(kSize, kSize, Unmatte(onBlack, onWhite)).SavePng(outFile);
}

const RegisterTool kPortraits("portraits", "render the twenty card pictures from the unit preview models into Sprite/CardAvatar/",
                              [](const std::vector<std::string>&) {
    platform::sdl::OffscreenContext::InstallScreenshotFactory();
    platform::Screen::SetSize(kSize, kSize);
    int failures = 0;
    for (int line = 0; line < 2; ++line) {
        for (int i = 0; i < 10; ++i) {
            std::string code = line == 0 ? Stackfront::StaticFuction::GetMeleeSpawnCodeFollowIndex(i)
                                         : Stackfront::StaticFuction::GetAcherSpawnCodeFollowIndex(i);
            std::string file = ResourceRoot() + "/" + Stackfront::UnitCatalogue::GetCardSpritePath(code) + ".png";
            if (RenderOne(code, file)) {
                std::printf("  %-16s -> %s\n", code.c_str(), file.c_str());
            } else {
                ++failures;
            }
        }
    }
    std::printf("portraits: %d written, %d failed\n", 20 - failures, failures);
    return failures == 0 ? 0 : 1;
});

}  // namespace
}  // namespace stackfront::tools
