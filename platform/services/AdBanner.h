#pragma once
#include <string>

namespace platform {

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, BottomLeft, BottomCenter, BottomRight };

// A banner the game created, as a front-end draws it: where it sits, whether the game shows it,
// whether an advert has loaded into it.
struct AdBanner {
    std::string adUnitId;
    BannerPosition position = BannerPosition::BottomCenter;
    bool visible = false;
    bool loaded = false;
};

}  // namespace platform
