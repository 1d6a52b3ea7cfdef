/*
 * Builds a state machine from JSON text and answers lookups by name on the result. Text goes
 * through FromText to FromJson, which creates the controller and runs a Reader over the parsed
 * object. The Reader takes parameters first, then inline clips, then layers, because states and
 * transitions turn names into clips and indices as they are read. Reader and clip parsing share
 * one JsonReadContext, whose place is set before anything that may report. Bad entries are
 * reported while reading goes on, so a controller with errors is still returned.
 */
#include "platform/animation/AnimatorController.h"

#include <utility>

#include "platform/Resources.h"
#include "platform/TemplateLoader.h"
#include "platform/animation/JsonReadContext.h"

namespace platform {
namespace {

using json = nlohmann::json;
using Controller = AnimatorController;

// The match is exact, so "float" is refused. On false, t keeps its old value, and the caller must
// test the result before relying on it.
bool ReadParameterType(const std::string& s, Controller::ParameterType& t) {
    static const std::pair<const char*, Controller::ParameterType> names[] = {
        {"Float", Controller::ParameterType::Float},
        {"Int", Controller::ParameterType::Int},
        {"Bool", Controller::ParameterType::Bool},
        {"Trigger", Controller::ParameterType::Trigger},
    };
    for (auto& [n, v] : names)
        if (s == n) {
            t = v;
            return true;
        }
    return false;
}

bool ReadMode(const std::string& s, Controller::ConditionMode& m) {
    static const std::pair<const char*, Controller::ConditionMode> names[] = {
        {"If", Controller::ConditionMode::If},           {"IfNot", Controller::ConditionMode::IfNot},
        {"Greater", Controller::ConditionMode::Greater}, {"Less", Controller::ConditionMode::Less},
        {"Equals", Controller::ConditionMode::Equals},   {"NotEqual", Controller::ConditionMode::NotEqual},
    };
    for (auto& [n, v] : names)
        if (s == n) {
            m = v;
            return true;
        }
    return false;
}

// Decides which tests make sense for a parameter: If and IfNot need a truth value, Greater and
// Less need a number, and equality is kept to Int. A Float with Equals is therefore refused, and
// ReadTransition then disables the transition.
bool ModeFits(Controller::ConditionMode m, Controller::ParameterType t) {
    using M = Controller::ConditionMode;
    using T = Controller::ParameterType;
    switch (m) {
        case M::If:
        case M::IfNot: return t == T::Bool || t == T::Trigger;
        case M::Greater:
        case M::Less: return t == T::Float || t == T::Int;
        case M::Equals:
        case M::NotEqual: return t == T::Int;
    }
    // Reached only when m holds a value outside the enum, since each mode returns from the switch.
    return false;
}

// Fills a controller that it does not own; both references must outlive it. It appends to the
// controller's lists, so it is meant for one Read on an empty controller.
class Reader {
public:
    Reader(Controller& c, JsonReadContext& ctx) : c_(c), ctx_(ctx) {}

    void Read(const json& j) {
        if (j.contains("parameters")) ReadParameters(j["parameters"]);
        // Clips come before layers so that a state can name any inline clip, wherever "layers"
        // stands in the file.
        if (j.contains("clips")) {
            Place("/clips");
            if (!j["clips"].is_array()) Error("expected a list of clips");
            else
                for (std::size_t i = 0; i < j["clips"].size(); ++i) {
                    Place("/clips/" + std::to_string(i));
                    if (auto clip = AnimationClip::FromJson(j["clips"][i], ctx_)) {
                        // States find inline clips by name in ResolveClip, so a clip without one
                        // could not be reached from there and is dropped.
                        if (clip->name.empty()) Error("an inline clip needs a \"name\"");
                        else c_.clips.push_back(clip);
                    }
                }
        }
        if (j.contains("layers")) {
            Place("/layers");
            if (!j["layers"].is_array()) Error("expected a list of layers");
            else
                for (std::size_t i = 0; i < j["layers"].size(); ++i) ReadLayer(j["layers"][i], "/layers/" + std::to_string(i));
        } else if (j.contains("states")) {
            // The root object itself serves as the layer. The empty place makes error paths come
            // out as "/states/0" rather than "/layers/0/states/0". With "layers" present, a
            // top-level "states" is not read.
            ReadLayer(j, "");  // one layer written at the top level
        }
        // ReadLayer drops a layer that ends up with no states, so this also reports a file whose
        // layers all failed, not just one that lists none.
        if (c_.layers.empty()) {
            Place("");
            Error("the controller has no layers (\"layers\": [{\"states\": [...]}])");
        }
    }

private:
    void Place(const std::string& p) { ctx_.place = p; }
    void Error(const std::string& m) { ctx_.Error(m); }

