#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "foundation/PriceTable.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

class UnitManager;

// The two buy buttons of the main screen: one buys the lowest melee unit ("Dretch"), the other
// the lowest archer unit ("RifleMan"), on the lowest empty node, for coins. Prices follow the
// price table row picked by the line's buy count; a player who cannot pay (from level 2 on) is
// offered the unit for a rewarded advertisement. Coins, the buy count and the new unit's slot are
// written as one batch before any sound or display runs, so an interrupted purchase never loses
// coins or leaves a unit that was not paid for. Sits on the main screen object and finds its
// elements there by name; the main screen plugs in its coin display and tutorial.
class UnitShop : public platform::Component {
public:
    static constexpr float clickBuyUnitCountdown = 0.15f;
    static constexpr float fullSlotNotificationGuard = 0.3f;
    static constexpr std::int32_t adsOfferLevel = 2;

    // Rows read from the price table on start; rows given before start are kept (tools, tests).
    PriceTable priceTable;
    // The board; when the scene leaves it unset, the scene's ScriptHolder names it.
    platform::Ref<UnitManager> unitManager;

    // Found by name under the shop's object on start.
    platform::Ref<platform::Button> buyMeleeUnitButton, buyAcherUnitButton;
    platform::Ref<platform::Text> buyMeleeCoinText, buyAcherCoinText;
    platform::Ref<platform::GameObject> buyMeleeCoinButtonImage, buyAcherCoinButtonImage;
    platform::Ref<platform::GameObject> getMeleeAdsButtonImage, getAcherAdsButtonImage;
    platform::Ref<platform::GameObject> fullSlotImage, notEnoughCoinImage;

    // Game time of the last accepted press of each button and of the last full-board notice.
    // They start far in the past so the first press always counts.
    float lastTimeClickBuyMelee = -std::numeric_limits<float>::infinity();
    float lastTimeClickBuyAcher = -std::numeric_limits<float>::infinity();
    float lastTimeShowFullSlotNotification = -std::numeric_limits<float>::infinity();

    // The main screen: refresh its coin display; whether the tutorial runs; the tutorial's step
    // after the first melee purchase (show the start button, point at it, lock the melee button).
    std::function<void()> setCoinText;
    std::function<bool()> isTutorialRunning;
    std::function<void()> buyMeleeUnitInTutorial;

    void Start() override;
    // Finds the elements, reads the prices, shows both labels, binds both buttons and sets the
    // icons.
    void InitComponent();

    void OnButtonBuyMeleeUnit();
    void OnButtonBuyAcherUnit();
    // The price row charged for the next unit of each line (the saved buy count, clamped).
    std::int32_t GetMeleeBuyTime() const;
    std::int32_t GetAcherBuyTime() const;
    // Price of the next unit of a line; -1 when the table has no rows.
    std::int32_t NextMeleePrice() const;
    std::int32_t NextAcherPrice() const;
    // Coin icon when the player can pay the line's next unit, advertisement icon otherwise.
    void SetBuyButtonStatus();
    // The two banners: rise from local height -110 to 50 in 1 s (cubic ease-out), then hide. The
    // full-board one does nothing when it was started less than 0.3 s ago.
    void ShowFullSlotNotification();
    void ShowNotEnoughCoinNotification();

private:
    struct Line;
    void Buy(const Line& line);
    UnitManager* Board() const;
    static void RaiseNotice(platform::GameObject* notice);
    void SetPriceLabel(platform::Text* label, std::int32_t price) const;
};

}  // namespace Stackfront
