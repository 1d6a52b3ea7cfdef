#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace stackfront::tools {

// A content tool: `stackfront-tools NAME [args]`. Tools register themselves from a file named
// <Something>Tool.cpp (those files are built into the program; everything else under tools/ is a
// library that tests link) and run deterministically (same inputs, same bytes out).
struct Tool {
    std::string summary;
    std::function<int(const std::vector<std::string>& args)> run;
};

std::map<std::string, Tool>& Registry();

struct RegisterTool {
    RegisterTool(const std::string& name, std::string summary, std::function<int(const std::vector<std::string>&)> run) {
        Registry()[name] = Tool{std::move(summary), std::move(run)};
    }
};

// The project's resource folder the tools write into (overridable with --resources DIR).
std::string ResourceRoot();
void SetResourceRoot(const std::string& root);

}  // namespace stackfront::tools
