/*
 * Runs the defeat panel, from showing it to putting the board back for another try. ShowLosePanel
 * raises the losing streak, works out the two coin rewards and reveals the replay button after a
 * delay. The player leaves by the replay button, paid at once, or by the advertisement button,
 * paid with a coin animation; both then reset the board, refresh the main screen and hide the
 * panel. The flags open_ and paid_ are shared by those paths and allow one payment for each
 * showing. Optional hooks, where set, stand in for parts of the boss, price and advertisement
 * handling.
 */
#include "hud/LosePanelManager.h"

#include <string>

#include "board/CameraManager.h"
#include "board/UnitManager.h"
#include "board/UnitShop.h"
#include "foundation/AudioManager.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/FileConfict.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/TimeManager.h"
#include "hud/UIManager.h"
#include "hud/WinPanelManager.h"
#include "platform/PlayerPrefs.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsLogMgr.h"
#include "skills/SkillManager.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(LosePanelManager, platform::Component) {}

namespace {

using platform::Log;
using platform::tween::Tween;

platform::Transform* FindTransform(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    if (!g) Log::Error(std::string("LosePanelManager: no \"") + name + "\" under the panel");
    return g ? g->transform() : nullptr;
}

template <class T>
T* FindPart(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    T* part = g ? g->GetComponent<T>() : nullptr;
    if (!part) Log::Error(std::string("LosePanelManager: no \"") + name + "\" with its component under the panel");
    return part;
}

}  // namespace

// After this the next defeat counts as the first: the replay button pays twice the base and the
// advertisement ten times.
void LosePanelManager::ResetTotalLosingStreak() {
    SaveManager::SetLosingStreak(0);
    SaveManager::SetAdsLosingStreak(0);
}

// Streak 1 gives 2, streak 2 gives 3, and 3 or more gives 5. Without a network it is 2 whatever
// the streak, so a base of 100 at streak 3 pays 500 online and 200 offline.
std::int32_t LosePanelManager::ReplayMultiplier(std::int32_t losingStreak, bool networkReachable) {
    if (!networkReachable) return 2;
    if (losingStreak >= 3) return 5;
    if (losingStreak == 2) return 3;
    return 2;
}

std::int32_t LosePanelManager::AdsMultiplier(std::int32_t adsLosingStreak) { return adsLosingStreak >= 1 ? 20 : 10; }

void LosePanelManager::Awake() {
    const platform::Transform* root = transform();
    displayPanel = FindTransform(root, "DisplayPanel");
    if (displayPanel) displayPanel->gameObject()->SetActive(false);
    lightInLose = FindTransform(root, "LoseLight");
    sunshineInLose = FindTransform(root, "SunshineLose");
    startCoinReciveLose = FindTransform(root, "StartCoinReciveLose");
    if (platform::Transform* parent = FindTransform(root, "FlyCoinParent"))
        for (int i = 0; i < parent->childCount(); ++i) flyCoin.emplace_back(parent->GetChild(i));
    replayLevelLoseButton = FindPart<platform::Button>(root, "ReplayLostLevelButton");
    getAdsLevelLoseButton = FindPart<platform::Button>(root, "LoseRewardAdsButton");
    lostCoinRewardText = FindPart<platform::Text>(root, "LostCoinRewardText");
    lostCoinRewardAdsText = FindPart<platform::Text>(root, "LoseCoinRewardAdsText");
    powerCoinLoseText = FindPart<platform::Text>(root, "PowerCoinLoseText");

    platform::Ref<LosePanelManager> self(this);
    if (replayLevelLoseButton) replayLevelLoseButton->onClick.AddListener([self] {
        if (self) self->OnButtonReplayLevelLost();
    });
    if (getAdsLevelLoseButton) getAdsLevelLoseButton->onClick.AddListener([self] {
        if (self) self->OnButtonGetAdsLevelLose();
    });
}

void LosePanelManager::ShowLosePanel() {
    open_ = true;
    // Each showing may pay once; this reopens the payment that the previous showing closed.
    paid_ = false;
    if (displayPanel) displayPanel->gameObject()->SetActive(true);
    WinPanelManager::PopIn(displayPanel.get());
    WinPanelManager::SetButtonShown(replayLevelLoseButton, false);
    if (getAdsLevelLoseButton) getAdsLevelLoseButton->interactable = true;
    // Raised before the rewards are worked out, so this defeat counts: a stored streak of 1
    // becomes 2, if the cap allows it, and the online replay multiplier is 3, not 2.
    IncreaseLosingStreak();
    SetCoinRewardInLevel();
    SetCoinRewardByAds();
    WinPanelManager::StartLight(lightInLose.get());
    // Stops a shine left from an earlier showing; assigning over mySequence would leave it running
    // with no handle.
    WinPanelManager::StopShine(mySequence, sunshineInLose.get());
    mySequence = WinPanelManager::StartShine(sunshineInLose.get());
    StopReplayReveal();
    showReplayButtonCorou = StartSequence(ShowReplayButton());
}

