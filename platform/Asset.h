#pragma once
#include <string>

namespace platform {

// Something loaded from the resource store and shared by everyone who asks for the same path.
class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  // resource path, without extension
};

// A text resource (data tables, JSON files read by code).
class TextAsset : public Asset {
public:
    std::string text;
};

}  // namespace platform
