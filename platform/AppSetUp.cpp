/*
 * Turns a front-end's choices into an engine with its modules and first scene. Folders and the
 * preference store are settled before the engine exists, and a scene is requested only after the
 * modules have been added. What the caller left empty is filled in along the way: the device's
 * data folder, preferences in memory, a silent sound backend, a scene looked up among the
 * resources.
 */
#include "platform/AppSetUp.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/StandardModules.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/device/Device.h"
#include "platform/input/InputModule.h"
#include "platform/render/RenderModule.h"
#include "platform/services/AdPlaceholder.h"
#include "platform/services/AdService.h"
#include "platform/ui/EventSystem.h"

namespace platform {

std::unique_ptr<Engine> SetUpApp(AppSetUp s) {
    if (!s.resources.empty()) Resources::SetRoot(s.resources);
    if (!s.dataDir.empty()) Device::SetPersistentDataPath(s.dataDir);
    // Read back from the device, so an empty setting yields the device's own folder; the standard
    // modules later get this same path.
    std::string dataDir = Device::persistentDataPath();
    // A store given by the caller wins. Otherwise an empty folder goes straight to memory, because
    // the || never tries to open a file store without a path.
    if (s.prefs) PlayerPrefs::Use(std::move(s.prefs));
    else if (dataDir.empty() || !PlayerPrefs::OpenDefault(dataDir)) PlayerPrefs::Use(std::make_unique<MemoryPrefsStore>());
    auto engine = std::make_unique<Engine>();
    if (!s.sound) s.sound = std::make_unique<NullAudioBackend>();
    // Input and the interface go first in the frame; the standard set fills in the rest.
    InputModule::Ensure(*engine);
    EventSystem::Ensure(*engine);
    if (!engine->GetModule<AudioModule>()) engine->AddModule(std::make_unique<AudioModule>(std::move(s.sound)));
    if (s.personPresent) {
        Device::SetHeadless(false);
        engine->AddModule(std::make_unique<AdService>(s.ads));
        if (s.adCard) engine->AddModule(std::make_unique<AdPlaceholder>());
    }
    AddStandardModules(*engine, dataDir);
    RenderModule::Ensure(*engine);
    if (!s.scene.empty()) {
        // Loaded at once so that failure is known here; returning null also destroys the engine
        // built above.
        if (!SceneManager::LoadSceneFileNow(s.scene)) {
            Log::Error("cannot open the scene file " + s.scene);
            return nullptr;
        }
    } else if (s.start) {
        s.start(*engine);
    } else if (Resources::FindFile("Scenes/Loading", {".json"})) {
        SceneManager::LoadScene("Loading");
    } else if (Resources::FindFile("Scenes/Showcase", {".json"})) {
        // Until the game's own first scene ships, the look-test diorama stands in.
        SceneManager::LoadScene("Showcase");
    } else {
        Log::Info("no scene given and no Scenes/Loading under " + Resources::Root() + ": showing an empty world");
    }
    return engine;
}

}  // namespace platform
