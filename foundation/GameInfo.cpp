/*
 * Supplies the game's fixed name and the version text that the build defines as
 * STACKFRONT_VERSION.
 */
#include "foundation/GameInfo.h"

#ifndef STACKFRONT_VERSION
#error "STACKFRONT_VERSION comes from the project's version in CMakeLists.txt"
#endif

namespace Stackfront {
const char* GameName() { return "Stackfront"; }
const char* GameVersion() { return STACKFRONT_VERSION; }
}  // namespace Stackfront
