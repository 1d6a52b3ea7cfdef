/*
 * Shows a pop-up for one unlocked skill and takes it away again when its button is pressed. Show
 * instantiates the prefab under the main canvas and fills in the name and picture from a table
 * keyed by level key; Awake pops the board in and connects the close button. Closing runs two
 * animations side by side, the board shrinking and the picture box flying off, and each destroys
 * its own object when it ends.
 */
#include "skills/NewSkillNotification.h"

#include "board/TransformHolder.h"
#include "foundation/AudioManager.h"
#include "foundation/StaticFuction.h"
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

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(NewSkillNotification, platform::Component) {}

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::Tween;

struct Entry {
    const char* key;
    const char* name;
    int picture;
};
// The keys must match the strings callers pass to Show exactly, since the lookup compares whole
// strings.
constexpr Entry kEntries[] = {{"FireStrikeLevel", "Fire Strike", 1}, {"StoneSkinLevel", "Stone Skin", 2},     {"WindrunLevel", "Windrun", 3},
                              {"LifeStealLevel", "Life  Steal", 4},  {"MeteorLevel", "Meteor", 5},            {"DragonArmorLevel", "Dragon Armor", 6},
                              {"SnowBoulderLevel", "Snow Boulder", 7}, {"BashLevel", "Bash", 8}};

// Falls back to the notice's own parent when no canvas has been published in the directory.
platform::Transform* MainCanvas(const platform::Component& from) {
    if (Directory().mainCanvas) return Directory().mainCanvas.get();
    return from.transform()->parent();
}

}  // namespace

void NewSkillNotification::Awake() {
    Directory().audio().PlayUnlockUnit();
    if (platform::GameObject* board = StaticFuction::FindChild(transform(), "NewSkillBoard")) {
        newSkillBoard = board->transform();
        // The board starts at scale zero so that the tween has something to grow from.
        board->transform()->SetLocalScale(platform::Vector3{0, 0, 0});
        Tween::Scale(board->transform(), 1.0f, popTime).SetEase(Ease::OutSine);
    }
    if (platform::GameObject* box = StaticFuction::FindChild(transform(), "NewSkillBox")) newSkillBox = box->transform();
    // The notice's own close button; a canvas-wide search could find another panel's first.
    platform::GameObject* close = StaticFuction::FindChild(transform(), "CloseButton");
    if (!close) close = StaticFuction::FindChild(MainCanvas(*this), "CloseButton");
    auto* button = close ? close->GetComponent<platform::Button>() : nullptr;
    if (!button) {
        Log::Error("NewSkillNotification: no close button");
        return;
    }
    // The listener holds a handle instead of a bare pointer, so a click arriving after the notice
    // is gone does nothing.
    platform::Ref<NewSkillNotification> self(this);
    button->onClick.AddListener([self] {
        if (self) self->OnButtonCloseNewSkill(self->newSkillBox.get());
    });
}

void NewSkillNotification::SetNewSkillImage(const std::string& skillName) {
    const Entry* entry = nullptr;
    for (const Entry& e : kEntries)
        if (skillName == e.key) entry = &e;
    // An unknown key leaves the prefab's own text and picture in place, and Show still returns the
    // notice.
    if (!entry) {
        Log::Error("NewSkillNotification: no skill with the key " + skillName);
        return;
    }
    if (platform::GameObject* g = StaticFuction::FindChild(transform(), "SkillNameText"))
        if (auto* text = g->GetComponent<platform::Text>()) text->text = entry->name;
    // The table's number completes the sprite path: "MeteorLevel" loads "Sprite/SkillSprite/Skill
    // 5".
    if (platform::GameObject* g = StaticFuction::FindChild(transform(), "NewSkillImage"))
        if (auto* image = g->GetComponent<platform::Image>())
            image->sprite = platform::Resources::Load<platform::Sprite>("Sprite/SkillSprite/Skill " + std::to_string(entry->picture));
}

void NewSkillNotification::OnButtonCloseNewSkill(platform::Transform* box) {
    // Clicks are ignored while the board is still popping in, and again once closing has begun, so
    // the animations and the destruction are started once.
    if (closing_ || (newSkillBoard && Tween::IsTweening(newSkillBoard.get()))) return;
    closing_ = true;
    Directory().audio().PlayClick();
    platform::Transform* canvas = MainCanvas(*this);
    if (box && canvas) {
        platform::GameObject* target = StaticFuction::FindChild(canvas, "OpenSkillPanelButton");
        // Without the skill-panel button the box shrinks on the spot, because its own position
        // becomes the target.
        const platform::Vector3 p = target ? target->transform()->position() : box->position();
        // The box must leave the notice before flying: the notice is destroyed after popTime (0.2
        // s), while the flight lasts flyTime (1 s).
        box->SetParent(canvas, true);
        box->SetAsLastSibling();
        platform::Ref<platform::GameObject> boxObject(box->gameObject());
        Tween::Scale(box, 0.0f, flyTime).SetEase(Ease::OutSine);
        Tween::Move(box, platform::Vector3{p.x, p.y, 0}, flyTime).SetEase(Ease::OutSine).OnComplete([boxObject] {
            if (boxObject) platform::Destroy(boxObject.get());
        });
    }
    platform::Ref<platform::GameObject> self(gameObject());
    // With no board there is no shrinking to wait for, so the notice goes at once.
    if (!newSkillBoard) {
        platform::Destroy(gameObject());
        return;
    }
    Tween::Scale(newSkillBoard.get(), 0.0f, popTime).SetEase(Ease::OutSine).OnComplete([self] {
        if (self) platform::Destroy(self.get());
    });
}

NewSkillNotification* NewSkillNotification::Show(const std::string& levelKey) {
    platform::Transform* canvas = Directory().mainCanvas.get();
    if (!canvas) {
        Log::Error("NewSkillNotification: no main canvas to show the notice on");
        return nullptr;
    }
    platform::GameObject* prefab = platform::Resources::LoadTemplate(prefabPath);
    platform::GameObject* g = prefab ? platform::Instantiate(prefab, canvas) : nullptr;
    auto* notice = g ? g->GetComponent<NewSkillNotification>() : nullptr;
    if (!notice) return nullptr;
    g->transform()->SetAsLastSibling();
    notice->SetNewSkillImage(levelKey);
    return notice;
}

}  // namespace Stackfront
