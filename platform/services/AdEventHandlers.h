#pragma once
#include <functional>
#include <string>

#include "platform/services/AdError.h"
#include "platform/services/AdInfo.h"
#include "platform/services/AdReward.h"

namespace platform {

// The game's callbacks for one advert format. Each receives the ad unit id first. They run on
// the main thread, between frames, never inside the call that caused them.
struct AdEventHandlers {
    std::function<void(const std::string& adUnitId, const AdInfo&)> loaded;
    std::function<void(const std::string& adUnitId, const AdError&)> loadFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> shown;
    std::function<void(const std::string& adUnitId, const AdError&, const AdInfo&)> showFailed;
    std::function<void(const std::string& adUnitId, const AdInfo&)> clicked;
    std::function<void(const std::string& adUnitId, const AdInfo&)> closed;
    std::function<void(const std::string& adUnitId, const AdReward&, const AdInfo&)> rewardReceived;
    std::function<void(const std::string& adUnitId, const AdInfo&)> revenuePaid;
};

}  // namespace platform