void LosePanelManager::IncreaseLosingStreak() {
    const std::int32_t streak = SaveManager::GetLosingStreak();
    // The streak stops at maxLosingStreak, and at the cap nothing is written.
    if (streak < FileConfict::maxLosingStreak) SaveManager::SetLosingStreak(streak + 1);
}

void LosePanelManager::IncreaseAdsStreak() {
    const std::int32_t streak = SaveManager::GetAdsLosingStreak();
    // Counting stops one below maxAdsLosingStreak, unlike the losing streak, which reaches its
    // cap.
    if (streak + 1 < FileConfict::maxAdsLosingStreak) SaveManager::SetAdsLosingStreak(streak + 1);
}

std::int32_t LosePanelManager::BaseReward() const {
    UnitManager* board = Directory().unitManager.get();
    // Both rewards start from this amount. A boss fight uses the hook's coins when the hook is
    // set, otherwise the table for the stored level counts; with no table the base, and so both
    // rewards, are 0.
    if (board && board->IsBossFightOn() && coinGetFromBoss) return coinGetFromBoss();
    return Directory().dataDungeonMgr.get() ? Directory().dataDungeonMgr->GetLostCoinLevel(SaveManager::GetLevel()) : 0;
}

void LosePanelManager::SetCoinRewardInLevel() {
    const std::int32_t base = BaseReward();
    const bool reachable = platform::Device::internetReachability() != platform::NetworkReachability::NotReachable;
    // Fixed at showing time, network state included; a later change in the connection does not
    // alter what the replay button pays.
    coinRewardInLevel = ReplayMultiplier(SaveManager::GetLosingStreak(), reachable) * base;
    // The label shows the base; the replay button pays the multiplied amount.
    if (lostCoinRewardText) lostCoinRewardText->text = "+" + StaticFuction::ChangerNumberToText(base);
}

void LosePanelManager::SetCoinRewardByAds() {
    // Uses the streak as it was before this advertisement: with a base of 100 and a streak of 0
    // the video pays 1000, and at a streak of 1 it pays 2000.
    const std::int32_t multiplier = AdsMultiplier(SaveManager::GetAdsLosingStreak());
    coinRewardByAds = multiplier * BaseReward();
    if (powerCoinLoseText) powerCoinLoseText->text = "x" + std::to_string(multiplier);
    if (lostCoinRewardAdsText) lostCoinRewardAdsText->text = StaticFuction::ChangerNumberToText(coinRewardByAds);
}

platform::Sequence LosePanelManager::ShowReplayButton() {
    co_await platform::Wait(revealReplayButtonDelay);
    WinPanelManager::SetButtonShown(replayLevelLoseButton, true);
    // The finished sequence drops its own handle, so StopReplayReveal does not try to stop it
    // later.
    showReplayButtonCorou = {};
}

void LosePanelManager::StopReplayReveal() {
    if (showReplayButtonCorou) StopSequence(showReplayButtonCorou);
    showReplayButtonCorou = {};
}

void LosePanelManager::OnButtonReplayLevelLost() {
    if (!open_ || paid_) return;
    paid_ = true;
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ReceiveCoin, {{"Source", "LoselevelAndReplay"},
                                                                                 {"Total", coinRewardInLevel},
                                                                                 {"Level", SaveManager::GetLevel()}});
    Directory().audio().PlayClaimButton();
    // Added before the main screen is refreshed below, so the labels and buttons set there can
    // take the new balance into account.
    SaveManager::AddCoin(coinRewardInLevel);
    EventReplayLevel();
    EventReplayLevelButUI();
    EventADSOnReplayButton();
    HideLosePanel();
}

void LosePanelManager::EventADSOnReplayButton() {
    if (!SaveManager::IsActiveAds()) return;
    // After two defeats in a row the player gets the interstitial whatever the spacing says.
    if (SaveManager::GetLosingStreak() >= 2) TimeManager::lastTimeShowInter = -2147483648.0f;
    WinPanelManager::ShowInterstitialAd(showInterstitial);
}

