// `stackfront-tools effects`: writes the battle's particle effect templates, the plastic pieces of
// fallen soldiers and the dragon-armor ring from the recipe tables in EffectGenerator.cpp. Retune
// the tables and run the tool again; never edit the generated JSON by hand.
// `stackfront-tools effects --preview DIR` draws each written effect offscreen a moment after it
// starts (and the models at rest) into DIR/<name>.png, to judge a retune by eye.
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/StandardModules.h"
#include "platform/backend/sdl/OffscreenContext.h"
#include "platform/input/Screen.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screenshot.h"
#include "tools/Tool.h"
#include "tools/effects/EffectGenerator.h"

namespace stackfront::tools {
namespace {

// One picture: the template on a board-coloured floor, seen from the battle camera's angle.
bool Preview(const std::string& path, float seconds, const std::string& outFile) {
    platform::Engine engine;
    platform::AddStandardModules(engine, "");
    platform::RenderModule::Ensure(engine);
    platform::GameObject* templ = platform::Resources::LoadTemplate(path);
    if (!templ) return false;
    platform::GameObject* floor = engine.CreateGameObject("Floor");
    floor->transform()->SetLocalScale({0.3f, 1, 0.3f});
    auto* floorMesh = floor->AddComponent<platform::MeshRenderer>();
    floorMesh->mesh = "Plane";
    floorMesh->color = platform::Color::Hex(0xE8D4A8);
    platform::Instantiate(templ, platform::Vector3{0, path.find("SoldierPlasticParts") != std::string::npos ? 0.1f : 0.45f, 0},
                          platform::Quaternion::identity());
    platform::GameObject* cam = engine.CreateGameObject("Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->fieldOfView = 30;
    camera->backgroundColor = platform::Color::Hex(0xE9DCC6);
    const bool small = path.find("SoldierPlasticParts") != std::string::npos;
    cam->transform()->SetPosition(small ? platform::Vector3{0, 0.45f, -0.7f} : platform::Vector3{0, 2.6f, -4.2f});
    cam->transform()->LookAt(platform::Vector3{0, small ? 0.1f : 0.5f, 0});
    platform::GameObject* sun = engine.CreateGameObject("Sun");
    sun->AddComponent<platform::Light>();
    sun->transform()->SetRotation(platform::Light::DefaultRotation());
    const int frames = std::max(1, static_cast<int>(seconds * 60));
    for (int i = 0; i < frames; ++i) engine.Tick(1 / 60.f);
    std::string error;
    if (!platform::Screenshot::Capture(engine, outFile, &error)) {
        platform::Log::Error("effects: preview of " + path + ": " + error);
        return false;
    }
    return true;
}

int PreviewAll(const std::string& dir) {
    platform::sdl::OffscreenContext::InstallScreenshotFactory();
    platform::Screen::SetSize(360, 360);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    platform::Resources::SetRoot(ResourceRoot());
    int failures = 0;
    auto one = [&](const std::string& path, float seconds) {
        const std::string file = dir + "/" + std::filesystem::path(path).filename().string() + ".png";
        if (Preview(path, seconds, file)) std::printf("  %s\n", file.c_str());
        else ++failures;
    };
    for (const auto& e : EffectGenerator::EffectPaths()) one(e.path, e.looping ? 1.0f : 0.15f);
    for (const auto& p : EffectGenerator::PlasticPartPaths()) one(p, 0);
    one(EffectGenerator::kDragonArmor, 0);
    return failures == 0 ? 0 : 1;
}

const RegisterTool kEffects("effects", "write the effect templates, soldier plastic pieces and the dragon-armor model",
                            [](const std::vector<std::string>& args) {
    if (args.size() == 2 && args[0] == "--preview") return PreviewAll(args[1]);
    if (!args.empty()) {
        std::fprintf(stderr, "usage: stackfront-tools effects [--preview DIR]\n");
        return 2;
    }
    std::vector<EffectGenerator::Written> written;
    const bool ok = EffectGenerator::Generate(ResourceRoot(), &written);
    for (const auto& w : written) {
        if (w.looping) std::printf("  %-60s loops\n", w.file.c_str());
        else if (w.lastsFor > 0) std::printf("  %-60s %4.2f s\n", w.file.c_str(), w.lastsFor);
        else std::printf("  %s\n", w.file.c_str());
    }
    std::printf("effects: %zu files\n", written.size());
    return ok ? 0 : 1;
});

}  // namespace
}  // namespace stackfront::tools
