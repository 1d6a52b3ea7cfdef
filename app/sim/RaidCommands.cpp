// Scenario-runner support for the raid event: the `state` field `raid` (the button's look
// "hidden" | "grey" | "yellow", its countdown text, whether a tap starts a raid, and the stored
// start of the last raid) and `focus on|off`, the application losing or gaining focus.
#include <string>

#include "app/sim/SimRunner.h"
#include "platform/Engine.h"
#include "platform/PlayerPrefs.h"
#include "progression/RaidBossManager.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::RaidBossManager;

const char* LookName(RaidBossManager::Look look) {
    switch (look) {
        case RaidBossManager::Look::Hidden: return "hidden";
        case RaidBossManager::Look::Grey: return "grey";
        case RaidBossManager::Look::Yellow: return "yellow";
    }
    return "hidden";
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("focus", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1 || (args[0] != "on" && args[0] != "off")) return SimSession::Fail("usage: focus on|off");
        s.engine().BroadcastFocus(args[0] == "on");
        s.Frames(1);
        return SimSession::Ok({{"focus", args[0]}});
    });
    SimSession::RegisterStateProvider("raid", [](SimSession&, json& state) {
        const RaidBossManager* raid = Stackfront::Directory().raidBossManager.get();
        if (!raid) return;
        state["raid"] = {{"look", LookName(raid->look())},
                         {"countdown", raid->countdownText()},
                         {"canRaid", raid->canRaidBoss},
                         {"lastRaid", platform::PlayerPrefs::GetString(RaidBossManager::lastTimeRaidBossKey, "")}};
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
