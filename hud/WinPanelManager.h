#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/tween/Tween.h"

namespace platform {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

class UIManager;
class UnitManager;

// The victory panel. It shows the level's coin reward and two ways out: the next-level button pays
// the plain reward, the advertisement button pays it times the multiplier under a moving arrow
// (3, 4, 5 or 10). Either way the game then moves on: the stored level rises, the board and the
// enemy formation are rebuilt, and the per-level milestones run (advertisements from level 3,
// skill button, clean-ups, rate prompt). Coins are stored before any coin animation runs, so an
// interrupted animation never loses them, and a panel pays once per opening.
class WinPanelManager : public platform::Component {
public:
    static constexpr const char* ratePrefabPath = "Prefabs/UIPrefabs/RatePopUp";
    static constexpr int zoneCount = 7;
    // Multiplier of each zone of the arrow's bar, left to right.
    static constexpr std::array<std::int32_t, zoneCount> zoneMultiplier{3, 4, 5, 10, 5, 4, 3};
    static constexpr float arrowStartX = -330, arrowEndX = 330, arrowY = 123, arrowSweepTime = 1.75f;
    static constexpr float labelRaisedY = 25, labelLoweredY = 10;
    static constexpr float revealNextButtonDelay = 3.0f;
    static constexpr float countUpBudget = 0.5f, afterCountUpWait = 0.75f;

    platform::GameObject* ratePrefab = nullptr;
    platform::Ref<platform::Transform> displayPanel;
    platform::Ref<platform::Transform> lightInWin, arrowAds, sunshineReflectInWin, startCoinRecive;
    std::vector<platform::Ref<platform::Transform>> powerText, flyCoin;
    platform::Ref<platform::Button> nextLevelWinButton, getAdsLevelWinButton;
    platform::Ref<platform::Text> winCoinRewardText, winCoinRewardAdsText;
    std::int32_t coinRewardInLevel = 0;
    std::int32_t coinRewardByAds = 0;
    platform::SequenceHandle UpdateCoinWinAdsCorou;
    platform::SequenceHandle showNextButtonCorou;
    platform::tween::Tween mySequence;
    // Zone the watcher last saw (it starts at 1, so the arrow's start in zone 0 is a change).
    int currentZone = 1;

    // ---- hooks plugged by the parts that use this one; an empty slot is skipped ----
    // Boss run: the boss's reward, and the step after beating it (level it up and make the next
    // boss, or end the run). Without the second the board ends the run itself.
    std::function<std::int32_t()> coinGetFromBoss;
    std::function<void()> advanceBossRun;
    // Maps and level panel; empty: the scene's map manager and level panel.
    std::function<void()> tryChangerMap;
    std::function<void()> setNoticeInLevelPanel;
    std::function<void()> setLevelPanel;
    // Skills: unlock those due at the new level, refresh their prices, reveal the skill button.
    std::function<void()> tryUnlockSkill;
    std::function<void()> updateSkillPriceText;
    std::function<void()> unlockSkillButton;
    // The rate prompt; without it the prompt's template opens under the main canvas.
    std::function<void()> showRatePrompt;
    // The advertisement facade; tests stand in for it here. Empty: the real facade.
    std::function<bool()> isRewardedVideoLoaded;
    std::function<void(std::function<void()> onReward)> showRewardedVideo;
    std::function<void()> showInterstitial;

    void Awake() override;

    void ShowWinPanel();
    void HideWinPanel();
    bool IsOpen() const { return open_; }
    void OnButtonNextLevelWin();
    void OnButtonGetAdsLevelWin();
    // The board, map and panels of the next level; `raiseLevel` false when the level was already
    // stored with its reward.
    void EventNextLevel(bool raiseLevel = true);
    void EventNextLevelButUI();
    void EventOnNextButton();
    void CheckLevelMarks();
    void TryShowRate();

    void SetCoinRewardInLevel();
    void StartAdsCoinArrow();
    void StopAdsCoinArrow();
    // Looks at the arrow once: a new zone lowers the old label, raises the new one and sets the
    // multiplied reward.
    void EvaluateArrow();
    // Zone 0..6 of an arrow at local x; the outer and left bounds are compared in double precision.
    static int ZoneOf(double arrowX);

    platform::Sequence GetCoinWhenClickAds();

    // ---- shared with the defeat panel ----
    // Each coin pops out around `start`, then all fly to the coin display and hide there.
    static platform::Sequence FlyCoinEffect(std::vector<platform::Ref<platform::Transform>> coins,
                                            platform::Ref<platform::Transform> start);
    // Shows the coin total counting from `from` up to `to` (already stored) in steps of a
    // twentieth of the reward, within `duration` seconds, then waits out what is left of it.
    static platform::Sequence IncreaseCoinSlowly(std::int32_t from, std::int32_t to, float duration);
    // The slow spin of a panel's light and the shine sweeping over its advertisement button.
    static void StartLight(platform::Transform* light);
    static platform::tween::Tween StartShine(platform::Transform* shine);
    static void StopShine(platform::tween::Tween& sequence, platform::Transform* shine);
    static bool RewardedVideoLoaded(const std::function<bool()>& standIn);
    static void ShowRewardedVideo(const std::function<void(std::function<void()>)>& standIn, std::function<void()> onReward);
    static void ShowInterstitialAd(const std::function<void()>& standIn);
    static void SetButtonShown(const platform::Ref<platform::Button>& button, bool shown);
    // The panel's board pops in with a short overshoot when the panel opens.
    static void PopIn(platform::Transform* displayPanel);

private:
    platform::Sequence WatchArrow();
    platform::Sequence ShowNextButton();
    void LowerLabel(int index);
    void RaiseLabel(int index);
    void StopNextReveal();

    bool open_ = false;
    // Set when this opening's reward has been paid, so a late advertisement reward pays nothing.
    bool paid_ = false;
};

}  // namespace Stackfront
