/*
 * Forwards static calls to one replaceable DeviceServices object held in a function-local static.
 */
#include "platform/device/Device.h"

#include "platform/Log.h"

namespace platform {
namespace {

// Built on first use, so it is ready even for a call made during static initialisation. The
// pointer is never null because Use refuses null, which lets Services dereference it unchecked.
std::unique_ptr<DeviceServices>& Slot() {
    static std::unique_ptr<DeviceServices> services = std::make_unique<DeviceServices>();
    return services;
}

}  // namespace

DeviceServices& Device::Services() { return *Slot(); }

void Device::Use(std::unique_ptr<DeviceServices> services) {
    if (!services) {
        Log::Error("Device.Use: no services given; keeping the current ones");
        return;
    }
    // The previous services are destroyed here, so references from Services() or lastOpenedURL()
    // must not be kept across this call. Settings made on the old object, such as the data path or
    // headless mode, do not carry over.
    Slot() = std::move(services);
}

NetworkReachability Device::internetReachability() { return Services().internetReachability(); }
void Device::SetNetworkReachable(bool reachable) {
    Services().SetInternetReachability(reachable ? NetworkReachability::ReachableViaLocalArea : NetworkReachability::NotReachable);
}
void Device::SetInternetReachability(NetworkReachability r) { Services().SetInternetReachability(r); }
bool Device::OpenURL(const std::string& url) { return Services().OpenURL(url); }
const std::string& Device::lastOpenedURL() { return Services().lastOpenedURL(); }
std::string Device::persistentDataPath() { return Services().persistentDataPath(); }
void Device::SetPersistentDataPath(const std::string& path) { Services().SetPersistentDataPath(path); }
void Device::Vibrate() { Services().Vibrate(); }
int Device::vibrationCount() { return Services().vibrationCount(); }
double Device::lastVibrationTime() { return Services().lastVibrationTime(); }
bool Device::headless() { return Services().headless(); }
void Device::SetHeadless(bool headless) { Services().SetHeadless(headless); }

}  // namespace platform
