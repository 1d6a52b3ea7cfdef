// What the browser test reads of the running game: the level, coins, bag, board and battle
// phase, and where on the page an interface element or a board square is (to tap or drag it).
// Read-only: nothing here changes the game.
#include <emscripten/emscripten.h>

#include <string>

#include <nlohmann/json.hpp>

#include "board/BattlePhaseName.h"
#include "board/UnitBag.h"
#include "board/UnitManager.h"
#include "foundation/SaveManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Transform.h"
#include "platform/backend/web/WebApp.h"
#include "platform/services/AdPlaceholder.h"
#include "platform/services/AdService.h"
#include "platform/ui/UiQuery.h"
#include "services/SceneDirectory.h"

namespace {

using nlohmann::json;
using Stackfront::UnitManager;

json PagePoint(platform::Vector2 screen) {
    platform::Vector2 p = platform::web::WebApp::Instance()->ScreenToPage(screen);
    return {{"x", p.x}, {"y", p.y}};
}

// Returned strings live until the next call.
const char* Keep(const json& j) {
    static std::string text;
    text = j.dump();
    return text.c_str();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* stackfront_state() {
    json state;
    state["scene"] = platform::SceneManager::GetActiveScene().name();
    state["frame"] = platform::web::WebApp::Instance() ? platform::web::WebApp::Instance()->engine().time().frameCount : 0;
    state["level"] = Stackfront::SaveManager::GetLevel();
    state["coins"] = Stackfront::SaveManager::GetCoin();
    state["bag"] = Stackfront::SaveManager::LoadStoreBag(Stackfront::UnitBag::maxBagSlot);
    // The advert on screen, if any, and the page point of its close button once it may close.
    json advert = nullptr;
    if (platform::web::WebApp* app = platform::web::WebApp::Instance())
        if (auto* ads = app->engine().GetModule<platform::AdService>())
            if (auto panel = ads->activeFullscreen()) {
                advert = {{"placement", panel->placement}, {"closable", panel->closable}};
                if (auto* card = app->engine().GetModule<platform::AdPlaceholder>())
                    if (auto r = card->closeButtonRect()) advert["close"] = PagePoint(r->center());
            }
    state["advert"] = advert;
    UnitManager* board = Stackfront::Directory().unitManager.get();
    if (!board) return Keep(state);
    json nodes = json::array(), points = json::array();
    platform::Camera* camera = platform::Camera::main();
    for (int i = 0; i < 15; ++i) {
        nodes.push_back(board->GetPlayerNodeInformation(i));
        platform::Transform* node = board->GetPlayerNode(i);
        if (camera && node) {
            const platform::Vector3 p = camera->WorldToScreenPoint(node->position());
            points.push_back(p.z > 0 ? PagePoint({p.x, p.y}) : json());
        } else {
            points.push_back(json());
        }
    }
    state["board"] = nodes;
    state["nodePoints"] = points;
    state["battle"] = Stackfront::BattlePhaseName(board->battlePhase);
    return Keep(state);
}

// The page point of the centre of the interface element at `path` ("//StartBattleButton"), or
// null when there is none, it is switched off or it is not on screen.
extern "C" EMSCRIPTEN_KEEPALIVE const char* stackfront_find(const char* path) {
    platform::web::WebApp* app = platform::web::WebApp::Instance();
    if (!app || !path) return Keep(json());
    platform::GameObject* g = app->engine().Find(path);
    if (!g || !g->activeInHierarchy()) return Keep(json());
    auto centre = platform::UiQuery::ScreenCenter(g);
    return Keep(centre ? PagePoint(*centre) : json());
}
