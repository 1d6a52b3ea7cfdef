/*
 * Drives the raid button through three states: hidden, yellow (a raid can start) and grey with a
 * countdown. ShowRaidBossButton decides whether the button may show at all, and SetRaidBossStatus
 * then picks the state from the network, the clock and the stored time of the last raid. A grey
 * button runs TimeElapse, which turns it yellow by itself at zero. canRaidBoss carries the result
 * to the tap handler, which either starts the raid behind a black screen or shows the wait notice.
 * timeElapseCorou holds the running countdown and is emptied when that ends or is stopped.
 */
#include "progression/RaidBossManager.h"

#include <string>

#include "board/TransformHolder.h"
#include "board/UnitManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/TimeManager.h"
#include "foundation/GameManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/device/Device.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(RaidBossManager, platform::Component) {}

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;

// The raid hour a closed raid waits for: the evening one during the day, else the next morning.
std::int32_t NextRaidHour(std::int32_t hour) {
    // Hours 10 to 19 give 20; hours 20 to 23 and 0 to 9 give 10. A raid hour itself gives the
    // other one, which is what a button still cooling down at 10:30 needs: it counts to the
    // evening.
    return hour >= RaidBossManager::morningRaidHour && hour < RaidBossManager::eveningRaidHour ? RaidBossManager::eveningRaidHour
                                                                                               : RaidBossManager::morningRaidHour;
}

// A missing child is skipped, so a button without one of its images still works with the rest.
void SetShown(const platform::Ref<platform::Transform>& t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

}  // namespace

void RaidBossManager::Awake() {
    if (!SceneDirectory::Claim(Directory().raidBossManager, this)) {
        // Remembered so that a ShowRaidBossButton call still reaching this rejected copy does
        // nothing.
        duplicate_ = true;
        platform::Destroy(gameObject());
        return;
    }
    const platform::Transform* root = transform();
    if (platform::GameObject* g = StaticFuction::FindChild(root, "TimeToRaidBossText")) timeToRaidBossText = g->GetComponent<platform::Text>();
    if (!timeToRaidBossText) Log::Error("RaidBossManager: the raid button has no \"TimeToRaidBossText\" text");
    if (platform::GameObject* g = StaticFuction::FindChild(root, "ActiveImage")) activeRaidBossImage = g->transform();
    else Log::Error("RaidBossManager: the raid button has no \"ActiveImage\"");
    if (platform::GameObject* g = StaticFuction::FindChild(root, "DisableImage")) disableRaidBossImage = g->transform();
    else Log::Error("RaidBossManager: the raid button has no \"DisableImage\"");
    cantRaidBossPrefab = platform::Resources::LoadTemplate(cantRaidBossPanelPath);
    if (auto* button = gameObject()->GetComponent<platform::Button>()) {
        platform::Ref<RaidBossManager> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnButtonPlayRaidBoss();
        });
    } else {
        Log::Error("RaidBossManager: the raid button has no Button");
    }
    // Back from the background the device clock may have passed a raid hour: the raid button
    // recomputes at once instead of waiting for its old countdown.
    if (GameManager* game = Directory().gameManager.get(); game && !game->onFocusChanged) game->onFocusChanged = [](bool) {
        // The handler captures nothing and asks the directory for the current manager at each
        // call, so it stays usable after this component is gone. It runs on losing focus as well
        // as on gaining it, and leaves a hidden button hidden.
        RaidBossManager* raid = Directory().raidBossManager.get();
        if (!raid || !raid->gameObject()->activeSelf()) return;
        // Must come before the recompute: when the raid turns out to be open, SetRaidBossStatus
        // does not itself stop a running countdown.
        raid->StopCountdown();
        raid->SetRaidBossStatus();
    };
    ShowRaidBossButton();
}

// A copy rejected in Awake also ends here, so Release has to leave the slot alone when another
// manager holds it.
void RaidBossManager::OnDestroy() {
    SceneDirectory::Release(Directory().raidBossManager, this);
}

// The plugged-in answer wins over the board's. With neither a hook nor a board there is no boss,
// so the button may show.
bool RaidBossManager::BossOnField() const {
    if (isBossOnField) return isBossOnField();
    UnitManager* board = Directory().unitManager.get();
    return board && board->IsBossFightOn();
}

platform::Transform* RaidBossManager::MainCanvas() const {
    if (Directory().mainCanvas) return Directory().mainCanvas.get();
    return transform()->parent();
}

