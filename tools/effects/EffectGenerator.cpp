/*
 * Turns hard-coded tables of particle effects and simple mesh models into JSON template files
 * under a resource root. Recipe functions each fill a Layer, Effects() groups layers into named
 * effects, and EffectJson turns each group into a root object with children; the plastic pieces
 * and the armour ring are assembled from Part objects instead. Generate passes all of these
 * through WriteFile, which saves each one and can record it for the caller. The path-listing
 * methods read the same tables without writing, so the paths they return match the files. The
 * effect table is built on first use and does not change afterwards.
 */
#include "tools/effects/EffectGenerator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/device/FileSystem.h"
#include "tools/units/ContentJson.h"

namespace stackfront::tools {
namespace {

using Json = nlohmann::ordered_json;

// Equal ends mean a fixed value: RangeJson then writes one number instead of a pair.
struct Range {
    float min, max;
};

// Recipes fill this by position, as in {0, 18, 24} for time, minCount and maxCount, so the field
// order matters. The interval counts only when cycles is above 1.
struct Burst {
    float time;
    int minCount, maxCount;
    int cycles = 1;
    float interval = 0;
};

// Decides which of radius, angle and boxSize reach the file; Point uses none of them.
enum class Shape { Point, Sphere, Cone, Box };
enum class Blend { Additive, Alpha };
enum class Fade { Out, InOut, Late };

// One particle system: the effect's root or one of its child objects.
struct Layer {
    std::string name;  // child object name; empty for the root
    float position[3] = {0, 0, 0};
    float rotation[3] = {0, 0, 0};
    // LastsFor takes this as the last emission time of a layer with a rate; for a layer that has
    // bursts alone it plays no part there.
    float duration = 0.5f;
    bool looping = false;
    Range lifetime{0.5f, 0.8f};
    Range speed{1, 2};
    Range size{0.1f, 0.2f};
    std::string color = "#FFB040";
    float gravity = 0;
    float rate = 0;
    std::vector<Burst> bursts;
    Shape shape = Shape::Sphere;
    float radius = 0.2f;
    float angle = 25;
    float boxSize[3] = {1, 1, 1};
    Fade fade = Fade::Out;
    float sizeEnd = 1;  // size multiplier at the end of a particle's life
    // Alpha reads on the light board and floor; additive only for glows, where white is wanted.
    Blend blend = Blend::Alpha;
    bool billboard = true;
    // Written as simulationSpace. Loop turns it off so that held motes move with their carrier,
    // and the trail layers of Meteor and Windrun turn it back on.
    bool world = true;
    float spin = 0;  // degrees per second, either way
    // The largest burst in the table is 32 particles, and the densest stream, IceSpike's 14 a
    // second living up to 1.3 seconds, keeps about 18 alive, so both fit under this default. Check
    // the product of rate and longest lifetime before raising either.
    int maxParticles = 64;
};

// There must be at least one layer, because front() is called on the list without a check. The
// looping flag of the first layer speaks for the whole effect in EffectPaths and Generate, so the
// layers of one effect should agree on it.
struct Effect {
    std::string path;
    // True adds the recall component to the root and limits the duration of each layer to one
    // second.
    bool selfReturning;
    std::vector<Layer> layers;  // the first is the root
};

// Builds the array with push_back, so the result is an array whatever its length, and each element
// passes through ContentJson::Round.
Json Array(std::initializer_list<double> v) {
    Json a = Json::array();
    for (double x : v) a.push_back(ContentJson::Round(x));
    return a;
}

// The exact comparison is enough because fixed values come from the same number given twice, as in
// Flash. A lifetime of {0.35, 0.35} becomes 0.35, while {0.35, 0.6} becomes [0.35, 0.6].
Json RangeJson(Range r) {
    if (r.min == r.max) return ContentJson::Round(r.min);
    return Array({r.min, r.max});
}

// Builds the component for one layer; EffectJson uses it for the root and the children alike. The
// JSON type keeps insertion order, so the order of these assignments is the key order of the
// object, and moving one reorders the keys in every effect.
Json ParticleComponent(const Layer& l) {
    Json c;
    c["type"] = "ParticleSystem";
    c["duration"] = ContentJson::Round(l.duration);
    c["looping"] = l.looping;
    c["playOnAwake"] = true;
    c["startLifetime"] = RangeJson(l.lifetime);
    c["startSpeed"] = RangeJson(l.speed);
    c["startSize"] = RangeJson(l.size);
    c["startRotation"] = Array({0, 360});
    c["startColor"] = l.color;
    c["gravityModifier"] = ContentJson::Round(l.gravity);
    c["simulationSpace"] = l.world ? "World" : "Local";
    c["maxParticles"] = l.maxParticles;
    c["rateOverTime"] = ContentJson::Round(l.rate);
    Json bursts = Json::array();
    for (const Burst& b : l.bursts) {
        Json j;
        j["time"] = ContentJson::Round(b.time);
        // A flash's {0, 1, 1} gives the count 1, and a spark burst of {0, 18, 24} gives [18, 24].
        j["count"] = b.minCount == b.maxCount ? Json(b.minCount) : Json::array({b.minCount, b.maxCount});
        // A burst that fires once carries neither key.
        if (b.cycles > 1) {
            j["cycles"] = b.cycles;
            j["interval"] = ContentJson::Round(b.interval);
        }
        bursts.push_back(j);
    }
    c["bursts"] = bursts;
    Json shape;
    // Writes just the dimensions the chosen shape uses, so a value set for another shape is
    // dropped silently. A new Shape needs a case here, or its object stays without a type.
    switch (l.shape) {
        case Shape::Point: shape["type"] = "Point"; break;
        case Shape::Sphere:
            shape["type"] = "Sphere";
            shape["radius"] = ContentJson::Round(l.radius);
            break;
        case Shape::Cone:
            shape["type"] = "Cone";
            shape["angle"] = ContentJson::Round(l.angle);
            shape["radius"] = ContentJson::Round(l.radius);
            break;
        case Shape::Box:
            shape["type"] = "Box";
            shape["size"] = Array({l.boxSize[0], l.boxSize[1], l.boxSize[2]});
            break;
    }
    c["shape"] = shape;
    // Each key is a fraction of the particle's life followed by four colour values. The first
    // three stay at 1, so only the last one, alpha, changes: Out falls from the start, InOut is
    // full at a quarter of the life, and Late still has 0.85 at 70 percent before it drops to 0.
    switch (l.fade) {
        case Fade::Out: c["colorOverLifetime"] = Json::array({Json::array({0, Array({1, 1, 1, 1})}), Json::array({1, Array({1, 1, 1, 0})})}); break;
        case Fade::InOut:
            c["colorOverLifetime"] = Json::array({Json::array({0, Array({1, 1, 1, 0})}), Json::array({0.25, Array({1, 1, 1, 1})}),
                                                  Json::array({1, Array({1, 1, 1, 0})})});
            break;
        case Fade::Late:
            c["colorOverLifetime"] = Json::array({Json::array({0, Array({1, 1, 1, 1})}), Json::array({0.7, Array({1, 1, 1, 0.85})}),
                                                  Json::array({1, Array({1, 1, 1, 0})})});
            break;
    }
    // The curve starts at 1, so sizeEnd is relative to the start size: FireStrike's 1.4 flash with
    // a sizeEnd of 1.6 finishes at 2.24.
    c["sizeOverLifetime"] = Json::array({Json::array({0, 1}), Json::array({1, ContentJson::Round(l.sizeEnd)})});
    // One positive number becomes a symmetric range, so particles can turn either way: 60 is
    // written as [-60, 60]. Layers without spin omit the key.
    if (l.spin > 0) c["rotationSpeed"] = Array({-l.spin, l.spin});
    c["blendMode"] = l.blend == Blend::Additive ? "Additive" : "Alpha";
    c["billboard"] = l.billboard;
    return c;
}

// Comparing with exact zero works because untouched coordinates keep their 0 initialiser.
// EffectJson uses this to leave out a child's position or rotation when nobody set it.
bool Zero(const float (&v)[3]) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// The first layer becomes a component of the root object itself, and each later layer becomes a
// child object with its own particle component, in table order.
Json EffectJson(const Effect& e) {
    // The object is named after the last part of the path, so "Prefabs/Effect/ActiveSkill/Burn"
    // gives "Burn".
    const std::string name = std::filesystem::path(e.path).filename().string();
    Json root;
    root["name"] = name;
    // The explicit Json::array matters for a single element: plain braces around one Json value
    // can copy that value instead of wrapping it in an array.
    Json components = Json::array({ParticleComponent(e.layers.front())});
    // Added once per effect, on the root, however many layers there are.
    if (e.selfReturning) components.push_back(Json{{"type", "ParticleAutoRecallToStack"}});
    root["components"] = components;
    // Single-layer effects such as HealRegen have no children key. The loop starts at 1 because
    // layer 0 is already in the root.
    if (e.layers.size() > 1) {
        Json children = Json::array();
        for (std::size_t i = 1; i < e.layers.size(); ++i) {
            const Layer& l = e.layers[i];
            Json child;
            child["name"] = l.name;
            if (!Zero(l.position)) child["position"] = Array({l.position[0], l.position[1], l.position[2]});
            if (!Zero(l.rotation)) child["rotation"] = Array({l.rotation[0], l.rotation[1], l.rotation[2]});
            child["components"] = Json::array({ParticleComponent(l)});
            children.push_back(child);
        }
        root["children"] = children;
    }
    return root;
}

// Seconds until the last particle of a one-shot effect is gone.
float LastsFor(const Effect& e) {
    // Takes the latest end over all layers. For FireStrike the flash ends at 0.3, the flames at
    // 0.7 and the ring at 0.5, but the smoke starts at 0.05 and lives up to 1.1, so the answer is
    // 1.15 seconds.
    float end = 0;
    for (const Layer& l : e.layers) {
        float lastEmit = l.rate > 0 ? l.duration : 0;
        // A repeated burst fires last after cycles - 1 intervals; with one cycle the interval adds
        // nothing.
        for (const Burst& b : l.bursts) lastEmit = std::max(lastEmit, b.time + b.interval * static_cast<float>(b.cycles - 1));
        // Uses the longest possible lifetime, so the result is an upper bound and a given run may
        // finish a little sooner.
        end = std::max(end, lastEmit + l.lifetime.max);
    }
    return end;
}

// ---- layer recipes -------------------------------------------------------------------------

// A quick burst outwards from a small sphere.
Layer Sparks(std::string name, std::string color, int minCount, int maxCount, Range speed, Range size, Range life) {
    // What is not set here keeps the Layer defaults: sphere shape, alpha blending and a plain fade
    // out. The rate stays 0, so the single burst at time 0 is the whole emission and the layer
    // lasts exactly as long as its longest lifetime.
    Layer l;
    l.name = std::move(name);
    l.color = std::move(color);
    l.bursts = {{0, minCount, maxCount}};
    l.speed = speed;
    l.size = size;
    l.lifetime = life;
    l.sizeEnd = 0.2f;
    l.radius = 0.15f;
    return l;
}

// One big soft glow that swells and fades (the flash at the centre of a hit).
Layer Flash(std::string name, std::string color, float size, float life) {
    // A single particle with no speed, born at a point, stays at the layer's origin, so the
    // swelling comes from sizeEnd alone. Size and lifetime have equal ends and are written as
    // single numbers.
    Layer l;
    l.name = std::move(name);
    l.color = std::move(color);
    l.bursts = {{0, 1, 1}};
    l.speed = {0, 0};
    l.size = {size, size};
    l.lifetime = {life, life};
    l.sizeEnd = 1.6f;
    l.shape = Shape::Point;
    l.maxParticles = 2;
    l.blend = Blend::Additive;
    return l;
}

// A flat ring on the floor that widens and fades (shock waves, landing marks).
Layer FloorRing(std::string name, std::string color, float size, float grow, float life) {
    // Starts from Flash to get one still particle, then overrides what differs. The blend has to
    // be set back to Alpha because Flash makes it additive.
    Layer l = Flash(std::move(name), std::move(color), size, life);
    l.billboard = false;
    // The final width is size times grow: NukeEnergy's ring goes from 0.6 to 2.7.
    l.sizeEnd = grow;
    l.position[1] = 0.05f;
    l.blend = Blend::Alpha;
    return l;
}

// Grey puffs that drift up and spread.
Layer Smoke(std::string name, int minCount, int maxCount, float size, float life) {
    // The size and life arguments are upper limits, and the lower ends are 70 percent of them. A
    // size of 0.5 gives puffs of 0.35 to 0.5, which swell by 2.2 to at most 1.1.
    Layer l;
    l.name = std::move(name);
    l.color = "#8A807880";
    l.blend = Blend::Alpha;
    // Starts slightly after the flash and sparks; LastsFor adds this delay to the lifetime.
    l.bursts = {{0.05f, minCount, maxCount}};
    l.speed = {0.3f, 0.9f};
    l.size = {size * 0.7f, size};
    l.lifetime = {life * 0.7f, life};
    l.gravity = -0.05f;
    l.sizeEnd = 2.2f;
    l.fade = Fade::InOut;
    l.radius = 0.25f;
    l.spin = 60;
    return l;
}

// Droplets or chips that fly out and fall under gravity.
Layer Debris(std::string name, std::string color, Blend blend, int minCount, int maxCount, Range speed, Range size, float life) {
    // Reuses the burst set-up of Sparks and then replaces its shrink, fade and blend, so a change
    // in Sparks also reaches the debris. A life of 0.8 gives lifetimes from 0.56 to 0.8.
    Layer l = Sparks(std::move(name), std::move(color), minCount, maxCount, speed, size, {life * 0.7f, life});
    l.blend = blend;
    l.gravity = 0.9f;
    l.sizeEnd = 0.6f;
    l.fade = Fade::Late;
    l.spin = 240;
    return l;
}

// A held effect's steady stream: motes that rise (negative gravity) or drift around the carrier.
Layer Loop(std::string name, std::string color, float rate, Range speed, Range size, Range life, float gravity, float radius) {
    // Emits by rate with no bursts. Callers pass sizes before the enlargement below: 0.08 to 0.14
    // in the table is written as 0.12 to 0.21.
    Layer l;
    l.name = std::move(name);
    l.looping = true;
    l.duration = 1;
    l.color = std::move(color);
    l.rate = rate;
    l.speed = speed;
    // Held effects sit on a unit seen from the battle camera; their motes are drawn a size larger.
    l.size = {size.min * 1.5f, size.max * 1.5f};
    l.lifetime = life;
    l.gravity = gravity;
    l.radius = radius;
    l.world = false;  // follows the unit it is attached to
    l.fade = Fade::InOut;
    l.sizeEnd = 0.5f;
    return l;
}

// Takes a copy and returns it moved, so it can wrap a recipe inside a braced list. It sets all
// three coordinates instead of adding to them: a FloorRing's own height of 0.05 is replaced, and
// At(ring, 0, -up, 0) sits at y -0.45.
Layer At(Layer l, float x, float y, float z) {
    l.position[0] = x;
    l.position[1] = y;
    l.position[2] = z;
    return l;
}

// A function-local static is built once, on the first call, and is then shared by reference.
// EffectPaths and Generate both read it, which keeps their paths and their order the same.
const std::vector<Effect>& Effects() {
    static const std::vector<Effect> effects = [] {
        std::vector<Effect> e;
        const float up = 0.45f;  // effects are placed at a unit's centre; floor marks drop to its feet

        // ---- general effects, self-returning ----
        e.push_back({"Prefabs/Effect/OtherEffect/NukeEnergy", true,
                     {Flash("", "#C6F03C", 1.0f, 0.35f), Sparks("Plasma", "#90E0FF", 18, 24, {2.5f, 4.5f}, {0.12f, 0.22f}, {0.35f, 0.6f}),
                      At(FloorRing("Shock", "#C6F03C", 0.6f, 4.5f, 0.5f), 0, -up, 0)}});
        e.push_back({"Prefabs/Effect/OtherEffect/MergerUnit", true,
                     {[] {
                          // The lambda is called on the spot, which lets an entry change fields
                          // that the recipe has no parameter for and still sit in the list of
                          // layers. Other entries below do the same.
                          Layer l = Sparks("", "#F6C531", 16, 20, {1.2f, 2.4f}, {0.1f, 0.18f}, {0.5f, 0.8f});
                          l.gravity = -0.3f;
                          l.shape = Shape::Cone;
                          l.rotation[0] = -90;
                          l.angle = 35;
                          l.radius = 0.35f;
                          return l;
                      }(),
                      Flash("Glow", "#FFFFFF", 0.9f, 0.3f), At(FloorRing("Ring", "#F6C531", 0.5f, 3.0f, 0.45f), 0, -up, 0)}});
        // The smoke decides how long this lasts: 0.05 plus 0.9 gives 0.95 seconds, well past the
        // sparks and the flash.
        e.push_back({"Prefabs/Effect/OtherEffect/DeadEffect", true,
                     {Smoke("", 6, 8, 0.45f, 0.9f), Sparks("Sparks", "#FFB040", 10, 14, {2, 3.5f}, {0.06f, 0.12f}, {0.25f, 0.45f}),
                      Flash("Flash", "#FFE070", 0.7f, 0.2f)}});
        e.push_back({"Prefabs/Effect/OtherEffect/MeleeDeadEffect", true,
                     {Debris("", "#8FD14F", Blend::Alpha, 12, 16, {1.5f, 3}, {0.08f, 0.16f}, 0.8f),
                      Debris("Goo", "#8A4FC8", Blend::Alpha, 6, 9, {1, 2.2f}, {0.1f, 0.18f}, 0.7f),
                      At(FloorRing("Splash", "#5B2E91C0", 0.4f, 2.6f, 0.8f), 0, -up, 0)}});
        e.push_back({"Prefabs/Effect/ActiveSkill/FireStrike", true,
                     {Flash("", "#FFB040", 1.4f, 0.3f), Sparks("Flames", "#FF7A20", 20, 26, {1.5f, 3.5f}, {0.2f, 0.35f}, {0.4f, 0.7f}),
                      Smoke("Smoke", 6, 8, 0.6f, 1.1f), At(FloorRing("Scorch", "#FF7A20", 0.8f, 3.5f, 0.5f), 0, -up, 0)}});
        e.push_back({"Prefabs/Effect/NormalAttackEffect/RedWarlordAttackEffect", true,
                     {Flash("", "#FF4030", 0.9f, 0.25f), Sparks("Slash", "#FF6040", 14, 18, {3, 5}, {0.08f, 0.14f}, {0.2f, 0.4f}),
                      Debris("Chips", "#9E2448", Blend::Alpha, 5, 7, {1.5f, 2.5f}, {0.08f, 0.12f}, 0.6f)}});

        // ---- status flashes, self-returning ----
        e.push_back({"Prefabs/Effect/AttackEffect/StartPoisoned", true,
                     {Flash("", "#8FD14F", 0.8f, 0.3f), Sparks("Drops", "#C6F03C", 10, 12, {1.2f, 2.2f}, {0.08f, 0.14f}, {0.35f, 0.55f})}});
        e.push_back({"Prefabs/Effect/AttackEffect/StartCritical", true,
                     {Flash("", "#FF4030", 1.0f, 0.25f), Sparks("Sparks", "#FFB040", 16, 20, {3, 5}, {0.07f, 0.12f}, {0.2f, 0.4f})}});
        // The stars start 0.45 above the unit's centre, as far up as floor marks go down.
        e.push_back({"Prefabs/Effect/AttackEffect/StartStun", true,
                     {Flash("", "#FFE070", 0.8f, 0.25f),
                      At(Sparks("Stars", "#FFE070", 8, 10, {1, 2}, {0.12f, 0.18f}, {0.4f, 0.6f}), 0, 0.45f, 0)}});
        e.push_back({"Prefabs/Effect/AttackEffect/StartHealRegen", true,
                     {[] {
                          Layer l = Sparks("", "#7CF08A", 12, 16, {0.6f, 1.4f}, {0.1f, 0.16f}, {0.6f, 0.9f});
                          l.gravity = -0.25f;
                          l.radius = 0.35f;
                          return l;
                      }(),
                      Flash("Glow", "#7CF08A", 0.9f, 0.35f)}});
        e.push_back({"Prefabs/Effect/AttackEffect/StartFreeze", true,
                     {Flash("", "#B8ECFF", 0.9f, 0.3f), Sparks("Shards", "#DFF4FF", 12, 16, {2, 3.5f}, {0.08f, 0.14f}, {0.3f, 0.5f})}});

        // ---- projectile impacts, self-returning ----
        e.push_back({"Prefabs/Effect/BulletEffect/BazookaBulletDestroy", true,
                     {Flash("", "#FFB040", 1.1f, 0.3f), Sparks("Fire", "#FF7A20", 14, 18, {2, 3.5f}, {0.14f, 0.24f}, {0.3f, 0.5f}),
                      Smoke("Smoke", 5, 7, 0.5f, 1.0f)}});
        e.push_back({"Prefabs/Effect/BulletEffect/HelicopterBulletDestroy", true,
                     {Flash("", "#FFE070", 0.6f, 0.15f), Sparks("Sparks", "#FFB040", 10, 12, {2.5f, 4}, {0.05f, 0.09f}, {0.15f, 0.3f}),
                      Smoke("Dust", 2, 3, 0.3f, 0.6f)}});
        e.push_back({"Prefabs/Effect/BulletEffect/TankBulletDestroy", true,
                     {Flash("", "#FFB040", 1.6f, 0.35f), Sparks("Fire", "#FF7A20", 20, 26, {2.5f, 4.5f}, {0.16f, 0.28f}, {0.35f, 0.55f}),
                      Smoke("Smoke", 7, 9, 0.7f, 1.2f), At(FloorRing("Shock", "#D9C08C", 0.6f, 4.0f, 0.45f), 0, -up, 0)}});
        e.push_back({"Prefabs/Effect/BulletEffect/BullEyesBulletDestroy", true,
                     {Flash("", "#FFE070", 0.8f, 0.2f), Sparks("Sparks", "#FFFFFF", 12, 14, {3.5f, 5.5f}, {0.05f, 0.08f}, {0.15f, 0.3f})}});
        e.push_back({"Prefabs/Effect/BulletEffect/BladeWolfBulletDestroy", true,
                     {Flash("", "#90E0FF", 1.2f, 0.3f), Sparks("Plasma", "#90E0FF", 16, 20, {2.5f, 4}, {0.1f, 0.18f}, {0.3f, 0.5f}),
                      At(FloorRing("Ring", "#90E0FF", 0.5f, 3.5f, 0.4f), 0, -up, 0)}});

        // ---- skill effects outside the pools, one-shot ----
        e.push_back({"Prefabs/Effect/ActiveSkill/MeteorDestroy", false,
                     {Flash("", "#FFB040", 2.0f, 0.4f), Sparks("Fire", "#FF7A20", 26, 32, {3, 5.5f}, {0.2f, 0.35f}, {0.4f, 0.65f}),
                      Debris("Rocks", "#5C6570", Blend::Alpha, 8, 10, {2, 4}, {0.12f, 0.2f}, 0.9f), Smoke("Smoke", 8, 10, 0.8f, 1.3f),
                      At(FloorRing("Crater", "#FF7A20", 1.0f, 5.0f, 0.6f), 0, -up, 0)}});
        // Neither loops nor recalls itself. Generate therefore reports a real duration for it,
        // 0.45 seconds, set by the ring.
        e.push_back({"Prefabs/Effect/ActiveSkill/WindrunStart", false,
                     {At(FloorRing("", "#FFFFFFA0", 0.5f, 3.5f, 0.45f), 0, -up, 0),
                      Sparks("Gust", "#FFFFFF", 10, 12, {2, 3}, {0.06f, 0.1f}, {0.25f, 0.4f})}});

        // ---- held effects: loop while attached ----
        e.push_back({"Prefabs/Effect/OtherEffect/MergerSuggest", false,
                     {[] {
                          Layer l = Loop("", "#F6C531", 8, {0.3f, 0.6f}, {0.08f, 0.14f}, {0.8f, 1.2f}, -0.15f, 0.35f);
                          // With a box, the radius of 0.35 passed to Loop is not written; boxSize
                          // alone sets the area, a thin slab 0.7 on each side.
                          l.shape = Shape::Box;
                          l.boxSize[0] = 0.7f;
                          l.boxSize[1] = 0.05f;
                          l.boxSize[2] = 0.7f;
                          l.rotation[0] = -90;
                          return l;
                      }(),
                      [] {
                          // One still particle at a time makes the pulse. At 1.5 a second a new
                          // one appears about every 0.67 seconds and lives for 1, so they overlap
                          // without a gap. Loop enlarges 0.9 to 1.35, and sizeEnd takes it to
                          // 1.89.
                          Layer l = Loop("Pulse", "#F6C531", 1.5f, {0, 0}, {0.9f, 0.9f}, {1.0f, 1.0f}, 0, 0);
                          l.shape = Shape::Point;
                          l.billboard = false;
                          l.sizeEnd = 1.4f;
                          l.position[1] = 0.03f;
                          return l;
                      }()}});
        // The two streams move in opposite ways: negative gravity lifts the first, and positive
        // gravity pulls the drips down.
        e.push_back({"Prefabs/Effect/AttackEffect/Poisoned", false,
                     {Loop("", "#8FD14F", 10, {0.2f, 0.5f}, {0.08f, 0.14f}, {0.8f, 1.1f}, -0.12f, 0.3f),
                      Loop("Drips", "#C6F03C", 4, {0.1f, 0.3f}, {0.05f, 0.08f}, {0.5f, 0.7f}, 0.3f, 0.25f)}});
        e.push_back({"Prefabs/Effect/AttackEffect/Freeze", false,
                     {Loop("", "#5EC8F0", 12, {0.1f, 0.3f}, {0.1f, 0.18f}, {0.7f, 1.0f}, 0, 0.35f),
                      [] {
                          // A new particle comes about every 0.83 seconds and lives for 1.2, so
                          // the frost does not blink out between them. Lowering the rate below one
                          // per lifetime would open gaps.
                          Layer l = Loop("Frost", "#DFF4FF", 1.2f, {0, 0}, {1.0f, 1.0f}, {1.2f, 1.2f}, 0, 0);
                          l.shape = Shape::Point;
                          l.sizeEnd = 1.1f;
                          return l;
                      }()}});
        e.push_back({"Prefabs/Effect/AttackEffect/Stun", false,
                     {At([] {
                          // Dizzy stars over the head: a darker gold than the flash so they read on the board.
                          Layer l = Loop("", "#F0A81A", 10, {0.1f, 0.25f}, {0.14f, 0.2f}, {0.5f, 0.7f}, 0, 0.28f);
                          l.spin = 180;
                          return l;
                      }(), 0, 0.5f, 0)}});
        e.push_back({"Prefabs/Effect/AttackEffect/HealRegen", false,
                     {Loop("", "#7CF08A", 8, {0.3f, 0.6f}, {0.08f, 0.14f}, {0.8f, 1.1f}, -0.15f, 0.35f)}});
        e.push_back({"Prefabs/Effect/ActiveSkill/Burn", false,
                     {Loop("", "#FF7A20", 16, {0.4f, 0.9f}, {0.14f, 0.24f}, {0.4f, 0.6f}, -0.2f, 0.25f),
                      [] {
                          // Built on Loop because the Smoke recipe is a single burst and would not
                          // keep going while the unit burns.
                          Layer l = Loop("Smoke", "#8A807880", 3, {0.3f, 0.6f}, {0.2f, 0.3f}, {0.8f, 1.1f}, -0.1f, 0.2f);
                          l.blend = Blend::Alpha;
                          l.sizeEnd = 2;
                          // Lifts the smoke above the flames, which are emitted around the root.
                          l.position[1] = 0.3f;
                          return l;
                      }()}});
        e.push_back({"Prefabs/Effect/ActiveSkill/IceSpike", false,
                     {Loop("", "#DFF4FF", 14, {0.1f, 0.3f}, {0.06f, 0.12f}, {0.9f, 1.3f}, 0.08f, 0.45f),
                      [] {
                          Layer l = Loop("Mist", "#B8ECFF80", 3, {0.05f, 0.15f}, {0.4f, 0.6f}, {1.0f, 1.4f}, 0, 0.3f);
                          l.blend = Blend::Alpha;
                          l.sizeEnd = 1.6f;
                          return l;
                      }()}});
        e.push_back({"Prefabs/Effect/ActiveSkill/StoneSkin", false,
                     {[] {
                          Layer l = Loop("", "#9A8F80", 10, {0.2f, 0.4f}, {0.08f, 0.14f}, {0.6f, 0.9f}, 0, 0.4f);
                          l.blend = Blend::Alpha;
                          l.spin = 200;
                          l.sizeEnd = 0.8f;
                          return l;
                      }(),
                      [] {
                          // Works like the merge pulse: 1.5 a second with a life of 1 second keeps
                          // at least one shell visible, and a sizeEnd of 1.05 makes it almost
                          // steady.
                          Layer l = Loop("Shell", "#D9C08C", 1.5f, {0, 0}, {1.1f, 1.1f}, {1.0f, 1.0f}, 0, 0);
                          l.shape = Shape::Point;
                          l.sizeEnd = 1.05f;
                          return l;
                      }()}});
        e.push_back({"Prefabs/Effect/ActiveSkill/LifeSteal", false,
                     {Loop("", "#FF5A7A", 10, {0.2f, 0.5f}, {0.08f, 0.14f}, {0.7f, 1.0f}, -0.1f, 0.4f),
                      Loop("Heal", "#7CF08A", 4, {0.2f, 0.4f}, {0.06f, 0.1f}, {0.6f, 0.9f}, -0.2f, 0.2f)}});
        e.push_back({"Prefabs/Effect/ActiveSkill/Meteor", false,
                     {[] {
                          Layer l = Loop("", "#FF7A20", 30, {0.2f, 0.5f}, {0.3f, 0.45f}, {0.3f, 0.45f}, 0, 0.2f);
                          l.world = true;  // a trail behind the falling rock
                          return l;
                      }(),
                      [] {
                          // Lives up to 0.9 seconds against 0.45 for the fire, so the smoke
                          // reaches further back along the trail than the flames.
                          Layer l = Loop("Smoke", "#8A807880", 8, {0.1f, 0.3f}, {0.3f, 0.45f}, {0.6f, 0.9f}, 0, 0.2f);
                          l.world = true;
                          l.blend = Blend::Alpha;
                          l.sizeEnd = 2;
                          return l;
                      }()}});
        e.push_back({"Prefabs/Effect/ActiveSkill/Windrun", false,
                     {[] {
                          Layer l = Loop("", "#FFFFFFA0", 10, {0.6f, 1.0f}, {0.05f, 0.09f}, {0.3f, 0.45f}, 0, 0.3f);
                          l.world = true;  // streaks left behind the running unit
                          return l;
                      }()}});
        // Self-returning effects stop emitting within a second, so they are back on their stack soon.
        for (Effect& x : e)
            if (x.selfReturning)
                for (Layer& l : x.layers) l.duration = std::min(l.duration, 1.0f);
        return e;
    }();
    // The reference stays valid until the program ends, so callers may loop over it without a
    // copy.
    return effects;
}

// ---- models ----------------------------------------------------------------------------------

Json Part(const std::string& name, const char* mesh, std::initializer_list<double> pos, std::initializer_list<double> scale,
          const std::string& color, std::initializer_list<double> rot = {}) {
    // Builds one mesh object for the plastic pieces and the armour. Position and scale are written
    // with as many numbers as they are given, so callers must pass three.
    Json p;
    p["name"] = name;
    p["position"] = Array(pos);
    // The default is an empty list, which leaves the rotation key out.
    if (rot.size() == 3) p["rotation"] = Array(rot);
    p["scale"] = Array(scale);
    p["components"] = Json::array({Json{{"type", "MeshRenderer"}, {"mesh", mesh}, {"material", Json{{"color", color}}}}});
    return p;
}

const char* kPlastic = "#6B7A3A";      // toy-soldier olive
const char* kPlasticDark = "#4E5A2A";

// The name serves twice, as the name of the root object and as the file name under the plastic
// parts folder. Renaming a piece therefore changes its resource path.
struct PlasticPiece {
    std::string name;
    std::vector<Json> parts;
};

// The broken bits of a moulded toy soldier. The root carries the body (its scale stays 1: the
// debris manager shrinks and restores it); the parts are sized in metres.
std::vector<PlasticPiece> PlasticPieces() {
    std::vector<PlasticPiece> p;
    p.push_back({"Helmet", {Part("Dome", "Sphere", {0, 0.02, 0}, {0.12, 0.07, 0.12}, kPlasticDark),
                            Part("Brim", "Cylinder", {0, 0, 0}, {0.14, 0.006, 0.14}, kPlasticDark)}});
    p.push_back({"Head", {Part("Face", "Sphere", {0, 0, 0}, {0.08, 0.09, 0.08}, kPlastic)}});
    p.push_back({"Arm", {Part("Upper", "Capsule", {0, 0.03, 0}, {0.035, 0.04, 0.035}, kPlastic),
                         Part("Hand", "Sphere", {0, -0.02, 0}, {0.035, 0.035, 0.035}, kPlastic)}});
    p.push_back({"Leg", {Part("Thigh", "Capsule", {0, 0.02, 0}, {0.045, 0.05, 0.045}, kPlastic),
                         Part("Boot", "Box", {0, -0.035, 0.012}, {0.045, 0.025, 0.07}, kPlasticDark)}});
    // Cylinders here have their length along y, as the thin brim and stand show, so 90 degrees
    // about x lays the barrel along z, in front of the stock.
    p.push_back({"Rifle", {Part("Stock", "Box", {0, 0, -0.05}, {0.025, 0.035, 0.08}, kPlastic),
                           Part("Barrel", "Cylinder", {0, 0.005, 0.04}, {0.014, 0.05, 0.014}, kPlastic, {90, 0, 0})}});
    p.push_back({"Torso", {Part("Chest", "Box", {0, 0, 0}, {0.1, 0.12, 0.06}, kPlastic),
                           Part("Belt", "Box", {0, -0.05, 0}, {0.105, 0.02, 0.065}, kPlasticDark)}});
    p.push_back({"Stand", {Part("Base", "Cylinder", {0, 0, 0}, {0.16, 0.008, 0.16}, kPlastic)}});
    return p;
}

// The one Rigidbody sits on the root and the parts have none, so the meshes of a piece move
// together. No scale is written for the root.
Json PlasticJson(const PlasticPiece& piece) {
    Json root;
    root["name"] = piece.name;
    root["components"] = Json::array({Json{{"type", "Rigidbody"}, {"useGravity", true}, {"drag", 0.4}, {"angularDrag", 0.6}}});
    root["children"] = piece.parts;
    return root;
}

// A ring of scale plates around the unit that the dragon-armor skill spins: twelve plates leaning
// in, each with a gem stud, joined by short gold links, centred on the unit's middle.
Json DragonArmorJson() {
    // The plates are 360 / 12 = 30 degrees apart. The number should stay even, or the alternating
    // colours would put two gold plates side by side where the ring closes.
    constexpr int kPlates = 12;
    constexpr double kRadius = 0.55;
    Json ring;
    ring["name"] = "Ring";
    Json plates = Json::array();
    for (int i = 0; i < kPlates; ++i) {
        const double deg = 360.0 * i / kPlates;
        const double rad = deg * 3.14159265358979 / 180.0;
        // Sine gives x and cosine gives z, so plate 1 is at z 0.55 and the angle can be used
        // directly as a turn about y. Plate 2, at 30 degrees, lands at x 0.275 and z 0.476.
        const double x = std::sin(rad) * kRadius, z = std::cos(rad) * kRadius;
        const std::string n = std::to_string(i + 1);
        // The turn by deg keeps each plate facing out from the centre, and the -12 about x is the
        // lean. Even values of i are gold.
        Json plate = Part("Plate" + n, "Box", {x, 0, z}, {0.2, 0.28, 0.035}, i % 2 ? "#9E2448" : "#C9A23A", {-12, deg, 0});
        plates.push_back(plate);
        // The gem sits at radius 0.575, which is 0.025 further out than the plate's centre, so
        // that it stands out from a plate only 0.035 thick.
        plates.push_back(Part("Gem" + n, "Sphere", {std::sin(rad) * (kRadius + 0.025), 0.04, std::cos(rad) * (kRadius + 0.025)},
                              {0.06, 0.06, 0.03}, "#F6C531", {0, deg, 0}));
        // A short gold link to the next plate keeps the ring reading as one piece of armour.
        const double mid = rad + 3.14159265358979 / kPlates;
        // The link sits half a step on, at 15 degrees past its plate, in both position and turn.
        // Plate centres are about 0.285 apart and plates are 0.2 wide, so a link of 0.1 bridges
        // the gap of about 0.09. The twelfth link, at 345 degrees, closes the ring.
        plates.push_back(Part("Link" + n, "Box", {std::sin(mid) * kRadius, -0.1, std::cos(mid) * kRadius}, {0.1, 0.04, 0.03}, "#C9A23A",
                              {0, deg + 180.0 / kPlates, 0}));
    }
    ring["children"] = plates;
    Json root;
    root["name"] = "DragonArmor";
    // The offset is on the outer object, so the ring's children keep coordinates centred on the
    // ring's own axis.
    root["position"] = Array({0, 0.45, 0});
    root["children"] = Json::array({ring});
    return root;
}

// Saves one template as path plus ".json" and returns false after logging when the write fails.
// The written list may be null.
bool WriteFile(const std::string& resourceRoot, const std::string& path, const Json& value, std::vector<EffectGenerator::Written>* written,
               bool looping, float lastsFor) {
    const std::string rel = path + ".json";
    std::filesystem::path file = std::filesystem::path(resourceRoot) / rel;
    std::error_code ec;
    // The error-code form reports a failure without throwing; the result of the write below
    // decides what is returned.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (!platform::FileSystem::WriteSharedFileAtomic(file.string(), ContentJson::Dump(value))) {
        platform::Log::Error("effects: cannot write " + file.string());
        return false;
    }
    // Reached after a successful write, so the list holds no file that failed.
    if (written) written->push_back({rel, looping, lastsFor});
    return true;
}

}  // namespace

