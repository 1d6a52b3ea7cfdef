#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/TemplateContext.h"

namespace platform {

// Where a content reader is in a JSON file (animator controllers, clips, particle definitions), so
// that each error line names the file and the place: "Animations/Melee: at /layers/0/states/2: ...".
// Bad values are reported and skipped; the reader goes on with the rest.
class JsonReadContext : public TemplateContext {
public:
    explicit JsonReadContext(std::string source) : source_(std::move(source)) {}

    GameObject* ResolvePath(const std::string&) override { return nullptr; }
    GameObject* ResolveResource(const std::string&) override { return nullptr; }
    void Error(const std::string& message) override {
        Log::Error(source_ + ": at " + (place.empty() ? std::string("/") : place) + ": " + message);
        ++errors_;
    }

    // The text under `key` of `object`, or `fallback` when the object has none; a value that is not
    // a text is reported (at the current place) and the fallback used.
    std::string Text(const nlohmann::json& object, const char* key, std::string fallback) {
        if (!object.is_object()) return fallback;
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (it->is_string()) return it->get<std::string>();
        Error(std::string("\"") + key + "\" must be a text");
        return fallback;
    }

    // The place of what is being read ("/layers/0/states/2"), set by the reader as it walks.
    std::string place;
    const std::string& source() const { return source_; }
    int errors() const { return errors_; }

private:
    std::string source_;
    int errors_ = 0;
};

}  // namespace platform
