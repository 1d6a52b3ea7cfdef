/*
 * Runs the play scene's start-up and focus handling through the one instance that holds the
 * directory's gameManager slot. Awake claims that slot; an instance that cannot claim it sets
 * duplicate_ and destroys its object, and Start and OnApplicationFocus return early on that flag.
 * IsImmortalArmy reads the setting through the same slot.
 */
#include "foundation/GameManager.h"

#include "foundation/AudioManager.h"
#include "foundation/FileConfict.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "services/AdsMgr.h"
#include "services/NotificationMgr.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(GameManager, platform::Component) { type.Field("ImmortalArmy", &GameManager::ImmortalArmy); }

void GameManager::Awake() {
    if (!SceneDirectory::Claim(Directory().gameManager, this)) {
        duplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
    platform::Time::SetTimeScale(FileConfict::timeScale);
    platform::Time::SetTargetFrameRate(FileConfict::frameRate);
}

// Answers false while no manager holds the slot, so callers need no check.
bool GameManager::IsImmortalArmy() {
    const GameManager* game = Directory().gameManager.get();
    return game && game->ImmortalArmy;
}

void GameManager::Start() {
    if (duplicate_) return;
    KestrelKit::NotificationMgr().SendAllNotification();
    using namespace KestrelKit;
    if (Directory().adsMgr) Directory().adsMgr->ShowAds(AdsNetwork::Mediated, AdsType::Banner, AdditionAdsType::General);
    Directory().audio().PlayThemeMusic();
}

void GameManager::OnDestroy() {
    SceneDirectory::Release(Directory().gameManager, this);
}

void GameManager::OnApplicationFocus(bool focus) {
    if (duplicate_) return;
    using namespace KestrelKit;
    // Only losing focus requests the advertisement; the callback below runs for both directions.
    if (FileConfict::showOpenAdsOnChangerTag && !focus && Directory().adsMgr.get())
        Directory().adsMgr->ShowAds(AdsNetwork::Mediated, AdsType::AppOpenAds, AdditionAdsType::General);
    if (onFocusChanged) onFocusChanged(focus);
}

}  // namespace Stackfront
