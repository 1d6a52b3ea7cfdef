/*
 * Runs the reward track from stored state: the saved level and the claimed flags decide what each
 * box shows, and a tap on a claimable box leads through a rewarded advertisement to the payment.
 * Start binds the children by name through InitComponent and dresses the boxes. OnButtonReward
 * requests the advertisement, its callback goes to OnButtonRewardGift, and PayGift stores the gift
 * before the overlay's sequences animate anything. PayGift is static, so the callback can also pay
 * after the panel is destroyed. SetTutorial has to run before Start, because its tap listener must
 * sit ahead of the gift request on the first box's button.
 */
#include "modes/DungeonPanel.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/MergerSuggest.h"
#include "board/UnitManager.h"
#include "board/UnitShop.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "progression/LevelPanelManager.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsLogMgr.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(DungeonPanel, platform::Component) {}

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;

platform::GameObject* Part(const platform::Transform* parent, const char* name) {
    return parent ? StaticFuction::FindChild(parent, name) : nullptr;
}

// Logs a missing child when there is a parent to search. A null parent is passed over quietly,
// since the lookup that failed to produce it is the place to report it.
platform::GameObject* PartOrLog(const platform::Transform* parent, const char* name) {
    platform::GameObject* g = Part(parent, name);
    if (!g && parent) Log::Error(std::string("DungeonPanel: \"") + parent->gameObject()->name + "\" has no \"" + name + "\"");
    return g;
}

// Gives null both when the child is absent and when it lacks a T, each with its own log line, so
// one test by the caller is enough.
template <class T>
T* PartComponent(const platform::Transform* parent, const char* name) {
    platform::GameObject* g = PartOrLog(parent, name);
    T* c = g ? g->GetComponent<T>() : nullptr;
    if (g && !c) Log::Error(std::string("DungeonPanel: \"") + name + "\" is missing its component");
    return c;
}

void Show(const platform::Transform* parent, const char* name, bool shown) {
    if (platform::GameObject* g = PartOrLog(parent, name)) g->SetActive(shown);
}

void SetText(const platform::Transform* parent, const char* name, const std::string& text) {
    if (auto* t = PartComponent<platform::Text>(parent, name)) t->text = text;
}

// The frame of a box by state, with its coin label.
platform::Transform* ShowFrame(const platform::Transform* box, const char* shownFrame, std::int32_t coins) {
    // Stays null when the wanted frame is missing from the box; the label is then skipped and
    // callers must test the result.
    platform::Transform* shown = nullptr;
    for (const char* frame : {"CompleteFrame", "PlayingFrame", "LockFrame"}) {
        platform::GameObject* g = PartOrLog(box, frame);
        if (!g) continue;
        const bool on = std::string(frame) == shownFrame;
        g->SetActive(on);
        if (on) shown = g->transform();
    }
    if (shown) SetText(shown, "CoinText", StaticFuction::ChangerNumberToText(coins));
    return shown;
}

}  // namespace

// ---- lifetime -------------------------------------------------------------------------------------

void DungeonPanel::Start() {
    InitComponent();
    // The first hide happens here, since OnEnable returns early while initialised_ is false. The
    // flag is set just when a hide was requested, so OnDisable does not bring back a banner this
    // panel left alone.
    if (Directory().adsMgr.get()) {
        Directory().adsMgr->HideBanner(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdditionAdsType::General);
        bannerHidden_ = true;
    }
}

// Shown again after a stretch switched off (its parent hidden and back): the banner goes again,
// so it stays away exactly while the panel is on screen.
void DungeonPanel::OnEnable() {
    if (!initialised_ || bannerHidden_ || !Directory().adsMgr) return;
    Directory().adsMgr->HideBanner(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdditionAdsType::General);
    bannerHidden_ = true;
}

void DungeonPanel::OnDisable() {
    if (!bannerHidden_) return;
    bannerHidden_ = false;
    if (Directory().adsMgr) Directory().adsMgr->ShowAds(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdsType::Banner, KestrelKit::AdditionAdsType::General);
}

