// The scenario runner's view of what hits show in a battle: `state` field `feedback` with the
// damage numbers in the air (text and font size, oldest first), how many labels the pool made,
// how many numbers were shown since the start, and whether the camera is shaking.
#include "app/sim/SimRunner.h"
#include "combat/effects/BattleFeedback.h"
#include "combat/units/UnitBase.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;

const bool kRegistered = [] {
    SimSession::RegisterStateProvider("feedback", [](SimSession&, json& state) {
        Stackfront::BattleFeedback* feedback = Stackfront::UnitBase::SceneFeedback();
        if (!feedback) return;
        json numbers = json::array();
        for (const auto& [text, size] : feedback->ShownTexts()) numbers.push_back({{"text", text}, {"size", size}});
        state["feedback"] = {{"numbers", numbers},
                             {"pool", feedback->PoolSize()},
                             {"spawned", feedback->NumbersSpawned()},
                             {"shaking", feedback->Shaking()}};
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
