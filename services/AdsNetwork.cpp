/*
 * Turns an advertising network into its text name, which configuration entries must match exactly.
 */
#include "services/AdsNetwork.h"

namespace KestrelKit {

const char* AdsNetworkName(AdsNetwork network) {
    switch (network) {
        case AdsNetwork::Mediated: return "Mediated";
        case AdsNetwork::aaaob: return "aaaob";
    }
    return "?";
}

}  // namespace KestrelKit