// Going away in the middle of a count-up: the coins are stored, so the main screen shows them.
void DungeonPanel::OnDestroy() {
    if (!countingUp_) return;
    countingUp_ = false;
    Directory().hud.SetCoinText();
}

void DungeonPanel::InitComponent() {
    // SetRewardButtons below adds listeners to the gift buttons, so a second run would make one
    // tap request the gift twice.
    if (initialised_) return;
    initialised_ = true;
    const platform::Transform* root = transform();
    getCoinEF = PartComponent<platform::ParticleSystem>(root, "GetCoinEF");

    // The listeners hold a Ref instead of this: it tests false once the panel is destroyed, so a
    // late click does nothing.
    platform::Ref<DungeonPanel> self(this);
    if (auto* close = PartComponent<platform::Button>(root, "CloseDungeonButton")) close->onClick.AddListener([self] {
        if (!self) return;
        Directory().audio().PlayClick();
        Directory().hud.ActiveAutoMergerSuggest();
        self->OnButtonCloseDungeonPanel();
    });

    if (platform::GameObject* notice = PartOrLog(root, "FullSlotImage")) {
        fullSlotImage = dynamic_cast<platform::RectTransform*>(notice->transform());
        notice->SetActive(false);
    }
    SetRewardButtons();

    if (platform::GameObject* overlay = PartOrLog(root, "RewardPanel")) {
        rewardPanel = overlay->transform();
        const platform::Transform* o = overlay->transform();
        coinRewardText = PartComponent<platform::Text>(o, "CoinRewardText");
        unitRewardSllText = PartComponent<platform::Text>(o, "UnitRewardSllText");
        unitRewardImage = PartComponent<platform::Image>(o, "UnitRewardImage");
        if (platform::GameObject* g = PartOrLog(o, "CoinRewardImage")) coinRewardImage = g->transform();
        if (platform::GameObject* g = PartOrLog(o, "UnlockGiftImage")) unlockGiftImage = g->transform();
        overlay->SetActive(false);
    }
    // The board pops in.
    if (platform::GameObject* board = Part(root, "Board")) {
        platform::Transform* t = board->transform();
        // Starts at 0.6 of full size and reaches 1 in 0.2 s; OutBack runs slightly past 1 before
        // settling, which gives the pop.
        t->SetLocalScale({popStartScale, popStartScale, 1});
        Tween::Scale(t, 1.0f, popTime).SetEase(Ease::OutBack);
    }
}

// ---- boxes ------------------------------------------------------------------------------------------

DungeonPanel::GiftState DungeonPanel::GiftStateOf(std::int32_t box, std::int32_t level) {
    // Integer division turns the level into the box in play: stored level 45 gives 45 / 20 = 2, so
    // boxes 0 and 1 are complete, box 2 is playing and later ones are locked. A negative level
    // counts as 0. From level 160 on the result is 8 or more and all eight boxes are complete.
    const std::int32_t playing = std::max<std::int32_t>(0, level) / levelCountInMap;
    if (box > playing) return GiftState::Locked;
    if (box == playing) return GiftState::Playing;
    return SaveManager::RewardLevelGiftAvailable(box) ? GiftState::Claimable : GiftState::Claimed;
}

const char* DungeonPanel::GiftStateName(GiftState state) {
    switch (state) {
        case GiftState::Locked: return "locked";
        case GiftState::Playing: return "playing";
        case GiftState::Claimable: return "claimable";
        case GiftState::Claimed: return "claimed";
    }
    return "locked";
}

std::int32_t DungeonPanel::BoxCount() const {
    // Zero before scrollViewContent is bound; otherwise the number of children, capped at eight so
    // that no index below it runs past the gift tables.
    return scrollViewContent ? std::min<std::int32_t>(scrollViewContent->childCount(), giftCount) : 0;
}

platform::Transform* DungeonPanel::Box(std::int32_t index) const {
    if (!scrollViewContent || index < 0 || index >= BoxCount()) return nullptr;
    return scrollViewContent->GetChild(index);
}

