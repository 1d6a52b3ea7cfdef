#include "platform/ui/UiResourceLoaders.h"

#include <filesystem>

#include "platform/Resources.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Texture2D.h"

namespace platform {

void RegisterUiResourceLoaders() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::RegisterLoader<Texture2D>({".png"}, [](const std::string& file, const std::string&) { return Texture2D::LoadFile(file); });
    Resources::RegisterLoader<Sprite>({".png"}, [](const std::string&, const std::string& path) -> std::shared_ptr<Sprite> {
        // Through the texture cache, so a sprite and its texture share pixels.
        auto texture = Resources::Load<Texture2D>(path);
        if (!texture) return nullptr;
        return Sprite::Whole(texture, std::filesystem::path(path).filename().string());
    });
    Resources::RegisterLoader<SpriteSheet>({".json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<SpriteSheet> {
        auto text = Resources::ReadFile(file);
        if (!text) return nullptr;
        return SpriteSheet::Parse(*text, path);
    });
}

namespace {
// The libraries are linked whole, so this runs in every program that has the engine.
const bool registeredAtStart = [] {
    RegisterUiResourceLoaders();
    return true;
}();
}  // namespace

}  // namespace platform
