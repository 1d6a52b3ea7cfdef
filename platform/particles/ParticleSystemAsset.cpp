/*
 * Turns JSON text into particle definition assets: a loader registered during static
 * initialisation reads the resource file, and FromText parses it, giving null for an unreadable
 * file, unparsable text or a root that is not an object.
 */
#include "platform/particles/ParticleSystemAsset.h"

#include "platform/Resources.h"
#include "platform/TemplateLoader.h"
#include "platform/animation/JsonReadContext.h"

namespace platform {
namespace {

const bool registered = [] {
    Resources::RegisterLoader<ParticleSystemAsset>({".json"}, [](const std::string& file, const std::string& path) {
        auto text = Resources::ReadFile(file);
        return text ? ParticleSystemAsset::FromText(*text, path) : nullptr;
    });
    return true;
}();

}  // namespace

std::shared_ptr<ParticleSystemAsset> ParticleSystemAsset::FromText(const std::string& text, const std::string& source) {
    auto j = TemplateLoader::ParseJson(text, source);
    if (!j) return nullptr;
    JsonReadContext ctx(source);
    if (!j->is_object()) {
        ctx.Error("a particle definition is an object of settings");
        return nullptr;
    }
    auto asset = std::make_shared<ParticleSystemAsset>();
    // Read reports an unknown key and moves on, so such a file still yields an asset.
    asset->definition.Read(*j, ctx);
    return asset;
}

}  // namespace platform
