#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Asset.h"

namespace platform {

class GameObject;

// The resource store: assets by resource path (as the game writes them, without extension) under
// one root folder. Loaded assets are cached. A missing or malformed file yields nothing plus one
// error line naming the file (and for JSON, the place in it).
class Resources {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& path)>;

    static void SetRoot(const std::string& folder);
    static const std::string& Root();

    // Registers how to read assets of type T from files with one of the extensions (".png").
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, std::function<std::shared_ptr<T>(const std::string& file, const std::string& path)> load) {
        RegisterLoaderErased(std::type_index(typeid(T)), std::move(extensions),
                             [load](const std::string& f, const std::string& p) -> std::shared_ptr<Asset> { return load(f, p); });
    }

    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path, typeid(T).name()));
    }
    // Every asset of type T directly in or below the folder, sorted by path.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ListPaths(std::type_index(typeid(T)), folder))
            if (auto a = Load<T>(p)) out.push_back(std::move(a));
        return out;
    }

    // A template (prefab) from "<path>.json": a dormant object tree owned by the store. Instantiate
    // it to use it. nullptr (and a log line) when missing or malformed.
    static GameObject* LoadTemplate(const std::string& path);
    static std::vector<GameObject*> LoadAllTemplates(const std::string& folder);

    // Full file name of a resource with one of the extensions, if it exists.
    static std::optional<std::string> FindFile(const std::string& path, const std::vector<std::string>& extensions);
    static std::optional<std::string> ReadFile(const std::string& file);

    // Drops every cached asset and template (tests, resource reloads).
    static void ClearCache();

private:
    static void RegisterLoaderErased(std::type_index type, std::vector<std::string> extensions, Loader load);
    static std::shared_ptr<Asset> LoadErased(std::type_index type, const std::string& path, const char* typeName);
    static std::vector<std::string> ListPaths(std::type_index type, const std::string& folder);
};

}  // namespace platform
