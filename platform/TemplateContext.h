#pragma once
#include <string>
#include <typeinfo>

namespace platform {

class GameObject;

// What a field reader needs while a template or scene file is turned into objects: the objects of
// the same file by path, and a place to report bad values (with file and position).
class TemplateContext {
public:
    virtual ~TemplateContext() = default;
    // Path of an object inside the file being read ("" or "." is the file's root object).
    virtual GameObject* ResolvePath(const std::string& path) = 0;
    // A template loaded from the resource store ("Prefabs/...").
    virtual GameObject* ResolveResource(const std::string& path) = 0;
    virtual void Error(const std::string& message) = 0;
};

}  // namespace platform
