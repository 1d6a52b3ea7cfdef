// The image decoder's implementation lives here, private to this file (STB_IMAGE_STATIC), so no
// other library that also carries it can clash with it.
#include <cstring>
#include <string>

#include "platform/Log.h"
#include "platform/ui/Texture2D.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

// ReadSize runs first because it rejects empty data and data longer than an int can count, which
// the length cast below relies on. It logs its own error, so a null result from here has always
// been logged.
std::shared_ptr<Texture2D> Texture2D::Decode(const std::string& bytes, const std::string& source) {
    int w = 0, h = 0, channels = 0;
    if (!ReadSize(bytes, source, w, h)) return nullptr;
    // The final 4 asks for RGBA whatever the file stores, so the buffer is w * h * 4 bytes;
    // channels receives the file's own count and plays no part in that size.
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &w, &h,
                                          &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        Log::Error("image '" + source + "' cannot be decoded: " + (why ? why : "unknown reason"));
        return nullptr;
    }
    auto t = std::make_shared<Texture2D>();
    t->width = w;
    t->height = h;
    // Widened before multiplying, so the byte count is worked out in size_t. A 2 by 3 image gives
    // 24 bytes.
    t->pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::memcpy(t->pixels.data(), data, t->pixels.size());
    // The decoder's buffer belongs to the caller and is freed once the texture has its own copy.
    stbi_image_free(data);
    return t;
}

bool Texture2D::ReadSize(const std::string& bytes, const std::string& source, int& width, int& height) {
    // The decoder takes its length as an int, whose largest value is 0x7FFFFFFF. Width and height
    // stay untouched on this path.
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF) {
        Log::Error("image '" + source + "' is empty or too large");
        return false;
    }
    int channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()), &width, &height,
                               &channels) ||
        width <= 0 || height <= 0) {
        const char* why = stbi_failure_reason();
        Log::Error("image '" + source + "' cannot be decoded: " + (why ? why : "unknown reason"));
        return false;
    }
    return true;
}

}  // namespace platform
