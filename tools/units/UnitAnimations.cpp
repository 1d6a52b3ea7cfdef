/*
 * Builds the animator controllers of the melee and army units as JSON, each from parameters,
 * clips, states and transitions. MeleeClips and AcherClips supply the motion; the two game
 * controllers wrap it in trigger-driven state graphs, and PreviewController reuses the same clips
 * behind a simpler graph driven by Bools. Everything is tied together by name: a state must name a
 * clip in the same controller, and a transition must name its states and a declared parameter. All
 * functions are pure, so call order does not matter.
 */
#include "tools/units/UnitAnimations.h"

#include <string>
#include <utility>
#include <vector>

#include "tools/units/ControllerJson.h"

namespace stackfront::tools {
namespace {

using nlohmann::ordered_json;
using namespace controllerjson;

// Normalised time of the attack clip's "StartAttackEffect": the start of the wind-up, where a unit
// lights up what its blow shows (the Alien Terminator's lasers).
constexpr float kStartAttackEffectTime = 0.0f;

// ---- alien clips: a breathing bob, a waddling walk with swinging claws, a wind-up and lunge
// that calls StartAttackEffect as it winds up and whose claws land at kDameMethodTime, a victory hop with raised claws, and a fall backwards.

std::vector<ordered_json> MeleeClips(bool withEvents, bool footsteps = false) {
    // Curve paths name nodes of the unit's model, so a melee model needs a Body with ArmL and ArmR
    // directly under it for the arms to move.
    const std::string arms[] = {"Body/ArmL", "Body/ArmR"};
    std::vector<ordered_json> clips;
    // In this and the other looping clips, each curve ends on the value it began with, so the wrap
    // shows no jump.
    clips.push_back(Clip("Idle", 1.2f, true,
                         {Curve("Body", "localPosition.y", {{0, 0}, {0.6f, 0.035f}, {1.2f, 0}}),
                          Curve("Body", "localEulerAngles.x", {{0, 0}, {0.6f, 2}, {1.2f, 0}}),
                          Curve(arms[0], "localEulerAngles.x", {{0, 0}, {0.6f, -10}, {1.2f, 0}}),
                          Curve(arms[1], "localEulerAngles.x", {{0, 0}, {0.6f, -10}, {1.2f, 0}})}));
    // The body rises twice a cycle, once for each step, while it rolls from side to side once. The
    // arms swing in opposition, one at -30 degrees when the other is at 30. The forward lean needs
    // two equal keys only to hold 6 degrees throughout. Footstep calls depend on their own flag,
    // not on withEvents.
    clips.push_back(Clip("Walk", 0.6f, true,
                         {Curve("Body", "localPosition.y", {{0, 0}, {0.15f, 0.06f}, {0.3f, 0}, {0.45f, 0.06f}, {0.6f, 0}}),
                          Curve("Body", "localEulerAngles.z", {{0, 5}, {0.3f, -5}, {0.6f, 5}}),
                          Curve("Body", "localEulerAngles.x", {{0, 6}, {0.6f, 6}}),
                          Curve(arms[0], "localEulerAngles.x", {{0, -30}, {0.3f, 30}, {0.6f, -30}}),
                          Curve(arms[1], "localEulerAngles.x", {{0, 30}, {0.3f, -30}, {0.6f, 30}})},
                         footsteps ? std::vector<std::pair<float, std::string>>{{UnitAnimations::kFootstepTimes[0], "PlayWalkAudio"},
                                                                              {UnitAnimations::kFootstepTimes[1], "PlayWalkAudio"}}
                                   : std::vector<std::pair<float, std::string>>{}));
    // Curve keys are in seconds but the event time is a fraction, so it is scaled by the clip's
    // 0.6 second length; a fraction of 0.5 would give 0.3. This keeps the lunge's peak and the
    // DameMethod call together. The result must stay between 0.18 and 0.58 seconds, or the attack
    // keys below fall out of time order. A change of the clip's length must be made here too.
    const float hit = 0.6f * UnitAnimations::kDameMethodTime;
    std::vector<std::pair<float, std::string>> events;
    if (withEvents) {
        events.push_back({kStartAttackEffectTime, "StartAttackEffect"});
        events.push_back({UnitAnimations::kDameMethodTime, "DameMethod"});
    }
    // The second arm winds up and strikes 0.02 seconds after the first, so the claws land one
    // after the other. All curves return to 0, the pose Idle starts from.
    clips.push_back(Clip("Attack", 0.6f, false,
                         {Curve("Body", "localPosition.z", {{0, 0}, {0.18f, -0.08f}, {hit, 0.3f}, {0.6f, 0}}),
                          Curve("Body", "localEulerAngles.x", {{0, 0}, {0.18f, -10}, {hit, 18}, {0.6f, 0}}),
                          Curve(arms[0], "localEulerAngles.x", {{0, 0}, {0.18f, -80}, {hit, 45}, {0.6f, 0}}),
                          Curve(arms[1], "localEulerAngles.x", {{0, 0}, {0.2f, -80}, {hit + 0.02f, 45}, {0.6f, 0}})},
                         events));
    // The arms stay raised for the whole clip, moving only between -120 and -150 degrees.
    clips.push_back(Clip("Victory", 0.8f, true,
                         {Curve("Body", "localPosition.y", {{0, 0}, {0.4f, 0.22f}, {0.8f, 0}}),
                          Curve(arms[0], "localEulerAngles.x", {{0, -120}, {0.4f, -150}, {0.8f, -120}}),
                          Curve(arms[1], "localEulerAngles.x", {{0, -120}, {0.4f, -150}, {0.8f, -120}})}));
    // The flag also decides whether there is a death clip, since the preview controller, which
    // passes false, has no Dead state. The fall overshoots to -85 degrees, rebounds to -78 and
    // settles at -80; without a loop, that is its last pose.
    if (withEvents)
        clips.push_back(Clip("Dead", 0.6f, false,
                             {Curve("Body", "localEulerAngles.x", {{0, 0}, {0.4f, -85}, {0.5f, -78}, {0.6f, -80}}),
                              Curve(arms[0], "localEulerAngles.x", {{0, 0}, {0.6f, -60}}),
                              Curve(arms[1], "localEulerAngles.x", {{0, 0}, {0.6f, -60}})}));
    return clips;
}

// ---- army clips: the whole body bobs, leans into its aim, kicks back on a shot, dangles while
// the player holds it, and hops on a victory.

std::vector<ordered_json> AcherClips() {
    // These clips move only Body, so an army model needs no arm nodes, and none of them carries an
    // event.
    std::vector<ordered_json> clips;
    clips.push_back(Clip("Idle", 1.6f, true, {Curve("Body", "localPosition.y", {{0, 0}, {0.8f, 0.025f}, {1.6f, 0}})}));
    clips.push_back(Clip("Aim", 1.0f, true,
                         {Curve("Body", "localEulerAngles.x", {{0, 4}, {0.5f, 5}, {1.0f, 4}}),
                          Curve("Body", "localPosition.y", {{0, -0.01f}, {1.0f, -0.01f}})}));
    // The kick peaks at 0.05 seconds and takes the other 0.25 to recover. The lean starts and ends
    // at 4 degrees, the value Aim begins with, so the return to Aim after a shot is smooth.
    clips.push_back(Clip("Shoot", 0.3f, false,
                         {Curve("Body", "localPosition.z", {{0, 0}, {0.05f, -0.12f}, {0.3f, 0}}),
                          Curve("Body", "localEulerAngles.x", {{0, 4}, {0.05f, -7}, {0.3f, 4}})}));
    clips.push_back(Clip("Holding", 0.9f, true,
                         {Curve("Body", "localEulerAngles.z", {{0, -10}, {0.45f, 10}, {0.9f, -10}}),
                          Curve("Body", "localPosition.y", {{0, 0.05f}, {0.45f, 0.08f}, {0.9f, 0.05f}})}));
    clips.push_back(Clip("Victory", 0.7f, true,
                         {Curve("Body", "localPosition.y", {{0, 0}, {0.35f, 0.2f}, {0.7f, 0}}),
                          Curve("Body", "localEulerAngles.y", {{0, 0}, {0.35f, 15}, {0.7f, 0}})}));
    return clips;
}

}  // namespace

ordered_json UnitAnimations::MeleeController(bool footsteps) {
    // The triggers ask for one action each, while the two Bools describe a condition that lasts:
    // clearing Victory is what sends the unit back to Idle. Dead has no such way back.
    ordered_json params = {Param("Idle", "Trigger"), Param("Walk", "Trigger"), Param("Attack", "Trigger"),
                           Param("Victory", "Bool"), Param("Dead", "Bool")};
    ordered_json states = {State("Idle", "Idle"), State("Walk", "Walk"), State("Attack", "Attack"), State("Victory", "Victory"),
                           State("Dead", "Dead")};
    // Death and victory win from anywhere. A trigger is used up by the state it asks for even
    // when the unit is already there, so a stale one never fires later.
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
            {"clips", MeleeClips(true, footsteps)},
            {"layers", {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"transitions", transitions}}}}};
}

