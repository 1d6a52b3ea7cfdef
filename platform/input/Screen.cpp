/*
 * Keeps one screen size for the whole process and calls the listeners when it really changes.
 */
#include "platform/input/Screen.h"

#include <string>
#include <vector>

#include "platform/Log.h"

namespace platform {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    std::vector<std::function<void()>> listeners;
};

ScreenState& S() {
    // Built on first use, so code running during static initialization can already ask for the
    // size.
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() { return S().width; }
int Screen::height() { return S().height; }

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error("screen size " + std::to_string(width) + "x" + std::to_string(height) + " ignored: both must be positive");
        return;
    }
    if (S().width == width && S().height == height) return;
    // Stored before the listeners run, so they already read the new size.
    S().width = width;
    S().height = height;
    // Copied: a listener may add another.
    auto listeners = S().listeners;
    for (auto& l : listeners) l();
}

void Screen::AddResizeListener(std::function<void()> listener) { S().listeners.push_back(std::move(listener)); }

}  // namespace platform