std::int32_t DungeonPanel::GiftCoins(std::int32_t index) const {
    // An index outside the table takes the nearest entry: 9 becomes 7 and reads 80000000 with the
    // default table, -1 becomes 0. Code that pays must therefore check the index itself, as
    // PayGift does.
    return coinRewardInDugeon[static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, giftCount - 1))];
}

std::string DungeonPanel::GiftUnit(std::int32_t index) const {
    return unitRewardInDungeon[static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, giftCount - 1))];
}

void DungeonPanel::SetRewardButtons() {
    if (platform::GameObject* content = PartOrLog(transform(), "ScrollViewContent")) scrollViewContent = content->transform();
    if (!scrollViewContent) return;
    const std::int32_t boxes = scrollViewContent->childCount();
    // The gift table has eight entries: a further box would show a gift nobody can pay.
    for (std::int32_t i = giftCount; i < boxes; ++i) {
        Log::Error("DungeonPanel: box " + std::to_string(i) + " is beyond the eight gifts; hidden");
        scrollViewContent->GetChild(i)->gameObject()->SetActive(false);
    }
    const std::int32_t level = SaveManager::GetLevel();
    for (std::int32_t i = 0; i < BoxCount(); ++i) {
        // Claimable and claimed share a function, which asks the stored flag again to choose
        // between them.
        switch (GiftStateOf(i, level)) {
            case GiftState::Claimable:
            case GiftState::Claimed: InitRewardButtonsHasUnlock(i); break;
            case GiftState::Playing: InitRewardButtonPlaying(i); break;
            case GiftState::Locked: InitRewardButtonNotUnlock(i); break;
        }
    }
}

void DungeonPanel::InitRewardButtonsHasUnlock(std::int32_t buttonIndex) {
    platform::Transform* box = Box(buttonIndex);
    if (!box) return;
    ShowFrame(box, "CompleteFrame", GiftCoins(buttonIndex));
    platform::GameObject* light = PartOrLog(box, "LightImage");
    platform::GameObject* notice = PartOrLog(box, "NoticeImage");
    platform::GameObject* adsImage = PartOrLog(box, "RewardAdsImage");
    auto* button = PartComponent<platform::Button>(box, "RewardGiftButton");
    // Already claimed: the tick replaces the gift, and the return comes before the listener is
    // added, so no gift request is bound.
    if (!SaveManager::RewardLevelGiftAvailable(buttonIndex)) {
        Show(box, "GiftImage", false);
        Show(box, "RewardedImage", true);
        if (notice) notice->SetActive(false);
        if (adsImage) adsImage->SetActive(false);
        if (light) light->SetActive(false);
        if (button) button->interactable = false;
        return;
    }
    Show(box, "GiftImage", true);
    Show(box, "RewardedImage", false);
    if (notice) notice->SetActive(true);
    if (adsImage) adsImage->SetActive(true);
    if (light) {
        light->SetActive(true);
        StartLight(light->transform());
    }
    if (!button) return;
    button->interactable = true;
    platform::Ref<DungeonPanel> self(this);
    platform::Ref<platform::Button> buttonRef(button);
    platform::Ref<platform::Transform> lightRef(light ? light->transform() : nullptr);
    platform::Ref<platform::GameObject> noticeRef(notice), adsRef(adsImage);
    // The box's parts are captured as Refs because the advertisement may end long after the tap,
    // when these objects can be gone.
    button->onClick.AddListener([self, buttonRef, buttonIndex, lightRef, noticeRef, adsRef] {
        if (!self || !buttonRef) return;
        // Must come before the clearing below. OnButtonReward copies what it needs into the
        // advertisement's callback, so removing the listeners afterwards does not cancel a request
        // under way.
        self->OnButtonReward(buttonRef.get(), buttonIndex, lightRef.get(), noticeRef.get(), adsRef.get());
        // The tutorial's first tap: after the gift request of this tap the button takes no more.
        if (self->clearTutorialGiftButton_ && self->tutorialGiftButton_.get() == buttonRef.get()) {
            self->clearTutorialGiftButton_ = false;
            buttonRef->onClick.RemoveAllListeners();
        }
    });
}

