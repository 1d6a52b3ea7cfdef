/*
 * Turns template and scene JSON into trees of game objects. Parsed text first has its "extends"
 * links merged away, leaving plain JSON; one pass then creates the objects and attaches their
 * components, and a second fills in component fields, so a field can refer to an object that
 * appears later in the same file. A file that cannot be found, read, parsed or merged abandons the
 * whole load, while an unknown component or field is logged with its place and skipped. The second
 * pass reads through pointers into the merged JSON, which must therefore outlive it.
 */
#include "platform/TemplateLoader.h"

#include <functional>
#include <sstream>

#include "platform/ComponentRegistry.h"
#include "platform/FieldCodec.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/TemplateContext.h"

namespace platform {
using nlohmann::json;

namespace {

// The count grows by one for each "extends" step and for each level of children, but it is tested
// only on objects that have "extends". Plain nesting of children is not limited by it.
constexpr int kMaxExtendsDepth = 16;

// Declared early because the two merge functions call each other.
json MergeObjects(const json& base, const json& over);

// Joins two lists by the value each item has under `key`. A match is merged in place and keeps its
// position; anything else is appended. With key "type", base [A x=1, B] and over [A x=2, C] give
// [A x=2, B, C]. The search covers items appended so far, so two new items in `over` with the same
// key value also become one. A base that is not a list counts as empty, and an `over` that is not
// a list changes nothing.
json MergeList(const json& base, const json& over, const char* key) {
    json out = base.is_array() ? base : json::array();
    if (!over.is_array()) return out;
    for (auto& item : over) {
        bool merged = false;
        if (item.is_object() && item.contains(key)) {
            for (auto& existing : out) {
                if (existing.is_object() && existing.contains(key) && existing[key] == item[key]) {
                    existing = MergeObjects(existing, item);
                    merged = true;
                    break;
                }
            }
        }
        if (!merged) out.push_back(item);
    }
    return out;
}

// Lays `over` on `base`, key by key. Components are matched by type and children by name, and
// "rect" is merged one level deep, so overriding only sizeDelta keeps the inherited pivot. Any
// other value replaces the base's whole value, lists such as a position included.
json MergeObjects(const json& base, const json& over) {
    json out = base;
    for (auto it = over.begin(); it != over.end(); ++it) {
        if (it.key() == "extends") continue;
        if (it.key() == "components") out["components"] = MergeList(base.value("components", json::array()), *it, "type");
        else if (it.key() == "children") out["children"] = MergeList(base.value("children", json::array()), *it, "name");
        else if (it.key() == "rect" && base.contains("rect") && it->is_object()) out["rect"].update(*it);
        else out[it.key()] = *it;
    }
    return out;
}

// A component whose fields are still to be set. Both pointers are borrowed: the game object owns
// the component, and `fields` points into the JSON given to Build. `place` is kept so that later
// errors can still name the position.
struct Pending {
    Component* component;
    const json* fields;
    std::string place;
};

// Reads one file: builds objects, then sets fields once every object of the file exists.
class FileContext : public TemplateContext {
public:
    FileContext(std::string source) : source_(std::move(source)) {}

    // Walks down by name, taking the first match among siblings. Empty and "." parts are dropped,
    // so "/A//B/." equals "A/B". In a template the walk starts at the root, whose own name is not
    // part of the path; in a scene the first part picks the root, and an empty path finds nothing.
    // Until SetRoots has run, the answer is null.
    GameObject* ResolvePath(const std::string& path) override {
        if (roots_.empty()) return nullptr;
        std::vector<std::string> parts;
        std::stringstream ss(path);
        std::string part;
        while (std::getline(ss, part, '/'))
            if (!part.empty() && part != ".") parts.push_back(part);
        GameObject* cur = nullptr;
        std::size_t i = 0;
        if (sceneMode_) {
            if (parts.empty()) return nullptr;
            for (GameObject* r : roots_)
                if (r->name == parts[0]) {
                    cur = r;
                    break;
                }
            // The first part was used up in choosing the root.
            i = 1;
        } else {
            cur = roots_[0];
        }
        for (; cur && i < parts.size(); ++i) {
            GameObject* next = nullptr;
            for (auto& c : cur->children())
                if (c->name == parts[i]) {
                    next = c.get();
                    break;
                }
            cur = next;
        }
        return cur;
    }

    GameObject* ResolveResource(const std::string& path) override { return Resources::LoadTemplate(path); }

    // Reports against `place_`, so code that reads a value must set that first. Nothing is thrown,
    // and reading goes on.
    void Error(const std::string& message) override {
        Log::Error(source_ + ": at " + (place_.empty() ? std::string("/") : place_) + ": " + message);
        ++errors_;
    }