// The raid opens from saved level 2 on, and not while a boss is on the field.
void RaidBossManager::ShowRaidBossButton() {
    if (duplicate_) return;
    if (SaveManager::GetLevel() > 1 && !BossOnField()) SetRaidBossStatus();
    else HideRaidBossButton();
}

void RaidBossManager::HideRaidBossButton() {
    StopCountdown();
    gameObject()->SetActive(false);
}

// Without a network the button is hidden. Otherwise it is yellow when the hour is 10 or 20 and the
// last raid is at least an hour old, and grey with a countdown in every other case.
void RaidBossManager::SetRaidBossStatus() {
    if (platform::Device::internetReachability() == platform::NetworkReachability::NotReachable) {
        gameObject()->SetActive(false);
        return;
    }
    // Activation comes before the countdown, because RaidBossCountdown refuses to start one on an
    // inactive object.
    gameObject()->SetActive(true);
    canRaidBoss = false;
    const std::int32_t hour = TimeManager::GetTimeAsHours();
    if ((hour == morningRaidHour || hour == eveningRaidHour) && IsRaidBossCountdownDone()) {
        ShowLook(true);
        SetCountdownTextShown(false);
        canRaidBoss = true;
        return;
    }
    ShowLook(false);
    RaidBossCountdown(GetRemainTimeToRaidBoss(NextRaidHour(hour)));
}

void RaidBossManager::StopCountdown() {
    if (!timeElapseCorou) return;
    StopSequence(timeElapseCorou);
    timeElapseCorou = {};
}

// At 14:30:15 with raidBossHour 20 this gives 72000 - 50400 - 1800 - 15 + 60 = 19845 seconds,
// which is 5:30:45 and ends at 20:01:00. At 23:10:00 with hour 10 a day is added: 86400 + 36000 -
// 82800 - 600 + 60 = 39060 seconds, ending at 10:01:00 the next morning.
std::int32_t RaidBossManager::GetRemainTimeToRaidBoss(std::int32_t raidBossHour) {
    const platform::LocalDateTime now = TimeManager::GetTime();
    // One minute past the hour: the countdown ends at hh:01:00, safely inside the raid hour.
    return (raidBossHour < now.hour ? 86400 : 0) + 3600 * raidBossHour - 3600 * now.hour - 60 * now.minute - now.second + 60;
}

// Replaces any countdown already running, so two never write to the same text.
void RaidBossManager::RaidBossCountdown(std::int32_t countDowntTime) {
    StopCountdown();
    if (!gameObject()->activeInHierarchy()) return;  // the screen around the button is hidden
    timeElapseCorou = StartSequence(TimeElapse(countDowntTime));
    // A countdown that is over at once has ended before StartSequence returned.
    if (!IsSequenceRunning(timeElapseCorou)) timeElapseCorou = {};
}

// Shows the remaining seconds once per second and then opens the raid. A count of 2 shows 2, 1 and
// 0 with a wait after each; -1 ends the loop, and the text is hidden in the same step. A negative
// count opens the raid without waiting.
platform::Sequence RaidBossManager::TimeElapse(std::int32_t countDowntTime) {
    SetCountdownTextShown(true);
    std::int32_t remain = countDowntTime;
    while (true) {
        if (timeToRaidBossText) timeToRaidBossText->text = StaticFuction::ConvertFromSecondsToTimeString(remain);
        if (remain < 0) break;
        co_await platform::Wait(1.0f);
        --remain;
    }
    canRaidBoss = true;
    ShowLook(true);
    // Emptied here so that a later StopCountdown does not try to stop a sequence that has already
    // ended.
    timeElapseCorou = {};
    SetCountdownTextShown(false);
}

// No stored raid counts as done. Two moments in the same raid hour are at most 3599 seconds apart,
// under the limit of 1.0, so one raid hour allows one raid. A clock set back before the stored
// time gives a negative number, which also counts as not done.
bool RaidBossManager::IsRaidBossCountdownDone() {
    const std::optional<platform::LocalDateTime> last = GetLastTimeRaidBoss();
    if (!last) return true;
    hoursFromLastTimeRaidBoss = static_cast<double>(TimeManager::GetTime().ToSeconds() - last->ToSeconds()) / 3600.0;
    return hoursFromLastTimeRaidBoss >= raidCoolDownHours;
}

