/*
 * Turns the JSON text of a sprite sheet into sprites that share one texture, and looks them up by
 * name. Parse first settles which texture the sheet uses and loads it, since the rectangles are
 * checked against its size; a failure up to that point yields nullptr. After that a faulty entry
 * costs no more than itself, and a faulty pivot or border costs just that setting. Find and
 * Contains then scan the finished list from the front.
 */
#include "platform/ui/SpriteSheet.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TemplateLoader.h"

namespace platform {

std::shared_ptr<Sprite> SpriteSheet::Find(const std::string& name) const {
    for (auto& s : sprites)
        if (s->name == name) return s;
    Log::Error("sprite sheet '" + path + "' has no sprite named '" + name + "'");
    return nullptr;
}

bool SpriteSheet::Contains(const std::string& name) const {
    for (auto& s : sprites)
        if (s->name == name) return true;
    return false;
}

namespace {

// Writes to `out` while still checking, so after false it may hold a partial result. Callers read
// the array only when this returned true.
bool Numbers(const nlohmann::json& j, std::size_t n, float* out) {
    if (!j.is_array() || j.size() != n) return false;
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}

// Resource paths carry no extension: "Sprite/Units.png" becomes "Sprite/Units". A bare ".png" is
// left alone, so the result is not emptied.
std::string StripPng(std::string p) {
    if (p.size() > 4 && p.compare(p.size() - 4, 4, ".png") == 0) p.resize(p.size() - 4);
    return p;
}

}  // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(const std::string& text, const std::string& path) {
    const std::string source = path + ".json";
    auto parsed = TemplateLoader::ParseJson(text, source);
    if (!parsed) return nullptr;
    const nlohmann::json& j = *parsed;
    if (!j.is_object() || !j.contains("sprites") || !j["sprites"].is_array()) {
        Log::Error(source + ": a sprite sheet is an object with a \"sprites\" list");
        return nullptr;
    }
    std::string texturePath = path;
    if (j.contains("texture")) {
        if (!j["texture"].is_string()) {
            Log::Error(source + ": \"texture\" must be a resource path");
            return nullptr;
        }
        texturePath = StripPng(j["texture"].get<std::string>());
        // Also accepted relative to the sheet's own folder.
        std::size_t slash = path.rfind('/');
        // The path as written wins; the folder is tried only when no such PNG exists. For the
        // sheet "Sprite/Units", a texture "Atlas" becomes "Sprite/Atlas". If neither is found the
        // written path stays, and the error below names it.
        if (!Resources::FindFile(texturePath, {".png"}) && slash != std::string::npos &&
            Resources::FindFile(path.substr(0, slash + 1) + texturePath, {".png"}))
            texturePath = path.substr(0, slash + 1) + texturePath;
    }
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture = Resources::Load<Texture2D>(texturePath);
    if (!sheet->texture) {
        Log::Error(source + ": texture '" + texturePath + "' could not be loaded");
        return nullptr;
    }
    const float tw = static_cast<float>(sheet->texture->width), th = static_cast<float>(sheet->texture->height);
    std::set<std::string> names;
    const auto& list = j["sprites"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        std::string where = source + ": sprites[" + std::to_string(i) + "]";
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
            Log::Error(where + ": needs a \"name\"");
            continue;
        }
        std::string name = e["name"].get<std::string>();
        where += " '" + name + "'";
        // insert reports false in `second` when the name is already in the set, which keeps
        // lookups by name unambiguous.
        if (!names.insert(name).second) {
            Log::Error(where + ": the name is used twice; the first one is kept");
            continue;
        }
        float r[4];
        if (!e.contains("rect") || !Numbers(e["rect"], 4, r)) {
            Log::Error(where + ": \"rect\" must be [x, y, width, height]");
            continue;
        }
        // Touching the edge is allowed: in a texture 64 wide, x 48 with width 16 ends at 64 and
        // passes, while x 49 ends at 65 and is refused.
        if (r[2] <= 0 || r[3] <= 0 || r[0] < 0 || r[1] < 0 || r[0] + r[2] > tw || r[1] + r[3] > th) {
            Log::Error(where + ": rect lies outside the " + std::to_string(static_cast<int>(tw)) + "x" +
                       std::to_string(static_cast<int>(th)) + " texture");
            continue;
        }
        auto s = std::make_shared<Sprite>();
        s->texture = sheet->texture;
        s->name = name;
        s->path = path + "/" + name;
        s->rect = {r[0], r[1], r[2], r[3]};
        float pv[2];
        if (e.contains("pivot")) {
            if (Numbers(e["pivot"], 2, pv)) s->pivot = {pv[0], pv[1]};
            else Log::Error(where + ": \"pivot\" must be [x, y]; using the centre");
        }
        float b[4];
        if (e.contains("border")) {
            // Opposite borders may meet but not overlap: in a sprite 32 wide, left 16 and right 16
            // pass, left 20 and right 16 do not.
            if (Numbers(e["border"], 4, b) && b[0] >= 0 && b[1] >= 0 && b[2] >= 0 && b[3] >= 0 && b[0] + b[2] <= r[2] &&
                b[1] + b[3] <= r[3])
                s->border = {b[0], b[1], b[2], b[3]};
            else
                Log::Error(where + ": \"border\" must be [left, bottom, right, top] within the sprite; ignored");
        }
        sheet->sprites.push_back(std::move(s));
    }
    return sheet;
}

}  // namespace platform