    // Creates an object with its own values and components, then its children, depth first. Null
    // comes back only when `j` is not an object, so one bad child is left out and its siblings
    // remain. Component fields are only queued here, because the objects they refer to may not
    // exist yet.
    std::unique_ptr<GameObject> Build(const json& j, const std::string& place) {
        place_ = place;
        if (!j.is_object()) {
            Error("expected an object");
            return nullptr;
        }
        std::string name = "GameObject";
        if (j.contains("name")) {
            if (j["name"].is_string()) name = j["name"].get<std::string>();
            else Error("\"name\" must be a text");
        }
        // Only the presence of "rect" counts here; ReadNode checks what it holds.
        bool rect = j.contains("rect");
        auto g = std::make_unique<GameObject>(name, rect);
        ReadNode(*g, j, place);
        if (j.contains("components")) {
            const json& comps = j["components"];
            if (!comps.is_array()) {
                place_ = place + "/components";
                Error("\"components\" must be a list");
            } else {
                for (std::size_t i = 0; i < comps.size(); ++i) {
                    std::string cplace = place + "/components/" + std::to_string(i);
                    place_ = cplace;
                    const json& c = comps[i];
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                        Error("a component needs a \"type\"");
                        continue;
                    }
                    std::string typeName = c["type"].get<std::string>();
                    // The transform is filled from the object's own keys in ReadNode, so such an
                    // entry is passed over without an error and its fields are not read.
                    if (typeName == "Transform" || typeName == "RectTransform") continue;
                    const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
                    if (!type || !type->create) {
                        Error("unknown component type '" + typeName + "'");
                        continue;
                    }
                    auto comp = type->create();
                    if (c.contains("enabled") && c["enabled"].is_boolean()) comp->SetEnabled(c["enabled"].get<bool>());
                    Component* raw = g->AttachComponent(std::move(comp));
                    // Keeps the address of the JSON entry, not a copy.
                    if (raw) pending_.push_back({raw, &c, cplace});
                }
            }
        }
        if (j.contains("children")) {
            const json& kids = j["children"];
            if (!kids.is_array()) {
                place_ = place + "/children";
                Error("\"children\" must be a list");
            } else {
                // The index in the place is that of the JSON list, so skipped entries do not shift
                // the positions reported for later ones.
                for (std::size_t i = 0; i < kids.size(); ++i)
                    if (auto child = Build(kids[i], place + "/children/" + std::to_string(i))) g->InsertChild(std::move(child), -1);
            }
        }
        return g;
    }

    // Must follow SetRoots, or paths in the fields resolve to null. Fields are set in alphabetical
    // order of their keys, not in file order, because nlohmann::json keeps objects sorted.
    void ApplyFields() {
        for (auto& p : pending_) {
            const ComponentType* type = ComponentRegistry::Instance().FindFor(*p.component);
            for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
                // Build has already dealt with these two.
                if (it.key() == "type" || it.key() == "enabled") continue;
                place_ = p.place + "/" + it.key();
                const FieldBinding* f = type ? type->FindField(it.key()) : nullptr;
                if (!f) {
                    Error("unknown field '" + it.key() + "' of " + (type ? type->name : std::string("?")));
                    continue;
                }
                // Caught per field, so a value that throws costs that field alone and the
                // component's others are still set.
                try {
                    f->Read(*p.component, *it, *this);
                } catch (const std::exception& e) {
                    Error(e.what());
                }
            }
        }
        pending_.clear();
    }

