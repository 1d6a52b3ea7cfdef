#include "hud/UIManager.h"

#include <string>
#include <typeinfo>

#include "board/CameraManager.h"
#include "board/MergerSuggest.h"
#include "board/MergerUnitManager.h"
#include "board/ScriptHolder.h"
#include "board/UnitBag.h"
#include "board/UnitManager.h"
#include "board/UnitShop.h"
#include "foundation/AudioManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(UIManager, platform::Component) {
    type.Field("unitShop", &UIManager::unitShop).Field("mergerSuggest", &UIManager::mergerSuggest);
}

namespace {

using platform::Log;

platform::GameObject* FindOrLog(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    if (!g) Log::Error(std::string("UIManager: the main screen has no \"") + name + "\"");
    return g;
}

template <class T>
platform::Ref<T> FindPart(const platform::Transform* root, const char* name) {
    platform::GameObject* g = FindOrLog(root, name);
    T* part = g ? g->GetComponent<T>() : nullptr;
    if (g && !part) Log::Error(std::string("UIManager: \"") + name + "\" has no " + typeid(T).name());
    return platform::Ref<T>(part);
}

void PlayClick() {
    if (AudioManager::instance) AudioManager::instance->PlayClick();
}

}  // namespace

void UIManager::Start() {
    InitComponent();
    SetCoinText();
    if (mergerSuggest) mergerSuggest->ActiveAutoMergerSuggest();
    SetNoticeInBag();
}

UnitManager* UIManager::Board() const { return ScriptHolder::instance ? ScriptHolder::instance->unitManager.get() : nullptr; }

void UIManager::InitComponent() {
    const platform::Transform* root = transform();
    platform::Ref<UIManager> self(this);

    if (!unitShop) unitShop = gameObject()->GetComponent<UnitShop>();
    if (UnitShop* shop = unitShop.get()) {
        shop->setCoinText = [self] {
            if (self) self->SetCoinText();
        };
        shop->isTutorialRunning = [self] { return self && self->inTutorial; };
    }

    startBattleButton = FindPart<platform::Button>(root, "StartBattleButton");
    if (startBattleButton) startBattleButton->onClick.AddListener([self] {
        if (self) self->OnButtonStartBattle();
    });
    autoMergerButton = FindPart<platform::Button>(root, "AutoMergerButton");
    if (autoMergerButton) autoMergerButton->onClick.AddListener([self] {
        if (self) self->OnButtonAutoMerger();
    });
    bagButton = FindPart<platform::Button>(root, "BagButton");
    if (bagButton) bagButton->onClick.AddListener([self] {
        if (!self) return;
        PlayClick();
        self->OnButtonOpenBag();
    });
    noticeButtonBag = FindOrLog(root, "BagNoticeImage");
    unitInBagSllText = FindPart<platform::Text>(root, "UnitInBagSllText");
    coinText = FindPart<platform::Text>(root, "CoinText");
    coinPanel = FindOrLog(root, "CoinPanel");
    mainCoinImage = FindOrLog(root, "MainCoinImage");
    mustCharactersOnTheStageImage = FindOrLog(root, "MustCharactersOnTheStageImage");

    if (!mergerSuggest) mergerSuggest = gameObject()->GetComponent<MergerSuggest>();
    if (MergerSuggest* hint = mergerSuggest.get()) {
        hint->canMerge = [self] {
            UnitManager* board = self ? self->Board() : nullptr;
            return board && board->IsAtleastTwoUnitCanMerger();
        };
        hint->isAutoMergerButtonActive = [self] {
            return self && self->autoMergerButton && self->autoMergerButton->gameObject()->activeInHierarchy();
        };
    }
    if (ScriptHolder::instance && !ScriptHolder::instance->uiManager) ScriptHolder::instance->uiManager = this;
    if (auto* drag = MergerUnitManager::FromScene())
        drag->isMoveCharacterLocked = [self] { return self && self->lockMoveCharacter; };
}

void UIManager::SetCoinText() { SetCoinText(SaveManager::GetCoin()); }

void UIManager::SetCoinText(std::int32_t number) {
    if (coinText) coinText->text = StaticFuction::ChangerNumberToText(number);
}

void UIManager::OnButtonOpenBag() {
    if (storeBag) return;  // one bag at a time
    platform::GameObject* prefab = platform::Resources::LoadTemplate(bagPrefabPath);
    if (!prefab) {
        Log::Error(std::string("UIManager: no bag panel at ") + bagPrefabPath);
        return;
    }
    platform::GameObject* panel = platform::Instantiate(prefab, transform());
    UnitBag* bag = panel ? panel->GetComponent<UnitBag>() : nullptr;
    if (!bag) {
        Log::Error("UIManager: the bag panel has no UnitBag");
        return;
    }
    storeBag = bag;
    platform::Ref<UIManager> self(this);
    bag->onAdsNotAvailable = [self] {
        if (self) self->ShowAdsNotAvailablePanel();
    };
    bag->onMustKeepAUnitOnBoard = [self] {
        if (self) self->ShowMustCharactersOnTheStageImage();
    };
    bag->onClosed = [self] {
        if (!self) return;
        self->ShowUIWhenCloseBag();
        self->SetNoticeInBag();
        if (self->mergerSuggest) self->mergerSuggest->ActiveAutoMergerSuggest();
    };
    if (CameraManager::instance) CameraManager::instance->MoveCameraWhenOpenBag(openBagCameraTime);
    HideUIWhenOpenBag();
    if (mergerSuggest) mergerSuggest->StopMergerSuggest();
}