void DungeonPanel::InitRewardButtonPlaying(std::int32_t buttonIndex) {
    platform::Transform* box = Box(buttonIndex);
    if (!box) return;
    platform::Transform* frame = ShowFrame(box, "PlayingFrame", GiftCoins(buttonIndex));
    // The stored level counts from 0 and the label from 1: level 45 gives 46 % 20 = 6 and shows
    // "6/20". The last level of a map leaves no remainder, so level 19 gives 20 % 20 = 0, which is
    // shown as "20/20".
    const std::int32_t inMap = (std::max<std::int32_t>(0, SaveManager::GetLevel()) + 1) % levelCountInMap;
    if (frame) SetText(frame, "LevelDungeonText", std::to_string(inMap == 0 ? levelCountInMap : inMap) + "/" + std::to_string(levelCountInMap));
    // Nothing to take yet: the gift waits, without badge, light or tick.
    Show(box, "GiftImage", true);
    Show(box, "RewardedImage", false);
    Show(box, "NoticeImage", false);
    Show(box, "RewardAdsImage", false);
    Show(box, "LightImage", false);
    if (auto* button = PartComponent<platform::Button>(box, "RewardGiftButton")) button->interactable = false;
}

void DungeonPanel::InitRewardButtonNotUnlock(std::int32_t buttonIndex) {
    platform::Transform* box = Box(buttonIndex);
    if (!box) return;
    ShowFrame(box, "LockFrame", GiftCoins(buttonIndex));
    // The locked frame brings its own grey gift.
    Show(box, "GiftImage", false);
    Show(box, "RewardedImage", false);
    Show(box, "NoticeImage", false);
    Show(box, "RewardAdsImage", false);
    Show(box, "LightImage", false);
    if (auto* button = PartComponent<platform::Button>(box, "RewardGiftButton")) button->interactable = false;
}

void DungeonPanel::StartLight(platform::Transform* light) {
    if (!light) return;
    // Ends an earlier turn before a new one starts; two endless turns on one transform would fight
    // over its rotation.
    Tween::Kill(light);
    light->SetLocalRotation(platform::Quaternion::identity());
    StaticFuction::TurnAboutZForever(light, lightTurnTime);
}

// ---- claiming -----------------------------------------------------------------------------------

void DungeonPanel::OnButtonReward(platform::Button* rewardButton, std::int32_t rewardButtonIndex, platform::Transform* lightInRewardButtonIndex,
                                  platform::GameObject* noticeInRewardButtonIndex, platform::GameObject* rewardAdsImage) {
    Directory().audio().PlayClick();
    // A claim leaves the listener on the button, so a further tap that gets through ends here
    // instead of requesting another advertisement.
    if (!SaveManager::RewardLevelGiftAvailable(rewardButtonIndex)) return;
    const std::string unit = GiftUnit(rewardButtonIndex);
    UnitManager* board = Directory().unitManager.get();
    // Asked before the advertisement, so nobody watches one for a unit that has no place to go.
    // Gifts without a unit, the first two in the default table, skip the check.
    if (!unit.empty() && board && board->CheckFullSlot()) {
        ShowFullSlotNotice();
        return;
    }
    if (!Directory().adsMgr) return;
    platform::Ref<DungeonPanel> self(this);
    platform::Ref<platform::Button> button(rewardButton);
    platform::Ref<platform::Transform> light(lightInRewardButtonIndex);
    platform::Ref<platform::GameObject> notice(noticeInRewardButtonIndex), ads(rewardAdsImage);
    // Coins and unit are copied now because the callback may run when there is no panel left to
    // read the tables from.
    const std::int32_t coins = GiftCoins(rewardButtonIndex);
    Directory().adsMgr->ShowAds(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdsType::RewardVideo, KestrelKit::AdditionAdsType::General,
                              [self, button, light, notice, ads, rewardButtonIndex, coins, unit] {
                                  // The advertisement was watched: the gift is the player's even if
                                  // the panel has gone meanwhile.
                                  if (!self) {
                                      // The last argument asks for the coin text at once: without
                                      // a panel there is no count-up to refresh it at the end.
                                      PayGift(rewardButtonIndex, coins, unit, true);
                                      return;
                                  }
                                  // This call returns nothing, so the stored flag read next tells
                                  // whether the gift was paid. If it was not, the light and badges
                                  // stay on and the box remains claimable.
                                  self->OnButtonRewardGift(button.get(), rewardButtonIndex);
                                  if (SaveManager::RewardLevelGiftAvailable(rewardButtonIndex)) return;  // not paid
                                  if (light) {
                                      Tween::Kill(light.get());
                                      light->gameObject()->SetActive(false);
                                  }
                                  if (notice) notice->SetActive(false);
                                  if (ads) ads->SetActive(false);
                              });
}

