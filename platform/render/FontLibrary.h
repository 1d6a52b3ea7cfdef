#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/render/Font.h"
#include "platform/render/GlyphAtlas.h"

namespace platform {

// The fonts of the running program and the one atlas their glyphs share. Fonts are resources:
// "Fonts/DejaVuSans" is the default and "Fonts/DejaVuSans-Bold" its bold face; a label naming
// another font F uses "F-Bold" for bold when it exists, else F thickened. Files are looked up in
// the resource root, then the build's own resources folder, then the system's DejaVu fonts, so
// tests that point the resource store elsewhere still draw text.
class FontLibrary {
public:
    static FontLibrary& Instance();

    struct Face {
        Font* font = nullptr;
        bool fauxBold = false;
    };
    // The face for a label (empty name = the default); font nullptr when no file can be read.
    Face Get(const std::string& name, bool bold);
    GlyphAtlas& atlas() { return atlas_; }

    // Lets every Text measure itself with these fonts instead of the fixed estimate.
    static void InstallTextMeasure();
    static void RemoveTextMeasure();

    static constexpr const char* kDefault = "Fonts/DejaVuSans";

private:
    FontLibrary() = default;
    Font* Load(const std::string& resourcePath, bool quiet);

    GlyphAtlas atlas_;
    std::map<std::string, std::unique_ptr<Font>> fonts_;  // null entries: tried and failed
};

}  // namespace platform
