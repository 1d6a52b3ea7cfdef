#include "tools/art/SpriteSheetBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "platform/Log.h"
#include "platform/device/FileSystem.h"

namespace stackfront::tools {

void SpriteSheetBuilder::Add(SheetSprite sprite) {
    if (sprite.name.empty()) {
        platform::Log::Error("art: a sheet sprite needs a name");
        return;
    }
    for (auto& s : sprites_)
        if (s.name == sprite.name) {
            platform::Log::Error("art: sheet sprite '" + sprite.name + "' is added twice; the first is kept");
            return;
        }
    const auto& b = sprite.border;
    bool badBorder = b[0] < 0 || b[1] < 0 || b[2] < 0 || b[3] < 0 || b[0] + b[2] > sprite.canvas.Width() ||
                     b[1] + b[3] > sprite.canvas.Height();
    if (badBorder) {
        platform::Log::Error("art: sheet sprite '" + sprite.name + "' has a border larger than its picture; dropped");
        sprite.border = {0, 0, 0, 0};
    }
    sprites_.push_back(std::move(sprite));
}

Canvas SpriteSheetBuilder::Pack(int width, int padding, std::vector<Placed>& placed) const {
    for (auto& s : sprites_) width = std::max(width, s.canvas.Width() + 2 * padding);
    std::vector<std::size_t> order(sprites_.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const auto &x = sprites_[a], &y = sprites_[b];
        if (x.canvas.Height() != y.canvas.Height()) return x.canvas.Height() > y.canvas.Height();
        return x.name < y.name;
    });
    placed.assign(sprites_.size(), {});
    int cx = padding, cy = padding, shelf = 0;
    for (std::size_t i : order) {
        const auto& s = sprites_[i];
        if (cx + s.canvas.Width() + padding > width) {
            cx = padding;
            cy += shelf + padding;
            shelf = 0;
        }
        placed[i] = {s.name, cx, cy, s.canvas.Width(), s.canvas.Height(), s.border};
        cx += s.canvas.Width() + padding;
        shelf = std::max(shelf, s.canvas.Height());
    }
    int height = cy + shelf + padding;
    height = (height + 3) / 4 * 4;
    Canvas atlas(width, std::max(height, 4));
    for (std::size_t i = 0; i < sprites_.size(); ++i) atlas.Draw(sprites_[i].canvas, placed[i].x, placed[i].y);
    return atlas;
}

std::string SpriteSheetBuilder::Json(const std::string& texturePath, const std::vector<Placed>& placed) {
    auto quote = [](const std::string& s) {
        std::string out = "\"";
        for (char ch : s) {
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        return out + "\"";
    };
    std::string out = "{\n  \"texture\": " + quote(texturePath) + ",\n  \"sprites\": [\n";
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const auto& p = placed[i];
        out += "    {\"name\": " + quote(p.name) + ", \"rect\": [" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
               std::to_string(p.width) + ", " + std::to_string(p.height) + "], \"pivot\": [0.5, 0.5], \"border\": [" +
               std::to_string(p.border[0]) + ", " + std::to_string(p.border[1]) + ", " + std::to_string(p.border[2]) + ", " +
               std::to_string(p.border[3]) + "]}" + (i + 1 < placed.size() ? ",\n" : "\n");
    }
    return out + "  ]\n}\n";
}

bool SpriteSheetBuilder::Write(const std::string& root, const std::string& path, int width, int padding, int* atlasWidth,
                               int* atlasHeight) const {
    std::vector<Placed> placed;
    Canvas atlas = Pack(width, padding, placed);
    if (atlasWidth) *atlasWidth = atlas.Width();
    if (atlasHeight) *atlasHeight = atlas.Height();
    std::filesystem::path base = std::filesystem::path(root) / path;
    bool ok = atlas.SavePng(base.string() + ".png");
    if (!platform::FileSystem::WriteSharedFileAtomic(base.string() + ".json", Json(path, placed))) {
        platform::Log::Error("art: cannot write '" + base.string() + ".json'");
        ok = false;
    }
    return ok;
}

}  // namespace stackfront::tools
