/*
 * Finds files below one root folder by relative path, reads them through the loader registered for
 * the requested type and keeps the results in a single shared store. LoadErased handles assets:
 * cache first, then loader, then the record of failures, then the disk. Templates take a parallel
 * path through TemplateLoader and have their own cache and failure record. The listing functions
 * walk folders and return paths in the form the load functions accept. A failure is remembered
 * until ClearCache, so a file added later is not noticed before that.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TemplateLoader.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};

struct Store {
    std::string root = STACKFRONT_RESOURCES_DIR;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    // Keyed by type as well as path, so the same path can be loaded as two asset types without one
    // replacing the other.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    std::map<std::pair<std::type_index, std::string>, bool> failed;  // report a bad file once
    std::map<std::string, std::unique_ptr<GameObject>> templates;
    std::map<std::string, bool> failedTemplates;
};

Store& S() {
    static Store s;
    return s;
}

// Any ".." part is refused, even where the path would end up inside the root again: "ui/../icons"
// fails just as "../icons" does.
bool ValidPath(const std::string& path) {
    // Resource paths are relative and stay inside the store.
    if (path.empty() || path[0] == '/') return false;
    fs::path p(path);
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}

void RegisterBuiltIns() {
    // The flag keeps later calls from overwriting a TextAsset loader that was registered after the
    // first load.
    static bool done = false;
    if (done) return;
    done = true;
    Resources::RegisterLoader<TextAsset>({".txt", ".csv", ".json"}, [](const std::string& file, const std::string& path) {
        auto text = Resources::ReadFile(file);
        if (!text) return std::shared_ptr<TextAsset>();
        auto a = std::make_shared<TextAsset>();
        a->path = path;
        a->text = std::move(*text);
        return a;
    });
}

}  // namespace

void Resources::SetRoot(const std::string& folder) {
    // Cache keys are relative to the root, so entries from the old folder would otherwise answer
    // for the new one. Setting the same root again keeps the cache.
    if (S().root != folder) ClearCache();
    S().root = folder;
}

const std::string& Resources::Root() { return S().root; }

void Resources::RegisterLoaderErased(std::type_index type, std::vector<std::string> extensions, Loader load) {
    S().loaders[type] = {std::move(extensions), std::move(load)};
}

std::optional<std::string> Resources::FindFile(const std::string& path, const std::vector<std::string>& extensions) {
    if (!ValidPath(path)) return std::nullopt;
    // The order of extensions is a priority: with .txt before .json, "ui/help" finds help.txt even
    // if help.json exists.
    for (auto& ext : extensions) {
        fs::path f = fs::path(S().root) / (path + ext);
        std::error_code ec;
        if (fs::is_regular_file(f, ec)) return f.string();
    }
    return std::nullopt;
}

std::optional<std::string> Resources::ReadFile(const std::string& file) {
    // Binary mode keeps the bytes as they are, with no translation of line endings.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::shared_ptr<Asset> Resources::LoadErased(std::type_index type, const std::string& path, const char* typeName) {
    RegisterBuiltIns();
    Store& s = S();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto lit = s.loaders.find(type);
    // A missing loader is not recorded as a failure, so the same request can succeed once a loader
    // has been registered.
    if (lit == s.loaders.end()) {
        Log::Error(std::string("no loader for resources of type ") + typeName + " (asked for '" + path + "')");
        return nullptr;
    }
    if (s.failed.count(key)) return nullptr;
    auto file = FindFile(path, lit->second.extensions);
    if (!file) {
        s.failed[key] = true;
        Log::Error("resource not found: '" + path + "' under " + s.root);
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    // A loader may fail by throwing a std::exception or by returning null; both end in the null
    // check below and are remembered.
    try {
        asset = lit->second.load(*file, path);
    } catch (const std::exception& e) {
        Log::Error("resource '" + *file + "' could not be read: " + e.what());
    }
    if (!asset) {
        s.failed[key] = true;
        Log::Error("resource could not be loaded: " + *file);
        return nullptr;
    }
    asset->path = path;
    s.cache[key] = asset;
    return asset;
}

std::vector<std::string> Resources::ListPaths(std::type_index type, const std::string& folder) {
    RegisterBuiltIns();
    std::vector<std::string> out;
    auto lit = S().loaders.find(type);
    if (lit == S().loaders.end() || !ValidPath(folder)) return out;
    fs::path base = fs::path(S().root) / folder;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return out;
    // The error-code forms make a failed step end the walk instead of throwing, leaving what was
    // found so far.
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        auto& exts = lit->second.extensions;
        if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
        fs::path rel = fs::relative(it->path(), S().root, ec);
        std::string p = rel.replace_extension("").generic_string();
        // Files differing only in extension share one resource path: a.txt and a.json are both "a"
        // and must be listed once.
        if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
    }
    // Directory order is unspecified, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    Store& s = S();
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.get();
    if (s.failedTemplates.count(path)) return nullptr;
    auto tree = TemplateLoader::LoadTemplateFile(path);
    if (!tree) {
        s.failedTemplates[path] = true;
        return nullptr;
    }
    // The pointer is taken before ownership moves into the store. It stays valid until the
    // templates are cleared, and the caller must not delete it.
    GameObject* raw = tree.get();
    s.templates[path] = std::move(tree);
    return raw;
}

std::vector<GameObject*> Resources::LoadAllTemplates(const std::string& folder) {
    std::vector<GameObject*> out;
    if (!ValidPath(folder)) return out;
    fs::path base = fs::path(S().root) / folder;
    std::error_code ec;
    std::vector<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        paths.push_back(fs::relative(it->path(), S().root, ec).replace_extension("").generic_string());
    }
    std::sort(paths.begin(), paths.end());
    for (auto& p : paths)
        if (GameObject* g = LoadTemplate(p)) out.push_back(g);
    return out;
}

// Assets still held through a shared_ptr live on, but templates are owned here alone and
// destroyed, so pointers from LoadTemplate must not be used afterwards.
void Resources::ClearCache() {
    S().cache.clear();
    S().failed.clear();
    S().templates.clear();
    S().failedTemplates.clear();
}

}  // namespace platform
