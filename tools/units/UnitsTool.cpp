// `stackfront-tools units`: writes the unit templates, preview models, animator controllers and
// unit materials from the unit table (tools/units/UnitTable.cpp). Retune the table and run the
// tool again; never edit the generated JSON by hand.
#include <cstdio>

#include "tools/Tool.h"
#include "tools/units/BossModel.h"
#include "tools/units/UnitGenerator.h"

namespace stackfront::tools {
namespace {

const RegisterTool kUnits("units", "write the unit templates, previews, animator controllers and unit materials", [](const std::vector<std::string>& args) {
    if (!args.empty()) {
        std::fprintf(stderr, "usage: stackfront-tools units\n");
        return 2;
    }
    std::vector<UnitGenerator::Written> written;
    bool ok = UnitGenerator::Generate(ResourceRoot(), &written);
    ok = BossModel::Generate(ResourceRoot(), &written) && ok;
    for (const auto& w : written)
        if (w.parts > 0) std::printf("  %-48s %5.2f m  %3d parts\n", w.file.c_str(), w.height, w.parts);
        else std::printf("  %s\n", w.file.c_str());
    std::printf("units: %zu files\n", written.size());
    return ok ? 0 : 1;
});

}  // namespace
}  // namespace stackfront::tools
