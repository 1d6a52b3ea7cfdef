// `stackfront-tools portraits`: the card pictures. Each of the twenty unit preview models is
// rendered offscreen, framed by its own size, and written to Sprite/CardAvatar/<sprite name>.png.
#include <algorithm>
#include <cstdio>
#include <string>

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

namespace stackfront::tools {
namespace {

// Used for both width and height, so the picture is square and a model that fits its height fits
// its width as well.
constexpr int kSize = 256;

struct Box {
    // Starts inside out, with min above max, so empty() holds until the first Add, which moves
    // both corners onto that point.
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
        // World matrices make the box surround the model as the caller has already placed and
        // turned it, so Bounds has to run after the model is instantiated.
        const auto& m = r->transform()->localToWorldMatrix();
        // Bits 0, 1 and 2 of i choose the sign of x, y and z: i = 5 (binary 101) gives (0.5, -0.5,
        // 0.5). A rotated part can reach furthest with any of its corners, so all eight count.
        for (int i = 0; i < 8; ++i)
            box.Add(m.MultiplyPoint3x4({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f}));
    }
    return box;
}

// Builds a new engine for each picture, so no earlier model, camera or light can appear in it. The
// camera is placed from the measured box, which is why the model comes first. False means no
// picture was made.
bool RenderOne(const std::string& code, bool alien, const std::string& outFile) {
    platform::Engine engine;
    platform::RenderModule::Ensure(engine);
    platform::GameObject* templ = platform::Resources::LoadTemplate(Stackfront::UnitCatalogue::GetPreviewPrefabPath(code));
    if (!templ) return false;
    platform::GameObject* model = platform::Instantiate(templ, platform::Vector3{0, 0, 0}, platform::Quaternion::Euler(0, 150, 0));
    Box box = Bounds(model);
    // An untouched box would give a size of -2e9 and send the camera to a meaningless place.
    if (box.empty()) {
        platform::Log::Error("portraits: '" + code + "' has no visible parts");
        return false;
    }
    platform::Vector3 centre = (box.min + box.max) * 0.5f;
    // The longest side sets the distance, so a wide or deep model is framed as fully as a tall
    // one.
    float size = std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z});
    platform::GameObject* cam = engine.CreateGameObject("Portrait Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<platform::Camera>();
    camera->fieldOfView = 30;
    camera->backgroundColor = alien ? platform::Color::Hex(0x3B2466) : platform::Color::Hex(0x5E6B3A);
    // A three-quarter view from slightly above, far enough for the whole model.
    float distance = size * 2.3f + 0.5f;
    // Normalizing keeps the eye exactly `distance` from the centre. A model of size 2 gives 5.1:
    // about 1.7 up and 4.8 back, where the 30 degree view spans about 2.7 units.
    platform::Vector3 eye = centre + platform::Vector3{0, 0.35f, -1}.normalized() * distance;
    cam->transform()->SetPosition(eye);
    cam->transform()->LookAt(centre);
    platform::GameObject* sun = engine.CreateGameObject("Sun");
    sun->AddComponent<platform::Light>();
    sun->transform()->SetRotation(platform::Light::DefaultRotation());
    engine.Tick(1 / 60.f);
    std::string error;
    if (!platform::Screenshot::Capture(engine, outFile, &error)) {
        platform::Log::Error("portraits: " + code + ": " + error);
        return false;
    }
    return true;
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
            if (RenderOne(code, line == 0, file)) {
                std::printf("  %-16s -> %s\n", code.c_str(), file.c_str());
            } else {
                ++failures;
            }
        }
    }
    // The 20 is the two lines times ten indices above and must change with them; 3 failures print
    // 17 written.
    std::printf("portraits: %d written, %d failed\n", 20 - failures, failures);
    return failures == 0 ? 0 : 1;
});

}  // namespace
}  // namespace stackfront::tools
