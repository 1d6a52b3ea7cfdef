// Scenario-runner support for the raid boss: the `state` field `boss` (null without a boss on the
// field; otherwise its stage and skin, its health, its reward so far, what the main screen's coin
// display shows of it, its ornaments, its health panel and bars, its attack clip and its state)
// and `boss hit N [skill]`, a hit of N on the boss as an attack (or a skill) would deal it.
#include <string>

#include "app/sim/SimRunner.h"
#include "modes/BossBase.h"
#include "modes/PiggyBoss.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::BossBase;
using Stackfront::PiggyBoss;

bool Shown(const platform::Ref<platform::Transform>& t) { return t && t->gameObject()->activeSelf(); }

json BossState(const BossBase& boss) {
    json j = {{"stage", BossBase::level()},
              {"name", boss.StageName()},
              {"heal", boss.currenHeal},
              {"maxHeal", boss.maxHeal},
              {"dame", boss.dame},
              {"reward", boss.coinGetFromBoss},
              {"coinShowing", boss.coinShowing},
              {"playerCoin", boss.playerCoin},
              {"state", boss.StateName()},
              {"special", boss.installedAttackClip() == 1},
              {"panel", Shown(boss.bossHealPanel)},
              {"fill", boss.healFill ? json(boss.healFill->fillAmount) : json(nullptr)},
              {"trailing", boss.secondHealFill ? json(boss.secondHealFill->fillAmount) : json(nullptr)},
              {"healText", boss.bossHealText ? json(boss.bossHealText->text) : json(nullptr)}};
    if (const auto* piggy = dynamic_cast<const PiggyBoss*>(&boss)) {
        j["skin"] = static_cast<int>(piggy->currenSkin);
        j["hat"] = Shown(piggy->theHat);
        j["horn"] = Shown(piggy->theHorn);
    }
    return j;
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("boss", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() < 2 || args.size() > 3 || args[0] != "hit" || (args.size() == 3 && args[2] != "skill"))
            return SimSession::Fail("usage: boss hit N [skill]");
        BossBase* boss = Stackfront::Directory().bossBase.get();
        if (!boss) return SimSession::Fail("no boss on the field");
        int amount = 0;
        try {
            amount = std::stoi(args[1]);
        } catch (...) {
            return SimSession::Fail("boss hit: N must be a whole number");
        }
        boss->Hit(amount, args.size() == 3);
        s.Frames(1);
        return SimSession::Ok({{"heal", boss->currenHeal}, {"reward", boss->coinGetFromBoss}});
    });
    SimSession::RegisterStateProvider("boss", [](SimSession&, json& state) {
        state["boss"] = Stackfront::Directory().bossBase.get() ? BossState(*Stackfront::Directory().bossBase.get()) : json(nullptr);
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
