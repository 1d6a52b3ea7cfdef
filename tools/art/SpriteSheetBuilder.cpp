/*
 * Collects named pictures, packs them into one atlas and describes their places in JSON. Add
 * checks and stores the pictures; Layout computes positions without drawing, which lets
 * SmallestWidth try many widths before Pack paints one. Write runs the chain from packing to the
 * two saved files, using the same placements for both. Placements follow the order in which
 * pictures were stored, not the order in which they were packed.
 */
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
        // Just the border is dropped; the picture stays in the sheet. Left 20 plus right 20 fails
        // on a picture 32 wide, while a sum equal to the width passes.
        platform::Log::Error("art: sheet sprite '" + sprite.name + "' has a border larger than its picture; dropped");
        sprite.border = {0, 0, 0, 0};
    }
    sprites_.push_back(std::move(sprite));
}

namespace {

// The skyline of a packing: the height already filled over each run of columns, left to right.
struct Span {
    int x, y, width;
};

}  // namespace

int SpriteSheetBuilder::Layout(int width, int padding, std::vector<Placed>& placed) const {
    // Guarantees that the widest picture fits between the paddings, so the search below finds a
    // place at the first span at least. The caller's width is unchanged, which is why Pack repeats
    // this step.
    for (auto& s : sprites_) width = std::max(width, s.canvas.Width() + 2 * padding);
    std::vector<std::size_t> order(sprites_.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then by name. Add refuses duplicate names, so no two pictures tie and the
    // layout does not depend on the order of adding.
    std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const auto &x = sprites_[a], &y = sprites_[b];
        if (x.canvas.Height() != y.canvas.Height()) return x.canvas.Height() > y.canvas.Height();
        return x.name < y.name;
    });
    placed.assign(sprites_.size(), {});
    // Each picture owns its own size plus the padding to its right and below; the row and column
    // of padding along the top and left edges are outside the skyline.
    std::vector<Span> skyline{{padding, padding, width - padding}};
    int height = padding;
    for (std::size_t i : order) {
        const auto& s = sprites_[i];
        const int w = s.canvas.Width() + padding, h = s.canvas.Height() + padding;
        // The lowest place it fits (its top edge as high as possible), leftmost among equals.
        std::size_t best = skyline.size();
        int bestY = 0;
        for (std::size_t start = 0; start < skyline.size(); ++start) {
            // Spans run left to right, so once one start is too far right, the later ones are too.
            if (skyline[start].x + w > width) break;
            int y = 0;
            // A picture may straddle several spans and has to clear the one filled furthest down,
            // hence the largest y.
            for (std::size_t k = start; k < skyline.size() && skyline[k].x < skyline[start].x + w; ++k) y = std::max(y, skyline[k].y);
            if (best == skyline.size() || y < bestY) {
                best = start;
                bestY = y;
            }
        }
        const int x = skyline[best].x;
        placed[i] = {s.name, x, bestY, s.canvas.Width(), s.canvas.Height(), s.border};
        height = std::max(height, bestY + h);
        // Raise the skyline under the picture: spans it covers go, one it cuts keeps its rest.
        std::vector<Span> next(skyline.begin(), skyline.begin() + static_cast<std::ptrdiff_t>(best));
        // With width 100 and padding 2, a 40 x 30 picture turns the first span {2, 2, 98} into {2,
        // 34, 42} and {44, 2, 56}.
        next.push_back({x, bestY + h, w});
        for (std::size_t k = best; k < skyline.size(); ++k) {
            const int end = skyline[k].x + skyline[k].width;
            if (end <= x + w) continue;
            const int from = std::max(skyline[k].x, x + w);
            next.push_back({from, skyline[k].y, end - from});
        }
        skyline.clear();
        // Neighbours of equal height merge, which keeps the list short and the spans contiguous.
        for (auto& span : next)
            if (!skyline.empty() && skyline.back().y == span.y)
                skyline.back().width += span.width;
            else
                skyline.push_back(span);
    }
    return height;
}

Canvas SpriteSheetBuilder::Pack(int width, int padding, std::vector<Placed>& placed) const {
    int height = Layout(width, padding, placed);
    for (auto& s : sprites_) width = std::max(width, s.canvas.Width() + 2 * padding);
    // Rounds the height up to a multiple of 4, so 129 becomes 132. The minimum of 4 below covers
    // an empty sheet without padding.
    height = (height + 3) / 4 * 4;
    Canvas atlas(width, std::max(height, 4));
    for (std::size_t i = 0; i < sprites_.size(); ++i) atlas.Draw(sprites_[i].canvas, placed[i].x, placed[i].y);
    return atlas;
}

int SpriteSheetBuilder::SmallestWidth(int maxWidth, int padding) const {
    int widest = 4;
    for (auto& s : sprites_) widest = std::max(widest, s.canvas.Width() + 2 * padding);
    widest = (widest + 3) / 4 * 4;
    int best = std::max(widest, maxWidth);
    long long bestArea = -1;
    std::vector<Placed> placed;
    for (int width = widest; width <= std::max(widest, maxWidth); width += 4) {
        // Uses the same height rounding as Pack, so the areas compared are those of the real
        // atlas. The strict comparison keeps the narrowest width on a tie. Each candidate costs a
        // full layout.
        const long long area = static_cast<long long>(width) * ((Layout(width, padding, placed) + 3) / 4 * 4);
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            best = width;
        }
    }
    return best;
}

std::string SpriteSheetBuilder::Json(const std::string& texturePath, const std::vector<Placed>& placed) {
    auto quote = [](const std::string& s) {
        std::string out = "\"";
        for (char ch : s) {
            // A bare quote or backslash would break the JSON string, so both get a backslash in
            // front.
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
    // The sizes are reported before saving, so the caller gets them even if a file cannot be
    // written.
    if (atlasWidth) *atlasWidth = atlas.Width();
    if (atlasHeight) *atlasHeight = atlas.Height();
    std::filesystem::path base = std::filesystem::path(root) / path;
    bool ok = atlas.SavePng(base.string() + ".png");
    // The JSON is attempted even when the PNG failed; either failure makes the result false. Its
    // texture entry is the path without root or extension.
    if (!platform::FileSystem::WriteSharedFileAtomic(base.string() + ".json", Json(path, placed))) {
        platform::Log::Error("art: cannot write '" + base.string() + ".json'");
        ok = false;
    }
    return ok;
}

}  // namespace stackfront::tools
