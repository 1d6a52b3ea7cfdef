/*
 * Runs the victory screen from its opening until the next level is set up. ShowWinPanel works out
 * the reward, starts the light, the shine and the sweeping multiplier arrow, and reveals the plain
 * next button after a delay. The player takes either the plain reward or the multiplied one; both
 * ways store the coins and the new level together and then go through EventNextLevel,
 * EventNextLevelButUI and HideWinPanel in that order. open_ and paid_ guard both ways, so one
 * opening pays once. Several std::function members can stand in for other systems, and one that is
 * set takes precedence over the scene's own object.
 */
#include "hud/WinPanelManager.h"

#include <algorithm>
#include <string>

#include "board/CameraManager.h"
#include "board/TransformHolder.h"
#include "board/UnitManager.h"
#include "board/UnitShop.h"
#include "combat/debris/PlasticPartsManager.h"
#include "combat/effects/EffectPoolManager.h"
#include "foundation/AudioManager.h"
#include "foundation/DataDungeonMgr.h"
#include "foundation/FileConfict.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "hud/LosePanelManager.h"
#include "hud/UIManager.h"
#include "platform/PlayerPrefs.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/LevelPanelManager.h"
#include "progression/MapManager.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsLogMgr.h"
#include "skills/SkillManager.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(WinPanelManager, platform::Component) {}

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;

constexpr float kLightTurnTime = 4.0f;
constexpr float kShineTop = 300, kShineBottom = -300, kShineDelay = 2.5f, kShineSweep = 1.0f;
constexpr int kCoinSpread = 120;  // offsets drawn from -120 up to 119
constexpr float kCoinPopTime = 0.3f, kCoinSpacing = 0.1f, kCoinFlyTime = 1.0f;

platform::Transform* FindTransform(const platform::Transform* root, const char* name, const char* panel) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    if (!g) Log::Error(std::string(panel) + ": no \"" + name + "\" under the panel");
    return g ? g->transform() : nullptr;
}

// One error line covers two cases, a missing child and a child without the wanted component, and
// both give null. Awake tests the buttons before adding listeners, and the texts are tested where
// they are written.
template <class T>
T* FindPart(const platform::Transform* root, const char* name, const char* panel) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    T* part = g ? g->GetComponent<T>() : nullptr;
    if (!part) Log::Error(std::string(panel) + ": no \"" + name + "\" with its component under the panel");
    return part;
}

// Sibling order becomes list order. For the multiplier labels that order carries meaning: label i
// belongs to zone i of the bar.
std::vector<platform::Ref<platform::Transform>> ChildrenOf(platform::Transform* parent) {
    std::vector<platform::Ref<platform::Transform>> out;
    if (!parent) return out;
    for (int i = 0; i < parent->childCount(); ++i) out.emplace_back(parent->GetChild(i));
    return out;
}

}  // namespace

// ---- shared with the defeat panel --------------------------------------------------------------

