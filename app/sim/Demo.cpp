// `demo [LEVELS] [SHOTS_DIR]`: the game playing itself through the interface, as a sensible player
// would: it buys with the coins it has (the cheaper line first while a node is free; on a full
// board the line whose unit merges at once), merges every pair it can, keeps its weakest unit in
// the bag when the board is full (opening a bag slot with an advert when none is free) and brings
// it back when a node frees up, claims the reward track's gifts, upgrades a skill with coins the
// shop cannot use, starts the battle, takes the plain reward (no victory or defeat advert),
// replays a lost level and closes whatever pop-up a level-up opens. One line per battle goes to
// standard error (level, result, seconds, coins, army, bag, skill levels) and, with a folder, a
// screenshot per level.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/sim/SimRunner.h"
#include "board/UnitManager.h"
#include "board/UnitBag.h"
#include "board/UnitShop.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/UnitCatalogue.h"
#include "hud/FakeUI.h"
#include "hud/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/input/Screen.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiQuery.h"
#include "skills/SkillManager.h"
#include "skills/SkillPanel.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;

constexpr float kBattleLimitSeconds = 120;

// What the demo did besides buying and merging, for its closing line.
struct Habits {
    int toBag = 0, fromBag = 0, slotsOpened = 0, skillUpgrades = 0, giftsClaimed = 0;
};
Habits habits;
constexpr float kPanelLimitSeconds = 15;

