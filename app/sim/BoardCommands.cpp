// Scenario-runner commands for the play scene: `boot play` (open it the way the loading scene
// would), `drag A B` (a real pointer drag between nodes and bag slots), and the board's fields of
// `state` (board, bag, enemies, coins, level, camera pose).
#include <cmath>
#include <optional>
#include <string>

#include "app/sim/SimRunner.h"
#include "board/UnitBag.h"
#include "board/UnitManager.h"
#include "combat/units/UnitBase.h"
#include "foundation/SaveManager.h"
#include "foundation/StartUp.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/ui/UiQuery.h"
#include "services/SceneDirectory.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using platform::Input;
using platform::PointerAction;
using platform::Vector2;
using platform::Vector3;
using Stackfront::UnitBag;
using Stackfront::UnitManager;

// Opens the play scene, plays pointer drags on it and reports what the board holds, all through
// handlers registered by a static initialiser. A drag passes through three stages: each argument
// is parsed into a node or slot index, the index is turned into a screen point, and pointer events
// are injected between the two points while frames run. The handlers find the board, bag and
// camera again on each call, so a drag needs the play scene open, and a bag end also needs the bag
// open.
constexpr const char* kPlayScene = Stackfront::StartUp::playSceneName;
// A drag moves the pointer in this many steps, one frame each, as a finger would.
constexpr int kDragSteps = 12;

// Runs frames until the queued pointer events are used up, after making sure an input module
// exists to take them. With an empty queue no frame runs, and the limit of 1000 frames stops an
// event that is never taken from hanging the runner.
void Drain(SimSession& s) {
    platform::InputModule::Ensure(s.engine());
    for (int guard = 0; Input::pendingEvents() > 0 && guard < 1000; ++guard) s.Frames(1);
}

// A drag end: a player node ("3") or a bag slot ("bag:5").
struct DragEnd {
    bool bag = false;
    int index = -1;
};

// Accepts digits alone or after "bag:", and returns nothing for any other text. "bag:5" gives slot
// 5 and "007" gives node 7, while "bag:", "-1" and "15" are refused.
std::optional<DragEnd> ParseEnd(const std::string& s) {
    DragEnd end;
    std::string digits = s;
    // Searching backwards from position 0 can match only at the start of the string, so this is a
    // prefix test.
    if (s.rfind("bag:", 0) == 0) {
        end.bag = true;
        digits = s.substr(4);
    }
    // At most three digits reach std::stoi, so it can neither overflow nor throw on an empty
    // string.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    end.index = std::stoi(digits);
    if (end.bag ? end.index >= UnitBag::maxBagSlot : end.index >= 15) return std::nullopt;
    return end;
}

// Screen point (origin bottom-left) of a drag end, or an error.
std::optional<Vector2> ScreenPointOf(const DragEnd& end, std::string& error) {
    // The two kinds of end take different routes: a slot is a UI element whose centre is asked for
    // directly, while a node stands in the world and is projected through the main camera. On
    // failure `error` holds the text the command answers with.
    if (end.bag) {
        UnitBag* bag = Stackfront::Directory().unitBag.get();
        if (!bag || !bag->bagSlotParent) {
            error = "the bag is not open";
            return std::nullopt;
        }
        platform::Transform* slot = bag->bagSlotParent->GetChild(end.index);
        auto centre = slot ? platform::UiQuery::ScreenCenter(slot->gameObject()) : std::nullopt;
        if (!centre) error = "bag slot " + std::to_string(end.index) + " is not on screen";
        return centre;
    }
    UnitManager* board = Stackfront::Directory().unitManager.get();
    platform::Camera* camera = platform::Camera::main();
    if (!board || !camera) {
        error = "no board on screen (boot play first)";
        return std::nullopt;
    }
    platform::Transform* node = board->GetPlayerNode(end.index);
    if (!node) {
        error = "no player node " + std::to_string(end.index);
        return std::nullopt;
    }
    const Vector3 p = camera->WorldToScreenPoint(node->position());
    // z is the depth in front of the camera. At zero or below, x and y would still hold numbers,
    // but they would not mark a visible place.
    if (p.z <= 0) {
        error = "player node " + std::to_string(end.index) + " is behind the camera";
        return std::nullopt;
    }
    return Vector2{p.x, p.y};
}

// The enemy node a unit was placed on: the node under its start position.
int EnemyNodeOf(const UnitManager& board, const Stackfront::UnitBase& unit) {
    for (std::size_t i = 0; i < board.enemyNode.size(); ++i) {
        const platform::Transform* node = board.enemyNode[i].get();
        if (!node) continue;
        // The start position is used because the unit may have walked away since. Height is left
        // out of the comparison, so a unit standing above or below the node's own origin still
        // matches.
        const Vector3 d = node->position() - unit.startPosition;
        if (std::fabs(d.x) < 0.01f && std::fabs(d.z) < 0.01f) return static_cast<int>(i);
    }
    return -1;
}

json Vec3(Vector3 v) {
    // Rounds to three decimals, so 1.23456 becomes 1.235. Multiplying by a double keeps the result
    // a double, which prints without the long tail a float would show in JSON.
    auto r = [](float x) { return std::round(x * 1000.0) / 1000.0; };
    return json::array({r(v.x), r(v.y), r(v.z)});
}