void WinPanelManager::SetButtonShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void WinPanelManager::PopIn(platform::Transform* displayPanel) {
    platform::GameObject* board = displayPanel ? StaticFuction::FindChild(displayPanel, "MainBoard") : nullptr;
    if (!board) return;
    // A scale tween left from an earlier opening would fight the new one, so it is ended before
    // the board starts again at 0.6. OutBack carries the scale a little past 1 before it settles.
    Tween::Kill(board->transform());
    board->transform()->SetLocalScale({0.6f, 0.6f, 1});
    Tween::Scale(board->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
}

// The list is taken by value because the sequence runs on after the call that made it. The coins
// are Refs and are tested again in the second loop, since one may be destroyed during the waits.
// With ten coins the show lasts about 2.3 s: ten gaps of 0.1 s, 0.3 s for the last coin to scatter
// and 1 s of flight.
platform::Sequence WinPanelManager::FlyCoinEffect(std::vector<platform::Ref<platform::Transform>> coins,
                                                  platform::Ref<platform::Transform> start) {
    const platform::Vector3 from = start ? start->position() : platform::Vector3{};
    for (const auto& coin : coins) {
        if (!coin) continue;
        coin->gameObject()->SetActive(true);
        coin->SetPosition(from);
        const float dx = static_cast<float>(platform::Random::Range(-kCoinSpread, kCoinSpread));
        const float dy = static_cast<float>(platform::Random::Range(-kCoinSpread, kCoinSpread));
        Tween::Move(coin.get(), from + platform::Vector3{dx, dy, 0}, kCoinPopTime).SetEase(Ease::InSine);
        co_await platform::Wait(kCoinSpacing);
    }
    co_await platform::Wait(kCoinPopTime);
    Directory().audio().PlayFlyCoin();
    UIManager* hud = Directory().uiManager.get();
    platform::GameObject* target = hud ? hud->mainCoinImage.get() : nullptr;
    // Without a coin image on the main screen the coins fly back to where they started, so their
    // tweens still complete and hide them.
    const platform::Vector3 to = target ? target->transform()->position() : from;
    for (const auto& coin : coins) {
        if (!coin) continue;
        platform::Ref<platform::Transform> ref = coin;
        Tween::Move(coin.get(), to, kCoinFlyTime).SetEase(Ease::InCubic).OnComplete([ref] {
            if (ref) ref->gameObject()->SetActive(false);
        });
    }
    co_await platform::Wait(kCoinFlyTime);
}

platform::Sequence WinPanelManager::IncreaseCoinSlowly(std::int32_t from, std::int32_t to, float duration) {
    // A twentieth of the gain per pass, cut to whole coins. From 0 to 130 the step is 6: pass 21
    // shows 126, and min() holds pass 22 at 130. A gain below 20 gives a step of 0, so the old
    // number stands until the budget is used up and the call after the loop shows the total.
    const std::int32_t step = (to - from) / 20;
    std::int32_t shown = from;
    float budget = duration;
    while (budget > 0 && shown < to) {
        shown = std::min(to, shown + step);
        if (UIManager* hud = Directory().uiManager.get()) hud->SetCoinText(shown);
        budget -= platform::Time::deltaTime();
        co_await platform::Wait(0.05f);
    }
    if (UIManager* hud = Directory().uiManager.get()) hud->SetCoinText(to);
    if (budget > 0) co_await platform::Wait(budget);
}

void WinPanelManager::StartLight(platform::Transform* light) {
    if (!light) return;
    // Ends the turn of an earlier opening, so that two endless turns do not run on the same light.
    Tween::Kill(light);
    light->SetLocalRotation(platform::Quaternion::identity());
    // One turn every four seconds, loop after loop, so the rays never stop.
    StaticFuction::TurnAboutZForever(light, kLightTurnTime);
}

platform::tween::Tween WinPanelManager::StartShine(platform::Transform* shine) {
    if (!shine) return {};
    platform::Vector3 p = shine->localPosition();
    shine->SetLocalPosition({p.x, kShineTop, 0});
    auto seq = Tween::Sequence();
    seq.Append(Tween::LocalMoveY(shine, kShineBottom, kShineSweep).SetEase(Ease::Linear).SetDelay(kShineDelay));
    // Restart jumps the shine back to the top for each new sweep down to -300. The target is set
    // on the sequence so that the Kill on the transform in StopShine reaches it too.
    seq.SetLoops(-1, platform::tween::LoopType::Restart).SetDelay(kShineDelay).SetTarget(shine);
    return seq;
}

void WinPanelManager::StopShine(platform::tween::Tween& sequence, platform::Transform* shine) {
    sequence.Kill();
    // Clears the caller's handle, so the ended sequence is not addressed through it again. The
    // shine then goes back to the height at which StartShine begins.
    sequence = {};
    if (!shine) return;
    Tween::Kill(shine);
    platform::Vector3 p = shine->localPosition();
    shine->SetLocalPosition({p.x, kShineTop, p.z});
}

bool WinPanelManager::RewardedVideoLoaded(const std::function<bool()>& standIn) {
    if (standIn) return standIn();
    return Directory().adsMgr && Directory().adsMgr->CheckAdsLoaded(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdsType::RewardVideo,
                                                               KestrelKit::AdditionAdsType::General);
}

void WinPanelManager::ShowRewardedVideo(const std::function<void(std::function<void()>)>& standIn, std::function<void()> onReward) {
    if (standIn) {
        standIn(std::move(onReward));
        return;
    }
    if (Directory().adsMgr.get())
        Directory().adsMgr->ShowAds(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdsType::RewardVideo, KestrelKit::AdditionAdsType::General,
                                  std::move(onReward));
}

void WinPanelManager::ShowInterstitialAd(const std::function<void()>& standIn) {
    if (standIn) {
        standIn();
        return;
    }
    if (Directory().adsMgr.get())
        Directory().adsMgr->ShowAds(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdsType::Interstitial, KestrelKit::AdditionAdsType::General);
}

// ---- the victory panel -------------------------------------------------------------------------

void WinPanelManager::Awake() {
    const char* me = "WinPanelManager";
    const platform::Transform* root = transform();
    ratePrefab = platform::Resources::LoadTemplate(ratePrefabPath);  // a missing one is logged by the store
    displayPanel = FindTransform(root, "DisplayPanel", me);
    if (displayPanel) displayPanel->gameObject()->SetActive(false);
    lightInWin = FindTransform(root, "WinLight", me);
    arrowAds = FindTransform(root, "ArrowAdsInWin", me);
    powerText = ChildrenOf(FindTransform(root, "PowerText", me));
    // A short list is logged and the panel carries on: LowerLabel and RaiseLabel test the index
    // against the list, so a missing label is simply not moved.
    if (powerText.size() < static_cast<std::size_t>(zoneCount))
        Log::Error("WinPanelManager: \"PowerText\" has " + std::to_string(powerText.size()) + " labels; the bar needs 7");
    sunshineReflectInWin = FindTransform(root, "SunshineWin", me);
    startCoinRecive = FindTransform(root, "StartCoinReciveWin", me);
    flyCoin = ChildrenOf(FindTransform(root, "FlyCoinParent", me));
    nextLevelWinButton = FindPart<platform::Button>(root, "NextLevelWinButton", me);
    SetButtonShown(nextLevelWinButton, false);
    getAdsLevelWinButton = FindPart<platform::Button>(root, "WinRewardAdsButton", me);
    winCoinRewardText = FindPart<platform::Text>(root, "WinCoinRewardText", me);
    winCoinRewardAdsText = FindPart<platform::Text>(root, "WinCoinRewardAdsText", me);

    // The listeners hold a Ref instead of `this` and test it, so a click that arrives after the
    // panel is destroyed does nothing.
    platform::Ref<WinPanelManager> self(this);
    if (nextLevelWinButton) nextLevelWinButton->onClick.AddListener([self] {
        if (self) self->OnButtonNextLevelWin();
    });
    if (getAdsLevelWinButton) getAdsLevelWinButton->onClick.AddListener([self] {
        if (self) self->OnButtonGetAdsLevelWin();
    });
}

void WinPanelManager::ShowWinPanel() {
    open_ = true;
    paid_ = false;
    if (displayPanel) displayPanel->gameObject()->SetActive(true);
    PopIn(displayPanel.get());
    SetButtonShown(nextLevelWinButton, false);
    if (getAdsLevelWinButton) getAdsLevelWinButton->interactable = true;
    // Must come before StartAdsCoinArrow: the arrow multiplies coinRewardInLevel, and would
    // otherwise offer a multiple of the previous win.
    SetCoinRewardInLevel();
    StartLight(lightInWin.get());
    StopShine(mySequence, sunshineReflectInWin.get());
    mySequence = StartShine(sunshineReflectInWin.get());
    StartAdsCoinArrow();
    // A reveal still waiting from an earlier opening would show the next button too soon in this
    // one.
    StopNextReveal();
    showNextButtonCorou = StartSequence(ShowNextButton());
    LosePanelManager::ResetTotalLosingStreak();
}

void WinPanelManager::SetCoinRewardInLevel() {
    UnitManager* board = Directory().unitManager.get();
    // A boss fight pays what the plugged hook returns. Without the hook it falls back to the
    // level's table like a normal win, and without the table the reward is 0.
    if (board && board->IsBossFightOn() && coinGetFromBoss) coinRewardInLevel = coinGetFromBoss();
    else coinRewardInLevel = Directory().dataDungeonMgr.get() ? Directory().dataDungeonMgr->GetWinCoinLevel(SaveManager::GetLevel()) : 0;
    if (winCoinRewardText) winCoinRewardText->text = "+" + StaticFuction::ChangerNumberToText(coinRewardInLevel);
    // Starts the multiplied reward at zone 0's value, so it already belongs to this win before
    // EvaluateArrow first sees the zone change.
    coinRewardByAds = zoneMultiplier[0] * coinRewardInLevel;
}

platform::Sequence WinPanelManager::ShowNextButton() {
    co_await platform::Wait(revealNextButtonDelay);
    SetButtonShown(nextLevelWinButton, true);
    // The sequence is about to end, so it drops its own handle and StopNextReveal finds nothing
    // left to stop.
    showNextButtonCorou = {};
}

void WinPanelManager::StopNextReveal() {
    if (showNextButtonCorou) StopSequence(showNextButtonCorou);
    showNextButtonCorou = {};
}

// Each bound belongs to the zone on its right: -50 gives zone 3, 50 gives zone 4 and 254.7 gives
// zone 6. The bounds are not mirrored exactly (-152.4 on the left, 150 on the right), so a
// division would not reproduce them. Positions beyond the ends fall into zone 0 or 6, which keeps
// the result within 0 to 6.
int WinPanelManager::ZoneOf(double x) {
    if (x < -254.7) return 0;
    if (x < -152.4) return 1;
    if (x < -50) return 2;
    if (x < 50) return 3;
    if (x < 150) return 4;
    if (x < 254.7) return 5;
    return 6;
}

void WinPanelManager::StartAdsCoinArrow() {
    StopAdsCoinArrow();
    // EvaluateArrow acts on a change of zone. Starting from 1 makes a first look that finds zone 0
    // count as a change, so the button's amount and the first label are set at once.
    currentZone = 1;
    if (platform::Transform* arrow = arrowAds.get()) {
        arrow->SetLocalPosition({arrowStartX, arrowY, 0});
        Tween::LocalMoveX(arrow, arrowEndX, arrowSweepTime).SetEase(Ease::Linear).SetLoops(-1, platform::tween::LoopType::Restart);
    }
    UpdateCoinWinAdsCorou = StartSequence(WatchArrow());
}

platform::Sequence WinPanelManager::WatchArrow() {
    // Has no end of its own: it looks at the arrow every second frame until StopAdsCoinArrow stops
    // it through its handle.
    for (;;) {
        EvaluateArrow();
        co_await platform::NextFrame();
        co_await platform::NextFrame();
    }
}

void WinPanelManager::EvaluateArrow() {
    if (!arrowAds) return;
    const int zone = ZoneOf(static_cast<double>(arrowAds->localPosition().x));
    if (zone == currentZone) return;
    currentZone = zone;
    // The arrow runs one way and then jumps back to its start, so the label to lower is the one
    // before this zone, wrapping round: with seven zones, zone 3 lowers label 2 and zone 0 lowers
    // label 6. Adding zoneCount first keeps the remainder from going negative.
    LowerLabel((zone + zoneCount - 1) % zoneCount);
    RaiseLabel(zone);
    // With a win of 200 and a multiplier of 3 in this zone, the offer becomes 600.
    // GetCoinWhenClickAds pays this stored value and does not work it out again.
    coinRewardByAds = zoneMultiplier[static_cast<std::size_t>(zone)] * coinRewardInLevel;
    if (winCoinRewardAdsText) winCoinRewardAdsText->text = StaticFuction::ChangerNumberToText(coinRewardByAds);
}

void WinPanelManager::LowerLabel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= powerText.size() || !powerText[static_cast<std::size_t>(index)]) return;
    platform::Transform* label = powerText[static_cast<std::size_t>(index)].get();
    // Ends a raise that is still running, so the two moves do not pull the label's height in
    // opposite directions.
    Tween::Kill(label);
    Tween::LocalMoveY(label, labelLoweredY, 0.1f).SetEase(Ease::InSine);
}

