// `demo [LEVELS] [SHOTS_DIR]`: the game playing itself through the interface, as a sensible player
// would: it buys with the coins it has (the cheaper line first, while a node is free), merges
// every pair it can, starts the battle, takes the plain reward (never an advert), replays a lost
// level and closes whatever pop-up a level-up opens. One line per battle goes to standard error
// (level, result, seconds, coins, army) and, with a folder, a screenshot per level.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "board/ScriptHolder.h"
#include "board/UnitManager.h"
#include "board/UnitShop.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "hud/FakeUI.h"
#include "hud/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;

constexpr float kBattleLimitSeconds = 120;
constexpr float kPanelLimitSeconds = 15;

json Run(SimSession& s, const std::string& line) {
    auto answer = s.Execute(line);
    return answer.value_or(json::object());
}

Stackfront::UIManager* Hud() {
    auto* holder = Stackfront::ScriptHolder::instance;
    return holder ? dynamic_cast<Stackfront::UIManager*>(holder->uiManager.get()) : nullptr;
}

Stackfront::UnitManager* Board() {
    auto* holder = Stackfront::ScriptHolder::instance;
    return holder ? holder->unitManager.get() : nullptr;
}

bool Shown(SimSession& s, const std::string& path) {
    platform::GameObject* g = s.engine().Find(path);
    return g && g->activeInHierarchy();
}

// The first active button of these names under a pop-up, tapped.
bool TapButtonUnder(SimSession& s, platform::GameObject* root, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        platform::GameObject* g = Stackfront::StaticFuction::FindChild(root->transform(), name);
        if (!g || !g->activeInHierarchy()) continue;
        return Run(s, "tap " + PathOf(g)).value("ok", false);
    }
    return false;
}

// Closes the pop-ups a level-up or a reward opens (new map, new skill, rate prompt, unlocks...).
void ClosePopUps(SimSession& s) {
    for (int round = 0; round < 6; ++round) {
        json state = Run(s, "state");
        bool closed = false;
        for (const auto& name : state.value("panels", json::array())) {
            const std::string panel = name.get<std::string>();
            if (panel == "WinPanel" || panel == "LosePanel") continue;
            platform::GameObject* g = s.engine().Find("//" + panel);
            if (g && TapButtonUnder(s, g, {"LaterButton", "CloseButton", "ClaimButton", "OkButton"})) closed = true;
        }
        if (!closed) return;
        Run(s, "wait 1.5");
    }
}

void BuyWhatWeCan(SimSession& s) {
    Stackfront::UIManager* hud = Hud();
    Stackfront::UnitShop* shop = hud ? hud->unitShop.get() : nullptr;
    Stackfront::UnitManager* board = Board();
    if (!shop || !board) return;
    for (int guard = 0; guard < 20 && !board->CheckFullSlot(); ++guard) {
        const int coins = Stackfront::SaveManager::GetCoin();
        const bool acherShown = Shown(s, "//BuyAcherUnitButton");
        const int melee = shop->NextMeleePrice(), acher = acherShown ? shop->NextAcherPrice() : -1;
        std::string button;
        if (acher >= 0 && acher <= coins && (acher <= melee || melee > coins)) button = "//BuyAcherUnitButton";
        else if (melee >= 0 && melee <= coins) button = "//BuyMeleeUnitButton";
        if (button.empty() || !Shown(s, button)) return;
        Run(s, "tap " + button);
        Run(s, "wait 0.25");  // the shop's tap filter
        if (Stackfront::SaveManager::GetCoin() >= coins) return;  // the shop refused: stop trying
    }
}

// Equal units merge: the auto-merge button once it is there, by hand before.
void MergeEverything(SimSession& s) {
    Stackfront::UnitManager* board = Board();
    if (!board) return;
    for (int guard = 0; guard < 30 && board->IsAtleastTwoUnitCanMerger(); ++guard) {
        if (Shown(s, "//AutoMergerButton")) {
            Run(s, "tap //AutoMergerButton");
            Run(s, "wait 0.6");
            continue;
        }
        // By hand: the first two nodes holding the same mergeable code.
        std::map<std::string, int> first;
        int a = -1, b = -1;
        for (int i = 0; i < 15 && a < 0; ++i) {
            const std::string code = board->GetPlayerNodeInformation(i);
            if (code.empty() || Stackfront::StaticFuction::GetNextLevelSpawnCode(code).empty()) continue;
            if (auto it = first.find(code); it != first.end()) a = it->second, b = i;
            else first[code] = i;
        }
        if (a < 0) return;
        Run(s, "drag " + std::to_string(a) + " " + std::to_string(b));
        Run(s, "wait 0.2");
    }
}

