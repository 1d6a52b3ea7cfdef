/*
 * Fetches thirteen projectile templates by resource path in one pass when the component wakes, and
 * keeps each in a public reference for other code to read. Nothing is created or pooled here, and
 * nothing is reloaded later.
 */
#include "combat/debris/AmmoDepot.h"

#include "foundation/StringHolder.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

using Stackfront::AmmoDepot;

// The templates are loaded by code, never written in a scene, so no field is registered.
STACKFRONT_REGISTER_COMPONENT(AmmoDepot, platform::Component) {}

namespace Stackfront {

void AmmoDepot::Awake() {
    using platform::Resources;
    // Each path constant must stay paired with its own field, since a swapped pair would still
    // compile and only show up as the wrong projectile. The last three fill the fake variants,
    // which have fields separate from the real machine, jeep and dino ones. Code that reads a
    // field before this Awake has run finds it empty.
    rifleBulletPrefabs = Resources::LoadTemplate(StringHolder::RifleBulletPrefab);
    flamethrowerBulletPrefabs = Resources::LoadTemplate(StringHolder::FlamethrowerBulletPrefab);
    machineBulletPrefabs = Resources::LoadTemplate(StringHolder::MachineBulletPrefab);
    bazookaBulletPrefabs = Resources::LoadTemplate(StringHolder::BazookaBulletPrefab);
    bullEyesBulletPrefabs = Resources::LoadTemplate(StringHolder::BullsEyeBulletPrefab);
    jeepBulletPrefabs = Resources::LoadTemplate(StringHolder::JeepBulletPrefab);
    tankBulletPrefabs = Resources::LoadTemplate(StringHolder::TankBulletPrefab);
    helicopterBulletPrefabs = Resources::LoadTemplate(StringHolder::HelicopterBulletPrefab);
    bladeWolfBulletPrefabs = Resources::LoadTemplate(StringHolder::BladeWolfBulletPrefab);
    mechanicalDinoBulletPrefabs = Resources::LoadTemplate(StringHolder::MechanicalDinoBulletPrefab);
    fakeMachineBulletPrefabs = Resources::LoadTemplate(StringHolder::FakeMachineBulletPrefab);
    fakeJeepBulletPrefabs = Resources::LoadTemplate(StringHolder::FakeJeepBulletPrefab);
    fakeMechanicalDinoPrefabs = Resources::LoadTemplate(StringHolder::FakeMechanicalDinoBulletPrefab);
}

}  // namespace Stackfront
