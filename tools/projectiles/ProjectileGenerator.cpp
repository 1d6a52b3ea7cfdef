#include "tools/projectiles/ProjectileGenerator.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/device/FileSystem.h"
#include "tools/units/ContentJson.h"

namespace stackfront::tools {
namespace {

using nlohmann::ordered_json;

struct V3 {
    double x = 0, y = 0, z = 0;
};

// One primitive (or an empty pivot) of a projectile model. Solid parts use the unit palette's
// materials; glowing parts are unlit, optionally see-through (alpha below 1 blends). Cylinders and
// capsules are written by their real length along their axis: `size.y` is the full height.
struct Part {
    std::string name;
    std::string mesh;      // "" = pivot
    std::string material;  // resource path, or "" for an unlit colour
    std::string glow;      // unlit colour when there is no material
    double alpha = 1;
    V3 pos, size{1, 1, 1}, rot;
    std::vector<Part> children;
};

struct Kind {
    std::string path;  // resource path without extension
    ordered_json components;
    std::vector<Part> model;
};

// Palette (see docs/look.md): bullets and flashes #FFE070, sparks #FFB040, laser red #FF4030,
// plasma #90E0FF, acid green #C6F03C.
constexpr const char* kBulletYellow = "#FFE070";
constexpr const char* kHotWhite = "#FFF6D8";
constexpr const char* kSpark = "#FFB040";
constexpr const char* kLaser = "#FF4030";
constexpr const char* kFrost = "#90E0FF";
constexpr const char* kFrostLight = "#E4F8FF";
constexpr const char* kFlame = "#FF8A1E";
constexpr const char* kAcid = "#C6F03C";

Part Solid(std::string name, std::string mesh, std::string material, V3 pos, V3 size, V3 rot = {}) {
    Part p;
    p.name = std::move(name);
    p.mesh = std::move(mesh);
    p.material = std::move(material);
    p.pos = pos;
    p.size = size;
    p.rot = rot;
    return p;
}

Part Glow(std::string name, std::string mesh, std::string colour, double alpha, V3 pos, V3 size, V3 rot = {}) {
    Part p;
    p.name = std::move(name);
    p.mesh = std::move(mesh);
    p.glow = std::move(colour);
    p.alpha = alpha;
    p.pos = pos;
    p.size = size;
    p.rot = rot;
    return p;
}

Part Pivot(std::string name, std::vector<Part> children) {
    Part p;
    p.name = std::move(name);
    p.children = std::move(children);
    return p;
}

// A glowing pellet: a hot core inside a see-through halo. Standard rounds do not turn in flight,
// so round shapes read the same from every side.
std::vector<Part> Pellet(double core, double halo, const char* coreColour, const char* haloColour, double haloAlpha) {
    return {Glow("Core", "Sphere", coreColour, 1, {}, {core, core, core}),
            Glow("Halo", "Sphere", haloColour, haloAlpha, {}, {halo, halo, halo})};
}

// A finned missile along +z (the side that is turned to the aim): body, nose cone, four tail
// fins and a flame cone trailing behind.
Part Missile(std::string name, double length, double radius, const std::string& body, const std::string& nose, const std::string& fins) {
    const double d = 2 * radius;
    const double noseLength = radius * 2.2;
    const double finSpan = radius * 4.4;
    const double finLength = length * 0.3;
    const double tail = -length / 2;
    return Pivot(std::move(name),
                 {Solid("Body", "Cylinder", body, {}, {d, length, d}, {90, 0, 0}),
                  Solid("Nose", "Cone", nose, {0, 0, length / 2 + noseLength / 2}, {d, noseLength, d}, {90, 0, 0}),
                  Solid("FinH", "Box", fins, {0, 0, tail + finLength / 2}, {finSpan, radius * 0.3, finLength}),
                  Solid("FinV", "Box", fins, {0, 0, tail + finLength / 2}, {radius * 0.3, finSpan, finLength}),
                  Glow("Flame", "Cone", kSpark, 0.85, {0, 0, tail - radius * 1.4}, {d * 0.9, radius * 2.8, d * 0.9}, {-90, 0, 0})});
}

ordered_json Vec(V3 v) { return ordered_json::array({v.x, v.y, v.z}); }

ordered_json Write(const Part& p) {
    ordered_json o = ordered_json::object();
    o["name"] = p.name;
    if (p.pos.x != 0 || p.pos.y != 0 || p.pos.z != 0) o["position"] = Vec(p.pos);
    if (p.rot.x != 0 || p.rot.y != 0 || p.rot.z != 0) o["rotation"] = Vec(p.rot);
    if (!p.mesh.empty()) {
        V3 scale = p.size;
        if (p.mesh == "Cylinder" || p.mesh == "Capsule") scale.y /= 2;  // those meshes are 2 tall
        o["scale"] = Vec(scale);
        ordered_json renderer = {{"type", "MeshRenderer"}, {"mesh", p.mesh}};
        if (!p.material.empty()) renderer["material"] = p.material;
        else renderer["material"] = {{"color", p.glow}, {"unlit", true}};
        if (p.alpha < 1) renderer["color"] = ordered_json::array({1, 1, 1, p.alpha});
        o["components"] = ordered_json::array({renderer});
    }
    if (!p.children.empty()) {
        ordered_json children = ordered_json::array();
        for (const Part& c : p.children) children.push_back(Write(c));
        o["children"] = children;
    }
    return o;
}

std::vector<Kind> Kinds() {
    const std::string brass = "Materials/Units/ArmyBrass";
    const std::string gunmetal = "Materials/Units/ArmyGunmetal";
    const std::string gunmetalDark = "Materials/Units/ArmyGunmetalDark";
    const std::string oliveDark = "Materials/Units/ArmyOliveDark";
    const std::string sand = "Materials/Units/ArmySand";
    const std::string khaki = "Materials/Units/ArmyKhaki";

    std::vector<Kind> kinds;
    // Rates and durations are the unit cards' values: "Each attack has a N% chance to ...".
    kinds.push_back({"Prefabs/Bullets/RifleBullet",
                     ordered_json::array({{{"type", "NormalBullet"}, {"moveSpeed", 15}}}),
                     Pellet(0.1, 0.2, kHotWhite, kBulletYellow, 0.45)});
    {
        // A blob of burning fuel with an acid rim: it may poison.
        std::vector<Part> blob = {Glow("Core", "Sphere", kBulletYellow, 1, {}, {0.1, 0.1, 0.1}),
                                  Glow("Fire", "Sphere", kFlame, 1, {}, {0.18, 0.16, 0.18}),
                                  Glow("Acid", "Sphere", kAcid, 0.4, {}, {0.28, 0.25, 0.28})};
        kinds.push_back({"Prefabs/Bullets/FlamethrowerBullet",
                         ordered_json::array({{{"type", "PoisonedBullet"}, {"moveSpeed", 15}, {"poisonedRate", 5}}}), blob});
    }
    kinds.push_back({"Prefabs/Bullets/MachineBullet",
                     ordered_json::array({{{"type", "MachineBullet"}, {"bulletSpeed", 22}, {"criticalRate", 5}}}),
                     Pellet(0.09, 0.19, kHotWhite, kBulletYellow, 0.5)});
    kinds.push_back({"Prefabs/Bullets/BazookaBullet",
                     ordered_json::array({{{"type", "BazookaBullet"}, {"moveSpeed", 15}, {"stunRate", 8}, {"stunTime", 1}, {"rocketModel", "Rocket"}}}),
                     {Missile("Rocket", 0.3, 0.06, oliveDark, gunmetal, gunmetalDark)}});
    kinds.push_back({"Prefabs/Bullets/BullsEyeBullet",
                     ordered_json::array({{{"type", "BullsEyeBullet"}, {"speedBullet", 30}, {"criticalRate", 8}}}),
                     Pellet(0.09, 0.22, "#FFFFFF", kBulletYellow, 0.55)});
    {
        // A frost shard: two cones base to base, inside a pale halo.
        std::vector<Part> shard = {Glow("ShardTop", "Cone", kFrost, 1, {0, 0.09, 0}, {0.17, 0.18, 0.17}),
                                   Glow("ShardBottom", "Cone", kFrost, 1, {0, -0.09, 0}, {0.17, 0.18, 0.17}, {180, 0, 0}),
                                   Glow("Halo", "Sphere", kFrostLight, 0.35, {}, {0.34, 0.34, 0.34})};
        kinds.push_back({"Prefabs/Bullets/JeepBullet",
                         ordered_json::array({{{"type", "JeepBullet"}, {"bulletSpeed", 20}, {"freezeRate", 10}, {"freezeTime", 3}}}), shard});
    }
    {
        // The shell is turned to the aim point: a brass capsule with a dark tip and a hot trail.
        Part shell = Pivot("Shell", {Solid("Case", "Capsule", brass, {}, {0.12, 0.32, 0.12}, {90, 0, 0}),
                                     Solid("Tip", "Sphere", gunmetalDark, {0, 0, 0.12}, {0.08, 0.08, 0.08}),
                                     Glow("Trail", "Capsule", kSpark, 0.6, {0, 0, -0.2}, {0.1, 0.3, 0.1}, {90, 0, 0})});
        kinds.push_back({"Prefabs/Bullets/TankBullet",
                         ordered_json::array({{{"type", "TankBullet"}, {"speedOverive", 35}, {"criticalRate", 10}, {"rocketParent", "Shell"}}}),
                         {shell}});
    }
    kinds.push_back({"Prefabs/Bullets/HelicopterBullet",
                     ordered_json::array({{{"type", "HelicopterBullet"}, {"moveSpeed", 15}, {"stunRate", 15}, {"stunTime", 1}, {"rocketModel", "Missile"}}}),
                     {Missile("Missile", 0.4, 0.06, sand, gunmetalDark, khaki)}});
    kinds.push_back({"Prefabs/Bullets/BladeWolfBullet",
                     ordered_json::array({{{"type", "BladeWolfBullet"}, {"bulletSpeed", 20}, {"criticalRate", 20}}}),
                     Pellet(0.11, 0.26, "#FFD8CC", kLaser, 0.6)});
    kinds.push_back({"Prefabs/Bullets/MechanicalDinoBullet",
                     ordered_json::array({{{"type", "MechanicalDinoBullet"}, {"moveSpeed", 15}, {"stunRate", 25}, {"stunTime", 1}}}),
                     Pellet(0.15, 0.36, kHotWhite, kSpark, 0.55)});

    // Show volleys: no damage, only tracers and missiles.
    kinds.push_back({"Prefabs/FakeBullets/FakeMachineBullet",
                     ordered_json::array({{{"type", "FakeBullet"}, {"moveSpeed", 22}}}), Pellet(0.07, 0.15, kHotWhite, kBulletYellow, 0.45)});
    kinds.push_back({"Prefabs/FakeBullets/FakeJeepBullet",
                     ordered_json::array({{{"type", "FakeBullet"}, {"moveSpeed", 20}}}), Pellet(0.07, 0.15, kFrostLight, kBulletYellow, 0.45)});
    // The missile's velocity is its speed times the frame time: 600 flies about 10 units a second
    // at 60 frames a second, so a missile reaches across the board well inside its one second.
    kinds.push_back({"Prefabs/FakeBullets/FakeMechanicalDinoBullet",
                     ordered_json::array({{{"type", "Rigidbody"}, {"useGravity", false}},
                                          {{"type", "FakeMechanicalDinoBullet"}, {"moveSpeed", 600}}}),
                     {Missile("Missile", 0.26, 0.045, gunmetal, gunmetalDark, oliveDark)}});
    return kinds;
}

}  // namespace

bool ProjectileGenerator::Generate(const std::string& resourceRoot, std::vector<std::string>* written) {
    bool ok = true;
    for (const Kind& kind : Kinds()) {
        ordered_json root = ordered_json::object();
        root["name"] = std::filesystem::path(kind.path).filename().string();
        root["components"] = kind.components;
        ordered_json children = ordered_json::array();
        for (const Part& p : kind.model) children.push_back(Write(p));
        root["children"] = children;

        const std::string relative = kind.path + ".json";
        const std::filesystem::path file = std::filesystem::path(resourceRoot) / relative;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!platform::FileSystem::WriteSharedFileAtomic(file.string(), ContentJson::Dump(root))) {
            std::fprintf(stderr, "projectiles: cannot write %s\n", file.string().c_str());
            ok = false;
            continue;
        }
        if (written) written->push_back(relative);
    }
    return ok;
}

}  // namespace stackfront::tools
