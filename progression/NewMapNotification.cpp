/*
 * Runs the new-map announcement from its opening to its removal. Awake wires up the pop-up, starts
 * the board growing and has ShowNewMap fill in picture and name from the saved level. A tap on the
 * close button leads to OnButtonClose, which shrinks the board and destroys the whole pop-up once
 * the shrinking is done. The board's scale tween doubles as the busy flag: while one runs, a tap
 * is ignored.
 */
#include "progression/NewMapNotification.h"

#include <string>

#include "foundation/AudioManager.h"
#include "foundation/FileConfict.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "progression/LevelPanelManager.h"
#include "progression/MapManager.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(NewMapNotification, platform::Component) {}

// Empty at start, so OnButtonClose tests it before the call: calling an empty std::function
// throws.
std::function<void()> NewMapNotification::TutorialRewardDungeon;

namespace {
using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;
}  // namespace

void NewMapNotification::Awake() {
    Directory().audio().PlayUnlockUnit();
    newMapBoard = StaticFuction::FindChild(transform(), "NewMapBoard");
    if (newMapBoard) {
        // The scale has to be zero before the tween starts, since the tween grows the board from
        // its present scale.
        newMapBoard->transform()->SetLocalScale({0, 0, 0});
        Tween::Scale(newMapBoard->transform(), 1.0f, popTime).SetEase(Ease::OutSine);
    } else {
        Log::Error("NewMapNotification: the announcement has no \"NewMapBoard\"");
    }
    // Its own close button: a search of the whole main screen could find another pop-up's.
    platform::GameObject* close = StaticFuction::FindChild(transform(), "CloseButton");
    closeButton = close ? close->GetComponent<platform::Button>() : nullptr;
    if (closeButton) {
        platform::Ref<NewMapNotification> self(this);
        closeButton->onClick.AddListener([self] {
            if (self) self->OnButtonClose();
        });
    } else {
        Log::Error("NewMapNotification: the announcement has no \"CloseButton\" button");
    }
    ShowNewMap();
}

// Works out the map from the saved level alone, so the level must already be raised when the
// pop-up opens. A map number of 0 or less leaves the picture null and the name empty. Both name
// tables are indexed by the map number and must have an entry for every number MapUnlockedAt can
// return.
void NewMapNotification::ShowNewMap() {
    const std::int32_t map = MapManager::MapUnlockedAt(SaveManager::GetLevel());
    std::shared_ptr<platform::Sprite> picture;
    std::string name;
    if (map > 0) {
        const std::string spriteName = StringHolder::mapSpriteNames[static_cast<std::size_t>(map)];
        if (LevelPanelManager* panel = LevelPanelManager::FromScene()) picture = panel->GetLevelAvatar(spriteName);
        // Without a level panel the picture comes straight from the store.
        if (!picture) picture = platform::Resources::Load<platform::Sprite>(std::string(LevelPanelManager::mapPictureFolder) + "/" + spriteName);
        name = MapManager::announcedNames[static_cast<std::size_t>(map)];
    }
    if (platform::GameObject* g = StaticFuction::FindChild(transform(), "NewMapImage"))
        if (auto* image = g->GetComponent<platform::Image>()) {
            image->sprite = picture;
            // With no picture found the image is switched off, so no blank rectangle shows on the
            // board.
            image->SetEnabled(picture != nullptr);
        }
    if (platform::GameObject* g = StaticFuction::FindChild(transform(), "MapNameText"))
        if (auto* text = g->GetComponent<platform::Text>()) text->text = name;
}

void NewMapNotification::OnButtonClose() {
    if (!newMapBoard) {
        platform::Destroy(gameObject());
        return;
    }
    // Still popping in, or already on its way out.
    if (Tween::IsTweening(newMapBoard->transform())) return;
    Directory().audio().PlayClick();
    platform::Ref<NewMapNotification> self(this);
    Tween::Scale(newMapBoard->transform(), 0.0f, popTime).SetEase(Ease::OutSine).OnComplete([self] {
        if (!self) return;
        platform::Destroy(self->gameObject());
        // The hook is static, so calling it after Destroy needs nothing from this component.
        if (SaveManager::GetLevel() == FileConfict::tutorialDungeonRewardLevel && TutorialRewardDungeon) TutorialRewardDungeon();
    });
}

}  // namespace Stackfront