const bool kRegistered = [] {
    SimSession::RegisterCommand("boot", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.empty()) {
            // From the loading scene, as the game starts: bar, first-start check, app-open advert.
            constexpr int kLoadingFrameLimit = 60 * 60;
            // Checked before loading, so a missing scene file gets its own message instead of the
            // general one below.
            if (!platform::Resources::FindFile("Scenes/Loading", {".json"})) return SimSession::Fail("no loading scene (Scenes/Loading)");
            if (!platform::SceneManager::LoadScene("Loading")) return SimSession::Fail("cannot open the loading scene");
            // Loading takes an unknown number of frames, so the loop watches the active scene's
            // name and gives up after 3600. It can end either way, which is why the name is tested
            // again afterwards.
            for (int i = 0; i < kLoadingFrameLimit && platform::SceneManager::GetActiveScene().name() != kPlayScene; ++i) s.Frames(1);
            if (platform::SceneManager::GetActiveScene().name() != kPlayScene)
                return SimSession::Fail("the loading scene did not open the play scene within " + std::to_string(kLoadingFrameLimit) + " frames");
            s.Frames(2);
            if (!Stackfront::Directory().unitManager.get()) return SimSession::Fail("the play scene has no board");
            return SimSession::Ok({{"scene", kPlayScene}, {"frame", s.engine().time().frameCount}});
        }
        if (args.size() != 1 || args[0] != "play") return SimSession::Fail("usage: boot | boot play");
        if (!Stackfront::StartUp::OpenPlayScene(s.engine())) return SimSession::Fail("cannot open the play scene");
        // The switch happens at the end of a frame; one more lets every component start.
        for (int i = 0; i < 120 && platform::SceneManager::GetActiveScene().name() != kPlayScene; ++i) s.Frames(1);
        // These two frames run even when the loop reached its limit, and the name is tested only
        // after them.
        s.Frames(2);
        if (platform::SceneManager::GetActiveScene().name() != kPlayScene) return SimSession::Fail("the play scene did not open");
        if (!Stackfront::Directory().unitManager.get()) return SimSession::Fail("the play scene has no board");
        return SimSession::Ok({{"scene", kPlayScene}, {"frame", s.engine().time().frameCount}});
    });

    SimSession::RegisterCommand("drag", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 2) return SimSession::Fail("usage: drag A B (A, B: player node 0..14 or bag:0..11)");
        auto from = ParseEnd(args[0]), to = ParseEnd(args[1]);
        if (!from || !to) return SimSession::Fail("usage: drag A B (A, B: player node 0..14 or bag:0..11)");
        std::string error;
        auto a = ScreenPointOf(*from, error);
        if (!a) return SimSession::Fail(error);
        // Both points are worked out before the press, so a bad end fails with no event injected
        // and no pointer left down. The target point then stays fixed for the whole drag, even if
        // the view moves.
        auto b = ScreenPointOf(*to, error);
        if (!b) return SimSession::Fail(error);
        Input::InjectPointer(PointerAction::Down, *a);
        Drain(s);
        // Counting from 1 to kDragSteps makes t end at exactly 1, so the last move is already on
        // the target before the release. From x 0 to x 120 the moves land on 10, 20 and so on up
        // to 120.
        for (int k = 1; k <= kDragSteps; ++k) {
            const float t = static_cast<float>(k) / kDragSteps;
            Input::InjectPointer(PointerAction::Move, *a + (*b - *a) * t);
            Drain(s);
        }
        Input::InjectPointer(PointerAction::Up, *b);
        Drain(s);
        s.Frames(2);  // the release is handled, destroyed objects are gone
        // Ok means the gesture was played, not that the board accepted it; a script compares
        // `state` before and after to learn that.
        return SimSession::Ok({{"frame", s.engine().time().frameCount}});
    });

    SimSession::RegisterStateProvider("board", [](SimSession&, json& state) {
        // Everything up to `bagOpen` is set without needing a board, so these fields are present
        // before the play scene opens. The later ones are left out until there is a board.
        state["level"] = Stackfront::SaveManager::GetLevel();
        state["coins"] = Stackfront::SaveManager::GetCoin();
        json bag = json::array(), unlocked = json::array();
        for (const auto& code : Stackfront::SaveManager::LoadStoreBag(UnitBag::maxBagSlot)) bag.push_back(code);
        for (int i = 0; i < UnitBag::maxBagSlot; ++i) unlocked.push_back(Stackfront::SaveManager::IsBagSlotHasUnlock(i));
        state["bag"] = bag;
        state["bagUnlocked"] = unlocked;
        state["bagOpen"] = Stackfront::Directory().unitBag.get() != nullptr;
        UnitManager* board = Stackfront::Directory().unitManager.get();
        if (!board) return;
        json nodes = json::array();
        for (int i = 0; i < 15; ++i) nodes.push_back(board->GetPlayerNodeInformation(i));
        state["board"] = nodes;
        json enemies = json::array();
        for (std::size_t i = 0; i < board->enemyInFloor.size(); ++i) {
            Stackfront::UnitBase* unit = board->enemyInFloor[i].get();
            if (!unit) continue;
            // `entry` is the index in enemyInFloor, with empty entries skipped, while `node` is
            // found by position and is -1 when no enemy node lies at the unit's start.
            enemies.push_back({{"entry", i},
                               {"code", unit->spawnCode},
                               {"node", EnemyNodeOf(*board, *unit)},
                               {"alive", unit->IsAlive()},
                               {"heal", unit->currenHeal}});
        }
        state["enemies"] = enemies;
        state["mergingAuto"] = board->isMergingAuto();
        if (platform::Camera* camera = platform::Camera::main()) {
            platform::Transform* t = camera->transform();
            // Position and rotation are local to the camera's parent, so they equal the world pose
            // only if no parent transform changes it.
            state["camera"] = {{"position", Vec3(t->localPosition())}, {"rotation", Vec3(t->localEulerAngles())}};
        }
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
