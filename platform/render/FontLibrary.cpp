/*
 * Turns a label's font name into a loaded font. Get builds the resource path and chooses between
 * bold and plain, Load answers from the cache or reads the file LocateFont finds, and each parsed
 * font draws into the library's one atlas. Loaded fonts are owned here and not dropped, so the
 * pointer in a Face lasts as long as the library.
 */
#include "platform/render/FontLibrary.h"

#include <filesystem>
#include <optional>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

std::optional<std::string> LocateFont(const std::string& resourcePath) {
    if (auto f = Resources::FindFile(resourcePath, {".ttf", ".otf"})) return f;
    namespace fs = std::filesystem;
    // With an error code, is_regular_file reports an unreadable path as absent instead of
    // throwing.
    std::error_code ec;
    for (const char* ext : {".ttf", ".otf"}) {
        fs::path built = fs::path(STACKFRONT_RESOURCES_DIR) / (resourcePath + ext);
        if (fs::is_regular_file(built, ec)) return built.string();
    }
    // The system copy of the default faces (Debian's fonts-dejavu-core).
    std::string base = fs::path(resourcePath).filename().string();
    if (base.rfind("DejaVu", 0) == 0) {
        fs::path system = fs::path("/usr/share/fonts/truetype/dejavu") / (base + ".ttf");
        if (fs::is_regular_file(system, ec)) return system.string();
    }
    return std::nullopt;
}

}  // namespace

FontLibrary& FontLibrary::Instance() {
    static FontLibrary library;
    return library;
}

Font* FontLibrary::Load(const std::string& resourcePath, bool quiet) {
    auto it = fonts_.find(resourcePath);
    if (it != fonts_.end()) return it->second.get();
    std::unique_ptr<Font> font;
    if (auto file = LocateFont(resourcePath)) {
        if (auto bytes = Resources::ReadFile(*file)) font = Font::FromBytes(std::move(*bytes), resourcePath, &atlas_);
    } else if (!quiet) {
        Log::Error("font '" + resourcePath + "' not found under " + Resources::Root());
    }
    Font* raw = font.get();
    // A null result is stored too, so a font that is missing or cannot be parsed is searched for
    // only once.
    fonts_[resourcePath] = std::move(font);
    return raw;
}

FontLibrary::Face FontLibrary::Get(const std::string& name, bool bold) {
    std::string path = name.empty() ? std::string(kDefault) : name;
    if (path.find('/') == std::string::npos) path = "Fonts/" + path;
    Face face;
    if (bold) {
        // A named font may well have no bold file, so that miss is silent and the plain face is
        // thickened; a missing default bold is logged.
        if (Font* b = Load(path + "-Bold", !name.empty())) {
            face.font = b;
            return face;
        }
        face.fauxBold = true;
    }
    face.font = Load(path, false);
    // The name test ends the recursion: the second call has an empty name, so if the default
    // cannot be loaded either, the null font is returned.
    if (!face.font && !name.empty()) return Get("", bold);  // a label with an unknown font still shows
    return face;
}

void FontLibrary::InstallTextMeasure() {
    Text::SetMeasureFunction([](const Text& t) { return TextLayout::Measure(t); });
}

void FontLibrary::RemoveTextMeasure() { Text::SetMeasureFunction({}); }

}  // namespace platform
