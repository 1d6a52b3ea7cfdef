/*
 * Sells units of two lines for coins, or for a rewarded video when coins are short, and keeps the
 * price labels and button pictures in line with the save. Start finds the screen's parts by name,
 * loads the prices and wires the two buttons, whose handlers each pass a fixed Line record to the
 * shared Buy. A price is not stored anywhere: it is looked up in the price table from the saved
 * buy count, so raising that count is what moves the price on. Buy lets the board place or merge
 * the unit before it charges, and groups the saved changes in one batch so that unit, coins and
 * count are kept or dropped together.
 */
#include "board/UnitShop.h"

#include "board/UnitManager.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdsMgr.h"
#include "services/AnalyticsLogMgr.h"

using Stackfront::UnitShop;

STACKFRONT_REGISTER_COMPONENT(UnitShop, platform::Component) { type.Field("unitManager", &UnitShop::unitManager); }

namespace Stackfront {

namespace {

using platform::Log;

// A missing object or component gives one error line and an empty Ref, so the screen still starts
// without that part; users of these fields therefore test them first.
template <class T>
platform::Ref<T> FindPart(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    T* part = g ? g->GetComponent<T>() : nullptr;
    if (!part) Log::Error(std::string("UnitShop: the main screen has no \"") + name + "\" with a " + typeid(T).name());
    return platform::Ref<T>(part);
}

platform::Ref<platform::GameObject> FindObject(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    if (!g) Log::Error(std::string("UnitShop: the main screen has no \"") + name + "\"");
    return platform::Ref<platform::GameObject>(g);
}

void Show(const platform::Ref<platform::GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

// What differs between the two buttons.
struct UnitShop::Line {
    bool melee;
    // Pointers to members rather than values, so one shared record serves whichever shop instance
    // Buy runs on.
    float UnitShop::*lastClick;
    platform::Ref<platform::Button> UnitShop::*button;
    platform::Ref<platform::Text> UnitShop::*label;
    std::int32_t (*getBuyCount)();
    void (*setBuyCount)(std::int32_t);
    // False means the unit was neither placed nor merged, and then nothing may be charged or
    // counted.
    bool (UnitManager::*addUnit)();
    const char* analyticsSource;
};

void UnitShop::Start() { InitComponent(); }

void UnitShop::InitComponent() {
    const platform::Transform* root = transform();
    buyMeleeUnitButton = FindPart<platform::Button>(root, "BuyMeleeUnitButton");
    buyAcherUnitButton = FindPart<platform::Button>(root, "BuyAcherUnitButton");
    buyMeleeCoinText = FindPart<platform::Text>(root, "BuyMeleeCoinText");
    buyAcherCoinText = FindPart<platform::Text>(root, "BuyAcherCoinText");
    buyMeleeCoinButtonImage = FindObject(root, "BuyMeleeCoinButtonImage");
    buyAcherCoinButtonImage = FindObject(root, "BuyAcherCoinButtonImage");
    getMeleeAdsButtonImage = FindObject(root, "GetMeleeAdsButtonImage");
    getAcherAdsButtonImage = FindObject(root, "GetAcherAdsButtonImage");
    fullSlotImage = FindObject(root, "FullSlotImage");
    notEnoughCoinImage = FindObject(root, "NotEnoughCoinImage");

    // Rows that are already there are kept; the table is loaded only when empty, and this must
    // come before the labels ask for prices.
    if (priceTable.dataPrices.empty()) priceTable.Load();
    SetPriceLabel(buyMeleeCoinText.get(), NextMeleePrice());
    SetPriceLabel(buyAcherCoinText.get(), NextAcherPrice());

    // The listeners hold a Ref and test it, because a button can still fire after this shop is
    // gone.
    platform::Ref<UnitShop> self(this);
    if (buyMeleeUnitButton) buyMeleeUnitButton->onClick.AddListener([self] {
        if (self) self->OnButtonBuyMeleeUnit();
    });
    if (buyAcherUnitButton) buyAcherUnitButton->onClick.AddListener([self] {
        if (self) self->OnButtonBuyAcherUnit();
    });
    SetBuyButtonStatus();
}

// A board set on the field wins over the one in the directory; the result can be null, which Buy
// checks.
UnitManager* UnitShop::Board() const {
    if (unitManager) return unitManager.get();
    return Directory().unitManager.get();
}

// ---- prices --------------------------------------------------------------------------------

std::int32_t UnitShop::GetMeleeBuyTime() const { return priceTable.PriceRow(SaveManager::GetMeleeBuyTime()); }

// Gives the table row for the saved count, not the raw count that the SaveManager function of the
// same name returns.
std::int32_t UnitShop::GetAcherBuyTime() const { return priceTable.PriceRow(SaveManager::GetAcherBuyTime()); }

// Returns -1 when the table has no row; SetPriceLabel and SetBuyButtonStatus read a negative price
// as unknown and leave the screen as it was.
std::int32_t UnitShop::NextMeleePrice() const {
    const DataPriceCharacter* row = priceTable.RowFor(SaveManager::GetMeleeBuyTime());
    return row ? row->MuaAlien : -1;
}

std::int32_t UnitShop::NextAcherPrice() const {
    const DataPriceCharacter* row = priceTable.RowFor(SaveManager::GetAcherBuyTime());
    return row ? row->MuaArmyMen : -1;
}

void UnitShop::SetPriceLabel(platform::Text* label, std::int32_t price) const {
    if (label && price >= 0) label->text = StaticFuction::ChangerNumberToText(price);
}

// Exactly one picture of each pair is switched on, and an exact balance counts as enough: at a
// price of 100, 100 coins show the coin picture and 99 the ad picture. Buy draws the same limit.
void UnitShop::SetBuyButtonStatus() {
    const std::int32_t coins = SaveManager::GetCoin();
    const std::int32_t melee = NextMeleePrice(), acher = NextAcherPrice();
    if (melee >= 0) {
        Show(buyMeleeCoinButtonImage, coins >= melee);
        Show(getMeleeAdsButtonImage, coins < melee);
    }
    if (acher >= 0) {
        Show(buyAcherCoinButtonImage, coins >= acher);
        Show(getAcherAdsButtonImage, coins < acher);
    }
}

// ---- buying --------------------------------------------------------------------------------

void UnitShop::OnButtonBuyMeleeUnit() {
    // Static because the advertisement callback in Buy keeps a pointer to this record after Buy
    // has returned.
    static const Line line{true,
                           &UnitShop::lastTimeClickBuyMelee,
                           &UnitShop::buyMeleeUnitButton,
                           &UnitShop::buyMeleeCoinText,
                           &SaveManager::GetMeleeBuyTime,
                           &SaveManager::SetMeleeBuyTime,
                           &UnitManager::AddPlayerMeleeUnit,
                           "Buy_Alien"};
    Buy(line);
}

void UnitShop::OnButtonBuyAcherUnit() {
    static const Line line{false,
                           &UnitShop::lastTimeClickBuyAcher,
                           &UnitShop::buyAcherUnitButton,
                           &UnitShop::buyAcherCoinText,
                           &SaveManager::GetAcherBuyTime,
                           &SaveManager::SetAcherBuyTime,
                           &UnitManager::AddPlayerAcherUnit,
                           "Buy_Army"};
    Buy(line);
}

void UnitShop::Buy(const Line& line) {
    const float now = platform::Time::time();
    if (now - this->*line.lastClick < clickBuyUnitCountdown) return;
    // Stamped before the other checks, so a click that ends in a refusal also starts the
    // countdown, while a click dropped above does not extend it.
    this->*line.lastClick = now;
    if (const auto& button = this->*line.button) StaticFuction::SpringsButton(button->transform());

    UnitManager* board = Board();
    const std::int32_t buyCount = line.getBuyCount();
    const DataPriceCharacter* row = priceTable.RowFor(buyCount);
    if (!board || !row) {
        Log::Error(std::string("UnitShop: ") + (board ? "the price table is empty" : "no board in the scene") +
                   "; nothing is sold");
        return;
    }
    const std::int32_t price = line.melee ? row->MuaAlien : row->MuaArmyMen;
    const std::int32_t coins = SaveManager::GetCoin();
    platform::Text* label = (this->*line.label).get();

    if (coins < price) {
        Directory().audio().PlayClick();
        // With no empty node and no shop unit to merge with, a reward could not be placed, so no
        // advertisement is offered.
        if (board->CheckFullSlot() && board->ShopMergeNode(line.melee) < 0) {
            ShowFullSlotNotification();
            return;
        }
        if (SaveManager::GetLevel() < adsOfferLevel) return;
        if (!Directory().adsMgr) {
            Log::Error("UnitShop: no advertisement facade; the unit is not offered");
            return;
        }
        // The callback may run after the shop or the board is destroyed, so both are held as Refs
        // and checked there.
        platform::Ref<UnitShop> self(this);
        platform::Ref<UnitManager> boardRef(board);
        const Line* l = &line;
        Directory().adsMgr->ShowAds(KestrelKit::AdsNetwork::Mediated, KestrelKit::AdsType::RewardVideo,
                                  KestrelKit::AdditionAdsType::General, [self, boardRef, l] {
                                      UnitShop* shop = self.get();
                                      UnitManager* b = boardRef.get();
                                      if (!shop || !b) return;
                                      {
                                          // The granted unit and the raised count are kept together.
                                          platform::PlayerPrefs::Batch batch;
                                          if (!((*b).*(l->addUnit))()) return;  // the board filled meanwhile
                                          // The count is read again instead of using buyCount from
                                          // the click, since it may have changed while the
                                          // advertisement ran.
                                          l->setBuyCount(SaveManager::SaturatingAdd(l->getBuyCount(), 1));
                                          batch.Commit();
                                      }
                                      const DataPriceCharacter* next = shop->priceTable.RowFor(l->getBuyCount());
                                      if (next) shop->SetPriceLabel((shop->*(l->label)).get(), l->melee ? next->MuaAlien : next->MuaArmyMen);
                                  });
        return;
    }

    // Both indices must be read before the unit is added, because the undo below needs the node it
    // went to. With nodes 0 to 3 taken, node is 4; asked after the purchase, the board would name
    // a later node.
    const std::int32_t node = board->GetPlayerSmallestEmptyNode();
    const std::int32_t mergeNode = node < 0 ? board->ShopMergeNode(line.melee) : -1;  // a full board merges the unit in
    {
        platform::PlayerPrefs::Batch batch;
        if (!(board->*line.addUnit)()) {
            batch.Rollback();
            Directory().audio().PlayClick();
            ShowFullSlotNotification();
            return;
        }
        // Charged only once the unit is on the board: 500 coins at a price of 120 with a count of
        // 3 become 380 and 4.
        SaveManager::SetCoin(coins - price);
        line.setBuyCount(SaveManager::SaturatingAdd(buyCount, 1));
        if (!batch.Commit()) {
            // Nothing was kept: take the unit back off the board so the board matches the save.
            Log::Error("UnitShop: the purchase could not be saved; it is undone");
            if (node >= 0) {
                board->RemovePlayerUnit(node);
            } else if (mergeNode >= 0) {
                // The merge has replaced the shop unit on this node, so the merged unit is removed
                // and a fresh shop unit of the same line takes its place.
                board->RemovePlayerUnit(mergeNode);
                board->AddPlayerUnit(line.melee ? StringHolder::DretchSpawnCode : StringHolder::RifleManSpawnCode, mergeNode);
            }
            return;
        }
    }
    AnalyticsLogMgr::LogAnalyticsEvent(AnalyticsLogMgr::eventName_ConsumeCoin,
                                       {{"Source", line.analyticsSource}, {"Total", price}, {"Level", SaveManager::GetLevel()}});
    Directory().audio().PlayBuy();
    if (setCoinText) setCoinText();
    // Looked up again with the raised count, so the label shows the price of the next unit and not
    // the one just paid.
    const DataPriceCharacter* next = priceTable.RowFor(line.getBuyCount());
    if (next) SetPriceLabel(label, line.melee ? next->MuaAlien : next->MuaArmyMen);
    SetBuyButtonStatus();
    // The tutorial hears only of a melee purchase paid with coins at level 0; both hooks are
    // optional and tested before use.
    if (line.melee && SaveManager::GetLevel() == 0 && isTutorialRunning && isTutorialRunning() && buyMeleeUnitInTutorial)
        buyMeleeUnitInTutorial();
}

// ---- notices -------------------------------------------------------------------------------

void UnitShop::RaiseNotice(platform::GameObject* notice) {
    if (!notice) return;
    using platform::tween::Tween;
    platform::Transform* t = notice->transform();
    // A rise still running from an earlier call would go on moving this transform and hide the
    // notice at its own end, cutting the new showing short.
    Tween::Kill(t);
    notice->SetActive(true);
    platform::Vector3 p = t->localPosition();
    // Only the height is reset, so the notice keeps its place across the screen and climbs 160
    // units, from -110 to 50, in one second.
    p.y = -110;
    t->SetLocalPosition(p);
    platform::Ref<platform::GameObject> ref(notice);
    // Real time: the notice reads the same at any battle speed.
    Tween::LocalMoveY(t, 50, 1.0f).SetEase(platform::tween::Ease::OutCubic).SetUpdate(true).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void UnitShop::ShowFullSlotNotification() {
    const float now = platform::Time::time();
    // Calls inside the guard time are dropped, so quick repeated clicks do not keep throwing the
    // notice back to its starting height.
    if (now - lastTimeShowFullSlotNotification < fullSlotNotificationGuard) return;
    lastTimeShowFullSlotNotification = now;
    RaiseNotice(fullSlotImage.get());
}

// Has no such guard: each call restarts the rise from the bottom.
void UnitShop::ShowNotEnoughCoinNotification() { RaiseNotice(notEnoughCoinImage.get()); }

}  // namespace Stackfront