bool DungeonPanel::PayGift(std::int32_t index, std::int32_t coins, const std::string& unit, bool refreshCoinText) {
    // Refused, not clamped: the flag is stored under this index while the amount comes from the
    // caller, so a wrong index would mark a gift that does not match the payment.
    if (index < 0 || index >= giftCount) {
        Log::Error("DungeonPanel: no gift " + std::to_string(index) + " to pay");
        return false;
    }
    // The guard against paying twice: if two callbacks arrive for the same box, the second stops
    // here.
    if (!SaveManager::RewardLevelGiftAvailable(index)) return false;
    UnitManager* board = Directory().unitManager.get();
    // The unit needs a node; without one the whole gift waits for the next claim.
    if (!unit.empty() && (!board || board->CheckFullSlot())) {
        Log::Info("DungeonPanel: the gift of map " + std::to_string(index) + " waits: no free node for its " + unit);
        return false;
    }
    {
        // The claim, its coins and its unit are one commit: a crash keeps all or none of them.
        platform::PlayerPrefs::Batch batch;
        SaveManager::RewardLevelGift(index);
        SaveManager::AddCoin(coins);
        // The board cannot be null here, as a gift with a unit returned above when there was no
        // board.
        if (!unit.empty()) board->AddPlayerUnit(unit);
        batch.Commit();
    }
    // The gift is stored by now; the event and the refreshes below just report it and are not part
    // of the commit.
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ReceiveCoin, {{"Source", "Dungeon"}, {"Total", coins}});
    Directory().hud.RefreshBuyButtons();
    if (refreshCoinText) Directory().hud.SetCoinText();
    if (LevelPanelManager* levelPanel = LevelPanelManager::FromScene()) levelPanel->CheckNoticeStatus();
    return true;
}

void DungeonPanel::OnButtonRewardGift(platform::Button* buttonCallThis, std::int32_t index) {
    // The claimed flag follows the gift paid, so an index beyond the table cannot pay the last
    // gift a second time under another key.
    if (index < 0 || index >= giftCount) {
        Log::Error("DungeonPanel: gift " + std::to_string(index) + " is beyond the table; the last one is paid");
        index = std::clamp<std::int32_t>(index, 0, giftCount - 1);
    }
    const std::int32_t coins = GiftCoins(index);
    const std::string unit = GiftUnit(index);
    // With the index in range and claimed gifts out of the way, a false from PayGift below means
    // that the unit found no node, which is what the notice tells the player.
    if (!SaveManager::RewardLevelGiftAvailable(index)) return;  // a second reward pays nothing
    // The claim, the coins and the unit are stored before anything moves; the main screen's coin
    // display follows when the count-up ends.
    if (!PayGift(index, coins, unit, false)) {
        // The board filled up while the advertisement ran: the gift stays to be claimed later.
        ShowFullSlotNotice();
        return;
    }
    if (buttonCallThis) buttonCallThis->interactable = false;
    platform::Transform* box = Box(index);
    if (box) {
        Show(box, "RewardedImage", true);
        Show(box, "GiftImage", false);
    }
    if (rewardPanel) rewardPanel->gameObject()->SetActive(true);
    // Set before the sequence starts, because IncreaseCoinAuto reads it as its target once its
    // start delay is over.
    coinRewardInDungeon = coins;

    // Clears the amount of an earlier claim, which would otherwise stand for the 0.25 s before the
    // count begins.
    if (coinRewardText) coinRewardText->text = "0";
    Directory().audio().PlayCoinMove();
    StartSequence(PlayRewardSoundAuto());
    // Stays set until the overlay closes, so that OnDestroy knows the main screen's coin text is
    // still behind the stored amount.
    countingUp_ = true;
    StartSequence(CloseRewardGiftPanelAuto());

    const bool withUnit = !unit.empty();
    if (unitRewardImage) {
        if (withUnit) unitRewardImage->sprite = UnitManager::GetUnitSpriteFromSpawnCode(unit);
        unitRewardImage->gameObject()->SetActive(withUnit);
    }
    if (unitRewardSllText) unitRewardSllText->gameObject()->SetActive(withUnit);
}

