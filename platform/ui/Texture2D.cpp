#include "platform/ui/Texture2D.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/Resources.h"

namespace platform {

Color Texture2D::PixelAt(int x, int row) const {
    if (x < 0 || row < 0 || x >= width || row >= height) return Color::clear();
    std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    // The size fields and the pixel buffer are public and can be changed separately, so the
    // buffer's real length is checked too.
    if (i + 3 >= pixels.size()) return Color::clear();
    return {pixels[i] / 255.0f, pixels[i + 1] / 255.0f, pixels[i + 2] / 255.0f, pixels[i + 3] / 255.0f};
}

std::shared_ptr<Texture2D> Texture2D::LoadFile(const std::string& file) {
    auto bytes = Resources::ReadFile(file);
    if (!bytes) {
        Log::Error("image file cannot be read: " + file);
        return nullptr;
    }
    // Only the size now: a picture nobody draws is never decoded, and the game's pictures are
    // decoded one at a time as they are uploaded instead of all at once before the first frame.
    int w = 0, h = 0;
    if (!ReadSize(*bytes, file, w, h)) return nullptr;
    auto t = std::make_shared<Texture2D>();
    t->width = w;
    t->height = h;
    t->name = std::filesystem::path(file).stem().string();
    t->sourceFile = file;
    t->released_ = true;
    return t;
}

bool Texture2D::ReleasePixels() {
    if (sourceFile.empty() || pixels.empty()) return false;
    std::vector<std::uint8_t>().swap(pixels);
    released_ = true;
    return true;
}

bool Texture2D::EnsurePixels() {
    if (!released_) return !pixels.empty();
    auto bytes = Resources::ReadFile(sourceFile);
    if (!bytes) Log::Error("image file cannot be read: " + sourceFile + "; it draws plain white");
    auto again = bytes ? Decode(*bytes, sourceFile) : nullptr;
    if (!again || again->width != width || again->height != height) {
        if (again) Log::Error("image '" + sourceFile + "' no longer holds a picture of its size; it draws plain white");
        return false;
    }
    pixels = std::move(again->pixels);
    released_ = false;
    return true;
}

}  // namespace platform
