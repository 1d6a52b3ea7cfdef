#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "platform/Vector3.h"

namespace platform {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

// The reward track: one box per map of twenty levels along a scrolling track. A completed map's
// box holds a gift (coins, from the third map on also a unit for the board) claimed once by
// watching a rewarded advertisement; the box in play shows the progress through its map and later
// boxes are locked. The claim and the coins are stored before the overlay counts the coins up, so
// cutting the show short loses nothing. Opened from the level panel (or by the tutorial at level
// 20) as a pop-up over the main screen and destroyed when closed; the banner advert is hidden
// while it is open.
class DungeonPanel : public platform::Component {
public:
    static constexpr std::int32_t levelCountInMap = 20;
    static constexpr std::int32_t giftCount = 8;
    // The overlay's pacing (seconds).
    static constexpr float rewardSoundDelay = 0.3f;
    static constexpr float countUpStartDelay = 0.25f;
    static constexpr float countUpTick = 0.05f;
    static constexpr float afterCountUpWait = 0.4f;
    static constexpr float lightTurnTime = 3.7f;
    static constexpr float fullSlotRiseTime = 1.0f;
    static constexpr float popStartScale = 0.6f, popTime = 0.2f;

    // The state a box shows.
    enum class GiftState {
        Locked,     // a map not reached yet
        Playing,    // the map being played: progress k/20
        Claimable,  // completed, gift waiting
        Claimed,    // completed, gift taken
    };

    // The gift of each map, by box index (the panel's tables start as these).
    static constexpr std::array<std::int32_t, giftCount> coinGifts{150000, 300000, 1000000, 3000000, 7000000, 15000000, 30000000, 80000000};
    static constexpr std::array<const char*, giftCount> unitGifts{"", "", "Tank", "Dragoon", "Helicopter", "AlienTerminator", "BladeWolf",
                                                                  "RedWarlord"};

    std::array<std::int32_t, giftCount> coinRewardInDugeon = coinGifts;
    std::array<std::string, giftCount> unitRewardInDungeon{unitGifts[0], unitGifts[1], unitGifts[2], unitGifts[3],
                                                           unitGifts[4], unitGifts[5], unitGifts[6], unitGifts[7]};
    // Coins of the gift being claimed (what the overlay counts up to).
    std::int32_t coinRewardInDungeon = 0;

    platform::Ref<platform::Transform> scrollViewContent, rewardPanel;
    platform::Ref<platform::Text> coinRewardText, unitRewardSllText;
    platform::Ref<platform::Image> unitRewardImage;
    platform::Ref<platform::Transform> coinRewardImage, unlockGiftImage;
    platform::Ref<platform::ParticleSystem> getCoinEF;
    platform::Ref<platform::RectTransform> fullSlotImage;
    // Set in the tutorial: after the first claim the hand moves to the close button.
    bool handToCloseBt = false;

    // ---- the tutorial's hand, plugged by the tutorial; an empty hook is skipped ----
    std::function<void()> disableHandTutorial;
    std::function<void(float x, float y)> activeHandTutorials;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void InitComponent();
    void SetRewardButtons();
    void InitRewardButtonsHasUnlock(std::int32_t buttonIndex);
    void InitRewardButtonPlaying(std::int32_t buttonIndex);
    void InitRewardButtonNotUnlock(std::int32_t buttonIndex);
    // A gift button was tapped: a unit gift with a full board shows the notice, otherwise a
    // rewarded advertisement is requested and pays the gift when watched.
    void OnButtonReward(platform::Button* rewardButton, std::int32_t rewardButtonIndex, platform::Transform* lightInRewardButtonIndex,
                        platform::GameObject* noticeInRewardButtonIndex, platform::GameObject* rewardAdsImage);
    // Pays the gift of box `index` (once: a gift already claimed pays nothing).
    void OnButtonRewardGift(platform::Button* buttonCallThis, std::int32_t index);
    void OnButtonCloseDungeonPanel();
    // Tutorial variant; call right after instantiating, before the panel's first frame.
    void SetTutorial();
    platform::Vector3 GetFirstRewardPosition() const;

    platform::Sequence CloseRewardGiftPanelAuto();
    platform::Sequence IncreaseCoinAuto();
    platform::Sequence PlayRewardSoundAuto();

    // ---- queries (tests and the scenario runner) ----
    // What box `box` shows at stored level `level` with the stored claimed flags.
    static GiftState GiftStateOf(std::int32_t box, std::int32_t level);
    static const char* GiftStateName(GiftState state);
    // Boxes under "ScrollViewContent" (at most giftCount are used).
    std::int32_t BoxCount() const;
    platform::Transform* Box(std::int32_t index) const;
    // Whether the claim overlay is showing (the count-up runs).
    bool IsRewardPanelShown() const;
    // The gift of box `index`, the index clamped to the table.
    std::int32_t GiftCoins(std::int32_t index) const;
    std::string GiftUnit(std::int32_t index) const;

    // Stores map `index`'s gift as claimed and pays it: the coins, and the unit onto the board.
    // What a watched advertisement earns, also when the panel is already gone. False, paying
    // nothing, when the gift was claimed before or its unit finds no free node (it stays
    // unclaimed then). The main screen's coin display is refreshed when asked.
    static bool PayGift(std::int32_t index, std::int32_t coins, const std::string& unit, bool refreshCoinText);

private:
    void ShowFullSlotNotice();
    void StartLight(platform::Transform* light);
    bool initialised_ = false;
    bool bannerHidden_ = false;
    bool countingUp_ = false;
    // In the tutorial the first box's gift button loses every tap action after its first tap.
    platform::Ref<platform::Button> tutorialGiftButton_;
    bool clearTutorialGiftButton_ = false;
};

}  // namespace Stackfront
