#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace platform {
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

// The raid button of the set-up screen. Twice a day, in the hour from 10:00 and the hour from
// 20:00 on the device's clock, the player may start a raid (a boss replaces the enemy formation);
// at most once an hour, counted from the stored start of the last raid. Outside those hours the
// button is grey and counts down to the next raid hour; a tap then shows when the raid opens.
class RaidBossManager : public platform::Component {
public:
    static constexpr const char* lastTimeRaidBossKey = "LastTimeRaidBoss";
    static constexpr const char* cantRaidBossPanelPath = "Prefabs/UIPrefabs/CantRaidBossPanel";
    static constexpr std::int32_t morningRaidHour = 10;
    static constexpr std::int32_t eveningRaidHour = 20;
    // Hours between two raid starts.
    static constexpr double raidCoolDownHours = 1.0;
    // The wait notice shows at most once in this many seconds of game time.
    static constexpr float cantRaidNoticeInterval = 1.0f;
    static constexpr float noticeStartY = -110, noticeEndY = 50, noticeRiseTime = 1.0f;

    // The look the button shows, for tests and the scenario runner.
    enum class Look { Hidden, Grey, Yellow };

    platform::Ref<platform::Text> timeToRaidBossText;
    bool canRaidBoss = false;
    platform::GameObject* cantRaidBossPrefab = nullptr;
    float lastTimeShowCantRaidBoss = -1e9f;
    platform::Ref<platform::Transform> activeRaidBossImage, disableRaidBossImage;
    platform::SequenceHandle timeElapseCorou;
    double hoursFromLastTimeRaidBoss = 0;

    // ---- operations of the boss fight, plugged in by it; an empty slot is skipped ----
    // The boss back to its first stage.
    std::function<void()> resetBossLevel;
    // Whether a boss stands on the field (default: the board's answer).
    std::function<bool()> isBossOnField;
    // The board clears the level's enemies and places the boss. Without loadBossUnit there is no
    // boss to fight, so a tap on the open raid only logs an information line.
    std::function<void()> clearEnemyUnit;
    std::function<void()> loadBossUnit;
    // The main screen's fade to black (default: the main screen's own; none runs it at once).
    std::function<void(std::function<void()> callBackWhenPanelFullBlack)> showAFadeBlackPanel;

    void Awake() override;
    void OnDestroy() override;

    void ShowRaidBossButton();
    void HideRaidBossButton();
    void SetRaidBossStatus();
    void StopCountdown();
    // Seconds from now to raidBossHour:01:00, today or, when that hour has passed, tomorrow.
    static std::int32_t GetRemainTimeToRaidBoss(std::int32_t raidBossHour);
    void RaidBossCountdown(std::int32_t countDowntTime);
    bool IsRaidBossCountdownDone();
    void OnButtonPlayRaidBoss();
    void ShowCantRaidBoss();

    // The stored start of the last raid, in the one fixed form "YYYY-MM-DDTHH:MM:SS" (local time),
    // so it reads back to the second whatever the device's language. Nothing when no raid was
    // stored; a text that does not read back counts as nothing, after one error line.
    static void SetLastTimeRaidBoss(const platform::LocalDateTime& time);
    static std::optional<platform::LocalDateTime> GetLastTimeRaidBoss();

    Look look() const;
    // The countdown as shown, "" while it is hidden.
    std::string countdownText() const;

private:
    platform::Sequence TimeElapse(std::int32_t countDowntTime);
    void ShowLook(bool yellow);
    void SetCountdownTextShown(bool shown);
    bool BossOnField() const;
    platform::Transform* MainCanvas() const;

    bool duplicate_ = false;
};

}  // namespace Stackfront
