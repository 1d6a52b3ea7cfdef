#include "foundation/StartUp.h"

#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/SettingManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "services/AdsMgr.h"

namespace Stackfront {

void StartUp::CreatePersistentServices(platform::Engine& engine) {
    if (!::AdsMgr::instance) {
        platform::GameObject* ads = engine.CreateGameObject("AdsMgr");
        ads->AddComponent<::AdsMgr>();
        platform::DontDestroyOnLoad(ads);
    }
    // The audio manager keeps itself across scene switches.
    if (!AudioManager::instance) engine.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    SettingManager::UpdateStatus();
    SaveManager::CheckFirstTimePlay();
}

bool StartUp::OpenPlayScene(platform::Engine& engine) {
    CreatePersistentServices(engine);
    return platform::SceneManager::LoadScene(playSceneName);
}

}  // namespace Stackfront