platform::Sequence DungeonPanel::PlayRewardSoundAuto() {
    // The sound has a sequence of its own, so its 0.3 s delay runs alongside the count-up instead
    // of holding it back.
    co_await platform::Wait(rewardSoundDelay);
    Directory().audio().PlayReward();
}

platform::Sequence DungeonPanel::CloseRewardGiftPanelAuto() {
    if (unlockGiftImage) unlockGiftImage->gameObject()->SetActive(true);
    // Waits for the whole count-up; the exact amount then stays readable for another 0.4 s before
    // the overlay goes.
    co_await IncreaseCoinAuto();
    co_await platform::Wait(afterCountUpWait);
    if (unlockGiftImage) unlockGiftImage->gameObject()->SetActive(false);
    if (rewardPanel) rewardPanel->gameObject()->SetActive(false);
    countingUp_ = false;
    Directory().hud.SetCoinText();
    if (handToCloseBt) {
        // Cleared so that the hand is sent to the close button after the first claim and not after
        // later ones.
        handToCloseBt = false;
        if (platform::GameObject* close = Part(transform(), "CloseDungeonButton")) {
            const platform::Vector3 p = close->transform()->position();
            if (activeHandTutorials) activeHandTutorials(p.x, p.y);
        }
    }
}

platform::Sequence DungeonPanel::IncreaseCoinAuto() {
    co_await platform::Wait(countUpStartDelay);
    if (getCoinEF) getCoinEF->Play();
    const std::int32_t target = coinRewardInDungeon;
    std::int32_t shown = 0;
    bool flip = false;
    for (;;) {
        // Tested at the top so that the last pass replaces the running figure, which may have
        // stepped past the target, with the exact amount. A target of 0 ends at once.
        if (shown >= target) {
            if (coinRewardText) coinRewardText->text = StaticFuction::ChangerNumberToText(target);
            co_return;
        }
        const float r = platform::Random::Range(1.0f, 1.5f);
        // Large gifts take about 20 to 30 steps whatever their size: for 150000, target / 30 is
        // 5000 and a step lies between 5000 and 7500, so at 0.05 s per tick the count lasts about
        // 1 to 1.5 s. The minimum of 10 keeps the loop moving for targets under 30, where the
        // division gives 0.
        const std::int32_t step = std::max<std::int32_t>(10, static_cast<std::int32_t>(r * static_cast<float>(target / 30)));
        shown += step;
        if (coinRewardText) coinRewardText->text = StaticFuction::ChangerNumberToText(shown);
        flip = !flip;
        // A pulse takes 0.03 + 0.04 = 0.07 s, longer than one 0.05 s tick, so it starts on every
        // second tick and has time to finish. SetTarget ties it to the transform, where the next
        // Kill can find it.
        if (flip && coinRewardImage) {
            platform::Transform* t = coinRewardImage.get();
            Tween::Kill(t);
            auto seq = Tween::Sequence();
            seq.Append(Tween::Scale(t, 0.7f, 0.03f).SetEase(Ease::InSine)).Append(Tween::Scale(t, 1.0f, 0.04f).SetEase(Ease::InSine));
            seq.SetTarget(t);
        }
        co_await platform::Wait(countUpTick);
    }
}

