#pragma once
#include <string>

namespace platform {

// What a rewarded advert grants when it has been watched to the end.
struct AdReward {
    std::string label;
    int amount = 0;
};

}  // namespace platform
