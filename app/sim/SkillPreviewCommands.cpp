// What `state` tells about the skill preview while the skill panel has made one: `skillPreview`
// with whether its window is open, the slot on show, the title and text, the meteors dropped
// so far and whether the dragon armour is turning.
#include "app/sim/SimRunner.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Text.h"
#include "skills/PreviewSkillManager.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::PreviewSkillManager;

const bool kRegistered = [] {
    SimSession::RegisterStateProvider("skillPreview", [](SimSession& s, json& state) {
        platform::GameObject* g = s.engine().Find("//PreviewSkill");
        const PreviewSkillManager* preview = g ? g->GetComponent<PreviewSkillManager>() : nullptr;
        if (!preview) return;
        state["skillPreview"] = {{"open", preview->isShowing()},
                                 {"slot", preview->currenSkill},
                                 {"title", preview->skillNameText ? preview->skillNameText->text : ""},
                                 {"text", preview->skillInformationText ? preview->skillInformationText->text : ""},
                                 {"meteors", preview->meteorsDropped()},
                                 {"armorTurning", preview->isArmorTurning()}};
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