void DungeonPanel::ShowFullSlotNotice() {
    platform::RectTransform* t = fullSlotImage.get();
    if (!t) return;
    // A repeated tap restarts the notice: the earlier rise is dropped so that two tweens do not
    // drive the same position. It climbs from -110 to 50 in 1 s and then hides.
    Tween::Kill(t);
    t->gameObject()->SetActive(true);
    platform::Vector3 p = t->localPosition();
    p.y = -110;
    t->SetLocalPosition(p);
    platform::Ref<platform::GameObject> ref(t->gameObject());
    Tween::LocalMoveY(t, 50, fullSlotRiseTime).SetEase(Ease::OutCubic).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

// Reads activeInHierarchy, so an overlay under a hidden parent counts as not shown.
bool DungeonPanel::IsRewardPanelShown() const { return rewardPanel && rewardPanel->gameObject()->activeInHierarchy(); }

// ---- closing and the tutorial ---------------------------------------------------------------------

void DungeonPanel::OnButtonCloseDungeonPanel() {
    if (LevelPanelManager* levelPanel = LevelPanelManager::FromScene()) levelPanel->CheckNoticeStatus();
    platform::Destroy(gameObject());
}

void DungeonPanel::SetTutorial() {
    const platform::Transform* root = transform();
    // Looked up here as well, because InitComponent has not run yet and scrollViewContent is still
    // empty.
    if (platform::GameObject* content = PartOrLog(root, "ScrollViewContent")) scrollViewContent = content->transform();
    handToCloseBt = true;
    platform::Transform* first = scrollViewContent && scrollViewContent->childCount() > 0 ? scrollViewContent->GetChild(0) : nullptr;
    auto* giftButton = first ? PartComponent<platform::Button>(first, "RewardGiftButton") : nullptr;
    auto* close = PartComponent<platform::Button>(root, "CloseDungeonButton");
    // Closing is blocked until the first gift button is tapped; the listener below allows it
    // again.
    if (close) close->interactable = false;
    platform::Ref<DungeonPanel> self(this);
    platform::Ref<platform::Button> closeRef(close);
    if (giftButton) {
        tutorialGiftButton_ = giftButton;
        platform::Ref<platform::Button> giftRef(giftButton);
        // The id is known after AddListener returns, but the listener needs it to remove itself,
        // so both share a slot that is filled afterwards.
        auto id = std::make_shared<platform::CallbackList<>::ListenerId>(0);
        *id = giftButton->onClick.AddListener([self, giftRef, closeRef, id] {
            if (!self) return;
            if (self->disableHandTutorial) self->disableHandTutorial();
            // The gift request bound after this one still runs on this tap; it then clears the
            // button (a removal now would cancel it).
            if (giftRef) {
                // Removes itself so that the hand is dismissed once. What is left on the button is
                // then the gift request; with nothing left, as for a box that is not claimable,
                // the flag stays false.
                giftRef->onClick.RemoveListener(*id);
                self->clearTutorialGiftButton_ = giftRef->onClick.listenerCount() > 0;
            }
            if (closeRef) closeRef->interactable = true;
        });
    }
    // Added ahead of InitComponent's close listener, so the hand goes while the panel still
    // exists.
    if (close) close->onClick.AddListener([self] {
        if (self && self->disableHandTutorial) self->disableHandTutorial();
    });
}

platform::Vector3 DungeonPanel::GetFirstRewardPosition() const {
    platform::GameObject* anchor = Part(transform(), "FirstRewardPosition");
    if (!anchor) {
        Log::Error("DungeonPanel: no \"FirstRewardPosition\"");
        // A missing anchor yields a default vector; apart from the log line the caller gets no
        // sign of it.
        return {};
    }
    return anchor->transform()->position();
}

}  // namespace Stackfront