void WinPanelManager::RaiseLabel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= powerText.size() || !powerText[static_cast<std::size_t>(index)]) return;
    Tween::LocalMoveY(powerText[static_cast<std::size_t>(index)].get(), labelRaisedY, 0.15f).SetEase(Ease::OutSine);
}

void WinPanelManager::StopAdsCoinArrow() {
    if (arrowAds) Tween::Kill(arrowAds.get());
    // The arrow's tween is ended either way, and the arrow stays where it stood. The labels are
    // lowered when a watcher was really stopped, so a second call, as when HideWinPanel follows
    // GetCoinWhenClickAds, returns here.
    if (!UpdateCoinWinAdsCorou) return;
    StopSequence(UpdateCoinWinAdsCorou);
    UpdateCoinWinAdsCorou = {};
    for (int i = 0; i < zoneCount; ++i) LowerLabel(i);
}

void WinPanelManager::OnButtonNextLevelWin() {
    if (!open_ || paid_) return;
    // Set before anything is paid, so a second tap, or a video reward arriving later, finds this
    // win already settled.
    paid_ = true;
    // Logged before EventNextLevel, so the event carries the level just won and not the next one.
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ReceiveCoin,
                                       {{"Source", "NextLevel"}, {"Total", coinRewardInLevel}, {"Level", SaveManager::GetLevel()}});
    Directory().audio().PlayClaimButton();
    {
        // The reward and the level it pays for go to the store in one commit.
        platform::PlayerPrefs::Batch batch;
        SaveManager::AddCoin(coinRewardInLevel);
        EventNextLevel();
    }
    EventNextLevelButUI();
    EventOnNextButton();
    HideWinPanel();
    Directory().audio().PlayThemeMusic();
}

