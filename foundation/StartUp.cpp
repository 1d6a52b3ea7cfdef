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
    if (!Directory().adsMgr) {
        platform::GameObject* ads = engine.CreateGameObject("AdsMgr");
        ads->AddComponent<::AdsMgr>();
        platform::DontDestroyOnLoad(ads);
    }
    // The audio manager keeps itself across scene switches.
    if (!Directory().audioManager) engine.CreateGameObject("AudioManager")->AddComponent<AudioManager>();
}

bool StartUp::OpenPlayScene(platform::Engine& engine) {
    CreatePersistentServices(engine);
    // The loading scene does these itself, the first-start check only once its bar is full.
    SettingManager::UpdateStatus();
    SaveManager::CheckFirstTimePlay();
    return platform::SceneManager::LoadScene(playSceneName);
}

}  // namespace Stackfront
