#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class GameObject;

// Turns template and scene files (JSON) into dormant object trees. An object is written as
//   {"name", "active", "layer", "tag", "position", "rotation" (Euler degrees), "scale",
//    "rect": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta"},
//    "components": [{"type": "Name", "enabled": true, <fields>...}], "children": [...],
//    "extends": "Prefabs/Base"}
// "extends" merges a base template first: plain keys override, components merge by type and
// children by name. A field that refers to another object of the file is written as its path from
// the file's root ("Model/Body"; in scene files the path starts with a root's name).
// Errors name the file and the place in it; bad values are skipped, the rest still loads.
class TemplateLoader {
public:
    // "<resource root>/<path>.json" as a template; nullptr (and a log line) when missing or malformed.
    static std::unique_ptr<GameObject> LoadTemplateFile(const std::string& resourcePath);
    static std::unique_ptr<GameObject> FromJson(const nlohmann::json& object, const std::string& source);

    struct SceneData {
        std::string name;
        std::vector<std::unique_ptr<GameObject>> roots;
    };
    // A scene file {"name": ..., "objects": [...]} read from a file path.
    static std::optional<SceneData> LoadSceneFile(const std::string& file);
    static std::optional<SceneData> SceneFromJson(const nlohmann::json& scene, const std::string& source);

    // Parses JSON text; on a syntax error logs "<source>:<line>:<column>: ..." and returns nothing.
    static std::optional<nlohmann::json> ParseJson(const std::string& text, const std::string& source);
    // Applies "extends" recursively (resource paths of other templates).
    static std::optional<nlohmann::json> ResolveExtends(const nlohmann::json& object, const std::string& source, int depth = 0);
};

}  // namespace platform
