// The board with a camera, node and floor colliders and the drag controller, driven by injected
// pointer events. Effect pools and the bag are small recording stand-ins.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/MergerUnitManager.h"
#include "board/UnitManager.h"
#include "board/BoardTestSupport.h"
#include "platform/Camera.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "services/SceneDirectory.h"

namespace dragtest {

using platform::Vector2;
using platform::Vector3;

// Weight of a formation: a unit of line index i counts 2^i, so merges keep it and a purchase adds 1.
inline long Weight(const std::vector<std::string>& codes) {
    // Empty codes and codes with a negative line index add nothing. Line indices 0, 0 and 1 weigh
    // 1 + 1 + 2 = 4; merging the two zeros into a 1 leaves 2 + 2 = 4.
    long w = 0;
    for (const auto& c : codes)
        if (!c.empty() && Stackfront::UnitCatalogue::GetLineIndex(c) >= 0) w += 1L << Stackfront::UnitCatalogue::GetLineIndex(c);
    return w;
}

// The log keeps the order of the calls as well as their arguments. Plug's lambdas hold this
// object's address, so it must stay in place and outlive the controller's use of them.
struct FakeBag {
    std::vector<std::string> log;
    // Read at each call, so a test can move the pointer on or off the bag in the middle of a drag.
    bool pointerOnBag = false;
    void Plug(Stackfront::MergerUnitManager& drag) {
        drag.bag.isMouseOnStoreBag = [this] { return pointerOnBag; };
        drag.bag.removeStartSelectSlot = [this] { log.push_back("remove"); };
        drag.bag.addUnitInBag = [this](const std::string& c) { log.push_back("add " + c); };
        drag.bag.setSlotSllText = [this] { log.push_back("count"); };
    }
};

class DragTest : public boardtest::BoardTest {
protected:
    // The order matters: the formation is saved before the scene loads, the level table and effect
    // callbacks are in place before the first tick, and the board is looked up only after it.
    Stackfront::UnitManager* BootDrag(const std::vector<std::string>& formation) {
        SaveFormation(formation);
        EXPECT_TRUE(platform::SceneManager::LoadSceneFileNow(std::string(STACKFRONT_TEST_DATA_DIR) + "/scenes/board_drag.json"));
        platform::GameObject* tables = engine->CreateGameObject("Tables");
        dungeon = tables->AddComponent<DataDungeonMgr>();
        // Throws away what loading logged, so that a later read of the log starts from here.
        platform::Log::Drain();
        platform::GameObject* dragObject = engine->Find("DragController");
        drag = dragObject ? dragObject->GetComponent<Stackfront::MergerUnitManager>() : nullptr;
        EXPECT_NE(drag, nullptr);
        if (drag) {
            // Each merge effect is a new inactive object; sparkles keeps a reference to it so a
            // test can count or inspect them.
            drag->effects.getMergerEffect = [this] {
                platform::GameObject* g = engine->CreateGameObject("MergerEffect");
                g->SetActive(false);
                sparkles.emplace_back(g);
                return g;
            };
            // Hands out the hint returned last, as it was returned, and creates an inactive one
            // only when none is idle.
            drag->effects.getMergerSuggestEffect = [this]() -> platform::GameObject* {
                platform::GameObject* g = nullptr;
                if (!idleHints.empty()) {
                    g = idleHints.back().get();
                    idleHints.pop_back();
                } else {
                    g = engine->CreateGameObject("MergerSuggest");
                    g->SetActive(false);
                }
                return g;
            };
            drag->effects.returnMergerSuggestEffect = [this](platform::GameObject* g) { idleHints.emplace_back(g); };
        }
        engine->Tick(0.02f);
        board = Stackfront::Directory().unitManager.get();
        EXPECT_NE(board, nullptr);
        camera = platform::Camera::main();
        return board;
    }

    // Drops the depth that the projection returns, since pointer events carry x and y only.
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The top face of a node's box, where a finger lands on it.
    Vector2 NodeScreen(int i) const {
        Vector3 p = board->GetPlayerNodePosition(i);
        p.y += 0.05f;
        return ScreenOf(p);
    }
    // Floor beyond the last row of nodes.
    Vector2 EmptyFloorScreen() const { return ScreenOf({0, 0, -5.6f}); }

    // Down, a move half way, a move onto the target, up: one event per frame.
    void Drag(Vector2 from, Vector2 to) {
        using platform::Input;
        using platform::PointerAction;
        // All four events are queued before any frame runs. Five frames then leave one spare after
        // the pointer goes up.
        Input::InjectPointer(PointerAction::Down, from);
        Input::InjectPointer(PointerAction::Move, (from + to) * 0.5f);
        Input::InjectPointer(PointerAction::Move, to);
        Input::InjectPointer(PointerAction::Up, to);
        Frames(5);
    }
    void Drag(int fromNode, int toNode) { Drag(NodeScreen(fromNode), NodeScreen(toNode)); }

    // Returns null for a node without a renderer.
    platform::Material* NodeMaterial(int i) const {
        auto* r = board->GetPlayerNode(i)->gameObject()->GetComponent<platform::MeshRenderer>();
        return r ? r->material.get() : nullptr;
    }
    int HighlightedNodes() const {
        int n = 0;
        // Compares the material object itself, not its look; each match adds 1.
        for (int i = 0; i < 15; ++i) n += NodeMaterial(i) == drag->selectingNodeMaterial.get();
        return n;
    }
    int ActiveHints() const {
        int n = 0;
        // An empty reference counts as 0 and is tested first, so activeSelf is not called through
        // it.
        for (const auto& ref : drag->mergerSuggestEFList) n += ref && ref->activeSelf();
        return n;
    }

    Stackfront::MergerUnitManager* drag = nullptr;
    platform::Camera* camera = nullptr;
    std::vector<platform::Ref<platform::GameObject>> sparkles;
    // Hints that are back from the controller and free for reuse; those in use are not in this
    // list.
    std::vector<platform::Ref<platform::GameObject>> idleHints;
};

}  // namespace dragtest
