/*
 * Hands out render texture ids from one atomic counter, so a cache entry left by a dead texture
 * cannot match a newer one.
 */
#include "platform/render/RenderTexture.h"

#include <atomic>

namespace platform {

namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}
}  // namespace

RenderTexture::RenderTexture(int width, int height) : id_(NextId()) { Resize(width, height); }

void RenderTexture::Resize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
}

}  // namespace platform