void WinPanelManager::OnButtonGetAdsLevelWin() {
    if (!open_ || paid_) return;
    platform::Ref<WinPanelManager> self(this);
    auto reward = [self] {
        // A reward that arrives after the panel paid (or closed) pays nothing more.
        if (!self || !self->open_ || self->paid_) return;
        Directory().audio().PlayClaimButton();
        self->StartSequence(self->GetCoinWhenClickAds());
    };
    // While advertisements are not active, the multiplied reward is given at once without a video.
    // Otherwise a video must be loaded, or the player is told that none is available and may try
    // again, since paid_ is still false.
    if (!SaveManager::IsActiveAds()) {
        Directory().audio().PlayClick();
        reward();
        return;
    }
    if (RewardedVideoLoaded(isRewardedVideoLoaded)) {
        ShowRewardedVideo(showRewardedVideo, reward);
        return;
    }
    Directory().audio().PlayClick();
    if (UIManager* hud = Directory().uiManager.get()) hud->ShowAdsNotAvailablePanel();
}

platform::Sequence WinPanelManager::GetCoinWhenClickAds() {
    if (paid_) co_return;
    paid_ = true;
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ReceiveCoin,
                                       {{"Source", "WinLevelAndWatchAds"}, {"Total", coinRewardByAds}, {"Level", SaveManager::GetLevel()}});
    // Stopped before the coins are stored, so coinRewardByAds cannot change any more and the
    // amount paid matches the zone last seen. Stopping the reveal keeps the next button from
    // appearing in the middle of the coin show.
    StopAdsCoinArrow();
    StopNextReveal();
    SetButtonShown(nextLevelWinButton, false);
    if (getAdsLevelWinButton) getAdsLevelWinButton->interactable = false;
    // The multiplied reward and the level it pays for are stored together before any animation:
    // cutting the show short (or a crash) neither loses the reward nor lets the level pay twice.
    const std::int32_t before = SaveManager::GetCoin();
    {
        platform::PlayerPrefs::Batch batch;
        SaveManager::AddCoin(coinRewardByAds);
        SaveManager::SetLevel(SaveManager::GetLevel() + 1);
    }
    // Read back from the store, so the count-up ends on the balance that was really kept. From
    // here on the waits only serve the show.
    const std::int32_t after = SaveManager::GetCoin();
    co_await FlyCoinEffect(flyCoin, startCoinRecive);
    Directory().audio().PlayCoinMove();
    co_await IncreaseCoinSlowly(before, after, countUpBudget);
    co_await platform::Wait(afterCountUpWait);
    // The level already went up together with the coins, so it must not be raised again here: a
    // win on level 7 stands at 8 by now, and a second raise would skip to 9.
    EventNextLevel(false);
    EventNextLevelButUI();
    HideWinPanel();
    Directory().audio().PlayThemeMusic();
}