ordered_json UnitAnimations::AcherController() {
    ordered_json params = {Param("Idle", "Trigger"), Param("Aim", "Trigger"), Param("Shoot", "Trigger"),
                           Param("Holding", "Trigger"), Param("Victory", "Bool")};
    ordered_json states = {State("Idle", "Idle"), State("Aim", "Aim"), State("Shoot", "Shoot"), State("Holding", "Holding"),
                           State("Victory", "Victory")};
    // Holding can interrupt any state, but its own row leads only to Idle, so a unit put down
    // passes through Idle before it aims or shoots. A finished shot falls back to Aim, unlike the
    // melee attack, which falls back to Idle.
    ordered_json transitions = {FromAny("Victory", "Victory"),
                                FromAny("Holding", "Holding"),
                                When("Idle", "Aim", "Aim"),
                                When("Idle", "Shoot", "Shoot"),
                                When("Idle", "Idle", "Idle"),
                                When("Aim", "Shoot", "Shoot"),
                                When("Aim", "Idle", "Idle"),
                                When("Aim", "Aim", "Aim"),
                                When("Shoot", "Aim", "Aim"),
                                When("Shoot", "Idle", "Idle"),
                                AfterClip("Shoot", "Aim"),
                                When("Holding", "Idle", "Idle"),
                                When("Victory", "Idle", "Victory", false)};
    return {{"parameters", params},
            {"clips", AcherClips()},
            {"layers", {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"transitions", transitions}}}}};
}