    // A parameter's position in c_.parameters is what conditions and speedParameter store. Skipped
    // entries take no slot: if entry 0 of the list is bad, entry 1 gets index 0.
    void ReadParameters(const json& list) {
        Place("/parameters");
        if (!list.is_array()) {
            Error("expected a list of parameters");
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            Place("/parameters/" + std::to_string(i));
            const json& p = list[i];
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
                Error("a parameter needs a \"name\" and a \"type\" (Float, Int, Bool, Trigger)");
                continue;
            }
            Controller::Parameter param;
            param.name = p["name"].get<std::string>();
            // The type is required: without it the fallback text matches no type name and the
            // parameter is skipped, even though Parameter itself starts as Bool.
            std::string type = ctx_.Text(p, "type", std::string());
            if (!ReadParameterType(type, param.type)) {
                Error("unknown parameter type '" + type + "' (Float, Int, Bool, Trigger)");
                continue;
            }
            // The first declaration wins. Parameters are looked up by name, so a second one of the
            // same name could not be found.
            if (c_.FindParameter(param.name) >= 0) {
                Error("parameter '" + param.name + "' is declared twice");
                continue;
            }
            if (p.contains("default")) {
                const json& d = p["default"];
                bool ok = true;
                // Float accepts whole numbers such as 2, while Int accepts only JSON integers, so
                // both 1.5 and 1.0 are refused for it.
                switch (param.type) {
                    case Controller::ParameterType::Float: ok = d.is_number(); if (ok) param.defaultFloat = d.get<float>(); break;
                    case Controller::ParameterType::Int: ok = d.is_number_integer(); if (ok) param.defaultInt = d.get<int>(); break;
                    case Controller::ParameterType::Bool:
                    case Controller::ParameterType::Trigger: ok = d.is_boolean(); if (ok) param.defaultBool = d.get<bool>(); break;
                }
                // The parameter is still added, with its zero or false default, so conditions that
                // name it go on resolving.
                if (!ok) Error("the default of '" + param.name + "' does not fit its type");
            }
            c_.parameters.push_back(param);
        }
    }

    // Turns a state's "clip" value into a clip. An object is parsed and also added to the
    // controller's clips, so states read later can refer to it by name. A text is searched among
    // those clips first and then as a resource, so an inline clip hides a resource of the same
    // name. On failure the result is null and the caller keeps the state without a clip.
    std::shared_ptr<AnimationClip> ResolveClip(const json& clip) {
        if (clip.is_object()) {
            auto c = AnimationClip::FromJson(clip, ctx_);
            if (c) c_.clips.push_back(c);
            return c;
        }
        if (!clip.is_string()) {
            Error("a state's clip is the name of an inline clip, a resource path, or a clip object");
            return nullptr;
        }
        std::string name = clip.get<std::string>();
        for (auto& c : c_.clips)
            if (c->name == name) return c;
        // Asked of the store only when the file is there, so a wrong name makes one error line.
        if (Resources::FindFile(name, {".json"})) {
            if (auto c = Resources::Load<AnimationClip>(name)) return c;
            Error("clip resource '" + name + "' could not be read");
            return nullptr;
        }
        Error("no clip '" + name + "' (neither inline nor a resource)");
        return nullptr;
    }

