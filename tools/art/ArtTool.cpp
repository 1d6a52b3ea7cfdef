// `stackfront-tools art`: draws every interface picture under resources/Sprite/. Retune the look
// in the painters of tools/art/ and run the tool again; never edit the PNGs by hand.
#include <cstdio>

#include "tools/Tool.h"
#include "tools/art/ArtGenerator.h"

namespace stackfront::tools {
namespace {

const RegisterTool kArt("art", "draw the interface pictures and sprite sheets into Sprite/", [](const std::vector<std::string>&) {
    std::vector<ArtGenerator::Written> written;
    bool ok = ArtGenerator::Generate(ResourceRoot(), &written);
    for (auto& w : written)
        if (w.width > 0) std::printf("  %-44s %4d x %d\n", w.file.c_str(), w.width, w.height);
        else std::printf("  %s\n", w.file.c_str());
    std::printf("art: %zu files\n", written.size());
    return ok ? 0 : 1;
});

}  // namespace
}  // namespace stackfront::tools
