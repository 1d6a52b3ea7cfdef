#pragma once
#include <string>

namespace platform {

// Where the data folder may come from, most important first. Empty means "not given".
struct DataPathSources {
    std::string commandLine;  // --data-dir
    std::string dataDirEnv;   // STACKFRONT_DATA_DIR
    std::string xdgDataHome;  // XDG_DATA_HOME (used only when absolute)
    std::string home;         // HOME
};

}  // namespace platform