void WinPanelManager::EventNextLevel(bool raiseLevel) {
    // The level is raised first because CheckLevelMarks and TryShowRate, at the end of this
    // method, read it back and must see the new one.
    if (raiseLevel) SaveManager::SetLevel(SaveManager::GetLevel() + 1);
    if (UnitManager* board = Directory().unitManager.get()) {
        board->RefreshPlayer();
        board->ClearEnemyUnit();
        // The old enemies are gone in both cases. A normal win loads the next formation, while a
        // boss fight hands over to advanceBossRun when that hook is set.
        if (!board->IsBossFightOn()) {
            board->LoadEnemyUnit();
        } else if (advanceBossRun) {
            advanceBossRun();
        } else {
            // Without the boss part the run ends here: back to the level's own formation.
            if (Directory().dataDungeonMgr) Directory().dataDungeonMgr->ClearBossData();
            board->BackToNormalUnit();
        }
        board->ShowNode();
    }
    if (Directory().cameraManager) Directory().cameraManager->MoveCameraToSetupPos();
    if (tryChangerMap) tryChangerMap();
    else if (Directory().mapManager) Directory().mapManager->TryChangerMap();
    if (setNoticeInLevelPanel) setNoticeInLevelPanel();
    else if (LevelPanelManager* panel = LevelPanelManager::FromScene()) panel->SetNoticeInLevelPanel();
    CheckLevelMarks();
    TryShowRate();
}

