#pragma once

namespace Stackfront {

const char* GameName();
// The version of this build, from the project's version in the build files (one place).
const char* GameVersion();

}  // namespace Stackfront
