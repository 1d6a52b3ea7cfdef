/*
 * Small pure functions that each return one JSON fragment of an animator controller. Curves go
 * into clips, states name a clip, and transitions name states and parameters. These links are
 * plain strings that nothing here checks, so a caller must spell them alike throughout.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace stackfront::tools::controllerjson {

// Builders for animator controller files (clips, curves, parameters, states and transitions), in
// the format docs/physics-animation-particles.md describes; shared by every controller the unit
// tools write.
using nlohmann::ordered_json;
using Keys = std::vector<std::pair<float, float>>;  // (seconds, value)

inline ordered_json Curve(const std::string& path, const std::string& property, const Keys& keys) {
    ordered_json k = ordered_json::array();
    for (auto& [t, v] : keys) k.push_back({t, v});
    return {{"path", path}, {"property", property}, {"keys", k}};
}

inline ordered_json Clip(const std::string& name, float length, bool loop, std::vector<ordered_json> curves,
                         std::vector<std::pair<float, std::string>> events = {}) {
    // Length and curve keys are in seconds, while callers give event times as fractions of the
    // length: 0.55 in a 0.8 second clip falls at 0.44 seconds. Without events the key is left out.
    ordered_json c{{"name", name}, {"length", length}, {"loop", loop}, {"curves", curves}};
    if (!events.empty()) {
        ordered_json e = ordered_json::array();
        for (auto& [t, f] : events) e.push_back({{"time", t}, {"function", f}});
        c["events"] = e;
    }
    return c;
}

inline ordered_json Param(const std::string& name, const char* type) { return {{"name", name}, {"type", type}}; }

inline ordered_json State(const std::string& name, const std::string& clip) { return {{"name", name}, {"clip", clip}}; }

inline ordered_json When(const std::string& from, const std::string& to, const std::string& parameter, bool on = true) {
    return {{"from", from}, {"to", to}, {"conditions", {{{"parameter", parameter}, {"mode", on ? "If" : "IfNot"}}}}};
}

inline ordered_json AfterClip(const std::string& from, const std::string& to) {
    return {{"from", from}, {"to", to}, {"hasExitTime", true}, {"exitTime", 1}};
}

inline ordered_json FromAny(const std::string& to, const std::string& parameter) {
    ordered_json t = When("Any State", to, parameter);
    // A Bool stays true after the state is entered, so re-entry is ruled out to let the clip play
    // on.
    t["canTransitionToSelf"] = false;
    return t;
}

}  // namespace stackfront::tools::controllerjson
