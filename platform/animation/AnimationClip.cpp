/*
 * Builds animation clips from JSON and writes their sampled values into transforms. FromJson hands
 * each curve to ReadCurve, which merges keys into bindings, one for each path and property;
 * Binding::Apply later samples a binding at a given time and uses the transform's local setters. A
 * loader registered during static initialisation connects the parsing to Resources. Problems are
 * reported through the JsonReadContext at its current place, and a bad curve, key or event is left
 * out while the rest still loads.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cstring>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/TemplateLoader.h"
#include "platform/Transform.h"
#include "platform/animation/JsonReadContext.h"

namespace platform {
namespace {

// Splits at the first dot: "localPosition.y" gives LocalPosition with component 1, and a name
// without a dot gives component -1, meaning the whole value. The outputs count only when the
// result is true.
bool ReadProperty(const std::string& text, AnimationClip::Property& property, int& component) {
    static const std::pair<const char*, AnimationClip::Property> names[] = {
        {"localPosition", AnimationClip::Property::LocalPosition},
        {"localEulerAngles", AnimationClip::Property::LocalEulerAngles},
        {"localRotation", AnimationClip::Property::LocalRotation},
        {"localScale", AnimationClip::Property::LocalScale},
    };
    std::string base = text;
    component = -1;
    if (auto dot = text.find('.'); dot != std::string::npos) {
        base = text.substr(0, dot);
        std::string c = text.substr(dot + 1);
        if (c == "x") component = 0;
        else if (c == "y") component = 1;
        else if (c == "z") component = 2;
        else return false;
    }
    for (auto& [n, p] : names)
        if (base == n) {
            property = p;
            // One axis of a quaternion has no meaning by itself, so "localRotation.x" is refused
            // while "localEulerAngles.x" is accepted.
            return component < 0 || p != AnimationClip::Property::LocalRotation;
        }
    return false;
}

// A key is [time, value] or {"time": t, "value": v}; the value a number or a list of numbers.
bool ReadKey(const nlohmann::json& k, float& time, std::vector<float>& value) {
    const nlohmann::json* t = nullptr;
    const nlohmann::json* v = nullptr;
    if (k.is_array() && k.size() == 2) {
        t = &k[0];
        v = &k[1];
    } else if (k.is_object() && k.contains("time") && k.contains("value")) {
        t = &k["time"];
        v = &k["value"];
    }
    // Both pointers are set together, so testing t also covers v.
    if (!t || !t->is_number()) return false;
    time = t->get<float>();
    value.clear();
    if (v->is_number()) {
        value.push_back(v->get<float>());
        return true;
    }
    if (!v->is_array()) return false;
    for (auto& e : *v) {
        if (!e.is_number()) return false;
        value.push_back(e.get<float>());
    }
    // The number of values is not judged here, and an empty list passes too; ReadCurve compares
    // the count with what the property needs.
    return true;
}

void ReadCurve(AnimationClip& clip, const nlohmann::json& c, JsonReadContext& ctx) {
    if (!c.is_object()) {
        ctx.Error("a curve must be an object {\"path\", \"property\", \"keys\"}");
        return;
    }
    std::string path = ctx.Text(c, "path", std::string());
    std::string propertyText = ctx.Text(c, "property", std::string());
    AnimationClip::Property property;
    int component = -1;
    if (!ReadProperty(propertyText, property, component)) {
        ctx.Error("unknown property '" + propertyText +
                  "' (localPosition, localEulerAngles, localRotation, localScale, or one axis as in localPosition.y)");
        return;
    }
    if (!c.contains("keys") || !c["keys"].is_array() || c["keys"].empty()) {
        ctx.Error("a curve needs a non-empty list of \"keys\"");
        return;
    }
    // Curves of one property of one part share a binding, so partial channels combine.
    auto it = std::find_if(clip.bindings.begin(), clip.bindings.end(),
                           [&](const AnimationClip::Binding& b) { return b.path == path && b.property == property; });
    if (it == clip.bindings.end()) {
        clip.bindings.push_back({});
        it = clip.bindings.end() - 1;
        it->path = path;
        it->property = property;
    }
    // The reference is taken only after the possible push_back, which may move the bindings in
    // memory.
    AnimationClip::Binding& b = *it;
    const std::size_t want = component >= 0 ? 1 : 3;
    // Each key puts its own index into the context's place, so an error names that key; the
    // curve's place is kept to build on and to restore at the end.
    std::string curvePlace = ctx.place;
    std::size_t i = 0;
    for (auto& k : c["keys"]) {
        ctx.place = curvePlace + "/keys/" + std::to_string(i++);
        float time = 0;
        std::vector<float> v;
        if (!ReadKey(k, time, v)) {
            ctx.Error("bad key " + k.dump() + " (expected [time, value])");
            continue;
        }
        if (property == AnimationClip::Property::LocalRotation) {
            Quaternion q;
            if (v.size() == 3) q = Quaternion::Euler(v[0], v[1], v[2]);
            else if (v.size() == 4) q = Quaternion{v[0], v[1], v[2], v[3]}.normalized();
            else {
                ctx.Error("a rotation key is Euler angles [x, y, z] or a quaternion [x, y, z, w]");
                continue;
            }
            // Rotation keys are kept sorted by time whatever their order in the file, since Apply
            // searches them by halving: keys read at 0, 1 and 0.5 are stored as 0, 0.5, 1. A key
            // whose time is already present goes in front of the equal ones.
            auto pos = std::lower_bound(b.rotationKeys.begin(), b.rotationKeys.end(), time,
                                        [](const std::pair<float, Quaternion>& e, float t) { return e.first < t; });
            b.rotationKeys.insert(pos, {time, q});
            continue;
        }
        if (v.size() != want) {
            ctx.Error(std::string("expected ") + (want == 1 ? "a number" : "[x, y, z]") + " as the key's value");
            continue;
        }
        for (std::size_t ch = 0; ch < want; ++ch) {
            // A single-axis curve sends its one number to that axis, so "localPosition.y" fills
            // channel 1 from v[0]; a whole-value curve fills channels 0 to 2. The animated flags
            // tell Apply which axes it may overwrite.
            int target = component >= 0 ? component : static_cast<int>(ch);
            b.channel[target].AddKey(time, v[ch]);
            b.animated[target] = true;
        }
    }
    ctx.place = curvePlace;
}

// The search starts from 0, so a clip without keys, or with its last key at 0, yields 0, and
// FromJson turns that into one second.
float LastKeyTime(const AnimationClip& clip) {
    float last = 0;
    for (auto& b : clip.bindings) {
        for (auto& c : b.channel) last = std::max(last, c.lastTime());
        if (!b.rotationKeys.empty()) last = std::max(last, b.rotationKeys.back().first);
    }
    return last;
}

// The variable exists for its initialiser, which registers the loader before any call needs it to
// be done by hand. An unreadable file or a syntax error gives a null clip.
const bool registered = [] {
    Resources::RegisterLoader<AnimationClip>({".json"}, [](const std::string& file, const std::string& path) {
        std::shared_ptr<AnimationClip> clip;
        auto text = Resources::ReadFile(file);
        if (!text) return clip;
        auto j = TemplateLoader::ParseJson(*text, path);
        if (!j) return clip;
        JsonReadContext ctx(path);
        clip = AnimationClip::FromJson(*j, ctx);
        // A clip without a name takes the last part of its path: "Anims/Walk" gives "Walk". With
        // no slash, find_last_of returns npos, and adding 1 wraps to 0, which keeps the whole
        // path.
        if (clip && clip->name.empty()) clip->name = path.substr(path.find_last_of('/') + 1);
        return clip;
    });
    return true;
}();

}  // namespace

namespace {
// Bit patterns compared, not values: -0 and 0 are different starting points.
template <std::size_t N>
bool SameBits(const float (&a)[N], const float* b) { return std::memcmp(a, b, sizeof a) == 0; }
// The copies rely on Quaternion being laid out as four floats and Vector3 starting with its three.
void Store(float (&to)[4], Quaternion q) { std::memcpy(to, &q, sizeof to); }
void Store(float (&to)[4], Vector3 v) {
    std::memcpy(to, &v, sizeof(float) * 3);
    // The unused fourth float is set to 0 because SameBits compares all four; left unset, equal
    // vectors could seem different.
    to[3] = 0;
}
Quaternion AsQuaternion(const float (&f)[4]) {
    Quaternion q;
    std::memcpy(&q, f, sizeof f);
    return q;
}
Vector3 AsVector3(const float (&f)[4]) {
    Vector3 v;
    std::memcpy(&v, f, sizeof(float) * 3);
    return v;
}
// Interface elements count every write for their layout: those are always written.
bool Plain(const Transform& part) {
    const GameObject* g = part.gameObject();
    return !g || static_cast<const Transform*>(g->rectTransform()) != &part;
}
}  // namespace

// A memo remembers one earlier call: its time, the value found before, the value handed to the
// setter and the value after. It does not record which binding filled it, so each binding needs
// its own memo, and one kept across a change of keys would replay old results. The starting value
// is part of the match because axes without keys are taken from the part.
void AnimationClip::Binding::Apply(Transform& part, float time, Memo* memo) const {
    const bool rotates = property == Property::LocalRotation || property == Property::LocalEulerAngles;
    float now[4];
    if (rotates) Store(now, part.localRotation());
    else Store(now, property == Property::LocalPosition ? part.localPosition() : part.localScale());
    if (memo && memo->valid && std::memcmp(&memo->time, &time, sizeof time) == 0 && SameBits(memo->before, now)) {
        // With a plain part held at one time, the first call moves x from 0 to 2, the second
        // starts from 2 and computes 2 again, and the third matches the memo with nothing to
        // change, so it returns without dirtying the subtree.
        if (SameBits(memo->after, now) && Plain(part)) return;
        // Reached when the part was put back to the same start, or is an interface element. The
        // value originally given to the setter is replayed, not the one read back, so the setter's
        // normalising yields the same bits as before.
        if (rotates) part.SetLocalRotation(AsQuaternion(memo->wrote));
        else if (property == Property::LocalPosition) part.SetLocalPosition(AsVector3(memo->wrote));
        else part.SetLocalScale(AsVector3(memo->wrote));
        return;
    }
    // Computes what to write, the same way with or without a memo.
    Quaternion q;
    Vector3 v;
    switch (property) {
        case Property::LocalRotation: {
            if (rotationKeys.empty()) return;
            // Outside the keyed range the first or last rotation is held; nothing is extrapolated.
            if (time <= rotationKeys.front().first) q = rotationKeys.front().second;
            else if (time >= rotationKeys.back().first) q = rotationKeys.back().second;
            else {
                // Finds the first key later than the time. The checks above put the time strictly
                // between the first and last key, so hi is neither begin nor end and hi - 1
                // exists. With keys at 0, 1 and 3, time 1.5 picks 1 and 3 and blends by 0.5 / 2 =
                // 0.25.
                auto hi = std::upper_bound(rotationKeys.begin(), rotationKeys.end(), time,
                                           [](float t, const std::pair<float, Quaternion>& e) { return t < e.first; });
                auto lo = hi - 1;
                float span = hi->first - lo->first;
                q = Quaternion::Slerp(lo->second, hi->second, span > 0 ? (time - lo->first) / span : 0);
            }
            break;
        }
        case Property::LocalEulerAngles: {
            bool all = animated[0] && animated[1] && animated[2];
            // Angles read back from a rotation are normalised; only a partial key set needs them,
            // and only for the axes it does not key.
            Vector3 e = all ? Vector3{} : part.localRotation().eulerAngles(!animated[0], !animated[1], !animated[2]);
            for (int i = 0; i < 3; ++i)
                if (animated[i]) e[i] = memo ? channel[i].Evaluate(time, memo->segment[i]) : channel[i].Evaluate(time);
            q = Quaternion::Euler(e);
            break;
        }
        case Property::LocalPosition:
        case Property::LocalScale: {
            // Starting from the current value preserves axes without keys: with only y keyed to 5,
            // a part at (1, 2, 3) gets (1, 5, 3).
            v = property == Property::LocalPosition ? part.localPosition() : part.localScale();
            for (int i = 0; i < 3; ++i)
                if (animated[i]) v[i] = memo ? channel[i].Evaluate(time, memo->segment[i]) : channel[i].Evaluate(time);
            break;
        }
    }
    float after[4];
    if (rotates) {
        part.SetLocalRotation(q);
        // Read back because the setter normalises, so the stored rotation may differ in its last
        // bits from q.
        Store(after, part.localRotation());
    } else {
        Store(after, v);
        // Position and scale are stored exactly as given, so equal bits mean the write would only
        // dirty caches, and a plain part can skip it.
        if (!SameBits(after, now) || !Plain(part)) {
            if (property == Property::LocalPosition) part.SetLocalPosition(v);
            else part.SetLocalScale(v);
        }
    }
    if (!memo) return;
    memo->valid = true;
    memo->time = time;
    // Keeps the value from before the write; it is what the next call compares the part against.
    std::memcpy(memo->before, now, sizeof now);
    if (rotates) Store(memo->wrote, q);
    else Store(memo->wrote, v);
    std::memcpy(memo->after, after, sizeof after);
}

// Null is returned only when the JSON is not an object. Any other error leaves a usable clip with
// the default or the remaining data.
std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, JsonReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Error("a clip must be an object {\"name\", \"length\", \"curves\", \"events\"}");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    const std::string place = ctx.place;
    // Builds on the place saved at entry, so successive calls replace the last part of the
    // location and do not pile up.
    auto at = [&](const std::string& key) { ctx.place = place + "/" + key; };
    if (j.contains("name")) {
        at("name");
        if (j["name"].is_string()) clip->name = j["name"].get<std::string>();
        else ctx.Error("expected a text");
    }
    if (j.contains("loop")) {
        at("loop");
        if (j["loop"].is_boolean()) clip->loop = j["loop"].get<bool>();
        else ctx.Error("expected true or false");
    }
    if (j.contains("curves")) {
        at("curves");
        if (!j["curves"].is_array()) ctx.Error("expected a list of curves");
        else
            for (std::size_t i = 0; i < j["curves"].size(); ++i) {
                at("curves/" + std::to_string(i));
                ReadCurve(*clip, j["curves"][i], ctx);
            }
    }
    // Without a length the clip lasts until its last key; a clip of one still pose lasts a second.
    clip->length = LastKeyTime(*clip);
    // Read after the curves because the last key is the fallback: with keys up to 2.5 and a length
    // of -1, the error is reported and the clip lasts 2.5 seconds.
    if (j.contains("length")) {
        at("length");
        if (j["length"].is_number() && j["length"].get<float>() > 0) clip->length = j["length"].get<float>();
        else ctx.Error("the length must be a number of seconds above 0");
    }
    if (clip->length <= 0) clip->length = 1;
    if (j.contains("events")) {
        at("events");
        if (!j["events"].is_array()) ctx.Error("expected a list of events");
        else
            for (std::size_t i = 0; i < j["events"].size(); ++i) {
                at("events/" + std::to_string(i));
                const auto& e = j["events"][i];
                // The order of the tests matters: on a const JSON object, [] with an absent key is
                // undefined behaviour, so contains() has to come first.
                if (!e.is_object() || !e.contains("function") || !e["function"].is_string() || !e.contains("time") || !e["time"].is_number()) {
                    ctx.Error("an event needs a \"time\" (0..1 of the clip) and a \"function\" name");
                    continue;
                }
                AnimationEvent ev;
                ev.time = e["time"].get<float>();
                if (ev.time < 0 || ev.time > 1) {
                    ctx.Error("event time " + std::to_string(ev.time) + " is outside 0..1; clamped");
                    // An event outside the range is moved to the nearest end and kept: 1.2 becomes
                    // 1.
                    ev.time = std::clamp(ev.time, 0.0f, 1.0f);
                }
                ev.functionName = e["function"].get<std::string>();
                // The three parameters are optional, and one of the wrong type is ignored without
                // an error, leaving its default.
                if (e.contains("string") && e["string"].is_string()) ev.stringParameter = e["string"].get<std::string>();
                if (e.contains("float") && e["float"].is_number()) ev.floatParameter = e["float"].get<float>();
                if (e.contains("int") && e["int"].is_number_integer()) ev.intParameter = e["int"].get<int>();
                clip->events.push_back(ev);
            }
        // Sorts by time for whoever steps through the events; being stable, it keeps events of
        // equal time in file order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    // Hands the context back at the caller's place, so later errors are not reported under the
    // last event.
    ctx.place = place;
    return clip;
}

}  // namespace platform
