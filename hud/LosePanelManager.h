#pragma once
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
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

// The defeat panel. It pays consolation coins and replays the same level. The consolation grows
// with the defeats in a row (twice, three times, five times the base; twice without a network),
// and a rewarded advertisement pays ten times the base instead, or twenty once an advertisement
// reward has been taken since the last victory. Both streaks are saved; a victory resets them.
// Coins are stored before any coin animation, and a panel pays once per opening.
class LosePanelManager : public platform::Component {
public:
    static constexpr float revealReplayButtonDelay = 3.0f;
    static constexpr float countUpBudget = 0.5f, afterCountUpWait = 0.2f;

    platform::Ref<platform::Transform> displayPanel;
    platform::Ref<platform::Transform> lightInLose, sunshineInLose, startCoinReciveLose;
    std::vector<platform::Ref<platform::Transform>> flyCoin;
    platform::Ref<platform::Button> replayLevelLoseButton, getAdsLevelLoseButton;
    platform::Ref<platform::Text> lostCoinRewardText, lostCoinRewardAdsText, powerCoinLoseText;
    std::int32_t coinRewardInLevel = 0;
    std::int32_t coinRewardByAds = 0;
    platform::SequenceHandle showReplayButtonCorou;
    platform::tween::Tween mySequence;

    // ---- hooks plugged by the parts that use this one; an empty slot is skipped ----
    // Boss fight: the boss's reward, and its removal before the level's formation comes back.
    std::function<std::int32_t()> coinGetFromBoss;
    std::function<void()> destroyBoss;
    // Skills: refresh their per-battle prices.
    std::function<void()> updateSkillPriceText;
    // The advertisement facade; tests stand in for it here. Empty: the real facade.
    std::function<bool()> isRewardedVideoLoaded;
    std::function<void(std::function<void()> onReward)> showRewardedVideo;
    std::function<void()> showInterstitial;

    // Both streaks back to 0 (the victory panel calls it when it opens).
    static void ResetTotalLosingStreak();
    // The replay button's multiple of the base for a losing streak (1..3) and the network.
    static std::int32_t ReplayMultiplier(std::int32_t losingStreak, bool networkReachable);
    // The advertisement's multiple of the base for an advertisement streak (0 or 1).
    static std::int32_t AdsMultiplier(std::int32_t adsLosingStreak);

    void Awake() override;

    void ShowLosePanel();
    void HideLosePanel();
    bool IsOpen() const { return open_; }
    void OnButtonReplayLevelLost();
    void OnButtonGetAdsLevelLose();
    void EventReplayLevel();
    void EventReplayLevelButUI();
    void EventADSOnReplayButton();
    void IncreaseLosingStreak();
    void IncreaseAdsStreak();
    void SetCoinRewardInLevel();
    void SetCoinRewardByAds();

    platform::Sequence GetAdsLevelLoseAuto();

private:
    platform::Sequence ShowReplayButton();
    void StopReplayReveal();
    std::int32_t BaseReward() const;

    bool open_ = false;
    bool paid_ = false;
};

}  // namespace Stackfront
