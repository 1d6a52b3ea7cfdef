/*
 * Turns resource paths into sprites, which come either from a PNG of their own or from a named
 * entry in a sprite sheet's JSON. Load finds one sprite and LoadAll collects those of a sheet, a
 * single picture or a listed path. Both register the UI loaders before they look anything up,
 * since the typed loading below relies on them.
 */
#include "platform/ui/Sprite.h"

#include <typeindex>

#include "platform/Log.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiResourceLoaders.h"

namespace platform {

Sprite::UvRect Sprite::uv() const {
    if (!texture || texture->width <= 0 || texture->height <= 0) return {};
    float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    // Pixels become fractions of the texture, as two opposite corners and not a corner and a size:
    // x 64 and width 64 in a texture 256 wide give 0.25 and 0.5.
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<Texture2D> texture, const std::string& name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->rect = {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
    // Moved after the rectangle has read its size; the pointer is empty from here on.
    s->texture = std::move(texture);
    s->name = name;
    return s;
}

// These two are members of Resources (explicit specialisations), declared in Sprite.h so that
// every user of Load<Sprite> sees them.
template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(const std::string& path) {
    RegisterUiResourceLoaders();
    const std::type_index type(typeid(Sprite));
    // A PNG at the full path wins over a sheet entry with the same path.
    if (FindFile(path, {".png"})) return std::static_pointer_cast<Sprite>(LoadErased(type, path, "Sprite"));
    std::size_t slash = path.rfind('/');
    // Splits at the last slash: "ui/icons/sword" looks for "sword" in the sheet "ui/icons". A path
    // with an empty part on either side of that slash is not tried as a sheet.
    if (slash != std::string::npos && slash > 0 && slash + 1 < path.size()) {
        std::string sheetPath = path.substr(0, slash);
        if (FindFile(sheetPath, {".json"})) {
            auto sheet = Load<SpriteSheet>(sheetPath);
            return sheet ? sheet->Find(path.substr(slash + 1)) : nullptr;
        }
    }
    return std::static_pointer_cast<Sprite>(LoadErased(type, path, "Sprite"));  // logs what is missing
}

template <>
std::vector<std::shared_ptr<Sprite>> Resources::LoadAll<Sprite>(const std::string& path) {
    RegisterUiResourceLoaders();
    std::vector<std::shared_ptr<Sprite>> out;
    // A sheet is preferred to a picture of the same name. If it fails to load, the list comes back
    // empty without trying the other forms.
    if (FindFile(path, {".json"})) {
        if (auto sheet = Load<SpriteSheet>(path)) out = sheet->sprites;
        return out;
    }
    if (FindFile(path, {".png"})) {
        if (auto s = Load<Sprite>(path)) out.push_back(s);
        return out;
    }
    // Neither a sheet nor a picture itself, so the paths listed for it are gathered, with sheets
    // adding all their sprites.
    for (auto& p : ListPaths(std::type_index(typeid(Sprite)), path)) {
        if (FindFile(p, {".json"})) {
            if (auto sheet = Load<SpriteSheet>(p)) out.insert(out.end(), sheet->sprites.begin(), sheet->sprites.end());
        } else if (auto s = Load<Sprite>(p)) {
            out.push_back(s);
        }
    }
    if (out.empty()) Log::Error("no sprites at '" + path + "' under " + Root());
    return out;
}

}  // namespace platform
