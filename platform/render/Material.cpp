/*
 * Turns JSON into materials and back. Material files reach ReadInto through the loader registered
 * at start-up and FromJson, while template fields reach it through the FieldCodec, which also
 * accepts a path. Both routes report bad values through a TemplateContext and carry on with the
 * remaining keys. The path a material was loaded from decides whether it is written back as a
 * reference or in full.
 */
#include "platform/render/Material.h"

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TemplateLoader.h"

namespace platform {
namespace {

// Reports bad values of a material file with the file and the key.
class MaterialContext : public TemplateContext {
public:
    explicit MaterialContext(std::string source) : source_(std::move(source)) {}
    // Both lookups give nullptr, as a material file has no game objects to refer to.
    GameObject* ResolvePath(const std::string&) override { return nullptr; }
    GameObject* ResolveResource(const std::string&) override { return nullptr; }
    void Error(const std::string& message) override {
        Log::Error(source_ + ": at /" + key + ": " + message);
    }
    // ReadInto sets this before reading each value, so Error can name the key at fault.
    std::string key;

private:
    std::string source_;
};

// Keys that are absent leave the member as it was. `named` is the same object as `ctx` for files
// and null for inline materials, whose errors go to the template's own context.
void ReadInto(Material& m, const nlohmann::json& j, TemplateContext& ctx, MaterialContext* named) {
    if (!j.is_object()) {
        ctx.Error("a material must be an object");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (named) named->key = it.key();
        const std::string& k = it.key();
        const nlohmann::json& v = it.value();
        if (k == "color") {
            FieldCodec<Color>::Read(m.color, v, ctx);
        } else if (k == "emissive") {
            FieldCodec<Color>::Read(m.emissive, v, ctx);
        } else if (k == "unlit") {
            FieldCodec<bool>::Read(m.unlit, v, ctx);
        } else if (k == "transparent") {
            FieldCodec<bool>::Read(m.transparent, v, ctx);
        } else if (k == "texture") {
            if (v.is_null()) continue;
            if (!v.is_string()) {
                ctx.Error("expected a sprite path");
                continue;
            }
            m.texturePath = v.get<std::string>();
            // The path is stored before loading, so ToJson still writes it when the sprite cannot
            // be loaded.
            m.texture = Resources::Load<Sprite>(m.texturePath);
            if (!m.texture) ctx.Error("texture '" + m.texturePath + "' could not be loaded");
        } else if (k == "name") {
            continue;
        } else {
            ctx.Error("unknown material key '" + k + "'");
        }
    }
}

// Initialising this constant runs the lambda, which registers the .json loader during static
// initialisation.
const bool registeredAtStart = [] {
    Resources::RegisterLoader<Material>({".json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<Material> {
        auto text = Resources::ReadFile(file);
        if (!text) return nullptr;
        auto j = TemplateLoader::ParseJson(*text, file);
        if (!j) return nullptr;
        // FromJson would log a non-object and still return a default material; checking here makes
        // the load fail with nullptr instead.
        if (!j->is_object()) {
            Log::Error(file + ": a material must be a JSON object");
            return nullptr;
        }
        auto m = Material::FromJson(*j, file);
        m->path = path;
        return m;
    });
    return true;
}();

}  // namespace

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& j, const std::string& source) {
    auto m = std::make_shared<Material>();
    MaterialContext ctx(source);
    ReadInto(*m, j, ctx, &ctx);
    return m;
}

nlohmann::json Material::ToJson() const {
    nlohmann::json j = {{"color", FieldCodec<Color>::Write(color)}, {"unlit", unlit}, {"transparent", transparent},
                        {"emissive", FieldCodec<Color>::Write(emissive)}};
    if (!texturePath.empty()) j["texture"] = texturePath;
    return j;
}

std::shared_ptr<Material> Material::Solid(Color c, bool unlitFlag) {
    auto m = std::make_shared<Material>();
    m->color = c;
    m->unlit = unlitFlag;
    // Transparency follows from alpha: 0.5 turns blending on, 1 leaves the material solid.
    m->transparent = c.a < 1;
    return m;
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(*this);
    // With the path kept, Write would save the clone as a reference to the original file and lose
    // its changes. The texture is still shared with the original.
    m->path.clear();
    return m;
}

void FieldCodec<std::shared_ptr<Material>>::Read(std::shared_ptr<Material>& m, const nlohmann::json& j, TemplateContext& ctx) {
    if (j.is_null()) {
        m.reset();
    } else if (j.is_string()) {
        auto loaded = Resources::Load<Material>(j.get<std::string>());
        // On failure `m` keeps the material it had.
        if (!loaded) ctx.Error("material '" + j.get<std::string>() + "' could not be loaded");
        else m = std::move(loaded);
    } else if (j.is_object()) {
        // Starts from a new Material, so nothing carries over from the old value and other holders
        // of that one are unaffected.
        auto inlined = std::make_shared<Material>();
        ReadInto(*inlined, j, ctx, nullptr);
        m = std::move(inlined);
    } else {
        ctx.Error("expected a material path or a material object");
    }
}

nlohmann::json FieldCodec<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m) {
    if (!m) return nullptr;
    if (!m->path.empty()) return m->path;
    return m->ToJson();
}

}  // namespace platform