    // Call between Build and ApplyFields. The pointers are borrowed, and `sceneMode` decides how
    // ResolvePath treats the first part of a path.
    void SetRoots(std::vector<GameObject*> roots, bool sceneMode) {
        roots_ = std::move(roots);
        sceneMode_ = sceneMode;
    }
    int errors() const { return errors_; }

private:
    // Sets what the object itself holds. Absent keys leave the current value, and each transform
    // value is read into a copy of the current one before being handed to its setter.
    void ReadNode(GameObject& g, const json& j, const std::string& place) {
        auto at = [&](const char* key) { place_ = place + "/" + key; };
        if (j.contains("active")) {
            at("active");
            if (j["active"].is_boolean()) g.SetActive(j["active"].get<bool>());
            else Error("expected true or false");
        }
        if (j.contains("layer")) {
            at("layer");
            // The parser keeps 2.0 as a floating-point number, so it is refused just as 2.5 is.
            if (j["layer"].is_number_integer()) detail::ReadNumber(j["layer"], g.layer, *this);
            else Error("expected a layer number");
        }
        if (j.contains("tag")) {
            at("tag");
            FieldCodec<std::string>::Read(g.tag, j["tag"], *this);
        }
        Transform* t = g.transform();
        if (j.contains("position")) {
            at("position");
            Vector3 v = t->localPosition();
            FieldCodec<Vector3>::Read(v, j["position"], *this);
            t->SetLocalPosition(v);
        }
        if (j.contains("rotation")) {
            at("rotation");
            Quaternion q = t->localRotation();
            FieldCodec<Quaternion>::Read(q, j["rotation"], *this);
            t->SetLocalRotation(q);
        }
        if (j.contains("scale")) {
            at("scale");
            Vector3 v = t->localScale();
            // A single number scales all axes alike: 2 gives (2, 2, 2). If the number cannot be
            // read, `v` still holds the current scale.
            float uniform = 1;
            if (!j["scale"].is_number()) FieldCodec<Vector3>::Read(v, j["scale"], *this);
            else if (detail::ReadNumber(j["scale"], uniform, *this)) v = Vector3::one() * uniform;
            t->SetLocalScale(v);
        }
        if (j.contains("rect")) {
            at("rect");
            const json& r = j["rect"];
            RectTransform* rt = g.rectTransform();
            if (!r.is_object() || !rt) {
                Error("expected an object");
                // Leaving early loses nothing else, since "rect" is the last key read.
                return;
            }
            // Gives back `def`, the current value, when the key is absent, so a partial "rect"
            // changes only what it names.
            auto v2 = [&](const char* key, Vector2 def) {
                Vector2 v = def;
                if (r.contains(key)) {
                    place_ = place + "/rect/" + key;
                    FieldCodec<Vector2>::Read(v, r[key], *this);
                }
                return v;
            };
            rt->anchorMin = v2("anchorMin", rt->anchorMin);
            rt->anchorMax = v2("anchorMax", rt->anchorMax);
            rt->pivot = v2("pivot", rt->pivot);
            rt->SetAnchoredPosition(v2("anchoredPosition", rt->anchoredPosition()));
            rt->SetSizeDelta(v2("sizeDelta", rt->sizeDelta()));
        }
    }

    std::string source_;
    std::string place_;
    std::vector<Pending> pending_;
    std::vector<GameObject*> roots_;
    bool sceneMode_ = false;
    int errors_ = 0;
};

}  // namespace

namespace {

// Finds where a text stops being acceptable JSON: the byte offset the parser gives up at.
struct StopFinder : json::json_sax_t {
    std::size_t at = 0;
    // Each handler accepts its event, because returning false would end the parse before the
    // failing spot.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // The parser also reports a number out of range here, with its position, which the exception
    // thrown by json::parse does not carry.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        at = position;
        return false;
    }
};

}  // namespace

// Logs a failure as "source:line:column: message" and returns nothing. The parse_error handler has
// to come first, since that type derives from json::exception.
std::optional<json> TemplateLoader::ParseJson(const std::string& text, const std::string& source) {
    std::size_t at = 0;
    std::string what;
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        at = e.byte;
        what = std::string("JSON syntax error: ") + e.what();
    } catch (const json::exception& e) {
        // A number too large for a double, say: the text is well formed but cannot be held.
        StopFinder finder;
        json::sax_parse(text, &finder);
        at = finder.at;
        what = std::string("JSON value cannot be read: ") + e.what();
    }
    // Turn the byte offset into a line and column a person can find.
    std::size_t line = 1, col = 1;
    // `at` counts bytes from 1, so the loop passes over those before the failing one. For a first
    // line holding just "{" and at = 8, it passes seven bytes: the newline is the second, the next
    // five move the column from 1 to 6, and the result is 2:6. Columns count bytes, so a non-ASCII
    // character takes several.
    for (std::size_t i = 0; i + 1 < at && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    Log::Error(source + ":" + std::to_string(line) + ":" + std::to_string(col) + ": " + what);
    return std::nullopt;
}

