#include "tools/Tool.h"

namespace stackfront::tools {
namespace {

// Regenerates every generated resource, in a fixed order.
const RegisterTool kAll("all", "run every generator (tables, units, art, sound, portraits, scenes, effects, projectiles)", [](const std::vector<std::string>&) {
    int status = 0;
    // Portraits come last: they are rendered from the unit models.
    for (const char* name : {"tables", "units", "art", "sound", "portraits", "scenes", "effects", "projectiles"}) {
        auto it = Registry().find(name);
        if (it == Registry().end()) continue;
        if (int rc = it->second.run({})) status = rc;
    }
    return status;
});

}  // namespace
}  // namespace stackfront::tools
