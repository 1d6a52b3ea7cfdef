/*
 * Command-line entry point: main strips an optional resource folder from the arguments, looks the
 * next word up in a map from names to tools and returns the chosen tool's result as the exit code.
 */
#include <cstdio>
#include <iostream>

#include "platform/Resources.h"
#include "tools/Tool.h"

namespace stackfront::tools {

std::map<std::string, Tool>& Registry() {
    // Built on first call, so static objects in other files can fill the map before main starts.
    static std::map<std::string, Tool> r;
    return r;
}

namespace {
std::string g_root = STACKFRONT_RESOURCES_DIR;
}

std::string ResourceRoot() { return g_root; }
void SetResourceRoot(const std::string& root) {
    g_root = root;
    platform::Resources::SetRoot(root);
}

}  // namespace stackfront::tools

int main(int argc, char** argv) {
    using namespace stackfront::tools;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == "--resources") {
            SetResourceRoot(args[i + 1]);
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    }
    if (args.empty() || args[0] == "--help" || Registry().find(args[0]) == Registry().end()) {
        std::cerr << "usage: stackfront-tools [--resources DIR] TOOL [args]\n";
        for (auto& [name, tool] : Registry()) std::cerr << "  " << name << "  " << tool.summary << "\n";
        // An unknown tool name exits with 2, while a bare call or --help counts as success.
        return args.empty() || args[0] == "--help" ? 0 : 2;
    }
    if (args[0] == "all") return Registry()["all"].run({});
    std::vector<std::string> rest(args.begin() + 1, args.end());
    return Registry()[args[0]].run(rest);
}
