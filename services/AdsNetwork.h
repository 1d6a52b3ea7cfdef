#pragma once

namespace KestrelKit {

// Which advertising network serves a request. Only the mediation network has an adapter; the
// second value is kept for configuration files that still name it.
enum class AdsNetwork { Mediated = 0, aaaob = 1 };

const char* AdsNetworkName(AdsNetwork network);

}  // namespace KestrelKit
