/*
 * Turns an advertisement placement into its text name; unknown values give "?".
 */
#include "services/AdditionAdsType.h"

namespace KestrelKit {

const char* AdditionAdsTypeName(AdditionAdsType type) {
    switch (type) {
        case AdditionAdsType::General: return "General";
    }
    return "?";
}

}  // namespace KestrelKit
