// `stackfront-tools scenes`: writes the play scene and the main screen's panel templates from the
// layout in tools/scenes/SceneWriter.cpp. Never edit the generated JSON by hand.
#include <cstdio>

#include "tools/Tool.h"
#include "tools/scenes/SceneWriter.h"

namespace stackfront::tools {
namespace {

const RegisterTool kScenes("scenes", "write the play scene and the main screen's panels", [](const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "usage: stackfront-tools scenes\n");
        return 2;
    }
    std::vector<std::string> written;
    const bool ok = SceneWriter::Generate(ResourceRoot(), &written);
    for (const auto& w : written) std::printf("  %s\n", w.c_str());
    std::printf("scenes: %zu files\n", written.size());
    return ok ? 0 : 1;
});

}  // namespace
}  // namespace stackfront::tools
