#include "tools/units/BossModel.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Vector3.h"
#include "tools/units/ContentJson.h"
#include "tools/units/ControllerJson.h"

namespace stackfront::tools {
namespace {

using nlohmann::ordered_json;
using V = platform::Vector3;
using namespace controllerjson;

constexpr int kUnitLayer = 10;
constexpr float D = BossModel::kBodyDiameter;
// The lowest point of the model below the body's centre, in body units (the hooves' soles).
constexpr float kFeetBelowCentre = 0.565f;
constexpr float kCentreHeight = kFeetBelowCentre * D;
constexpr float kModelHeight = (kFeetBelowCentre + 0.5f) * D;

// ---- materials ------------------------------------------------------------------------------

struct BossMaterial {
    std::string path;
    const char* color;
    const char* emissive;  // nullptr = none
};

// The three skins (toy pink, sickly green, devil red) and the fixed colours of the face and dress.
const std::vector<BossMaterial>& Materials() {
    static const std::vector<BossMaterial> list{
        {"Prefabs/Units/Boss/BankPigMaterial", "#FF8FBE", nullptr},
        {"Prefabs/Units/Boss/ZombiePigMaterial", "#93C46E", nullptr},
        {"Prefabs/Units/Boss/EvilPigMaterial", "#D8364E", "#3A0610"},
        {std::string(BossModel::kMaterialFolder) + "/EyeWhite", "#FFFFFF", "#303030"},
        {std::string(BossModel::kMaterialFolder) + "/Pupil", "#1C1424", nullptr},
        {std::string(BossModel::kMaterialFolder) + "/Nostril", "#5A2438", nullptr},
        {std::string(BossModel::kMaterialFolder) + "/Hoof", "#6E4036", nullptr},
        {std::string(BossModel::kMaterialFolder) + "/Gold", "#FFC93C", "#5A3C00"},
        {std::string(BossModel::kMaterialFolder) + "/HatBlack", "#2A2633", nullptr},
        {std::string(BossModel::kMaterialFolder) + "/Horn", "#3B1F24", nullptr},
        {std::string(BossModel::kMaterialFolder) + "/HornTip", "#FFB23A", "#6A3000"},
    };
    return list;
}

const std::string kSkin = "Prefabs/Units/Boss/BankPigMaterial";
std::string Fixed(const char* key) { return std::string(BossModel::kMaterialFolder) + "/" + key; }

// ---- the model ------------------------------------------------------------------------------

ordered_json Vec(V v) { return {v.x, v.y, v.z}; }

bool IsZero(V v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// One part: a primitive (cylinders and cones are written by their real size; the cylinder mesh is
// two units tall, so its y scale is halved here) or an empty pivot when mesh is empty.
ordered_json Part(const std::string& name, const std::string& mesh, const std::string& material, V pos, V size = {1, 1, 1}, V rot = {}) {
    ordered_json j{{"name", name}};
    if (!IsZero(pos)) j["position"] = Vec(pos);
    if (!IsZero(rot)) j["rotation"] = Vec(rot);
    const V s = mesh == "Cylinder" || mesh == "Capsule" ? V{size.x, size.y * 0.5f, size.z} : size;
    if (s.x != 1 || s.y != 1 || s.z != 1) j["scale"] = Vec(s);
    if (!mesh.empty()) j["components"] = {{{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", material}}};
    return j;
}

void Add(ordered_json& parent, ordered_json child) { parent["children"].push_back(std::move(child)); }

// A part on the left (negative x) and its mirror on the right, named name + "L" / "R".
void AddPair(ordered_json& parent, const std::string& name, const std::string& mesh, const std::string& material, V pos, V size,
             V rot = {}) {
    Add(parent, Part(name + "L", mesh, material, pos, size, rot));
    Add(parent, Part(name + "R", mesh, material, {-pos.x, pos.y, pos.z}, size, {rot.x, -rot.y, -rot.z}));
}

// The round body and everything on it, in body units: the body is a sphere of diameter 1 centred
// on the origin, the model faces +z. The skin parts (ears, snout, legs, tail) wear the body's own
// material, so a stage's skin dresses them all.
ordered_json Body() {
    ordered_json body = Part("Body", "Sphere", kSkin, {0, kCentreHeight, 0}, {D, D, D});
    // Snout: a flat disc on the front with two nostrils.
    Add(body, Part("Snout", "Cylinder", kSkin, {0, -0.04f, 0.47f}, {0.3f, 0.14f, 0.24f}, {90, 0, 0}));
    AddPair(body, "Nostril", "Sphere", Fixed("Nostril"), {-0.055f, -0.035f, 0.542f}, {0.05f, 0.075f, 0.03f});
    // Big friendly eyes with a shine.
    AddPair(body, "Eye", "Sphere", Fixed("EyeWhite"), {-0.155f, 0.13f, 0.405f}, {0.17f, 0.19f, 0.1f});
    AddPair(body, "Pupil", "Sphere", Fixed("Pupil"), {-0.15f, 0.12f, 0.452f}, {0.09f, 0.11f, 0.045f});
    AddPair(body, "Shine", "Sphere", Fixed("EyeWhite"), {-0.128f, 0.152f, 0.474f}, {0.032f, 0.032f, 0.014f});
    // Pointed ears leaning outwards.
    AddPair(body, "Ear", "Cone", kSkin, {-0.27f, 0.43f, 0.06f}, {0.2f, 0.24f, 0.1f}, {-12, 0, 28});
    // Four stubby legs on dark hooves.
    for (int i = 0; i < 2; ++i) {
        const float z = i == 0 ? 0.2f : -0.2f;
        const std::string side = i == 0 ? "Front" : "Back";
        AddPair(body, side + "Leg", "Cylinder", kSkin, {-0.22f, -0.46f, z}, {0.2f, 0.16f, 0.2f});
        AddPair(body, side + "Hoof", "Cylinder", Fixed("Hoof"), {-0.22f, -0.54f, z}, {0.21f, 0.05f, 0.21f});
    }
    // A curly tail of three beads.
    Add(body, Part("Tail0", "Sphere", kSkin, {0, 0.0f, -0.5f}, {0.07f, 0.07f, 0.07f}));
    Add(body, Part("Tail1", "Sphere", kSkin, {0.035f, 0.05f, -0.53f}, {0.06f, 0.06f, 0.06f}));
    Add(body, Part("Tail2", "Sphere", kSkin, {0.0f, 0.09f, -0.52f}, {0.05f, 0.05f, 0.05f}));
    // The coin slot on its back, a gold coin half in (low, so it stays under the level panel in
    // the set-up view).
    Add(body, Part("CoinSlot", "Box", Fixed("Nostril"), {0, 0.445f, -0.2f}, {0.2f, 0.025f, 0.05f}, {-24, 0, 0}));
    Add(body, Part("Coin", "Cylinder", Fixed("Gold"), {0, 0.445f, -0.21f}, {0.12f, 0.02f, 0.12f}, {-24, 0, 90}));

    // The bank piggy's top hat, worn low at a jaunty angle; hidden until the boss shows it. A
    // short crown: in the set-up view a tall one rose above the level panel at the top of the
    // screen.
    ordered_json hat = Part("Hat", "", "", {0.05f, 0.44f, 0.1f}, {1, 1, 1}, {-8, 0, -12});
    hat["active"] = false;
    Add(hat, Part("Brim", "Cylinder", Fixed("HatBlack"), {0, 0.0f, 0}, {0.4f, 0.03f, 0.4f}));
    Add(hat, Part("Crown", "Cylinder", Fixed("HatBlack"), {0, 0.085f, 0}, {0.25f, 0.15f, 0.25f}));
    Add(hat, Part("Band", "Cylinder", Fixed("Gold"), {0, 0.035f, 0}, {0.26f, 0.045f, 0.26f}));
    Add(body, hat);
    // The evil piggy's horns, leaning out from the brow with glowing tips, and its angry brows;
    // hidden until the boss shows them.
    ordered_json horn = Part("Horn", "", "", {0, 0.36f, 0.18f});
    horn["active"] = false;
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.15f : 0.15f, tilt = side == 0 ? 28.0f : -28.0f;
        ordered_json one = Part(side == 0 ? "HornL" : "HornR", "", "", {x, 0.05f, -0.02f}, {1, 1, 1}, {10, 0, tilt});
        Add(one, Part("Base", "Cone", Fixed("Horn"), {0, 0.1f, 0}, {0.12f, 0.24f, 0.12f}));
        Add(one, Part("Tip", "Cone", Fixed("HornTip"), {0, 0.2f, 0}, {0.05f, 0.07f, 0.05f}));
        Add(horn, one);
    }
    AddPair(horn, "Brow", "Box", Fixed("Pupil"), {-0.155f, -0.12f, 0.25f}, {0.17f, 0.035f, 0.05f}, {0, 0, -22});
    Add(body, horn);
    return body;
}

// ---- the animator controller ------------------------------------------------------------------

// Every clip moves the pivot "Rig" (rest: no offset, no turn, scale 1), which carries the body:
// squash and stretch read well on a round toy.
std::vector<ordered_json> Clips() {
    const std::string rig = "Rig";
    std::vector<ordered_json> clips;
    clips.push_back(Clip("Idle", 1.4f, true,
                         {Curve(rig, "localScale.y", {{0, 1}, {0.7f, 0.955f}, {1.4f, 1}}),
                          Curve(rig, "localScale.x", {{0, 1}, {0.7f, 1.03f}, {1.4f, 1}}),
                          Curve(rig, "localScale.z", {{0, 1}, {0.7f, 1.03f}, {1.4f, 1}})}));
    clips.push_back(Clip("Walk", 0.5f, true,
                         {Curve(rig, "localPosition.y", {{0, 0}, {0.25f, 0.32f}, {0.5f, 0}}),
                          Curve(rig, "localScale.y", {{0, 0.9f}, {0.12f, 1.06f}, {0.38f, 1.04f}, {0.5f, 0.9f}}),
                          Curve(rig, "localEulerAngles.z", {{0, 4}, {0.25f, -4}, {0.5f, 4}}),
                          Curve(rig, "localEulerAngles.x", {{0, 6}, {0.5f, 6}})}));
    // The slam: leans back, then throws its weight forward and lands the blow.
    const float hit = 0.8f * BossModel::kAttackHitTime;
    clips.push_back(Clip("Attack", 0.8f, false,
                         {Curve(rig, "localPosition.z", {{0, 0}, {0.25f, -0.35f}, {hit, 0.9f}, {0.8f, 0}}),
                          Curve(rig, "localEulerAngles.x", {{0, 0}, {0.25f, -14}, {hit, 22}, {0.8f, 0}}),
                          Curve(rig, "localScale.y", {{0, 1}, {0.25f, 1.08f}, {hit, 0.86f}, {0.8f, 1}})},
                         {{BossModel::kAttackHitTime, "DameMethod"}}));
    // The special: crouches, leaps up spinning and crashes down on the target.
    const float land = 1.0f * BossModel::kSpecialHitTime;
    clips.push_back(Clip("SpecialAttack", 1.0f, false,
                         {Curve(rig, "localPosition.y", {{0, 0}, {0.18f, 0}, {0.42f, 1.5f}, {land, 0}, {1.0f, 0}}),
                          Curve(rig, "localPosition.z", {{0, 0}, {0.18f, 0}, {land, 0.8f}, {1.0f, 0}}),
                          Curve(rig, "localEulerAngles.y", {{0, 0}, {0.18f, 0}, {land, 360}, {1.0f, 360}}),
                          Curve(rig, "localScale.y", {{0, 1}, {0.18f, 0.78f}, {0.3f, 1.12f}, {land, 0.72f}, {0.8f, 1.05f}, {1.0f, 1}}),
                          Curve(rig, "localScale.x", {{0, 1}, {0.18f, 1.14f}, {0.3f, 0.94f}, {land, 1.22f}, {0.8f, 0.98f}, {1.0f, 1}}),
                          Curve(rig, "localScale.z", {{0, 1}, {0.18f, 1.14f}, {0.3f, 0.94f}, {land, 1.22f}, {0.8f, 0.98f}, {1.0f, 1}})},
                         {{BossModel::kSpecialHitTime, "DameMethod"}}));
    clips.push_back(Clip("Victory", 0.9f, true,
                         {Curve(rig, "localPosition.y", {{0, 0}, {0.45f, 0.5f}, {0.9f, 0}}),
                          Curve(rig, "localEulerAngles.y", {{0, -15}, {0.45f, 15}, {0.9f, -15}}),
                          Curve(rig, "localScale.y", {{0, 0.9f}, {0.2f, 1.06f}, {0.8f, 1.0f}, {0.9f, 0.9f}})}));
    // Deflates and tips over backwards.
    clips.push_back(Clip("Dead", 0.8f, false,
                         {Curve(rig, "localScale.y", {{0, 1}, {0.5f, 0.5f}, {0.8f, 0.55f}}),
                          Curve(rig, "localScale.x", {{0, 1}, {0.5f, 1.18f}, {0.8f, 1.15f}}),
                          Curve(rig, "localScale.z", {{0, 1}, {0.5f, 1.18f}, {0.8f, 1.15f}}),
                          Curve(rig, "localEulerAngles.x", {{0, 0}, {0.5f, -18}, {0.8f, -15}})}));
    return clips;
}


// The alien vocabulary the melee code speaks; the special attack is not a state of its own: the
// boss installs it as an override of the "Attack" clip.
ordered_json Controller() {
    ordered_json params = {Param("Idle", "Trigger"), Param("Walk", "Trigger"), Param("Attack", "Trigger"), Param("Victory", "Bool"),
                           Param("Dead", "Bool")};
    ordered_json states = {State("Idle", "Idle"), State("Walk", "Walk"), State("Attack", "Attack"), State("Victory", "Victory"),
                           State("Dead", "Dead")};
    ordered_json transitions = {FromAny("Dead", "Dead"),
                                FromAny("Victory", "Victory"),
                                When("Idle", "Walk", "Walk"),
                                When("Idle", "Attack", "Attack"),
                                When("Idle", "Idle", "Idle"),
                                When("Walk", "Attack", "Attack"),
                                When("Walk", "Idle", "Idle"),
                                When("Walk", "Walk", "Walk"),
                                When("Attack", "Walk", "Walk"),
                                When("Attack", "Idle", "Idle"),
                                AfterClip("Attack", "Idle"),
                                When("Victory", "Idle", "Victory", false)};
    return {{"parameters", params},
            {"clips", Clips()},
            {"layers", {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"transitions", transitions}}}}};
}

// ---- the template ---------------------------------------------------------------------------

ordered_json Named(const std::string& name, V pos) { return {{"name", name}, {"position", Vec(pos)}}; }

// The small team bar every unit carries; the boss hides it in battle (its health is on the big
// panel), but the unit code expects it.
ordered_json HealthCanvas(float width, float y) {
    const float h = 0.2f;
    auto rect = [](float w, float hh) { return ordered_json{{"sizeDelta", {w, hh}}}; };
    ordered_json back{{"name", "Back"},
                      {"rect", rect(width, h)},
                      {"components", {{{"type", "Image"}, {"sprite", "Sprite/UI/Kit/HealthBack"}, {"imageType", "Sliced"}, {"raycastTarget", false}}}}};
    ordered_json fill{{"name", "Fill"},
                      {"rect", rect(width - 0.06f, h - 0.06f)},
                      {"components",
                       {{{"type", "Image"},
                         {"color", "#FF8A2B"},
                         {"imageType", "Filled"},
                         {"fillMethod", "Horizontal"},
                         {"fillOrigin", 0},
                         {"fillAmount", 1},
                         {"raycastTarget", false}}}}};
    ordered_json bar{{"name", "HealBar"}, {"rect", rect(width, h)}, {"children", {back, fill}}};
    return {{"name", "Canvas"},
            {"position", {0, y, 0}},
            {"rect", rect(width, h)},
            {"components", {{{"type", "Canvas"}, {"renderMode", "WorldSpace"}}}},
            {"children", {bar}}};
}

ordered_json Template() {
    const float r = D * 0.5f;
    ordered_json unit{{"type", "PiggyBoss"},
                      {"spawnCode", "PiggyBoss"},
                      // Stand-ins only: the boss reads its strength from the boss table.
                      {"dame", 1},
                      {"maxHeal", 80},
                      {"attackDistance", 2},
                      {"bodyRadius", 3},
                      {"normalAttackClip", "Attack"},
                      {"specialAttackClip", "SpecialAttack"}};
    ordered_json components = {unit,
                               {{"type", "CapsuleCollider"},
                                {"radius", ContentJson::Round(r)},
                                {"height", ContentJson::Round(kModelHeight)},
                                {"direction", "Y"},
                                {"center", {0, ContentJson::Round(kModelHeight * 0.5f), 0}}},
                               {{"type", "BlobShadow"}, {"radius", ContentJson::Round(r * 1.05f)}, {"opacity", 0.5f}}};
    ordered_json rig = Part("Rig", "", "", {});
    Add(rig, Body());
    ordered_json model{{"name", "Model"},
                       {"components", {{{"type", "Animator"}, {"controller", BossModel::kController}}, {{"type", "IntermediarySendDame"}}}},
                       {"children", {rig}}};
    const V chest{0, kCentreHeight, 0};
    ordered_json children = {model,
                             Named("Center", chest),
                             Named("PoisonedParent", chest),
                             Named("FreezeParent", chest),
                             Named("StunParent", {0, kModelHeight + 0.3f, 0}),
                             Named("FireBurnParent", {0, kModelHeight * 0.3f, 0}),
                             Named("DragonArmorParent", {0, kModelHeight * 0.45f, 0}),
                             Named("LifeStealParent", chest),
                             Named("WindrunParent", {0, 0.02f, 0}),
                             HealthCanvas(2.0f, kModelHeight + 0.5f)};
    return {{"extends", UnitGenerator::kMeleeBase},
            {"name", "PiggyBoss"},
            {"layer", kUnitLayer},
            {"components", components},
            {"children", children}};
}

ordered_json MaterialJson(const BossMaterial& m) {
    ordered_json j{{"color", m.color}};
    if (m.emissive) {
        unsigned value = 0;
        std::sscanf(m.emissive + 1, "%x", &value);
        j["emissive"] = {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
    }
    return j;
}

// Primitives drawn by a part tree.
int CountParts(const ordered_json& j) {
    int n = j.contains("components") ? 1 : 0;
    if (j.contains("children"))
        for (const auto& c : j["children"]) n += CountParts(c);
    return n;
}

}  // namespace

bool BossModel::Generate(const std::string& resourceRoot, std::vector<UnitGenerator::Written>* written) {
    bool ok = true;
    auto put = [&](const std::string& relative, const ordered_json& j, float height = 0, int parts = 0) {
        if (!ContentJson::WriteFile(resourceRoot, relative, j)) ok = false;
        else if (written) written->push_back({relative, height, parts});
    };
    for (const BossMaterial& m : Materials()) put(m.path + ".json", MaterialJson(m));
    put(std::string(kController) + ".json", Controller());
    put(std::string(kTemplate) + ".json", Template(), kModelHeight, CountParts(Body()));
    return ok;
}

}  // namespace stackfront::tools
