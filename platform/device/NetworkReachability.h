#pragma once

namespace platform {

// How the device reaches the internet, as the game asks before it offers online features.
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrier,    // mobile data
    ReachableViaLocalArea,  // wireless or wired network
};

const char* NetworkReachabilityName(NetworkReachability r);

}  // namespace platform
