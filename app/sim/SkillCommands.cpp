// What `state` tells about the skills: the stored choice and, for each chosen slot, the button the
// bar shows there, the level its cast reads, its current price and label, and the countdown left.
#include <cmath>
#include <string>

#include "app/sim/SimRunner.h"
#include "foundation/FileConfict.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/SceneDirectory.h"
#include "skills/SkillManager.h"

namespace stackfront::sim {
namespace {

using nlohmann::json;
using Stackfront::SkillManager;

// Two decimals keep float noise out of the answer: 3.14159 becomes 314.159, then 314, then 3.14.
double Round2(double v) { return std::round(v * 100.0) / 100.0; }

// Initialising this constant runs the lambda at program start, and that is what adds the provider.
const bool kRegistered = [] {
    SimSession::RegisterStateProvider("skills", [](SimSession&, json& state) {
        SkillManager* skills = Stackfront::Directory().skillManager.get();
        if (!skills) return;
        json chosen = json::array();
        for (std::int32_t slot : skills->skillSelect) {
            // Slots outside the range are skipped before they can be used as an index, so `chosen`
            // may be shorter than `select`: a choice of -1 and 2 gives one entry, for slot 2, at
            // index 0.
            if (slot < 0 || slot >= SkillManager::skillCount) continue;
            // Two numberings meet here: level and price are looked up by slot, buttons and fills
            // by cast.
            const std::int32_t cast = SkillManager::CastOfBarSlot(slot);
            json entry{{"slot", slot},
                       {"button", SkillManager::ButtonNameOf(cast)},
                       {"level", SkillManager::LevelOf(slot)},
                       {"price", skills->PriceOfSlot(slot)}};
            if (const auto& button = skills->skillButtons[static_cast<std::size_t>(cast)]) {
                platform::GameObject* g = button->gameObject();
                entry["shown"] = g->activeInHierarchy();
                // Looks at direct children only; without a matching one that has a Text,
                // `priceText` is left out.
                for (int i = 0; i < g->transform()->childCount(); ++i) {
                    platform::GameObject* child = g->transform()->GetChild(i)->gameObject();
                    if (child->name != "ActivePriceText") continue;
                    if (auto* text = child->GetComponent<platform::Text>()) entry["priceText"] = text->text;
                }
            }
            const auto& fill = skills->skillFills[static_cast<std::size_t>(cast)];
            // The fill is a fraction of the full countdown, so 0.5 means half of
            // skillCountdownTime is left.
            entry["countdown"] = fill ? Round2(fill->fillAmount * Stackfront::FileConfict::skillCountdownTime) : 0.0;
            chosen.push_back(entry);
        }
        state["skills"] = {{"select", {skills->skillSelect[0], skills->skillSelect[1]}}, {"chosen", chosen}};
    });
    return true;
}();

}  // namespace
}  // namespace stackfront::sim
