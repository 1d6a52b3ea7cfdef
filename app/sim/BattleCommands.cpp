// Scenario-runner battle commands: `battle start` (what the start button does), and the battle's
// fields of `state`: `battle` (setup, running, won, lost) and `units` (the player's units with
// their health and state machine state).
#include <string>

#include "app/sim/SimRunner.h"
#include "board/BattlePhaseName.h"
#include "board/CameraManager.h"
#include "board/MergerUnitManager.h"
#include "board/UnitManager.h"
#include "combat/units/UnitBase.h"
#include "platform/Engine.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::UnitManager;

// Registers one command and two state providers from the initialiser of a static constant, so
// including this code in the program is enough to make them available. Each of them looks the
// board up in the scene directory on every call and keeps no pointer between calls, so a scene
// change cannot leave one stale. Without a board the command fails, while the providers add
// nothing to the state.
const bool kRegistered = [] {
    // A start refused because of a running auto-merge still answers Ok, with `started` false, so a
    // script has to read that field. Fail is kept for wrong arguments and a missing board.
    SimSession::RegisterCommand("battle", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1 || args[0] != "start") return SimSession::Fail("usage: battle start");
        UnitManager* board = Stackfront::Directory().unitManager.get();
        if (!board) return SimSession::Fail("no board in the scene");
        // The start button is dead while an auto-merge jump is in the air.
        if (board->isMergingAuto())
            return SimSession::Ok({{"started", false}, {"reason", "an auto-merge is running"}, {"frame", s.engine().time().frameCount}});
        // A unit still held by the pointer is dropped before StartBattle, so the battle does not
        // begin in the middle of a drag.
        if (Stackfront::MergerUnitManager* drag = Stackfront::MergerUnitManager::FromScene())
            if (drag->IsHoldingCharacter()) drag->DropCharacterWhenPlay();
        if (Stackfront::CameraManager* camera = Stackfront::Directory().cameraManager.get()) camera->MoveCameraToBattle1();
        board->StartBattle();
        // The counts are read after StartBattle, so they describe the lists as the start left
        // them.
        return SimSession::Ok({{"started", true},
                               {"players", board->playerAlive.size()},
                               {"enemies", board->enemyAlive.size()},
                               {"frame", s.engine().time().frameCount}});
    });

    SimSession::RegisterStateProvider("battle", [](SimSession&, json& state) {
        UnitManager* board = Stackfront::Directory().unitManager.get();
        if (!board) return;
        state["battle"] = Stackfront::BattlePhaseName(board->battlePhase);
    });

    SimSession::RegisterStateProvider("units", [](SimSession&, json& state) {
        UnitManager* board = Stackfront::Directory().unitManager.get();
        if (!board) return;
        json units = json::array();
        for (std::size_t i = 0; i < board->playerInFloor.size(); ++i) {
            Stackfront::UnitBase* unit = board->playerInFloor[i].get();
            if (!unit) continue;
            // `node` is the index in playerInFloor, not the place in the output: with only entries
            // 0 and 2 filled, the array has two elements, numbered 0 and 2.
            units.push_back({{"node", i},
                             {"code", unit->spawnCode},
                             {"alive", unit->IsAlive()},
                             {"heal", unit->currenHeal},
                             {"state", unit->StateName()}});
        }
        state["units"] = units;
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
