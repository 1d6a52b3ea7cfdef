/*
 * Applies the global time settings and starts the scene's advertisements, reminders and music,
 * with one live object published through `instance`. Awake claims that pointer or marks the object
 * as a duplicate; Start and OnApplicationFocus respect the mark, and OnDestroy gives the pointer
 * back.
 */
#include "foundation/GameManager.h"

#include "foundation/AudioManager.h"
#include "foundation/FileConfict.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "progression/RaidBossManager.h"
#include "services/AdsMgr.h"
#include "services/NotificationMgr.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(GameManager, platform::Component) { type.Field("ImmortalArmy", &GameManager::ImmortalArmy); }

GameManager* GameManager::instance = nullptr;

void GameManager::Awake() {
    if (instance && instance != this) {
        // Keeps Start and focus calls without effect should they still reach this object after the
        // destroy request.
        duplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
    instance = this;
    platform::Time::SetTimeScale(FileConfict::timeScale);
    platform::Time::SetTargetFrameRate(FileConfict::frameRate);
    // Back from the background the device clock may have passed a raid hour: the raid button
    // recomputes at once instead of waiting for its old countdown.
    if (!onFocusChanged) onFocusChanged = [](bool) {
        // Looked up at each focus change, so the raid manager may appear or go away after Awake.
        RaidBossManager* raid = RaidBossManager::instance;
        if (!raid || !raid->gameObject()->activeSelf()) return;
        raid->StopCountdown();
        raid->SetRaidBossStatus();
    };
}

void GameManager::Start() {
    if (duplicate_) return;
    KestrelKit::NotificationMgr().SendAllNotification();
    using namespace KestrelKit;
    if (AdsMgr::instance) AdsMgr::instance->ShowAds(AdsNetwork::Mediated, AdsType::Banner, AdditionAdsType::General);
    if (AudioManager::instance) AudioManager::instance->PlayThemeMusic();
}

void GameManager::OnDestroy() {
    // A duplicate's destruction must not clear the pointer to the object that stays.
    if (instance == this) instance = nullptr;
}

void GameManager::OnApplicationFocus(bool focus) {
    if (duplicate_) return;
    using namespace KestrelKit;
    if (FileConfict::showOpenAdsOnChangerTag && !focus && AdsMgr::instance)
        AdsMgr::instance->ShowAds(AdsNetwork::Mediated, AdsType::AppOpenAds, AdditionAdsType::General);
    if (onFocusChanged) onFocusChanged(focus);
}

}  // namespace Stackfront