    // Builds the layer in a local variable and adds it to the controller at the end. All states
    // are read before the default state and the transitions, because those are stored as indices
    // into layer.states, and a transition may lead to a state written further down.
    void ReadLayer(const json& l, const std::string& place) {
        Place(place);
        if (!l.is_object()) {
            Error("a layer must be an object {\"name\", \"states\", \"transitions\"}");
            return;
        }
        Controller::Layer layer;
        layer.name = ctx_.Text(l, "name", std::string("Base Layer"));
        if (l.contains("states") && l["states"].is_array()) {
            for (std::size_t i = 0; i < l["states"].size(); ++i) {
                Place(place + "/states/" + std::to_string(i));
                const json& s = l["states"][i];
                if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                    Error("a state needs a \"name\"");
                    continue;
                }
                Controller::State state;
                state.name = s["name"].get<std::string>();
                // ReadTransition compares "from" with this name before it looks for a state, so a
                // state called that could never be chosen as a source.
                if (state.name == Controller::kAnyState) {
                    Error("'Any State' is reserved for transitions");
                    continue;
                }
                // State names must be unique within a layer because lookups stop at a single index
                // per name. The first declaration stays.
                bool duplicate = false;
                for (auto& other : layer.states) duplicate = duplicate || other.name == state.name;
                if (duplicate) {
                    Error("state '" + state.name + "' is declared twice");
                    continue;
                }
                if (s.contains("clip")) {
                    Place(place + "/states/" + std::to_string(i) + "/clip");
                    state.clip = ResolveClip(s["clip"]);
                    // Put back so that errors about loop, speed and speedParameter name the state
                    // and not its clip.
                    Place(place + "/states/" + std::to_string(i));
                }
                // The clip supplies the default and "loop" overrides it for this state alone. With
                // a looping clip and "loop": false, the state does not loop, while the clip, which
                // other states may share, is unchanged.
                state.loop = state.clip ? state.clip->loop : false;
                if (s.contains("loop")) {
                    if (s["loop"].is_boolean()) state.loop = s["loop"].get<bool>();
                    else Error("\"loop\" must be true or false");
                }
                if (s.contains("speed")) {
                    if (s["speed"].is_number()) state.speed = s["speed"].get<float>();
                    else Error("\"speed\" must be a number");
                }
                if (s.contains("speedParameter")) {
                    std::string p = ctx_.Text(s, "speedParameter", std::string());
                    // Stored as an index, which works because all parameters were read before any
                    // layer. The test for a negative index must come first, as it guards the
                    // subscript after it.
                    int index = c_.FindParameter(p);
                    if (index < 0 || c_.parameters[index].type != Controller::ParameterType::Float)
                        Error("speedParameter '" + p + "' is not a Float parameter");
                    else state.speedParameter = index;
                }
                layer.states.push_back(std::move(state));
            }
        } else {
            Error("a layer needs a list of \"states\"");
        }
        // A layer without usable states is dropped, so each stored layer has a state 0 for
        // defaultState to fall back on. Later layers then move up: if layer 0 is dropped, the next
        // one kept becomes layer 0.
        if (layer.states.empty()) return;

        if (l.contains("defaultState")) {
            Place(place + "/defaultState");
            std::string d = ctx_.Text(l, "defaultState", std::string());
            int index = -1;
            for (std::size_t i = 0; i < layer.states.size(); ++i)
                if (layer.states[i].name == d) index = static_cast<int>(i);
            // On failure defaultState keeps its initial 0, which exists because empty layers have
            // already been left out.
            if (index < 0) Error("no state '" + d + "' for the default; the first state is used");
            else layer.defaultState = index;
        }
        if (l.contains("transitions")) {
            Place(place + "/transitions");
            if (!l["transitions"].is_array()) Error("expected a list of transitions");
            else
                for (std::size_t i = 0; i < l["transitions"].size(); ++i)
                    ReadTransition(layer, l["transitions"][i], place + "/transitions/" + std::to_string(i));
        }
        c_.layers.push_back(std::move(layer));
    }