void LosePanelManager::OnButtonGetAdsLevelLose() {
    if (!open_ || paid_) return;
    platform::Ref<LosePanelManager> self(this);
    auto reward = [self] {
        // The panel may have closed or paid through the other button while the video played, so
        // the conditions are tested again when the reward arrives.
        if (!self || !self->open_ || self->paid_) return;
        Directory().audio().PlayClaimButton();
        self->StartSequence(self->GetAdsLevelLoseAuto());
    };
    if (!SaveManager::IsActiveAds()) {
        Directory().audio().PlayClick();
        reward();
        return;
    }
    if (WinPanelManager::RewardedVideoLoaded(isRewardedVideoLoaded)) {
        WinPanelManager::ShowRewardedVideo(showRewardedVideo, reward);
        return;
    }
    // No video is ready: nothing is paid and paid_ stays false, so the player can tap again or
    // take the replay reward.
    Directory().audio().PlayClick();
    if (UIManager* hud = Directory().uiManager.get()) hud->ShowAdsNotAvailablePanel();
}

platform::Sequence LosePanelManager::GetAdsLevelLoseAuto() {
    if (paid_) co_return;
    paid_ = true;
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ReceiveCoin, {{"Source", "LoseLevelAndWatchAds"},
                                                                                 {"Total", coinRewardByAds},
                                                                                 {"Level", SaveManager::GetLevel()}});
    if (getAdsLevelLoseButton) getAdsLevelLoseButton->interactable = false;
    StopReplayReveal();
    WinPanelManager::SetButtonShown(replayLevelLoseButton, false);
    // Stored before any animation; the streak rises with it, so an interrupted show keeps both.
    const std::int32_t before = SaveManager::GetCoin();
    {
        // The batch covers both writes, and its scope ends before the first co_await, so it is not
        // held open during the animation.
        platform::PlayerPrefs::Batch batch;
        SaveManager::AddCoin(coinRewardByAds);
        IncreaseAdsStreak();
    }
    // Read back from the store rather than added up, so the counter ends on the balance really
    // kept.
    const std::int32_t after = SaveManager::GetCoin();
    co_await WinPanelManager::FlyCoinEffect(flyCoin, startCoinReciveLose);
    Directory().audio().PlayCoinMove();
    co_await WinPanelManager::IncreaseCoinSlowly(before, after, countUpBudget);
    co_await platform::Wait(afterCountUpWait);
    EventReplayLevel();
    EventReplayLevelButUI();
    HideLosePanel();
}

void LosePanelManager::EventReplayLevel() {
    Directory().audio().PlayThemeMusic();
    UnitManager* board = Directory().unitManager.get();
    if (board) {
        board->RefreshPlayer();
        if (!board->IsBossFightOn()) {
            board->RefreshEnemy();
        } else {
            if (destroyBoss) destroyBoss();
            else if (board->events.destroyBoss) board->events.destroyBoss();
            // The loop has no early exit, so every floor entry that refers to the boss is emptied,
            // not just the first.
            if (UnitBase* boss = board->bossBaseHolder.get()) {
                // The board forgets the boss either way; one nobody took away is removed here, so
                // the level's formation does not come back under it.
                for (auto& entry : board->enemyInFloor)
                    if (entry.get() == boss) entry = {};
                // Destruction can still be pending, so a boss that the hook has already dealt with
                // may be found here; it is not destroyed a second time.
                if (!boss->gameObject()->pendingDestroy()) {
                    boss->ClearDependentComponent();
                    platform::Destroy(boss->gameObject());
                }
                board->bossBaseHolder = {};
            }
            board->LoadEnemyUnit();
        }
        board->ShowNode();
    }
    if (Directory().cameraManager) Directory().cameraManager->MoveCameraToSetupPos();
}

void LosePanelManager::EventReplayLevelButUI() {
    UIManager* hud = Directory().uiManager.get();
    if (updateSkillPriceText) updateSkillPriceText();
    else if (Directory().skillManager) Directory().skillManager->UpdateSkillPriceText();
    if (hud && hud->unitShop) hud->unitShop->SetBuyButtonStatus();
    if (hud) hud->ShowSetupLevelUI();
    if (hud) hud->ReplayInTutorial(SaveManager::GetLevel());
    if (hud) hud->SetCoinText();
    // Read after ReplayInTutorial, so if that call changes the tutorial state, the new state
    // decides.
    if (hud && hud->inTutorial) hud->SetTutorialStatus();
}

void LosePanelManager::HideLosePanel() {
    // A video reward that arrives from now on is dropped, because the reward callback tests open_.
    open_ = false;
    if (lightInLose) Tween::Kill(lightInLose.get());
    WinPanelManager::StopShine(mySequence, sunshineInLose.get());
    StopReplayReveal();
    WinPanelManager::SetButtonShown(replayLevelLoseButton, false);
    if (displayPanel) displayPanel->gameObject()->SetActive(false);
}

}  // namespace Stackfront
