#pragma once
#include <functional>

namespace platform {

// The size of the game's screen in pixels. Portrait 1080 x 1920 unless a backend (or a test) says
// otherwise. Interface layout reads it every time it resolves, so a change shows at once.
class Screen {
public:
    static int width();
    static int height();
    // Ignored (with an error line) unless both are positive.
    static void SetSize(int width, int height);
    // Called after every change of size (canvases re-resolve their layout so positions read right).
    static void AddResizeListener(std::function<void()> listener);

    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;
};

}  // namespace platform
