// Scenario-runner commands that act as the player's finger: raw pointer events, taps on interface
// objects and the back key, all through the real input path so blockers and locked buttons behave
// as they do for a person.
#include <cmath>

#include "app/sim/SimRunner.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/Screen.h"
#include "platform/ui/UiQuery.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using platform::Input;
using platform::PointerAction;

bool ParseCoord(const std::string& s, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Runs frames until every injected event has been applied (one per frame).
void Drain(SimSession& s) {
    platform::InputModule::Ensure(s.engine());
    for (int guard = 0; Input::pendingEvents() > 0 && guard < 1000; ++guard) s.Frames(1);
}

const bool kRegistered = [] {
    // Pointer positions are screen pixels measured from the top-left corner, as a screenshot reads.
    SimSession::RegisterCommand("pointer", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        float x, y;
        if (args.size() != 3 || !ParseCoord(args[1], x) || !ParseCoord(args[2], y))
            return SimSession::Fail("usage: pointer down|move|up X Y");
        PointerAction action;
        if (args[0] == "down") action = PointerAction::Down;
        else if (args[0] == "move") action = PointerAction::Move;
        else if (args[0] == "up") action = PointerAction::Up;
        else return SimSession::Fail("usage: pointer down|move|up X Y");
        Input::InjectPointer(action, {x, static_cast<float>(platform::Screen::height()) - y});
        Drain(s);
        return SimSession::Ok({{"frame", s.engine().time().frameCount}});
    });
    SimSession::RegisterCommand("tap", [](SimSession& s, const std::vector<std::string>&, const std::string& rest) {
        if (rest.empty()) return SimSession::Fail("usage: tap PATH");
        platform::GameObject* g = s.engine().Find(rest);
        if (!g) return SimSession::Fail("no object at " + rest);
        if (!g->activeInHierarchy()) return SimSession::Fail(rest + " is not active");
        auto centre = platform::UiQuery::ScreenCenter(g);
        if (!centre) return SimSession::Fail(rest + " is not an interface element on screen");
        Input::InjectPointer(PointerAction::Down, *centre);
        Input::InjectPointer(PointerAction::Up, *centre);
        Drain(s);
        s.Frames(1);  // let what the tap started settle for one frame
        return SimSession::Ok({{"path", rest},
                               {"at", {std::lround(centre->x), std::lround(platform::Screen::height() - centre->y)}},
                               {"frame", s.engine().time().frameCount}});
    });
    // `key back`: the phone's back key (Escape on a desktop), pressed and released.
    SimSession::RegisterCommand("key", [](SimSession& s, const std::vector<std::string>& args, const std::string&) {
        if (args.size() != 1 || args[0] != "back") return SimSession::Fail("usage: key back");
        Input::InjectKey(platform::KeyCode::Escape, true);
        Input::InjectKey(platform::KeyCode::Escape, false);
        Drain(s);
        s.Frames(1);
        return SimSession::Ok({{"frame", s.engine().time().frameCount}});
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
