// Scenario-runner support for the unit unlock panels: `announce CODE` opens the new-character
// announcement the way a first merge does (through the main screen, its 1 s guard included), and
// the `state` field `unlockPanels`: every open announcement or card preview at the scene root with
// the unit shown, the advertisement counter ("4/5", null on the announcement), the animation
// asked for, the model's turn (degrees about the vertical, -180..180), whether "WalkButton" and
// the board-full warning show. Turning the model is `pointer down|move|up` (one event a frame).
#include <string>

#include "app/sim/SimRunner.h"
#include "foundation/StaticFuction.h"
#include "hud/UIManager.h"
#include "hud/UnitUnlockManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::UnitUnlockManager;

float TurnOf(const platform::Transform* axis) {
    float y = axis->localEulerAngles().y;
    while (y > 180) y -= 360;
    while (y <= -180) y += 360;
    return y;
}

json Describe(const UnitUnlockManager& m) {
    json panel = {{"panel", m.gameObject()->name}, {"unit", m.shownSpawnCode}, {"animation", m.currenClip}};
    panel["model"] = m.previewModel ? json(m.previewModel->name) : json(nullptr);
    panel["watched"] = m.adsWatchText ? json(m.adsWatchText->text) : json(nullptr);
    panel["turn"] = m.modelHolder ? json(TurnOf(m.modelHolder.get())) : json(nullptr);
    const platform::GameObject* walk = Stackfront::StaticFuction::FindChild(m.transform(), "WalkButton");
    panel["walkButton"] = walk && walk->activeSelf();
    panel["fullSlot"] = m.fullSlotImage && m.fullSlotImage->gameObject()->activeSelf();
    return panel;
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("announce", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1) return SimSession::Fail("usage: announce SPAWNCODE");
        auto* hud = Stackfront::Directory().uiManager.get();
        if (!hud) return SimSession::Fail("no main screen (boot play first)");
        hud->ShowNewCharacterUnlock(args[0]);
        s.Frames(1);
        return SimSession::Ok({{"opened", static_cast<bool>(hud->unlockUnitHolder)}});
    });
    SimSession::RegisterStateProvider("unlock", [](SimSession& s, json& state) {
        json panels = json::array();
        for (const auto& root : s.engine().activeScene().roots()) {
            if (root->pendingDestroy()) continue;
            if (const auto* m = root->GetComponent<UnitUnlockManager>()) panels.push_back(Describe(*m));
        }
        state["unlockPanels"] = panels;
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
