// `stackfront-tools projectiles`: writes the projectile and show-volley templates from the table
// in tools/projectiles/ProjectileGenerator.cpp. Retune the table and run the tool again; never
// edit the generated JSON by hand.
#include <cstdio>

#include "tools/Tool.h"
#include "tools/projectiles/ProjectileGenerator.h"

namespace stackfront::tools {
namespace {

const RegisterTool kProjectiles("projectiles", "write the projectile and show-volley templates", [](const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "usage: stackfront-tools projectiles\n");
        return 2;
    }
    std::vector<std::string> written;
    const bool ok = ProjectileGenerator::Generate(ResourceRoot(), &written);
    for (const auto& file : written) std::printf("  %s\n", file.c_str());
    std::printf("projectiles: %zu files\n", written.size());
    return ok ? 0 : 1;
});

}  // namespace
}  // namespace stackfront::tools