json Run(SimSession& s, const std::string& line) {
    auto answer = s.Execute(line);
    return answer.value_or(json::object());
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

// A tap at an object's centre through real input. Several objects share a name (the bag's slots,
// the reward track's boxes), so a path would find the first; false when it is not on screen.
bool TapObject(SimSession& s, platform::GameObject* g) {
    if (!g || !g->activeInHierarchy()) return false;
    const auto centre = platform::UiQuery::ScreenCenter(g);
    if (!centre || centre->x < 0 || centre->y < 0 || centre->x > static_cast<float>(platform::Screen::width()) ||
        centre->y > static_cast<float>(platform::Screen::height()))
        return false;
    const std::string at = std::to_string(std::lround(centre->x)) + " " +
                           std::to_string(std::lround(static_cast<float>(platform::Screen::height()) - centre->y));
    return Run(s, "pointer down " + at).value("ok", false) && Run(s, "pointer up " + at).value("ok", false);
}

bool BagOpen() { return Stackfront::Directory().unitBag.get() != nullptr; }

bool OpenBag(SimSession& s) {
    if (BagOpen()) return true;
    if (!Shown(s, "//BagButton")) return false;
    Run(s, "tap //BagButton");
    Run(s, "wait 0.6");
    return BagOpen();
}

void CloseBag(SimSession& s) {
    Stackfront::UnitBag* bag = Stackfront::Directory().unitBag.get();
    if (!bag) return;
    if (bag->closeButton) Run(s, "tap " + PathOf(bag->closeButton->gameObject()));
    Run(s, "wait 0.6");
}

// A bag slot that is open and empty, opening a locked one with an advert when none is; -1 if none.
int FreeBagSlot(SimSession& s) {
    Stackfront::UnitBag* bag = Stackfront::Directory().unitBag.get();
    if (!bag) return -1;
    for (int i = 0; i < Stackfront::UnitBag::maxBagSlot; ++i)
        if (bag->slotUnlockStatus[static_cast<std::size_t>(i)] && bag->slotName[static_cast<std::size_t>(i)].empty()) return i;
    for (int i = 0; i < Stackfront::UnitBag::maxBagSlot; ++i) {
        if (bag->slotUnlockStatus[static_cast<std::size_t>(i)]) continue;
        platform::Image* slot = bag->bagSlotsImage[static_cast<std::size_t>(i)].get();
        if (!slot) return -1;
        Run(s, "ads ready");
        Run(s, "ads next reward");
        if (!TapObject(s, slot->gameObject())) return -1;
        Run(s, "wait 1");
        bag = Stackfront::Directory().unitBag.get();
        const bool opened = bag && bag->slotUnlockStatus[static_cast<std::size_t>(i)];
        habits.slotsOpened += opened;
        return opened ? i : -1;
    }
    return -1;
}

// The board's weakest unit (the lowest line index, a soldier before an alien) goes to the bag, so
// the shop has a node again. False when the bag has no place.
bool StoreWeakestInBag(SimSession& s) {
    Stackfront::UnitManager* board = Stackfront::Directory().unitManager.get();
    if (!board || !OpenBag(s)) return false;
    const int slot = FreeBagSlot(s);
    int weakest = -1, weakestIndex = 1 << 20;
    for (int i = 0; i < 15; ++i) {
        const std::string code = board->GetPlayerNodeInformation(i);
        if (code.empty()) continue;
        const int rank = Stackfront::UnitCatalogue::GetLineIndex(code) * 2 + (Stackfront::UnitCatalogue::IsMeleeSpawnCode(code) ? 1 : 0);
        if (rank < weakestIndex) weakestIndex = rank, weakest = i;
    }
    bool stored = false;
    if (slot >= 0 && weakest >= 0) {
        Run(s, "drag " + std::to_string(weakest) + " bag:" + std::to_string(slot));
        Run(s, "wait 0.3");
        stored = board->GetPlayerNodeInformation(weakest).empty();
        habits.toBag += stored;
    }
    CloseBag(s);
    return stored;
}

// Units wait in the bag only while the board is full: each comes back onto a unit it merges with,
// or onto a free node.
void BringBackFromBag(SimSession& s) {
    Stackfront::UnitManager* board = Stackfront::Directory().unitManager.get();
    json state = Run(s, "state");
    const json bag = state.value("bag", json::array());
    bool any = false;
    for (const auto& c : bag) any = any || !c.get<std::string>().empty();
    if (!board || !any || !OpenBag(s)) return;
    for (int slot = 0; slot < Stackfront::UnitBag::maxBagSlot; ++slot) {
        Stackfront::UnitBag* open = Stackfront::Directory().unitBag.get();
        if (!open) break;
        const std::string code = open->slotName[static_cast<std::size_t>(slot)];
        if (code.empty()) continue;
        int target = -1;
        for (int i = 0; i < 15 && target < 0; ++i)
            if (board->GetPlayerNodeInformation(i) == code && !Stackfront::UnitCatalogue::GetNextLevelSpawnCode(code).empty()) target = i;
        if (target < 0) target = board->GetPlayerSmallestEmptyNode();
        if (target < 0) break;
        Run(s, "drag bag:" + std::to_string(slot) + " " + std::to_string(target));
        Run(s, "wait 0.3");
        if (Stackfront::Directory().unitBag && Stackfront::Directory().unitBag->slotName[static_cast<std::size_t>(slot)].empty()) ++habits.fromBag;
    }
    CloseBag(s);
}

// The shop's buttons while they sell: the cheaper line while a node is free; on a full board the
// line whose unit merges at once, else the weakest unit goes to the bag first.
void BuyWhatWeCan(SimSession& s) {
    Stackfront::UIManager* hud = Stackfront::Directory().uiManager.get();
    Stackfront::UnitShop* shop = hud ? hud->unitShop.get() : nullptr;
    Stackfront::UnitManager* board = Stackfront::Directory().unitManager.get();
    if (!shop || !board) return;
    for (int guard = 0; guard < 600; ++guard) {
        const int coins = Stackfront::SaveManager::GetCoin();
        const bool acherShown = Shown(s, "//BuyAcherUnitButton");
        int melee = shop->NextMeleePrice(), acher = acherShown ? shop->NextAcherPrice() : -1;
        if (board->CheckFullSlot()) {
            // Only a unit that merges at once sells; with neither, make room in the bag.
            if (board->ShopMergeNode(true) < 0) melee = -1;
            if (board->ShopMergeNode(false) < 0) acher = -1;
            const bool affordable = (melee >= 0 && melee <= coins) || (acher >= 0 && acher <= coins);
            if (!affordable) {
                const int cheapest = std::min(shop->NextMeleePrice(), acherShown ? shop->NextAcherPrice() : shop->NextMeleePrice());
                if (cheapest < 0 || cheapest > coins || !StoreWeakestInBag(s)) return;
                continue;
            }
        }
        std::string button;
        if (acher >= 0 && acher <= coins && (melee < 0 || acher <= melee || melee > coins)) button = "//BuyAcherUnitButton";
        else if (melee >= 0 && melee <= coins) button = "//BuyMeleeUnitButton";
        if (button.empty() || !Shown(s, button)) return;
        Run(s, "tap " + button);
        Run(s, "wait 0.25");  // the shop's tap filter
        if (Stackfront::SaveManager::GetCoin() >= coins) return;  // the shop refused: stop trying
        if (board->CheckFullSlot() && board->IsAtleastTwoUnitCanMerger()) return;  // merge first, then come back
    }
}

// Coins the shop cannot use (less than a unit's price, or a full board) go into the cheapest
// skill upgrade they pay for, through the skill panel's upgrade button.
void UpgradeASkill(SimSession& s) {
    Stackfront::SkillManager* skills = Stackfront::Directory().skillManager.get();
    if (!skills || !Shown(s, "//OpenSkillPanelButton")) return;
    const int coins = Stackfront::SaveManager::GetCoin();
    int best = -1, bestPrice = 0;
    for (int slot = 0; slot < 8; ++slot) {
        const int level = Stackfront::SkillManager::LevelOf(slot);
        if (level < 1 || level >= Stackfront::SkillManager::skillLevelMax) continue;
        const int price = skills->UpgradePricesOf(slot)[static_cast<std::size_t>(level)];
        if (price > 0 && price <= coins && (best < 0 || price < bestPrice)) best = slot, bestPrice = price;
    }
    if (best < 0) return;
    Run(s, "tap //OpenSkillPanelButton");
    Run(s, "wait 0.6");
    platform::GameObject* panel = s.engine().Find("//SkillPanel");
    auto* skillPanel = panel ? panel->GetComponent<Stackfront::SkillPanel>() : nullptr;
    if (skillPanel)
        if (platform::Transform* box = skillPanel->Box(best)) {
            platform::GameObject* upgrade = Stackfront::StaticFuction::FindChild(box, "UpdateButton");
            if (upgrade && upgrade->activeInHierarchy()) Run(s, "tap " + PathOf(upgrade));
            Run(s, "wait 0.3");
            habits.skillUpgrades += Stackfront::SaveManager::GetCoin() < coins;
        }
    if ((panel = s.engine().Find("//SkillPanel"))) TapButtonUnder(s, panel, {"CloseButton"});
    Run(s, "wait 0.6");
}

// Every gift of a cleared map, claimed on the reward track (each asks for an advert).
void ClaimGifts(SimSession& s) {
    json state = Run(s, "state");
    bool claimable = false;
    for (const auto& g : state.value("gifts", json::array())) claimable = claimable || g.get<std::string>() == "claimable";
    if (!claimable) return;
    if (!Run(s, "dungeon open").value("ok", false)) return;
    Run(s, "wait 0.5");
    for (int round = 0; round < 8; ++round) {
        platform::GameObject* content = s.engine().Find("//ScrollViewContent");
        if (!content) break;
        const json gifts = Run(s, "state").value("gifts", json::array());
        int box = -1;
        for (std::size_t i = 0; i < gifts.size() && box < 0; ++i)
            if (gifts[i].get<std::string>() == "claimable") box = static_cast<int>(i);
        if (box < 0 || box >= content->transform()->childCount()) break;
        platform::GameObject* button =
            Stackfront::StaticFuction::FindChild(content->transform()->GetChild(box), "RewardGiftButton");
        if (!button) break;
        if (Stackfront::Directory().unitManager.get() && Stackfront::Directory().unitManager.get()->CheckFullSlot()) {
            // A gift with a unit needs a free node: the weakest unit waits in the bag.
            if (platform::GameObject* panel = s.engine().Find("//DungeonPanel")) TapButtonUnder(s, panel, {"CloseDungeonButton"});
            Run(s, "wait 0.5");
            if (!StoreWeakestInBag(s) || !Run(s, "dungeon open").value("ok", false)) return;
            Run(s, "wait 0.5");
            continue;
        }
        auto stillClaimable = [&] {
            return Run(s, "state").value("gifts", json::array()).at(static_cast<std::size_t>(box)).get<std::string>() == "claimable";
        };
        Run(s, "ads ready");
        Run(s, "ads next reward");
        if (TapObject(s, button)) Run(s, "wait 3");  // the overlay counts the coins up and closes
        if (stillClaimable()) {
            // A box outside the scroll view's window (the tap landed elsewhere) is clicked as the
            // scroll view would bring it in.
            auto* b = button->GetComponent<platform::Button>();
            Run(s, "ads next reward");
            if (!b || !b->Click()) break;
            Run(s, "wait 3");
            if (stillClaimable()) break;
        }
        ++habits.giftsClaimed;
    }
    if (platform::GameObject* panel = s.engine().Find("//DungeonPanel")) TapButtonUnder(s, panel, {"CloseDungeonButton"});
    Run(s, "wait 0.5");
}

// Equal units merge: the auto-merge button once it is there, by hand before.
void MergeEverything(SimSession& s) {
    Stackfront::UnitManager* board = Stackfront::Directory().unitManager.get();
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
            if (code.empty() || Stackfront::UnitCatalogue::GetNextLevelSpawnCode(code).empty()) continue;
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
        Stackfront::FakeUI* overlay = Stackfront::Directory().fakeUI.get();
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

int RunDemo(SimSession& s, int levels, const std::string& shotsDir, bool fromSave) {
    if (!shotsDir.empty()) std::filesystem::create_directories(shotsDir);
    habits = {};
    // From a fresh store: a file store (--data-dir) is somebody's game and is left as it is.
    if (!fromSave) {
        if (json reset = Run(s, "reset"); !reset.value("ok", false)) {
            std::fprintf(stderr, "demo: %s\n", reset.value("error", std::string("cannot empty the store")).c_str());
            return 1;
        }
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
        ClaimGifts(s);
        ClosePopUps(s);
        for (int round = 0; round < 40; ++round) {
            const int coins = Stackfront::SaveManager::GetCoin();
            const auto boardBefore = Stackfront::Directory().unitManager.get() ? Stackfront::Directory().unitManager.get()->GetPlayerNodeInformation() : std::vector<std::string>{};
            BuyWhatWeCan(s);
            MergeEverything(s);
            ClosePopUps(s);  // a first merge announces its new unit over the start button
            if (Stackfront::SaveManager::GetCoin() == coins && Stackfront::Directory().unitManager.get() && Stackfront::Directory().unitManager.get()->GetPlayerNodeInformation() == boardBefore) break;
        }
        BringBackFromBag(s);
        MergeEverything(s);
        UpgradeASkill(s);
        ClosePopUps(s);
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
        std::string skills;
        for (int slot = 0; slot < 8; ++slot) skills += std::to_string(Stackfront::SkillManager::LevelOf(slot));
        std::fprintf(stderr, "level %3d  %-4s  %5.1f s  coins %10d  skills %s  army %s  bag %s\n", level + 1, result.c_str(), seconds,
                     after.value("coins", 0), skills.c_str(), Army(before.value("board", json::array())).c_str(),
                     Army(before.value("bag", json::array())).c_str());
        if (result == "won") ++won;
        if (!pressed) {
            std::fprintf(stderr, "demo: the %s panel offered no button to go on\n", result.c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "demo: %d battles, %d won, %d error lines\n", battles, won, errors);
    std::fprintf(stderr, "demo: %d units into the bag, %d back, %d bag slots opened, %d skill upgrades, %d gifts claimed\n",
                 habits.toBag, habits.fromBag, habits.slotsOpened, habits.skillUpgrades, habits.giftsClaimed);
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
