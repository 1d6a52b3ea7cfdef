// Scenario-runner commands for the battle's options: `speed 1|2` (what the speed toggle does: the
// stored choice, applied while a battle runs), `pause on|off` (the pause panel opened or resumed,
// as its buttons do; `on` outside a battle fails), and the fields of `state`: `speed` (game frames
// each real frame runs now: 2 only in a running, unpaused battle at x2), `speedSetting` (the
// stored choice), `paused` and `battleControls` (which of the speed toggle, the pause button and
// the pause panel show, and what the toggle reads).
#include <string>

#include "app/sim/SimRunner.h"
#include "foundation/SaveManager.h"
#include "foundation/SettingManager.h"
#include "hud/BattleOptions.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::BattleOptions;

BattleOptions* Options(SimSession&) {
    platform::Transform* canvas = Stackfront::Directory().mainCanvas.get();
    return canvas ? canvas->gameObject()->GetComponent<BattleOptions>() : nullptr;
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("speed", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1 || (args[0] != "1" && args[0] != "2")) return SimSession::Fail("usage: speed 1|2");
        const std::int32_t speed = args[0] == "2" ? 2 : 1;
        BattleOptions* options = Options(s);
        if (options && Stackfront::SettingManager::battleSpeed != speed) {
            options->OnButtonSpeed();
        } else if (!options) {
            // Before the play scene: the choice is stored as the toggle stores it.
            Stackfront::SaveManager::SetBattleSpeedSetting(speed);
            Stackfront::SettingManager::battleSpeed = speed;
        }
        return SimSession::Ok({{"speedSetting", Stackfront::SettingManager::battleSpeed}, {"speed", platform::Time::gameSpeed()}});
    });
    SimSession::RegisterCommand("pause", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return SimSession::Fail("usage: pause on|off");
        BattleOptions* options = Options(s);
        if (!options) return SimSession::Fail("no battle screen (boot play first)");
        if (args[0] == "on" && !options->Pause() && !options->IsPaused()) return SimSession::Fail("no battle is running");
        if (args[0] == "off") options->Resume();
        return SimSession::Ok({{"paused", options->IsPaused()}, {"frame", s.engine().time().frameCount}});
    });
    SimSession::RegisterStateProvider("battleOptions", [](SimSession& s, json& state) {
        state["speed"] = s.engine().time().gameSpeed;
        state["speedSetting"] = Stackfront::SettingManager::battleSpeed;
        BattleOptions* options = Options(s);
        state["paused"] = options && options->IsPaused();
        if (!options) return;
        auto shown = [](const platform::GameObject* g) { return g && g->activeInHierarchy(); };
        state["battleControls"] = {
            {"speedButton", shown(options->speedButton ? options->speedButton->gameObject() : nullptr)},
            {"speedText", options->speedLabel ? options->speedLabel->text : ""},
            {"pauseButton", shown(options->pauseButton ? options->pauseButton->gameObject() : nullptr)},
            {"pausePanel", shown(options->pausePanel.get())},
        };
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
