#include "services/SceneDirectory.h"

#include "platform/Engine.h"

namespace Stackfront {

namespace {

// The last engine asked and its directory: most calls come from the same engine, so they cost
// a comparison instead of a module lookup. The directory forgets itself here when it goes.
platform::Engine* cachedEngine = nullptr;
SceneDirectory* cachedDirectory = nullptr;

}  // namespace

SceneDirectory::~SceneDirectory() {
    if (cachedDirectory == this) {
        cachedEngine = nullptr;
        cachedDirectory = nullptr;
    }
}

SceneDirectory& SceneDirectory::Get() {
    platform::Engine* e = platform::Engine::CurrentOrNull();
    if (!e) {
        // Outside a running game (a static helper called from a tool or a test without an engine):
        // nothing is registered, and the sound is silent.
        static SceneDirectory none;
        return none;
    }
    if (e == cachedEngine) return *cachedDirectory;
    SceneDirectory* d = e->GetModule<SceneDirectory>();
    if (!d) d = e->AddModule(std::make_unique<SceneDirectory>());
    cachedEngine = e;
    cachedDirectory = d;
    return *d;
}

}  // namespace Stackfront