// Returns a copy with the links followed. The base is resolved first, through its own bases, then
// the object is laid over it, then the children of the result are handled. A failure at any depth
// fails the whole call. Something that is not an object passes through unchanged, for Build to
// report.
std::optional<json> TemplateLoader::ResolveExtends(const json& object, const std::string& source, int depth) {
    if (!object.is_object()) return object;
    json result = object;
    if (object.contains("extends")) {
        // A template that extends itself is read sixteen times, at depths 0 to 15, before this
        // stops it.
        if (depth >= kMaxExtendsDepth) {
            Log::Error(source + ": \"extends\" nests too deep (a template extends itself?)");
            return std::nullopt;
        }
        if (!object["extends"].is_string()) {
            Log::Error(source + ": at /extends: expected a resource path");
            return std::nullopt;
        }
        std::string basePath = object["extends"].get<std::string>();
        auto file = Resources::FindFile(basePath, {".json"});
        if (!file) {
            Log::Error(source + ": at /extends: template '" + basePath + "' not found");
            return std::nullopt;
        }
        auto text = Resources::ReadFile(*file);
        auto base = text ? ParseJson(*text, *file) : std::nullopt;
        if (!base) return std::nullopt;
        // The base's own file name goes along, so errors in it are reported against that file.
        auto resolvedBase = ResolveExtends(*base, *file, depth + 1);
        if (!resolvedBase) return std::nullopt;
        result = MergeObjects(*resolvedBase, object);
        result.erase("extends");
    }
    // Children may extend templates of their own.
    if (result.contains("children") && result["children"].is_array()) {
        // Works on the merged list, so children that the object added to those of its base are
        // resolved too.
        for (auto& child : result["children"]) {
            auto r = ResolveExtends(child, source, depth + 1);
            if (!r) return std::nullopt;
            child = std::move(*r);
        }
    }
    return result;
}

// Null means the links could not be resolved or the root is not an object; errors in single fields
// still give an object. `resolved` has to live until ApplyFields returns, as the queue points into
// it.
std::unique_ptr<GameObject> TemplateLoader::FromJson(const json& object, const std::string& source) {
    auto resolved = ResolveExtends(object, source);
    if (!resolved) return nullptr;
    FileContext ctx(source);
    auto root = ctx.Build(*resolved, "");
    if (!root) return nullptr;
    ctx.SetRoots({root.get()}, false);
    ctx.ApplyFields();
    root->RecomputeActivation();
    return root;
}

// Logs only a missing or unreadable file, because the later steps log their own failures.
std::unique_ptr<GameObject> TemplateLoader::LoadTemplateFile(const std::string& resourcePath) {
    auto file = Resources::FindFile(resourcePath, {".json"});
    if (!file) {
        Log::Error("template not found: '" + resourcePath + "' under " + Resources::Root());
        return nullptr;
    }
    auto text = Resources::ReadFile(*file);
    if (!text) {
        Log::Error("template could not be read: " + *file);
        return nullptr;
    }
    auto j = ParseJson(*text, *file);
    if (!j) return nullptr;
    return FromJson(*j, *file);
}

// Links are resolved for all objects before any is built, and one failure there gives up the whole
// scene. An entry that is not an object is merely left out, and a bad name falls back to "Scene".
std::optional<TemplateLoader::SceneData> TemplateLoader::SceneFromJson(const json& scene, const std::string& source) {
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
        Log::Error(source + ": a scene needs an \"objects\" list");
        return std::nullopt;
    }
    SceneData data;
    data.name = "Scene";
    if (scene.contains("name")) {
        if (scene["name"].is_string()) data.name = scene["name"].get<std::string>();
        else Log::Error(source + ": at /name: \"name\" must be a text");
    }
    FileContext ctx(source);
    std::vector<GameObject*> raw;
    const json& objects = scene["objects"];
    // Holds the merged objects until the fields are set; it must not change once building has
    // begun.
    std::vector<json> resolved;
    resolved.reserve(objects.size());
    for (auto& o : objects) {
        auto r = ResolveExtends(o, source);
        if (!r) return std::nullopt;
        resolved.push_back(std::move(*r));
    }
    for (std::size_t i = 0; i < resolved.size(); ++i) {
        if (auto root = ctx.Build(resolved[i], "/objects/" + std::to_string(i))) {
            // Taken before the move; the object stays where it is when its ownership passes to
            // `data`.
            raw.push_back(root.get());
            data.roots.push_back(std::move(root));
        }
    }
    // Set once every root is built, so a field in one root can refer to an object under another.
    ctx.SetRoots(raw, true);
    ctx.ApplyFields();
    for (auto& r : data.roots) r->RecomputeActivation();
    return data;
}

// Reads exactly the path given, without the resource lookup that LoadTemplateFile makes.
std::optional<TemplateLoader::SceneData> TemplateLoader::LoadSceneFile(const std::string& file) {
    auto text = Resources::ReadFile(file);
    if (!text) {
        Log::Error("scene file could not be read: " + file);
        return std::nullopt;
    }
    auto j = ParseJson(*text, file);
    if (!j) return std::nullopt;
    return SceneFromJson(*j, file);
}

}  // namespace platform
