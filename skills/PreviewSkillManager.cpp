/*
 * Runs a window that previews one skill at a time with a model, an effect and a text.
 * InitComponent finds the parts by name and leaves them hidden; ShowSkill reads the slot's row in
 * kSlots and switches on what it names; HideSlot undoes this for the slot kept in currenSkill,
 * both on closing and when another skill takes over. The meteor preview is an endless sequence and
 * the armour preview an endless tween, so HideSlot also has to stop them.
 */
#include "skills/PreviewSkillManager.h"

#include <string>

#include "foundation/AudioManager.h"
#include "foundation/StaticFuction.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "skills/SkillManager.h"

namespace Stackfront {

STACKFRONT_REGISTER_COMPONENT(PreviewSkillManager, platform::Component) {}

namespace {

using platform::Log;
using platform::tween::Ease;
using platform::tween::LoopType;
using platform::tween::Tween;

// What each slot's preview shows: the effect child under "SkillList" (-1: the meteor loop, whose
// impact is child 4), which model stands in it, and the melee model's pose.
struct SlotView {
    int effect;
    bool melee;
    float meleeYaw;
    const char* meleeState;
};
// Rows are indexed by skill slot, so their order must follow SkillManager's slots. If skillCount
// grew without a new row, the extra slot would be zero-filled and show child 0 with the non-melee
// model.
constexpr SlotView kSlots[SkillManager::skillCount] = {
    {-1, true, 0, "Idle"},                                  // meteor: falls on the melee model
    {1, false, 0, nullptr},                                 // stone skin
    {2, true, PreviewSkillManager::windrunYaw, "Walk"},     // windrun: a walking melee model
    {3, false, 0, nullptr},                                 // life steal
    {0, false, 0, nullptr},                                 // fire strike
    {5, false, 0, nullptr},                                 // dragon armour, turning
    {6, true, 0, "Idle"},                                   // snow boulder
    {7, false, 0, nullptr},                                 // bash
};
constexpr int kMeteorImpact = 4;
// Must equal the effect number in the dragon armour row, because ShowSkill and HideSlot recognise
// the turning effect by it.
constexpr int kDragonArmor = 5;

bool ValidSlot(std::int32_t slot) { return slot >= 0 && slot < SkillManager::skillCount; }

// Empty handles are skipped, so a part that was not found does not stop the rest of the window
// from working.
void SetActive(const platform::Ref<platform::GameObject>& g, bool active) {
    if (g) g->SetActive(active);
}

void SetLayerRecursively(platform::Transform* t, int layer) {
    t->gameObject()->layer = layer;
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

}  // namespace

void PreviewSkillManager::Awake() { InitComponent(); }

void PreviewSkillManager::InitComponent() {
    // A second run would add another listener to the close button and hide a preview already on
    // screen.
    if (initialised_) return;
    initialised_ = true;
    const platform::Transform* root = transform();
    // Logs a missing part and returns null; its handle then stays empty and the set-up goes on
    // with the others.
    auto find = [root](const char* name) {
        platform::GameObject* g = StaticFuction::FindChild(root, name);
        if (!g) Log::Error(std::string("PreviewSkillManager: no \"") + name + "\"");
        return g;
    };
    previewSkillHolder = find("PreviewSkillHolder");
    acherUnit = find("Machine");
    meleeUnit = find("SuperTyrant");
    if (meleeUnit)
        if (platform::GameObject* model = StaticFuction::FindChild(meleeUnit->transform(), "Model"))
            meleeAnimator = model->GetComponent<platform::Animator>();
    if (meleeUnit && !meleeAnimator) Log::Error("PreviewSkillManager: \"SuperTyrant\" has no \"Model\" with an animator");
    meteorHolder = find("Meteor");
    if (platform::GameObject* g = find("MeteorStartPos")) meteorStartPos = g->transform();
    if (platform::GameObject* g = find("MeteorEndPos")) meteorEndPos = g->transform();
    if (platform::GameObject* g = find("SkillInformationText")) skillInformationText = g->GetComponent<platform::Text>();
    if (platform::GameObject* g = find("SkillNameText")) skillNameText = g->GetComponent<platform::Text>();

    skillList.clear();
    if (platform::GameObject* list = find("SkillList")) {
        // Children are stored in sibling order, and the effect numbers in kSlots are indexes into
        // this list, so reordering them in the scene changes which effect a skill shows.
        for (int i = 0; i < list->transform()->childCount(); ++i) skillList.emplace_back(list->transform()->GetChild(i)->gameObject());
        if (static_cast<int>(skillList.size()) < effectCount)
            Log::Error("PreviewSkillManager: \"SkillList\" holds " + std::to_string(skillList.size()) + " effects, " +
                       std::to_string(effectCount) + " expected");
    }
    // Models reached through "extends" keep the layers of their own templates: the whole stage is
    // put on the window camera's layer here, so none of it shows in the play view.
    if (platform::GameObject* stage = StaticFuction::FindChild(root, "ModelStage")) SetLayerRecursively(stage->transform(), previewLayer);

    SetActive(acherUnit, false);
    SetActive(meleeUnit, false);
    SetActive(meteorHolder, false);
    for (const auto& effect : skillList) SetActive(effect, false);
    // isShowing reads this object's active switch, so hiding it here makes the window start out
    // closed.
    SetActive(previewSkillHolder, false);

    platform::GameObject* close = find("ClosePreviewButton");
    if (auto* button = close ? close->GetComponent<platform::Button>() : nullptr) {
        platform::Ref<PreviewSkillManager> self(this);
        button->onClick.AddListener([self] {
            if (self) self->OnButtonClosePreview();
        });
    } else if (close) {
        Log::Error("PreviewSkillManager: \"ClosePreviewButton\" is not a button");
    }
}

bool PreviewSkillManager::isShowing() const { return previewSkillHolder && previewSkillHolder->activeSelf(); }

platform::GameObject* PreviewSkillManager::Effect(int child) const {
    // The list can be shorter than the table expects, so a missing child gives null and the
    // callers skip the effect.
    if (child < 0 || child >= static_cast<int>(skillList.size())) return nullptr;
    return skillList[static_cast<std::size_t>(child)].get();
}

// Only switches a model on; the one from an earlier preview must already have been hidden by
// HideSlot.
void PreviewSkillManager::ShowModel(bool melee, float meleeYaw, const char* meleeState) {
    if (!melee) {
        SetActive(acherUnit, true);
        return;
    }
    if (!meleeUnit) return;
    meleeUnit->SetActive(true);
    // The yaw is set even when it is 0, since the same model is shared: after windrun it would
    // otherwise keep that pose's turn in the meteor and snow boulder previews.
    meleeUnit->transform()->SetLocalRotation(platform::Quaternion::Euler(platform::Vector3{0, meleeYaw, 0}));
    if (meleeAnimator && meleeState) meleeAnimator->Play(meleeState);
}

// Opens the window or switches an open one to another slot. The old slot is hidden while
// currenSkill still names it; storing the new index first would leave the old effect running.
void PreviewSkillManager::ShowSkill(std::int32_t index) {
    Directory().audio().PlayClick();
    // A preview opened over another one replaces it: one meteor loop, one turning armour.
    if (isShowing()) HideSlot(currenSkill);
    else if (platform::GameObject* board = StaticFuction::FindChild(transform(), "Board")) {
        // The window pops in like the game's other pop-ups.
        board->transform()->SetLocalScale(platform::Vector3{popFromScale, popFromScale, 1});
        Tween::Scale(board->transform(), platform::Vector3{1, 1, 1}, popTime).SetEase(Ease::OutBack);
    }
    SetActive(previewSkillHolder, true);
    // An invalid index is stored as well; HideSlot then hides just the two models for it.
    currenSkill = index;
    if (!ValidSlot(index)) {
        Log::Error("PreviewSkillManager: no skill slot " + std::to_string(index) + "; only the window is shown");
        return;
    }
    const SlotView& view = kSlots[index];
    ShowModel(view.melee, view.meleeYaw, view.meleeState);
    if (skillNameText) skillNameText->text = SkillManager::TitleOf(index);
    SetInformationText(SkillManager::DescriptionOf(index, SkillManager::LevelOf(index)));
    if (view.effect < 0) {
        // The handle is kept so that HideSlot can end the loop, which never finishes by itself.
        meteorLoop = StartSequence(MeteorLoop());
        return;
    }
    platform::GameObject* effect = Effect(view.effect);
    if (!effect) return;
    effect->SetActive(true);
    if (view.effect == kDragonArmor) StartArmorTurn(effect->transform());
}

void PreviewSkillManager::SetInformationText(const std::string& text) {
    platform::Text* label = skillInformationText.get();
    if (!label) return;
    label->text = text;
    // The window was hidden until now: its layout is resolved before the label is measured.
    if (platform::Canvas* canvas = label->canvas())
        if (platform::RectTransform* rt = canvas->rectTransform()) rt->ForceUpdateRectTransforms();
    const platform::RectTransform* rect = label->rectTransform();
    const float width = rect ? rect->rect.width : 0;
    // A width of zero or less means there is no box to measure against, so the text stays
    // unbroken.
    if (width <= 0 || label->preferredWidth() <= width) return;
    // Labels do not wrap: a line wider than the box is broken at the last space that fits.
    auto fits = [label, width](const std::string& line) {
        label->text = line;
        return label->preferredWidth() <= width;
    };
    std::string out, line;
    std::size_t from = 0;
    // Takes the text one existing line at a time, so breaks already in it are kept and only lines
    // that are too wide gain new ones.
    for (;;) {
        const std::size_t end = text.find('\n', from);
        line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (fits(line)) {
            out += line;
        } else {
            std::string current;
            std::size_t at = 0;
            // Fills each line with as many words as fit. With room for five equal characters, "aa
            // bb cc" grows to "aa bb", the candidate "aa bb cc" is too wide, so "aa bb" is written
            // out and "cc" starts the next line.
            while (at <= line.size()) {
                std::size_t space = line.find(' ', at);
                if (space == std::string::npos) space = line.size();
                const std::string word = line.substr(at, space - at);
                const std::string candidate = current.empty() ? word : current + " " + word;
                // The first word is taken without measuring: a single word wider than the box
                // stands on a line of its own and is not split.
                if (current.empty() || fits(candidate)) {
                    current = candidate;
                } else {
                    out += current + "\n";
                    current = word;
                }
                // Steps over the space; after the last word this gives line.size() + 1, which ends
                // the loop.
                at = space + 1;
            }
            out += current;
        }
        // Leaving before the newline is added keeps the result free of an extra line at the end.
        if (end == std::string::npos) break;
        out += "\n";
        from = end + 1;
    }
    label->text = out;
}

void PreviewSkillManager::StartArmorTurn(platform::Transform* effect) {
    // An earlier turn has to end first, as two tweens would both write armorAngle_.
    armorTurn_.Kill();
    effect->SetLocalRotation(platform::Quaternion::identity());
    armorAngle_ = 0;
    // A rotation tween takes the shortest way and would not turn at all for a full circle, so the
    // angle itself is tweened, adding a full turn every loop.
    platform::Ref<platform::Transform> target(effect);
    platform::Ref<PreviewSkillManager> self(this);
    // The angle keeps growing past 360: halfway through the second loop it is 540, which looks the
    // same as 180. Linear easing keeps the speed even where one loop meets the next.
    armorTurn_ = Tween::Float(
                     effect, [self] { return self ? self->armorAngle_ : 0.0f; },
                     [self, target](float angle) {
                         if (self) self->armorAngle_ = angle;
                         if (target) target->SetLocalRotation(platform::Quaternion::Euler(platform::Vector3{0, angle, 0}));
                     },
                     360.0f, armorTurnTime)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Incremental);
}

// The first meteor falls at once because the wait comes after the drop. The loop has no exit of
// its own and runs until HideSlot stops the sequence.
platform::Sequence PreviewSkillManager::MeteorLoop() {
    for (;;) {
        DropMeteor();
        co_await platform::Wait(meteorLoopTime);
    }
}

void PreviewSkillManager::DropMeteor() {
    if (!meteorHolder) return;
    platform::Transform* meteor = meteorHolder->transform();
    // A fall still under way is ended first, or it would go on moving the meteor after it is put
    // back at the start.
    Tween::Kill(meteor);
    meteorHolder->SetActive(true);
    if (meteorStartPos) meteor->SetPosition(meteorStartPos->position());
    ++meteorsDropped_;
    // Without an end mark the meteor is shown but does not fall, and no impact follows.
    if (!meteorEndPos) return;
    platform::Ref<PreviewSkillManager> self(this);
    Tween::Move(meteor, meteorEndPos->position(), meteorFallTime).SetEase(Ease::InQuad).OnComplete([self] {
        if (self) self->MeteorLanded();
    });
}

void PreviewSkillManager::MeteorLanded() {
    // The meteor stays hidden from its landing until the next DropMeteor switches it on again.
    SetActive(meteorHolder, false);
    platform::GameObject* impact = Effect(kMeteorImpact);
    if (!impact) return;
    // The impact stays shown between falls; switching it off and on replays its burst.
    if (impact->activeSelf()) impact->SetActive(false);
    impact->SetActive(true);
}

// Reverses what ShowSkill switched on for the slot. The models are hidden before the slot is
// checked, so this part works for an invalid index too.
void PreviewSkillManager::HideSlot(std::int32_t slot) {
    SetActive(acherUnit, false);
    SetActive(meleeUnit, false);
    if (!ValidSlot(slot)) return;
    const int effect = kSlots[slot].effect;
    if (effect < 0) {
        // The sequence stops first so that no new drop can begin, then the current fall is killed
        // so that its landing cannot switch the impact back on after the preview has been hidden.
        if (meteorLoop) StopSequence(meteorLoop);
        meteorLoop = {};
        if (meteorHolder) Tween::Kill(meteorHolder->transform());
        SetActive(meteorHolder, false);
        if (platform::GameObject* impact = Effect(kMeteorImpact)) impact->SetActive(false);
        return;
    }
    // The turn repeats without end, so hiding the effect alone would leave the tween running.
    if (effect == kDragonArmor) armorTurn_.Kill();
    if (platform::GameObject* g = Effect(effect)) g->SetActive(false);
}

void PreviewSkillManager::OnButtonClosePreview() {
    Directory().audio().PlayClick();
    // Runs while currenSkill still names the slot on screen; hiding the holder alone would leave
    // the meteor loop or the armour turn active behind a closed window.
    HideSlot(currenSkill);
    SetActive(previewSkillHolder, false);
}

}  // namespace Stackfront
