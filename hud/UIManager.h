#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace platform

namespace Stackfront {

class MergerSuggest;
class UnitBag;
class UnitManager;
class UnitShop;

// The main screen between battles: coin display, shop buttons, start and auto-merge buttons, the
// bag button with its notice, and the shared pop-ups other parts ask for (advertisement not
// available, the must-keep-a-unit warning). Finds its elements by name under its own object and
// plugs the shop, the bag and the merge hint into each other.
class UIManager : public platform::Component {
public:
    static constexpr const char* bagPrefabPath = "Prefabs/UIPrefabs/StoreBag/StoreBag";
    static constexpr const char* adsNotAvailablePrefabPath = "Prefabs/UIPrefabs/AdsNotAvailable";
    static constexpr float openBagCameraTime = 0.45f;
    static constexpr float warningRiseTime = 1.0f;

    platform::Ref<platform::Button> startBattleButton, autoMergerButton, bagButton;
    platform::Ref<platform::GameObject> noticeButtonBag;
    platform::Ref<platform::Text> unitInBagSllText, coinText;
    platform::Ref<platform::GameObject> coinPanel, mainCoinImage, mustCharactersOnTheStageImage;
    platform::Ref<UnitShop> unitShop;
    platform::Ref<MergerSuggest> mergerSuggest;
    // The open bag panel, if any.
    platform::Ref<UnitBag> storeBag;

    bool inTutorial = false;
    bool lockMoveCharacter = false;

    // The start button's press (the battle flow plugs in the start of a battle).
    std::function<void()> onStartBattle;

    void Start() override;
    void InitComponent();

    void SetCoinText();
    void SetCoinText(std::int32_t number);
    void OnButtonOpenBag();
    void HideUIWhenOpenBag();
    void ShowUIWhenCloseBag();
    void SetNoticeInBag();
    void SetNoticeInBag(bool status, std::int32_t unitInBagCount);
    void ShowAdsNotAvailablePanel();
    void ShowMustCharactersOnTheStageImage();
    void OnButtonStartBattle();
    void OnButtonAutoMerger();

private:
    UnitManager* Board() const;
    void SetButtonShown(const platform::Ref<platform::Button>& button, bool shown);
};

}  // namespace Stackfront