ordered_json UnitAnimations::PreviewController(bool melee) {
    // All parameters are Bools here, so a chosen state is held until another is asked for, with no
    // trigger to send again.
    ordered_json params = {Param("Idle", "Bool"), Param("Walk", "Bool"), Param("Attack", "Bool"), Param("Victory", "Bool")};
    std::vector<ordered_json> clips = melee ? MeleeClips(false) : AcherClips();
    // The army has no walk of its own: its walk is the idle bob; its attack is the shot, looped.
    ordered_json states = {State("Idle", "Idle"), State("Walk", melee ? "Walk" : "Idle"), State("Attack", melee ? "Attack" : "Shoot"),
                           State("Victory", "Victory")};
    // The index relies on Attack being third in the list above. The loop is set on the state
    // because the attack and shot clips are themselves written as not looping.
    states[2]["loop"] = true;
    ordered_json transitions = ordered_json::array();
    // Each name serves as both state and parameter, so the two lists must match. Every state is
    // reachable from any other, and clearing a Bool alone leads nowhere: another must be set.
    for (const char* s : {"Idle", "Walk", "Attack", "Victory"}) transitions.push_back(FromAny(s, s));
    return {{"parameters", params},
            {"clips", clips},
            {"layers", {{{"name", "Base"}, {"defaultState", "Idle"}, {"states", states}, {"transitions", transitions}}}}};
}

}  // namespace stackfront::tools
