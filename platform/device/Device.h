#pragma once
#include <memory>
#include <string>

#include "platform/device/DeviceServices.h"
#include "platform/device/NetworkReachability.h"

namespace platform {

// The device as game code reaches it: static calls forwarding to the DeviceServices in use (the
// desktop one until Use installs another). Main thread only.
class Device {
public:
    static NetworkReachability internetReachability();
    // The scenario runner's "network on|off": on means reachable through the local network.
    static void SetNetworkReachable(bool reachable);
    static void SetInternetReachability(NetworkReachability r);

    static bool OpenURL(const std::string& url);
    static const std::string& lastOpenedURL();

    static std::string persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // A short buzz; the game calls it for hits when the player has vibration on.
    static void Vibrate();
    static int vibrationCount();
    static double lastVibrationTime();

    static bool headless();
    static void SetHeadless(bool headless);

    static DeviceServices& Services();
    // Replaces the services (a fresh one per test, or another platform's). Null is refused.
    static void Use(std::unique_ptr<DeviceServices> services);
};

}  // namespace platform