// A closed raid leads to the wait notice. An open one resets the boss, hides the button at once so
// it can't be tapped again, and swaps the formations when the screen is black.
void RaidBossManager::OnButtonPlayRaidBoss() {
    if (!canRaidBoss) {
        ShowCantRaidBoss();
        return;
    }
    if (!loadBossUnit) {
        Log::Info("RaidBossManager: there is no raid boss in this build; the raid does not start");
        return;
    }
    if (resetBossLevel) resetBossLevel();
    HideRaidBossButton();
    platform::Ref<RaidBossManager> self(this);
    // The board's operations are copied: the raid starts even if the button went away meanwhile.
    auto whenBlack = [self, clear = clearEnemyUnit, load = loadBossUnit] {
        if (self) self->canRaidBoss = false;
        // The raid is stored before the boss is loaded, so the cooldown counts from the black
        // screen and not from the tap.
        SetLastTimeRaidBoss(TimeManager::GetTime());
        if (clear) clear();
        load();
    };
    if (showAFadeBlackPanel) showAFadeBlackPanel(whenBlack);
    else whenBlack();
}

void RaidBossManager::ShowCantRaidBoss() {
    const float now = platform::Time::time();
    if (now - lastTimeShowCantRaidBoss < cantRaidNoticeInterval) return;
    // Stamped before the prefab is looked up, so quick taps on a button with no notice to show log
    // at most one error per interval too.
    lastTimeShowCantRaidBoss = now;
    if (!cantRaidBossPrefab) cantRaidBossPrefab = platform::Resources::LoadTemplate(cantRaidBossPanelPath);
    if (!cantRaidBossPrefab) {
        Log::Error(std::string("RaidBossManager: no wait notice at ") + cantRaidBossPanelPath);
        return;
    }
    platform::GameObject* notice = platform::Instantiate(cantRaidBossPrefab, MainCanvas());
    if (!notice) return;
    // Computed once: the notice lives for about a second, so its time does not tick.
    const std::int32_t seconds = GetRemainTimeToRaidBoss(NextRaidHour(TimeManager::GetTimeAsHours()));
    platform::GameObject* label = StaticFuction::FindChild(notice->transform(), "OpeningLaterTimeText");
    if (auto* text = label ? label->GetComponent<platform::Text>() : nullptr) text->text = StaticFuction::ConvertFromSecondsToTimeString(seconds);
    else Log::Error("RaidBossManager: the wait notice has no \"OpeningLaterTimeText\" text");
    notice->transform()->SetLocalPosition({0, noticeStartY, 0});
    // The notice can be destroyed along with its canvas before the rise ends, so the callback
    // checks that it is still there.
    platform::Ref<platform::GameObject> ref(notice);
    Tween::LocalMoveY(notice->transform(), noticeEndY, noticeRiseTime).SetEase(Ease::OutCubic).OnComplete([ref] {
        if (ref) platform::Destroy(ref.get());
    });
}

void RaidBossManager::SetLastTimeRaidBoss(const platform::LocalDateTime& time) {
    platform::PlayerPrefs::SetString(lastTimeRaidBossKey, time.ToIso());
}

std::optional<platform::LocalDateTime> RaidBossManager::GetLastTimeRaidBoss() {
    // Every focus change reads it again: one line for each bad text, not one per read.
    static std::string reported;
    const std::string text = platform::PlayerPrefs::GetString(lastTimeRaidBossKey, "");
    std::optional<platform::LocalDateTime> time;
    if (!text.empty()) time = platform::LocalDateTime::ParseIso(text);
    // An empty or readable text forgets the reported one, so the same bad text is logged again if
    // it comes back later.
    if (text.empty() || time) {
        reported.clear();
    } else {
        if (reported != text) {
            reported = text;
            Log::Error(std::string("RaidBossManager: the stored raid time \"") + text + "\" is not YYYY-MM-DDTHH:MM:SS; taken as no raid");
        }
    }
    return time;
}

// Reads the state from the objects themselves. It looks at the button's own active flag, so a
// hidden screen around it does not count as Hidden.
RaidBossManager::Look RaidBossManager::look() const {
    if (!gameObject()->activeSelf()) return Look::Hidden;
    if (activeRaidBossImage && activeRaidBossImage->gameObject()->activeSelf()) return Look::Yellow;
    return Look::Grey;
}

std::string RaidBossManager::countdownText() const {
    if (!timeToRaidBossText || !timeToRaidBossText->gameObject()->activeSelf()) return "";
    return timeToRaidBossText->text;
}

void RaidBossManager::ShowLook(bool yellow) {
    SetShown(activeRaidBossImage, yellow);
    SetShown(disableRaidBossImage, !yellow);
}

void RaidBossManager::SetCountdownTextShown(bool shown) {
    if (timeToRaidBossText) timeToRaidBossText->gameObject()->SetActive(shown);
}

}  // namespace Stackfront
