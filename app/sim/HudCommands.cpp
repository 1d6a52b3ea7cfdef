// Scenario-runner support for the main screen: `panel win|lose` opens the victory or defeat panel
// at once (what the end of a battle opens 3.7 s later), and the fields of `state`: `panels` (the
// pop-ups open over the main screen, the result panels included), `visible` (its buttons and bars
// that are showing, by object name) and `coinText` (what the coin display reads).
#include <string>

#include "app/sim/SimRunner.h"
#include "board/UnitShop.h"
#include "hud/BackKey.h"
#include "hud/LosePanelManager.h"
#include "hud/UIManager.h"
#include "hud/WinPanelManager.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::UIManager;

// Pop-ups are opened from templates under the main screen and keep their template's root name.
bool IsPopUpName(const std::string& name) { return Stackfront::BackKey::IsPopUpName(name); }

void AddIfShown(json& list, const platform::GameObject* g) {
    if (g && g->activeInHierarchy()) list.push_back(g->name);
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("panel", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1 || (args[0] != "win" && args[0] != "lose")) return SimSession::Fail("usage: panel win|lose");
        UIManager* hud = Stackfront::Directory().uiManager.get();
        if (!hud) return SimSession::Fail("no main screen (boot play first)");
        if (args[0] == "win") {
            if (!hud->winPanelManager) return SimSession::Fail("the main screen has no victory panel");
            hud->winPanelManager->ShowWinPanel();
        } else {
            if (!hud->losePanelManager) return SimSession::Fail("the main screen has no defeat panel");
            hud->losePanelManager->ShowLosePanel();
        }
        s.Frames(1);
        return SimSession::Ok({{"panel", args[0]}, {"frame", s.engine().time().frameCount}});
    });
    SimSession::RegisterStateProvider("hud", [](SimSession& s, json& state) {
        UIManager* hud = Stackfront::Directory().uiManager.get();
        if (!hud) return;
        json panels = json::array();
        if (hud->winPanelManager && hud->winPanelManager->IsOpen()) panels.push_back("WinPanel");
        if (hud->losePanelManager && hud->losePanelManager->IsOpen()) panels.push_back("LosePanel");
        for (const auto& child : hud->gameObject()->children())
            if (!child->pendingDestroy() && child->activeSelf() && IsPopUpName(child->name)) panels.push_back(child->name);
        // The unit announcement and the card preview open at the scene root, over everything.
        for (const auto& root : s.engine().activeScene().roots())
            if (!root->pendingDestroy() && root->activeSelf() && (root->name == "UnlockUnit" || root->name == "PreviewPanel"))
                panels.push_back(root->name);
        state["panels"] = panels;

        json visible = json::array();
        auto button = [&](const platform::Ref<platform::Button>& b) { AddIfShown(visible, b ? b->gameObject() : nullptr); };
        AddIfShown(visible, hud->levelPanel.get());
        button(hud->settingButton);
        button(hud->cardButton);
        button(hud->skillPanelButton);
        if (Stackfront::UnitShop* shop = hud->unitShop.get()) {
            button(shop->buyMeleeUnitButton);
            button(shop->buyAcherUnitButton);
        }
        button(hud->startBattleButton);
        button(hud->autoMergerButton);
        button(hud->bagButton);
        AddIfShown(visible, hud->skillParent.get());
        state["visible"] = visible;
        state["coinText"] = hud->coinText ? hud->coinText->text : "";
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