// The tutorial's guides: while its overlay offers a copy of the level panel or the skill button,
// that copy is the only thing that can be tapped, so the demo taps it and then does what the
// opened panel asks (its first choice or gift, then its close button). The copies of the buy and
// start buttons keep their buttons' names, so the shop and start steps tap them as they are.
void FollowGuide(SimSession& s) {
    for (int round = 0; round < 3; ++round) {
        Stackfront::FakeUI* overlay = Stackfront::FakeUI::instance;
        platform::GameObject* copy = overlay && !overlay->gameObject()->pendingDestroy() ? overlay->fakeButton() : nullptr;
        if (!copy || overlay->fakeName() == "StartBattleButton" || overlay->fakeName() == "BuyMeleeUnitButton") break;
        Run(s, "tap " + PathOf(copy));
        Run(s, "wait 0.5");
        for (const char* panelName : {"SkillPanel", "DungeonPanel"}) {
            const std::string path = std::string("//") + panelName;
            platform::GameObject* panel = s.engine().Find(path);
            if (!panel || !panel->activeInHierarchy()) continue;
            TapButtonUnder(s, panel, {"SelectSkillButton", "RewardGiftButton"});
            // A claimed gift counts its coins up over the panel first; close once that is done.
            for (int t = 0; t < 20 && (panel = s.engine().Find(path)) && panel->activeInHierarchy(); ++t) {
                Run(s, "wait 0.5");
                ClosePopUps(s);
                if ((panel = s.engine().Find(path))) TapButtonUnder(s, panel, {"CloseButton", "CloseDungeonButton"});
            }
        }
    }
}

std::string Army(const json& board) {
    std::map<std::string, int> count;
    for (const auto& c : board)
        if (!c.get<std::string>().empty()) ++count[c.get<std::string>()];
    std::string out;
    for (const auto& [code, n] : count) out += (out.empty() ? "" : " ") + code + (n > 1 ? "x" + std::to_string(n) : "");
    return out.empty() ? "-" : out;
}

}  // namespace

int RunDemo(SimSession& s, int levels, const std::string& shotsDir) {
    if (!shotsDir.empty()) std::filesystem::create_directories(shotsDir);
    // From a fresh store: a file store (--data-dir) is somebody's game and is left as it is.
    if (json reset = Run(s, "reset"); !reset.value("ok", false)) {
        std::fprintf(stderr, "demo: %s\n", reset.value("error", std::string("cannot empty the store")).c_str());
        return 1;
    }
    json booted = Run(s, "boot");
    if (!booted.value("ok", false)) booted = Run(s, "boot play");
    if (!booted.value("ok", false)) {
        std::fprintf(stderr, "demo: the game did not start: %s\n", booted.dump().c_str());
        return 1;
    }
    int errors = 0, battles = 0, won = 0;
    for (const auto& l : platform::Log::Drain()) errors += l.level == platform::LogLevel::Error;
    while (won < levels && battles < levels * 4) {
        ClosePopUps(s);
        FollowGuide(s);
        BuyWhatWeCan(s);
        MergeEverything(s);
        BuyWhatWeCan(s);
        MergeEverything(s);
        ClosePopUps(s);  // a first merge announces its new unit over the start button
        json before = Run(s, "state");
        const int level = before.value("level", 0);
        if (!shotsDir.empty()) Run(s, "screenshot " + shotsDir + "/level_" + std::to_string(level + 1) + ".png");
        // The start button, or its copy on the tutorial's overlay. The tutorial must always leave
        // one to tap: a player is never stuck, so neither is the demo.
        if (!(Shown(s, "//StartBattleButton") && Run(s, "tap //StartBattleButton").value("ok", false))) {
            std::fprintf(stderr, "demo: level %d offers no start button\n", level + 1);
            return 1;
        }
        const double start = before.value("time", 0.0);
        json state;
        for (int t = 0; t < static_cast<int>(kBattleLimitSeconds * 2); ++t) {
            Run(s, "wait 0.5");
            state = Run(s, "state");
            const std::string phase = state.value("battle", "");
            if (phase == "won" || phase == "lost") break;
        }
        const std::string result = state.value("battle", "?");
        const double seconds = state.value("time", 0.0) - start;
        ++battles;
        // The plain reward: the next-level or replay button once the panel shows it.
        bool pressed = false;
        for (int t = 0; t < static_cast<int>(kPanelLimitSeconds * 4) && !pressed; ++t) {
            Run(s, "wait 0.25");
            const char* button = result == "won" ? "//NextLevelWinButton" : "//ReplayLostLevelButton";
            if (Shown(s, button)) pressed = Run(s, std::string("tap ") + button).value("ok", false);
        }
        Run(s, "wait 1.5");
        json after = Run(s, "state");
        for (const auto& l : platform::Log::Drain())
            if (l.level == platform::LogLevel::Error) {
                ++errors;
                std::fprintf(stderr, "demo: error: %s\n", l.text.c_str());
            }
        std::fprintf(stderr, "level %3d  %-4s  %5.1f s  coins %7d  army %s\n", level + 1, result.c_str(), seconds,
                     after.value("coins", 0), Army(before.value("board", json::array())).c_str());
        if (result == "won") ++won;
        if (!pressed) {
            std::fprintf(stderr, "demo: the %s panel offered no button to go on\n", result.c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "demo: %d battles, %d won, %d error lines\n", battles, won, errors);
    return errors == 0 && won >= levels ? 0 : 1;
}

namespace {

const bool kRegistered = [] {
    SimSession::RegisterCommand("demo", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        int levels = 5;
        if (!args.empty()) {
            try {
                levels = std::stoi(args[0]);
            } catch (...) {
                return SimSession::Fail("usage: demo [LEVELS] [SHOTS_DIR]");
            }
        }
        const int rc = RunDemo(s, levels, args.size() > 1 ? args[1] : "");
        return rc == 0 ? SimSession::Ok({{"levels", levels}}) : SimSession::Fail("the demo stopped early or logged errors");
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