// Returns paths without the extension, in table order, and touches no files.
std::vector<EffectGenerator::EffectPath> EffectGenerator::EffectPaths() {
    std::vector<EffectPath> out;
    for (const Effect& e : Effects()) out.push_back({e.path, e.layers.front().looping});
    return out;
}

// Joins folder and name in the same way as Generate, so a change to one must be made in the other.
std::vector<std::string> EffectGenerator::PlasticPartPaths() {
    std::vector<std::string> out;
    for (const PlasticPiece& p : PlasticPieces()) out.push_back(std::string(kPlasticPartsFolder) + "/" + p.name);
    return out;
}

// Writes the effects first, then the plastic pieces, then the armour ring. The written list is
// appended to, not cleared, so entries from an earlier call stay in it.
bool EffectGenerator::Generate(const std::string& resourceRoot, std::vector<Written>* written) {
    bool ok = true;
    for (const Effect& e : Effects()) {
        const bool looping = e.layers.front().looping;
        // The &= operator does not short-circuit, so each file is attempted even after a failure;
        // writing ok && WriteFile(...) would skip the rest. Looping effects have no end, so they
        // are recorded with a duration of 0.
        ok &= WriteFile(resourceRoot, e.path, EffectJson(e), written, looping, looping ? 0 : LastsFor(e));
    }
    for (const PlasticPiece& p : PlasticPieces())
        ok &= WriteFile(resourceRoot, std::string(kPlasticPartsFolder) + "/" + p.name, PlasticJson(p), written, false, 0);
    // The models are recorded as not looping with a duration of 0, so a 0 alone does not mean that
    // an entry is a held effect.
    ok &= WriteFile(resourceRoot, kDragonArmor, DragonArmorJson(), written, false, 0);
    return ok;
}

}  // namespace stackfront::tools