void WinPanelManager::EventNextLevelButUI() {
    // Both ways of paying call this after the coins and the level are stored, so the shop button,
    // the coin text and the skill prices are refreshed against the new balance.
    UIManager* hud = Directory().uiManager.get();
    if (hud) hud->ShowSetupLevelUI();
    if (hud && hud->unitShop) hud->unitShop->SetBuyButtonStatus();
    if (hud) hud->SetCoinText();
    // Plugged hooks win (tests); otherwise the scene's skills.
    if (tryUnlockSkill) tryUnlockSkill();
    else if (Directory().skillManager) Directory().skillManager->TryUnlockSkill();
    if (updateSkillPriceText) updateSkillPriceText();
    else if (Directory().skillManager) Directory().skillManager->UpdateSkillPriceText();
    if (setLevelPanel) setLevelPanel();
    else if (LevelPanelManager* panel = LevelPanelManager::FromScene()) panel->SetLevelPanel();
}

void WinPanelManager::EventOnNextButton() {
    // OnButtonNextLevelWin calls this and GetCoinWhenClickAds does not, so a player who has just
    // watched a video gets no second advertisement. CheckLevelMarks has already run by then, so
    // the setting is read after this level's marks were applied.
    if (SaveManager::IsActiveAds()) ShowInterstitialAd(showInterstitial);
}

void WinPanelManager::CheckLevelMarks() {
    const std::int32_t level = SaveManager::GetLevel();
    UIManager* hud = Directory().uiManager.get();
    if (hud && hud->inTutorial) hud->SetTutorialStatus();
    // The marks are compared for equality, so each acts when the level lands exactly on it and not
    // on later levels.
    if (level == FileConfict::unlockSkillButtonLevel && unlockSkillButton) unlockSkillButton();
    if (level == FileConfict::unlockRewardAndInterAdsLevel) SaveManager::ActiveAds();
    SceneDirectory& scene = Directory();
    // One clean-up per level, with the plastic parts first: if the intervals were 5 and 3, level
    // 15 would clear the parts and leave the effect pool for level 18.
    if (level % FileConfict::cleanUpPlasticPartsEachLevel == 0) {
        if (scene.plasticPartsManager) scene.plasticPartsManager->ClearUpPlasticBodyParts();
    } else if (level % FileConfict::cleanUpEffectEachLevel == 0) {
        if (scene.effectPoolManager) scene.effectPoolManager->ClearUpMergerSuggestPool(2);
    }
}

void WinPanelManager::TryShowRate() {
    if (SaveManager::IsRated()) return;
    const std::int32_t level = SaveManager::GetLevel();
    const auto& levels = FileConfict::showRateLevel;
    if (std::find(levels.begin(), levels.end(), level) == levels.end()) return;
    if (showRatePrompt) {
        showRatePrompt();
        return;
    }
    if (!ratePrefab) {
        Log::Error(std::string("WinPanelManager: no rate prompt at ") + ratePrefabPath);
        return;
    }
    platform::Transform* canvas = Directory().mainCanvas.get();
    // The prompt goes under the main canvas, or beside this panel when no canvas is known. Nothing
    // is marked as rated here, so a player who has not rated is asked again at the next listed
    // level.
    platform::Instantiate(ratePrefab, canvas ? canvas : transform()->parent());
}

void WinPanelManager::HideWinPanel() {
    // Cleared first, so a video reward that arrives after closing is turned away by the guard in
    // OnButtonGetAdsLevelWin. The light, shine and arrow loop without end and have to be stopped
    // by hand; hiding the panel is not relied on for that. paid_ keeps its value until
    // ShowWinPanel resets it.
    open_ = false;
    if (lightInWin) Tween::Kill(lightInWin.get());
    StopShine(mySequence, sunshineReflectInWin.get());
    StopAdsCoinArrow();
    StopNextReveal();
    SetButtonShown(nextLevelWinButton, false);
    if (displayPanel) displayPanel->gameObject()->SetActive(false);
}

}  // namespace Stackfront
