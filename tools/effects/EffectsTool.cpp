// `stackfront-tools effects`: writes the battle's particle effect templates, the plastic pieces of
// fallen soldiers and the dragon-armor ring from the recipe tables in EffectGenerator.cpp. Retune
// the tables and run the tool again; never edit the generated JSON by hand.
#include <cstdio>

#include "tools/Tool.h"
#include "tools/effects/EffectGenerator.h"

namespace stackfront::tools {
namespace {

const RegisterTool kEffects("effects", "write the effect templates, soldier plastic pieces and the dragon-armor model",
                            [](const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "usage: stackfront-tools effects\n");
        return 2;
    }
    std::vector<EffectGenerator::Written> written;
    const bool ok = EffectGenerator::Generate(ResourceRoot(), &written);
    for (const auto& w : written) {
        if (w.looping) std::printf("  %-60s loops\n", w.file.c_str());
        else if (w.lastsFor > 0) std::printf("  %-60s %4.2f s\n", w.file.c_str(), w.lastsFor);
        else std::printf("  %s\n", w.file.c_str());
    }
    std::printf("effects: %zu files\n", written.size());
    return ok ? 0 : 1;
});

}  // namespace
}  // namespace stackfront::tools
