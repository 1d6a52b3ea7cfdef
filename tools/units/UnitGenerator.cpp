/*
 * Turns the unit table, the palette and the card tables into JSON content files. Generate writes
 * the materials, controllers and line bases, then takes the table row by row: Roster picks the
 * unit's extras, BuildModel runs once for battle and once for preview, and a template function
 * wraps each result. BuildModel measures the part tree and derives one uniform scale from the
 * wanted height; those measurements then size the collider, shadow, effect parents and health bar.
 * The shared `ok` flag is only ever cleared, so a problem is logged, work goes on, and the final
 * result still reports it.
 */
#include "tools/units/UnitGenerator.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "foundation/DataHandWrite.h"
#include "foundation/UnitCatalogue.h"
#include "platform/Log.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "tools/units/ContentJson.h"
#include "tools/units/UnitAnimations.h"
#include "tools/units/UnitDescription.h"
#include "tools/units/UnitPalette.h"

namespace stackfront::tools {
namespace {

using nlohmann::ordered_json;
using platform::Log;
using platform::Matrix4x4;
using platform::Quaternion;
using platform::Vector3;

constexpr int kUnitLayer = 10;
constexpr float kBarHeight = 0.13f;
// Measured from the model's top. It must stay above the 0.12 used for "StunParent" in
// UnitTemplate, or the stun effect would sit in the health bar.
constexpr float kBarAboveModel = 0.28f;

ordered_json Vec(Vector3 v) { return {v.x, v.y, v.z}; }

// What a unit's character class needs in its template besides the line's parts: its class, the
// rates of its special effect (the card values), fields naming parts of its model, particle
// systems on model parts (flames, muzzle and launch flashes) and parts that start hidden.
struct RosterEntry {
    // Stays empty when the catalogue has no row for the spawn code; UnitTemplate then logs an
    // error and falls back to the line's own class.
    std::string characterClass;
    // Copied key by key onto the unit component after "spawnCode", "dame" and "maxHeal", so a key
    // of the same name here would replace the card value.
    ordered_json values = ordered_json::object();
    // Bare part names go in here; UnitTemplate turns them into paths from the unit's root through
    // PartPath, keeping their order.
    std::vector<std::pair<std::string, std::vector<std::string>>> partFields;  // field -> parts (a list when more than one)
    std::vector<std::string> listFields;                                      // of those, fields that are lists even of one
    // PartJson matches the part by its exact name and appends the component there, in battle
    // models only.
    std::vector<std::pair<std::string, ordered_json>> effects;                // part -> ParticleSystem component
    // Measure skips a hidden part together with everything below it, so a long beam cannot shrink
    // the unit by adding to its measured size.
    std::vector<std::string> hidden;   // written inactive and left out of the model's size
    bool healRegenParent = false;      // a "HealRegenParent" at the chest
    bool footsteps = false;            // IntermediaryPlayWalkAudio on "Model" and the footstep controller
};

// A short additive puff: the flash of a shot or a launch.
ordered_json FlashEffect(const char* color, int count, float speed, float size) {
    // A rate of zero with one burst at time 0 makes a single puff. The burst count has to stay
    // within maxParticles (16); the callers use 6 and 8. A speed of 2.5 gives particles between
    // 1.25 and 2.5.
    return {{"type", "ParticleSystem"},
            {"duration", 0.15f},
            {"looping", false},
            {"playOnAwake", false},
            {"startLifetime", {0.06f, 0.12f}},
            {"startSpeed", {speed * 0.5f, speed}},
            {"startSize", {size * 0.6f, size}},
            {"startColor", color},
            {"simulationSpace", "World"},
            {"maxParticles", 16},
            {"rateOverTime", 0},
            {"bursts", {{{"time", 0}, {"count", count}}}},
            {"shape", {{"type", "Cone"}, {"radius", 0.01f}, {"angle", 20}}},
            {"colorOverLifetime", {{0, {1, 1, 1, 1}}, {1, {1, 1, 1, 0}}}},
            {"blendMode", "Additive"},
            {"billboard", true}};
}

// A looping flame along the emitter's +z; its lifetime is stretched by the unit to reach the target.
ordered_json FlameEffect(const char* color, float speed, float size, float angle) {
    // At 60 particles a second and a lifetime of 0.5 about 30 are alive at once. The cap of 120
    // leaves room for the lifetime to be stretched to 2 seconds before emission is held back.
    return {{"type", "ParticleSystem"},
            {"duration", 1},
            {"looping", true},
            {"playOnAwake", false},
            {"startLifetime", 0.5f},
            {"startSpeed", speed},
            {"startSize", {size * 0.6f, size}},
            {"startRotation", {0, 360}},
            {"startColor", color},
            {"simulationSpace", "World"},
            {"maxParticles", 120},
            {"rateOverTime", 60},
            {"bursts", ordered_json::array()},
            {"shape", {{"type", "Cone"}, {"radius", 0.02f}, {"angle", angle}}},
            {"colorOverLifetime", {{0, {1, 1, 1, 0.9}}, {0.6, {1, 0.6, 0.3, 0.6}}, {1, {0.4, 0.4, 0.4, 0}}}},
            {"sizeOverLifetime", {{0, 0.5}, {1, 1.8}}},
            {"blendMode", "Additive"},
            {"billboard", true}};
}

// Matches on the board's spawn code, not the stem, so the spelling must be the board's
// ("SuperTytant"). A code with no branch below still gets its catalogue class, with no extra
// values, fields or effects.
RosterEntry Roster(const std::string& spawnCode) {
    RosterEntry r;
    // The class comes with the unit's catalogue row; the rest is the generator's own tuning.
    if (const Stackfront::UnitRow* row = Stackfront::FindUnit(spawnCode)) r.characterClass = row->characterClass;
    auto rate = [&](const char* field, int value) { r.values[field] = value; };
    // The same part serves twice: the unit's field points at it and the flash component is written
    // onto it, so the model needs a part called "SpawnBullet".
    auto muzzle = [&] {
        r.partFields.push_back({"muzzleEf", {"SpawnBullet"}});
        r.effects.push_back({"SpawnBullet", FlashEffect("#FFD27A", 6, 2.5f, 0.18f)});
    };
    if (spawnCode == "Rapter") rate("poisonAttackRate", 5);
    else if (spawnCode == "Basilisk") rate("criticalRate", 5);
    else if (spawnCode == "Tyrant") rate("regenHealRate", 8), r.healRegenParent = true;
    else if (spawnCode == "SuperTytant") {
        rate("stunAttackRate", 8);
        r.values["attackStunTime"] = 1;
    } else if (spawnCode == "AlienQueen") rate("regenHealRate", 10), r.healRegenParent = true;
    else if (spawnCode == "Dragoon") rate("criticalRate", 13);
    else if (spawnCode == "AlienTerminator") {
        rate("stunAttackRate", 15);
        r.values["attackStunTime"] = 1;
        // Two parts make this field a list, and both also go into `hidden`, so they are written
        // inactive and do not count towards the model's height.
        r.partFields.push_back({"lase", {"LaseCannon", "LaseMask"}});
        r.hidden = {"LaseCannon", "LaseMask"};
    } else if (spawnCode == "RedWarlord") rate("criticalRate", 20);
    else if (spawnCode == "XenomorphRex") {
        rate("stunAttackRate", 25);
        r.values["attackStunTime"] = 1;
        // This one flag switches two things that need each other: Generate picks the controller
        // whose walk clip raises the footstep event, and BuildModel adds the component that
        // receives it.
        r.footsteps = true;
    } else if (spawnCode == "RifleMan") muzzle();
    else if (spawnCode == "FlameThrower") {
        // Each emitter has a field of its own, so each is written as a plain path rather than a
        // list.
        r.partFields.push_back({"fireEmit1", {"FireEmit1"}});
        r.partFields.push_back({"fireEmit2", {"FireEmit2"}});
        r.effects.push_back({"FireEmit1", FlameEffect("#FFC040", 4, 0.22f, 6)});
        r.effects.push_back({"FireEmit2", FlameEffect("#FF6020", 3, 0.34f, 12)});
    } else if (spawnCode == "Machine") muzzle();
    else if (spawnCode == "Bazooka") muzzle();
    else if (spawnCode == "BullsEye") muzzle();
    else if (spawnCode == "Jeep") muzzle();
    else if (spawnCode == "Tank") muzzle();
    else if (spawnCode == "Helicopter") {
        // Both fields list the muzzles in the same order, left then right, so an index means the
        // same side in either list.
        r.partFields.push_back({"spawnBulletOverride", {"MuzzleLeft", "MuzzleRight"}});
        r.partFields.push_back({"spawnBulletEF", {"MuzzleLeft", "MuzzleRight"}});
        r.effects.push_back({"MuzzleLeft", FlashEffect("#FFB050", 8, 3, 0.26f)});
        r.effects.push_back({"MuzzleRight", FlashEffect("#FFB050", 8, 3, 0.26f)});
    } else if (spawnCode == "BladeWolf") muzzle();
    else if (spawnCode == "MechanicalDino") {
        muzzle();
        // These two flashes have no field naming them; they are tied to the model by part name
        // alone.
        r.effects.push_back({"SpawnBulletEffectLeft", FlashEffect("#FFB050", 8, 3, 0.3f)});
        r.effects.push_back({"SpawnBulletEffectRight", FlashEffect("#FFB050", 8, 3, 0.3f)});
    }
    // Set for every unit, since a name the unit has no field for does nothing. It keeps these
    // fields arrays even when only one path is found.
    r.listFields = {"lase", "spawnBulletOverride", "spawnBulletEF"};
    return r;
}

bool IsIn(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
// An exact comparison: PartJson and Named use it to leave out a zero position or rotation, while
// any offset, however small, is written.
bool IsZero(Vector3 v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Cylinders and capsules are 2 units tall as meshes; the table gives their real height.
bool TallMesh(const std::string& mesh) { return mesh == "Cylinder" || mesh == "Capsule"; }
// A cylinder the table gives a y scale of 0.3 is written with 0.15, which on a mesh 2 units tall
// makes 0.3. Measure and PartJson both go through here, so the measured size matches the written
// one.
Vector3 MeshScale(const ModelPart& p) {
    return TallMesh(p.mesh) ? Vector3{p.scale.x, p.scale.y * 0.5f, p.scale.z} : p.scale;
}

struct Bounds {
    // Starts inside out, so the first point added sets both corners. Until then the values mean
    // nothing, which is why BuildModel tests `parts` before reading them.
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    int parts = 0;
    void Add(Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// Box corners of every primitive, through the parts' transforms.
void Measure(const ModelPart& p, const Matrix4x4& parent, Bounds& b, const std::vector<std::string>& hidden) {
    if (IsIn(hidden, p.name)) return;
    const Matrix4x4 m = parent * Matrix4x4::TRS(p.position, Quaternion::Euler(p.rotation), MeshScale(p));
    if (!p.mesh.empty()) {
        // Half the mesh's own height, before scaling. For the 0.3 cylinder this is 1.0 times the
        // halved scale 0.15, giving 0.15 either side of its centre.
        const float hy = TallMesh(p.mesh) ? 1.0f : 0.5f;
        // The three low bits of i choose the sign on x, y and z: i = 5 (binary 101) is +x, -y, +z.
        // Round shapes are measured by their box too, so a rotated one may measure slightly larger
        // than it is drawn.
        for (int i = 0; i < 8; ++i)
            b.Add(m.MultiplyPoint3x4({i & 1 ? 0.5f : -0.5f, i & 2 ? hy : -hy, i & 4 ? 0.5f : -0.5f}));
        ++b.parts;
    }
    // Children hang off the part's transform without its mesh scale (shapes carry no children
    // in the table, pivots have scale 1).
    const Matrix4x4 pivot = parent * Matrix4x4::TRS(p.position, Quaternion::Euler(p.rotation), p.scale);
    for (const ModelPart& c : p.children) Measure(c, pivot, b, hidden);
}

// Tests the part itself before its children and takes no account of `hidden`, so a part that
// starts inactive still counts as present.
bool FindPart(const ModelPart& p, const std::string& name) {
    if (p.name == name) return true;
    return std::any_of(p.children.begin(), p.children.end(), [&](const ModelPart& c) { return FindPart(c, name); });
}

// The path of the first part of that name below `p` (depth first), written from `p`: "Body/Hands/FireEmit1".
bool PartPath(const ModelPart& p, const std::string& name, std::string& path) {
    // The match writes its own name, and each caller then puts its name in front as the recursion
    // unwinds. When nothing matches, `path` is left as it was.
    if (p.name == name) {
        path = p.name;
        return true;
    }
    for (const ModelPart& c : p.children)
        if (PartPath(c, name, path)) {
            path = p.name + "/" + path;
            return true;
        }
    return false;
}

// Writes a part and, by recursion, everything below it, leaving out fields that hold their
// default. `roster` is null for previews, which turns off hidden parts and effects. An unknown
// material clears `ok` but the part is still written, so one run reports every bad name.
ordered_json PartJson(const ModelPart& p, const std::set<std::string>& materials, const std::string& unit, bool& ok,
                      const RosterEntry* roster) {
    ordered_json j{{"name", p.name}};
    if (roster && IsIn(roster->hidden, p.name)) j["active"] = false;
    if (!IsZero(p.position)) j["position"] = Vec(p.position);
    if (!IsZero(p.rotation)) j["rotation"] = Vec(p.rotation);
    const Vector3 s = MeshScale(p);
    if (s.x != 1 || s.y != 1 || s.z != 1) j["scale"] = Vec(s);
    if (!p.mesh.empty()) {
        if (!materials.count(p.material)) {
            Log::Error("units: " + unit + ": part '" + p.name + "' names an unknown material '" + p.material + "'");
            ok = false;
        }
        j["components"] = {{{"type", "MeshRenderer"}, {"mesh", p.mesh}, {"material", std::string(UnitGenerator::kMaterialFolder) + "/" + p.material}}};
    }
    if (roster)
        for (const auto& [part, effect] : roster->effects)
            if (part == p.name) {
                // A pivot with no mesh has no component list yet; a drawn part already has one
                // holding its MeshRenderer, and the effect goes after it.
                if (!j.contains("components")) j["components"] = ordered_json::array();
                j["components"].push_back(effect);
            }
    if (!p.children.empty()) {
        ordered_json kids = ordered_json::array();
        for (const ModelPart& c : p.children) kids.push_back(PartJson(c, materials, unit, ok, roster));
        j["children"] = kids;
    }
    return j;
}

// `json` stays null when BuildModel finds nothing to draw, and Generate tests for that before
// using the rest. The sizes are in metres after scaling.
struct Model {
    ordered_json json;  // the "Model" object
    ModelPart body;     // what it was written from
    // The half sizes are the farthest reach from the origin on either side, not half the extent,
    // so a box centred on the unit covers a lopsided model.
    float height = 0, halfWidth = 0, halfDepth = 0;
    int parts = 0;
};

// Calls `u.body` without a test, so every table row must set it. Measuring comes first because the
// scale depends on it, and hidden parts are left out for battle and preview alike, which keeps
// both at the same scale.
Model BuildModel(const UnitDescription& u, const std::set<std::string>& materials, const char* controller, bool& ok,
                 const RosterEntry& roster, bool battle) {
    const ModelPart body = u.body();
    Bounds b;
    Measure(body, Matrix4x4::identity(), b, roster.hidden);
    Model m;
    // Also protects the division below: a top at or under y = 0 would give an infinite or negative
    // scale.
    if (b.parts == 0 || b.max.y <= 0) {
        Log::Error("units: " + u.stem + ": the model draws nothing");
        ok = false;
        return m;
    }
    for (const std::string& name : u.namedParts)
        if (!FindPart(body, name)) {
            Log::Error("units: " + u.stem + ": the model has no part '" + name + "'");
            ok = false;
        }
    // Only the top counts, with the origin as the ground, so anything below y = 0 does not add to
    // the height. A body 1.2 tall that should stand 1.8 gets a scale of 1.5. The measurements
    // below use this same rounded factor, so they agree with the file.
    const float scale = static_cast<float>(ContentJson::Round(u.height / b.max.y));
    m.height = b.max.y * scale;
    // With x from -0.3 to 0.5 and a scale of 1.5 this is 0.75, the longer side.
    m.halfWidth = std::max(-b.min.x, b.max.x) * scale;
    m.halfDepth = std::max(-b.min.z, b.max.z) * scale;
    m.parts = b.parts;
    ordered_json components = {{{"type", "Animator"}, {"controller", controller}}};
    if (battle && roster.footsteps) components.push_back({{"type", "IntermediaryPlayWalkAudio"}});
    m.json = {{"name", "Model"},
              {"scale", {scale, scale, scale}},
              {"components", components},
              {"children", {PartJson(body, materials, u.stem, ok, battle ? &roster : nullptr)}}};
    m.body = body;
    return m;
}

ordered_json Named(const std::string& name, Vector3 pos = {}) {
    ordered_json j{{"name", name}};
    if (!IsZero(pos)) j["position"] = Vec(pos);
    return j;
}

ordered_json Rect(float w, float h) { return {{"sizeDelta", {w, h}}}; }

// The team health bar: a world-space canvas whose "HealBar" the unit turns to the camera, a dark
// trough and the "Fill" the board tints with the team colour (blue until it does).
ordered_json HealthCanvas(float width, float y) {
    ordered_json back{{"name", "Back"},
                      {"rect", Rect(width, kBarHeight)},
                      {"components", {{{"type", "Image"}, {"sprite", "Sprite/UI/Kit/HealthBack"}, {"imageType", "Sliced"}, {"raycastTarget", false}}}}};
    // The fill is 0.05 smaller than the trough both ways: on a bar 0.8 wide it measures 0.75 by
    // 0.08.
    ordered_json fill{{"name", "Fill"},
                      {"rect", Rect(width - 0.05f, kBarHeight - 0.05f)},
                      {"components",
                       {{{"type", "Image"},
                         {"color", "#2F8CFF"},
                         {"imageType", "Filled"},
                         {"fillMethod", "Horizontal"},
                         {"fillOrigin", 0},
                         {"fillAmount", 1},
                         {"raycastTarget", false}}}}};
    ordered_json bar{{"name", "HealBar"}, {"rect", Rect(width, kBarHeight)}, {"children", {back, fill}}};
    return {{"name", "Canvas"},
            {"position", {0, y, 0}},
            {"rect", Rect(width, kBarHeight)},
            {"components", {{{"type", "Canvas"}, {"renderMode", "WorldSpace"}}}},
            {"children", {bar}}};
}

// Holds what a whole line shares. The sizes here are stand-by values that each unit template
// replaces with measured ones; fields the units do not repeat, such as the capsule's direction,
// the Rigidbody and the shadow's opacity, come from here alone.
ordered_json BaseTemplate(bool melee) {
    const char* type = melee ? "MeleeUnit" : "AcherUnit";
    // No unit component here: each unit template brings its own character class, and components
    // merge by type, so a line class named here would sit beside it.
    ordered_json components = ordered_json::array();
    if (melee) {
        components.push_back({{"type", "CapsuleCollider"}, {"radius", 0.3f}, {"height", 1}, {"direction", "Y"}, {"center", {0, 0.5f, 0}}});
        // Kinematic until the unit walks; no gravity, since units stand on the board.
        components.push_back({{"type", "Rigidbody"},
                              {"mass", 1},
                              {"drag", 0},
                              {"isKinematic", true},
                              {"useGravity", false},
                              {"freezeRotationX", true},
                              {"freezeRotationY", true},
                              {"freezeRotationZ", true}});
    } else {
        components.push_back({{"type", "BoxCollider"}, {"center", {0, 0.5f, 0}}, {"size", {0.6f, 1, 0.6f}}});
    }
    components.push_back({{"type", "BlobShadow"}, {"radius", 0.4f}, {"opacity", 0.45f}});
    ordered_json children = ordered_json::array();
    ordered_json model{{"name", "Model"}, {"components", {{{"type", "Animator"}, {"controller", melee ? UnitGenerator::kMeleeController : UnitGenerator::kAcherController}}}}};
    // The alien attack clip's events reach the unit on the root through this relay.
    if (melee) model["components"].push_back({{"type", "IntermediarySendDame"}});
    children.push_back(model);
    // The four names left out are made elsewhere: "Model" just above, the other three inside
    // HealthCanvas. A name added to BattleChildNames appears here by itself as an empty object,
    // but UnitTemplate needs its own line to place it.
    for (const std::string& name : UnitGenerator::BattleChildNames(melee))
        if (name != "Model" && name != "Canvas" && name != "HealBar" && name != "Fill") children.push_back(Named(name));
    children.push_back(HealthCanvas(0.8f, 1.3f));
    return {{"name", type}, {"layer", kUnitLayer}, {"components", components}, {"children", children}};
}

// Needs a model whose json is not null and a level from 1 to 10; Generate checks both before
// calling.
ordered_json UnitTemplate(const UnitDescription& u, const Model& m, const RosterEntry& roster, bool& ok) {
    // The card tables start at index 0 for level 1. A level of 0 would wrap round to a huge index.
    const auto i = static_cast<std::size_t>(u.level - 1);
    const int dame = u.melee ? Stackfront::DataHandWrite::MeleeDame[i] : Stackfront::DataHandWrite::AcherDame[i];
    const int heal = u.melee ? Stackfront::DataHandWrite::MeleeHeal[i] : Stackfront::DataHandWrite::AcherHeal[i];
    const float h = m.height;
    const float reach = std::max(m.halfWidth, m.halfDepth);
    ordered_json components = ordered_json::array();
    if (roster.characterClass.empty()) {
        Log::Error("units: " + u.stem + ": no character class for the spawn code '" + u.spawnCode + "'");
        ok = false;
    }
    ordered_json unit{{"type", roster.characterClass.empty() ? (u.melee ? "MeleeUnit" : "AcherUnit") : roster.characterClass},
                      {"spawnCode", u.spawnCode},
                      {"dame", dame},
                      {"maxHeal", heal}};
    for (const auto& [field, value] : roster.values.items()) unit[field] = value;
    for (const auto& [field, parts] : roster.partFields) {
        ordered_json paths = ordered_json::array();
        for (const std::string& part : parts) {
            std::string path;
            if (!PartPath(m.body, part, path)) {
                Log::Error("units: " + u.stem + ": field '" + field + "' names a part '" + part + "' the model does not have");
                ok = false;
                continue;
            }
            // Paths start at the unit's root, where the body hangs under "Model":
            // "Body/Hands/FireEmit1" becomes "Model/Body/Hands/FireEmit1".
            paths.push_back("Model/" + path);
        }
        // A single path is written as a plain string unless the field is declared a list; two or
        // more, or none, are written as an array.
        if (paths.size() == 1 && !IsIn(roster.listFields, field)) unit[field] = paths[0];
        else unit[field] = paths;
    }
    ordered_json collider;
    // The body radius an attacker adds to its reach is the unit's footprint in the crowd (the
    // circle the physics keeps others out of), so an alien can always get close enough to strike.
    float bodyRadius = 0;
    if (u.melee) {
        // The radius follows the level, not the model: 0.28 at level 1, 0.46 at level 10. A
        // capsule cannot be shorter than its two round ends, so at level 10 the height is at least
        // 0.92 even for a low model.
        const float radius = 0.26f + 0.02f * static_cast<float>(u.level);
        collider = {{"type", "CapsuleCollider"}, {"radius", radius}, {"height", std::max(h, 2 * radius)}, {"center", {0, h * 0.5f, 0}}};
        bodyRadius = radius;
    } else {
        // Each side is held between 0.4 and 1.1: a half width of 0.75 would give 1.5 and becomes
        // 1.1, while 0.1 would give 0.2 and becomes 0.4.
        const float w = std::max(std::min(2 * m.halfWidth, 1.1f), 0.4f), d = std::max(std::min(2 * m.halfDepth, 1.1f), 0.4f);
        collider = {{"type", "BoxCollider"}, {"center", {0, h * 0.5f, 0}}, {"size", {w, h, d}}};
        // Half the longer side, so from 0.2 to 0.55. It is taken from the clamped box and must
        // change with it.
        bodyRadius = std::max(w, d) * 0.5f;
    }
    unit["bodyRadius"] = ContentJson::Round(bodyRadius);
    components.push_back(unit);
    components.push_back(collider);
    // A reach of 0.2 gives 0.15 and is raised to 0.3; a reach of 0.8 gives 0.6 and is kept.
    components.push_back({{"type", "BlobShadow"}, {"radius", std::clamp(reach * 0.75f, 0.3f, 0.8f)}});
    // Effect parents: status effects around the chest, the stun above the head, ground effects
    // at the feet.
    const Vector3 chest{0, h * 0.55f, 0};
    ordered_json children = ordered_json::array();
    children.push_back(m.json);
    children.push_back(Named("Center", chest));
    children.push_back(Named("PoisonedParent", chest));
    children.push_back(Named("FreezeParent", chest));
    children.push_back(Named("StunParent", {0, h + 0.12f, 0}));
    children.push_back(Named("FireBurnParent", {0, h * 0.3f, 0}));
    children.push_back(Named("DragonArmorParent", {0, h * 0.5f, 0}));
    children.push_back(Named("LifeStealParent", chest));
    // The alien effect lies just above the ground, the army's surrounds the middle of the body.
    children.push_back(Named(u.melee ? "WindrunParent" : "StoneSkinParent", {0, u.melee ? 0.02f : h * 0.5f, 0}));
    // Not part of BattleChildNames, since only units whose roster entry asks for it carry this
    // object.
    if (roster.healRegenParent) children.push_back(Named("HealRegenParent", chest));
    // Runs from 0.75 at level 1 to 1.2 at level 10, so the bar also hints at the unit's strength.
    const float barWidth = 0.7f + 0.05f * static_cast<float>(u.level);
    children.push_back(HealthCanvas(barWidth, h + kBarAboveModel));
    return {{"extends", u.melee ? UnitGenerator::kMeleeBase : UnitGenerator::kAcherBase},
            {"name", u.stem},
            {"components", components},
            {"children", children}};
}

// The card and unlock screens' model: "Axis" turns, "Model" plays the preview controller.
ordered_json PreviewTemplate(const UnitDescription& u, const Model& m) {
    // Extends no base, so a preview has no collider, unit component, effect parents or health bar.
    const float reach = std::max(m.halfWidth, m.halfDepth);
    return {{"name", u.stem},
            {"components", {{{"type", "BlobShadow"}, {"radius", std::clamp(reach * 0.75f, 0.3f, 0.8f)}}}},
            {"children", {{{"name", "Axis"}, {"children", {m.json}}}}}};
}

ordered_json MaterialJson(const UnitMaterial& m) {
    // Exactly "#", six digits and the closing zero. The mask below keeps a stray high byte from
    // adding digits.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%06X", m.color & 0xFFFFFFu);
    ordered_json j{{"color", hex}};
    if (m.emissive) {
        // Takes one byte and maps it to 0..1. For 0x7FC21A the bytes 127, 194 and 26 give about
        // 0.498, 0.761 and 0.102. An emissive of 0 writes no field at all.
        auto c = [&](int shift) { return static_cast<double>((m.emissive >> shift) & 0xFF) / 255.0; };
        j["emissive"] = {c(16), c(8), c(0)};
    }
    return j;
}

}  // namespace

// The lists are built once, on first use, and live until the program ends, so the returned
// reference stays valid. "HealBar" and "Fill" are nested inside "Canvas", so not every name is a
// direct child of the unit.
const std::vector<std::string>& UnitGenerator::BattleChildNames(bool melee) {
    static const std::vector<std::string> shared{"Model",     "Center",          "PoisonedParent", "FreezeParent", "StunParent",
                                                 "FireBurnParent", "DragonArmorParent", "LifeStealParent", "Canvas", "HealBar", "Fill"};
    static const std::vector<std::string> meleeNames = [] {
        auto v = shared;
        v.push_back("WindrunParent");
        return v;
    }();
    static const std::vector<std::string> acherNames = [] {
        auto v = shared;
        v.push_back("StoneSkinParent");
        return v;
    }();
    return melee ? meleeNames : acherNames;
}

bool UnitGenerator::Generate(const std::string& resourceRoot, std::vector<Written>* written) {
    bool ok = true;
    // A file that fails to write clears `ok` and gets no entry in `written`; the files after it
    // are still attempted.
    auto put = [&](const std::string& relative, const ordered_json& j, float height = 0, int parts = 0) {
        if (!ContentJson::WriteFile(resourceRoot, relative, j)) ok = false;
        else if (written) written->push_back({relative, height, parts});
    };

    // Must be complete before the unit loop, because PartJson checks every part's material against
    // it.
    std::set<std::string> materials;
    for (const UnitMaterial& m : UnitPalette()) {
        materials.insert(m.key);
        put(std::string(kMaterialFolder) + "/" + m.key + ".json", MaterialJson(m));
    }

    put(std::string(kMeleeController) + ".json", UnitAnimations::MeleeController());
    put(std::string(kFootstepController) + ".json", UnitAnimations::MeleeController(true));
    put(std::string(kAcherController) + ".json", UnitAnimations::AcherController());
    put(std::string(kPreviewMeleeController) + ".json", UnitAnimations::PreviewController(true));
    put(std::string(kPreviewAcherController) + ".json", UnitAnimations::PreviewController(false));
    put(std::string(kMeleeBase) + ".json", BaseTemplate(true));
    put(std::string(kAcherBase) + ".json", BaseTemplate(false));

    // One counter for each line, aliens first, so the two lines are checked apart even if their
    // rows were mixed.
    int lastLevel[2] = {0, 0};
    for (const UnitDescription& u : UnitTable()) {
        int& last = lastLevel[u.melee ? 0 : 1];
        if (u.level != last + 1 || u.level > 10) {
            Log::Error("units: " + u.stem + ": level " + std::to_string(u.level) + " is out of line order");
            ok = false;
        }
        // Takes the level found, not the one expected, so a gap is reported once: 3, 5, 6 logs an
        // error for 5 and none for 6.
        last = u.level;
        // An out-of-range level was logged above; it is skipped here because UnitTemplate would
        // index the card tables with it.
        if (u.level < 1 || u.level > 10) continue;
        const RosterEntry roster = Roster(u.spawnCode);
        const char* controller = roster.footsteps ? kFootstepController : u.melee ? kMeleeController : kAcherController;
        // Built twice because the controller differs and only the battle model carries effects,
        // inactive parts and the footstep component.
        const Model battle = BuildModel(u, materials, controller, ok, roster, true);
        const Model preview = BuildModel(u, materials, u.melee ? kPreviewMeleeController : kPreviewAcherController, ok, roster, false);
        // A model that draws nothing writes neither of its two files, and the loop goes on with
        // the next unit.
        if (battle.json.is_null()) continue;
        put(std::string("Prefabs/Units/") + (u.melee ? "MeleeUnit/" : "AcherUnit/") + u.stem + ".json", UnitTemplate(u, battle, roster, ok),
            battle.height, battle.parts);
        put("Prefabs/PreviewUnits/" + u.stem + ".json", PreviewTemplate(u, preview), preview.height, preview.parts);
    }
    return ok;
}

}  // namespace stackfront::tools
