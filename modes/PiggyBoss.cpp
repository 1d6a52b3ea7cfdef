/*
 * Dresses the piggy boss for its raid stage and gives it strength from the boss table. CustomSkin
 * turns the boss's level into currenSkin, which StageName and LoadHealAndDame then read, so it has
 * to run before them. When the table or a piece of the model is missing, the problem is logged and
 * the boss keeps what its template brought.
 */
#include "modes/PiggyBoss.h"

#include <algorithm>
#include <memory>
#include <string>

#include "foundation/DataDungeonMgr.h"
#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "services/SceneDirectory.h"

using Stackfront::PiggyBoss;

STACKFRONT_REGISTER_COMPONENT(PiggyBoss, Stackfront::BossBase) {}

namespace Stackfront {

namespace {

using platform::Log;

platform::Transform* Part(const platform::Transform* root, const char* name) {
    platform::GameObject* g = StaticFuction::FindChild(root, name);
    if (!g) Log::Error(std::string("PiggyBoss: the model has no \"") + name + "\"");
    return g ? g->transform() : nullptr;
}

// A part that Awake did not find is an empty Ref and is skipped.
void SetShown(const platform::Ref<platform::Transform>& t, bool shown) {
    if (t) t->gameObject()->SetActive(shown);
}

}  // namespace

void PiggyBoss::Awake() {
    // The piggy's reach, radius and last stage are in place before BossBase::Awake, so that
    // start-up code there already sees them.
    attackDistance = piggyAttackDistance;
    SetBodyRadius(piggyBodyRadius);
    maxLevel_ = lastStage;
    BossBase::Awake();
    theHat = Part(transform(), "Hat");
    theHorn = Part(transform(), "Horn");
}

const char* PiggyBoss::SkinMaterialPath(PiggySkin skin) {
    switch (skin) {
    case PiggySkin::piggyBank: return StringHolder::BankPigMaterial;
    case PiggySkin::piggyZombie: return StringHolder::ZombiePigMaterial;
    case PiggySkin::piggyEvil: return StringHolder::EvilPigMaterial;
    }
    return StringHolder::BankPigMaterial;
}

std::string PiggyBoss::StageName() const {
    switch (currenSkin) {
    case PiggySkin::piggyBank: return "Bank Piggy";
    case PiggySkin::piggyZombie: return "Zombie Piggy";
    case PiggySkin::piggyEvil: return "Evil Piggy";
    }
    return "Piggy";
}

void PiggyBoss::CustomSkin() {
    // A level above the last stage takes the last one and a negative level takes stage 0, which
    // keeps the cast to PiggySkin in range.
    const std::int32_t stage = std::clamp(level(), 0, maxLevel());
    if (stage != level()) Log::Error("PiggyBoss: stage " + std::to_string(level()) + " does not exist; stage " + std::to_string(stage) + " is used");
    currenSkin = static_cast<PiggySkin>(stage);

    platform::GameObject* body = StaticFuction::FindChild(transform(), "Body");
    platform::MeshRenderer* bodyRenderer = body ? body->GetComponent<platform::MeshRenderer>() : nullptr;
    std::shared_ptr<platform::Material> skin = platform::Resources::Load<platform::Material>(SkinMaterialPath(currenSkin));
    if (!bodyRenderer) {
        Log::Error("PiggyBoss: the model has no \"Body\" with a renderer; the skin stays as it is");
    } else if (skin) {
        // Ears, snout and legs wear the body's skin too: everything dressed like the body changes.
        const std::shared_ptr<platform::Material> was = bodyRenderer->material;
        // The old material is the mark by which matching parts are found, so it is saved before
        // the body changes. Without one the loop is skipped, since renderers that have no material
        // would match too. Parts wearing another material keep it.
        if (was)
            for (platform::MeshRenderer* r : gameObject()->GetComponentsInChildren<platform::MeshRenderer>(true))
                if (r != bodyRenderer && r->material == was) r->material = skin;
        bodyRenderer->material = skin;
    }
    switch (currenSkin) {
    case PiggySkin::piggyBank: SetShown(theHat, true); break;
    case PiggySkin::piggyZombie: SetShown(theHat, false); break;
    case PiggySkin::piggyEvil: SetShown(theHorn, true); break;
    }
}

void PiggyBoss::LoadHealAndDame() {
    DataDungeonMgr* data = Directory().dataDungeonMgr.get();
    if (!data) {
        Log::Error("PiggyBoss: no boss table in the scene; the template's strength is used");
        return;
    }
    data->LoadBossData();
    const auto rows = data->GetDataBoss(SaveManager::GetLevel());
    // The stage picks the row: currenSkin serves as the index into the attack and health pairs for
    // the stored level.
    const auto& [attack, heal] = rows[static_cast<std::size_t>(currenSkin)];
    if (heal <= 0) {
        // A boss without health would be dead before it fights, and no battle could end.
        Log::Error("PiggyBoss: the boss table gives no health for level " + std::to_string(SaveManager::GetLevel() + 1) +
                   "; the template's strength is used");
        return;
    }
    // Written together after the checks, so an early return leaves the template's strength whole.
    // Current health starts at the maximum.
    dame = attack;
    maxHeal = heal;
    currenHeal = heal;
}

}  // namespace Stackfront