    // Searches the layer still being built. FindState cannot serve here, since the layer is not
    // yet in c_.layers.
    int StateIndex(const Controller::Layer& layer, const std::string& name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i)
            if (layer.states[i].name == name) return static_cast<int>(i);
        return -1;
    }

    // Must run once layer.states is complete, since it resolves both ends to indices. An unknown
    // end drops the transition, whereas a faulty condition keeps it but marks it unusable.
    void ReadTransition(Controller::Layer& layer, const json& t, const std::string& place) {
        Place(place);
        if (!t.is_object() || !t.contains("from") || !t.contains("to") || !t["from"].is_string() || !t["to"].is_string()) {
            Error("a transition needs \"from\" (a state or \"Any State\") and \"to\"");
            return;
        }
        std::string from = t["from"].get<std::string>(), to = t["to"].get<std::string>();
        Controller::Transition tr;
        tr.to = StateIndex(layer, to);
        if (tr.to < 0) {
            Error("no state '" + to + "' to go to");
            return;
        }
        // Here -1 can mean either Any State or a name that was not found. The check that follows
        // returns for the second case, so from then on a negative source means Any State, which
        // the last step relies on.
        int source = from == Controller::kAnyState ? -1 : StateIndex(layer, from);
        if (from != Controller::kAnyState && source < 0) {
            Error("no state '" + from + "' to come from");
            return;
        }
        // Both helpers leave the field at its default when the key is absent or has the wrong kind
        // of value. Without "exitTime", for example, tr.exitTime stays 1.
        auto number = [&](const char* key, float& out) {
            if (!t.contains(key)) return;
            if (t[key].is_number()) out = t[key].get<float>();
            else Error(std::string("\"") + key + "\" must be a number");
        };
        auto flag = [&](const char* key, bool& out) {
            if (!t.contains(key)) return;
            if (t[key].is_boolean()) out = t[key].get<bool>();
            else Error(std::string("\"") + key + "\" must be true or false");
        };
        flag("hasExitTime", tr.hasExitTime);
        number("exitTime", tr.exitTime);
        number("duration", tr.duration);
        number("offset", tr.offset);
        flag("canTransitionToSelf", tr.canTransitionToSelf);
        if (t.contains("conditions")) {
            // A missing or empty list is allowed and leaves the transition usable with no
            // conditions. A value that is not a list disables it, as the intended conditions are
            // unknown.
            if (!t["conditions"].is_array()) {
                Error("\"conditions\" must be a list");
                tr.usable = false;
            } else {
                for (std::size_t i = 0; i < t["conditions"].size(); ++i) {
                    Place(place + "/conditions/" + std::to_string(i));
                    const json& c = t["conditions"][i];
                    Controller::Condition cond;
                    std::string param = c.is_object() ? ctx_.Text(c, "parameter", std::string()) : std::string();
                    std::string mode = c.is_object() ? ctx_.Text(c, "mode", std::string()) : std::string();
                    cond.parameter = c_.FindParameter(param);
                    // A broken condition disables its transition rather than letting it fire freely.
                    if (cond.parameter < 0) {
                        Error("no parameter '" + param + "'; the transition is disabled");
                        tr.usable = false;
                        // Carries on with the next condition so that one load reports all the
                        // broken ones. The negative index must not reach the type lookup in
                        // c_.parameters below.
                        continue;
                    }
                    if (!ReadMode(mode, cond.mode)) {
                        Error("unknown condition mode '" + mode + "' (If, IfNot, Greater, Less, Equals, NotEqual); the transition is disabled");
                        tr.usable = false;
                        continue;
                    }
                    if (!ModeFits(cond.mode, c_.parameters[cond.parameter].type)) {
                        Error("mode '" + mode + "' does not fit parameter '" + param + "'; the transition is disabled");
                        tr.usable = false;
                        continue;
                    }
                    // Held as a float whatever the parameter's type. A missing or non-numeric
                    // threshold stays 0 and, unlike the failures above, does not disable the
                    // transition.
                    if (c.contains("threshold")) {
                        if (c["threshold"].is_number()) cond.threshold = c["threshold"].get<float>();
                        else Error("\"threshold\" must be a number");
                    }
                    tr.conditions.push_back(cond);
                }
            }
        }
        // Disabled transitions are stored too, so code that walks these lists has to look at
        // usable. File order is kept within each list.
        if (source < 0) layer.anyState.push_back(tr);
        else layer.states[source].transitions.push_back(tr);
    }

    Controller& c_;
    JsonReadContext& ctx_;
};

// The variable exists for its initialiser, which registers the loader during static
// initialisation. The resource path is passed on as the source named in error lines.
const bool registered = [] {
    Resources::RegisterLoader<AnimatorController>({".json"}, [](const std::string& file, const std::string& path) {
        auto text = Resources::ReadFile(file);
        return text ? AnimatorController::FromText(*text, path) : nullptr;
    });
    return true;
}();

}  // namespace

// Returns the first exact match or -1. The Reader also uses it while the list is growing, to
// detect duplicates.
int AnimatorController::FindParameter(const std::string& name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(int layer, const std::string& name) const {
    // An out-of-range layer gives the same -1 as an unknown state name, so callers cannot tell the
    // two apart.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    auto& states = layers[layer].states;
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Compares names rather than pointers, so clips loaded as resources count as well as inline ones.
// States without a clip are passed over.
bool AnimatorController::UsesClip(const std::string& clipName) const {
    for (auto& l : layers)
        for (auto& s : l.states)
            if (s.clip && s.clip->name == clipName) return true;
    return false;
}

// A non-null result does not mean the file was free of errors: they are logged, and the count is
// discarded with ctx.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, const std::string& source) {
    JsonReadContext ctx(source);
    if (!j.is_object()) {
        ctx.Error("an animator controller must be an object {\"parameters\", \"layers\"}");
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    Reader(*c, ctx).Read(j);
    return c;
}

// Gives null when parsing yields nothing or when the parsed value is not an object.
std::shared_ptr<AnimatorController> AnimatorController::FromText(const std::string& text, const std::string& source) {
    auto j = TemplateLoader::ParseJson(text, source);
    return j ? FromJson(*j, source) : nullptr;
}

}  // namespace platform
