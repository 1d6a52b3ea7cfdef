// The JSON content loaders on any text (templates, scenes, animator controllers, animation clips):
// every fault is a log line naming the file and place, nothing throws out of a loader, and what it
// builds can be torn down again.
#include <cstdint>
#include <string>

#include "platform/GameObject.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/JsonReadContext.h"
#include "platform/Log.h"
#include "platform/TemplateLoader.h"

using namespace platform;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Every component type of the game is linked in, so any "type" a template names is built.
    if (auto json = TemplateLoader::ParseJson(text, "fuzz.json")) {
        std::unique_ptr<GameObject> root = TemplateLoader::FromJson(*json, "fuzz.json");
        auto scene = TemplateLoader::SceneFromJson(*json, "fuzz.json");
        auto controller = AnimatorController::FromJson(*json, "fuzz.json");
        JsonReadContext ctx("fuzz.json");
        auto clip = AnimationClip::FromJson(*json, ctx);
    }
    Log::Drain();
    return 0;
}