void UIManager::SetButtonShown(const platform::Ref<platform::Button>& button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

void UIManager::HideUIWhenOpenBag() {
    SetButtonShown(bagButton, false);
    SetButtonShown(startBattleButton, false);
    SetButtonShown(autoMergerButton, false);
    if (UnitShop* shop = unitShop.get()) {
        SetButtonShown(shop->buyMeleeUnitButton, false);
        SetButtonShown(shop->buyAcherUnitButton, false);
    }
}

void UIManager::ShowUIWhenCloseBag() {
    SetButtonShown(bagButton, true);
    SetButtonShown(startBattleButton, true);
    SetButtonShown(autoMergerButton, true);
    if (UnitShop* shop = unitShop.get()) {
        SetButtonShown(shop->buyMeleeUnitButton, true);
        SetButtonShown(shop->buyAcherUnitButton, true);
    }
}

void UIManager::SetNoticeInBag() {
    std::int32_t count = 0;
    for (const auto& code : SaveManager::LoadStoreBag(UnitBag::maxBagSlot)) count += !code.empty();
    SetNoticeInBag(count > 0, count);
}

void UIManager::SetNoticeInBag(bool status, std::int32_t unitInBagCount) {
    if (noticeButtonBag) noticeButtonBag->SetActive(status);
    if (status && unitInBagSllText) unitInBagSllText->text = std::to_string(unitInBagCount);
}

void UIManager::ShowAdsNotAvailablePanel() {
    platform::GameObject* prefab = platform::Resources::LoadTemplate(adsNotAvailablePrefabPath);
    if (!prefab) {
        Log::Error(std::string("UIManager: no pop-up at ") + adsNotAvailablePrefabPath);
        return;
    }
    platform::GameObject* popup = platform::Instantiate(prefab, transform());
    if (!popup) return;
    using platform::tween::Ease;
    using platform::tween::Tween;
    platform::GameObject* board = StaticFuction::FindChild(popup->transform(), "MainBoard");
    if (board) {
        board->transform()->SetLocalScale(platform::Vector3{0.28f, 0.28f, 0.3f});
        Tween::Scale(board->transform(), 1.0f, 0.07f).SetEase(Ease::OutQuad);
    }
    platform::GameObject* close = StaticFuction::FindChild(popup->transform(), "CloseButton");
    auto* button = close ? close->GetComponent<platform::Button>() : nullptr;
    if (!button) return;
    platform::Ref<platform::GameObject> popupRef(popup), boardRef(board);
    button->onClick.AddListener([popupRef, boardRef] {
        // A second tap while the board is still moving is ignored, so the pop-up goes once.
        if (!popupRef || (boardRef && Tween::IsTweening(boardRef->transform()))) return;
        PlayClick();
        if (!boardRef) {
            platform::Destroy(popupRef.get());
            return;
        }
        Tween::Scale(boardRef->transform(), 0.0f, 0.13f).SetEase(Ease::OutSine).OnComplete([popupRef] {
            if (popupRef) platform::Destroy(popupRef.get());
        });
    });
}

void UIManager::ShowMustCharactersOnTheStageImage() {
    platform::GameObject* warning = mustCharactersOnTheStageImage.get();
    if (!warning) return;
    using platform::tween::Ease;
    using platform::tween::Tween;
    platform::Transform* t = warning->transform();
    Tween::Kill(t);
    warning->SetActive(true);
    platform::Vector3 p = t->localPosition();
    p.y = -110;
    t->SetLocalPosition(p);
    platform::Ref<platform::GameObject> ref(warning);
    Tween::LocalMoveY(t, 50, warningRiseTime).SetEase(Ease::OutCubic).OnComplete([ref] {
        if (ref) ref->SetActive(false);
    });
}

void UIManager::OnButtonStartBattle() {
    UnitManager* board = Board();
    if (board && board->isMergingAuto()) return;
    if (onStartBattle) onStartBattle();
}

void UIManager::OnButtonAutoMerger() {
    if (autoMergerButton) StaticFuction::SpringsButton(autoMergerButton->transform());
    UnitManager* board = Board();
    if (!board || board->isMergingAuto()) return;
    auto* drag = MergerUnitManager::FromScene();
    if (drag && drag->IsHoldingCharacter()) return;
    board->TryAutoMerger();
}

}  // namespace Stackfront
