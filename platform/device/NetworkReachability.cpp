/*
 * Maps a reachability value to its enumerator's name; a number outside the enumeration leaves the
 * switch and gives "?".
 */
#include "platform/device/NetworkReachability.h"

namespace platform {

const char* NetworkReachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrier: return "ReachableViaCarrier";
        case NetworkReachability::ReachableViaLocalArea: return "ReachableViaLocalArea";
    }
    return "?";
}

}  // namespace platform
