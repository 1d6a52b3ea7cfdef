#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Matrix4x4.h"
#include "platform/RectTransform.h"
#include "platform/Vector3.h"
#include "platform/render/GLApi.h"
#include "platform/render/MeshBatcher.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShaderProgram.h"

namespace platform {

class Camera;
class Canvas;
class Engine;
class Graphic;
class Mesh;
class ParticleSystem;
class RenderTextureCache;
class Sprite;
class SpriteBatch;
class TextureCache;

// Draws an engine's scenes with OpenGL ES 3.0 into a render target: first every camera with a
// targetTexture into its RenderTexture (by depth), then for each screen camera (in depth order)
// the solid meshes, blob shadows, transparent meshes, lines, particles and world-space canvases it
// sees; then the screen-space interface over everything (RawImages show the render textures).
// Render textures hold premultiplied colour, so a transparent background stays transparent and a
// model's soft edges blend over the panel without a dark fringe. Meshes are instanced per
// batch (see MeshBatcher); flat pieces stream through one sprite batch. The GL functions come from
// the loader given to Initialize, and the context they belong to must be current whenever the
// renderer is used or destroyed.
class Renderer {
public:
    using Stats = RenderStats;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Initialize(const GLApi::ProcLoader& loader, std::string* error = nullptr);
    bool initialized() const { return ready_; }
    const GLApi& gl() const { return gl_; }

    // Draws the engine's active and keep-alive scenes.
    void Render(Engine& engine, const RenderTarget& target);
    // Of the last Render.
    const Stats& stats() const { return stats_; }

    // RGBA8 pixels of a rectangle of the target's framebuffer (origin bottom-left), rows returned
    // top row first as image files store them.
    std::vector<std::uint8_t> ReadPixels(const RenderTarget& target, int x, int y, int width, int height) const;

    // GPU copies of RenderTextures the renderer holds (they go once the RenderTexture is gone).
    std::size_t renderTextureCount() const;
    bool HoldsRenderTexture(std::uint64_t id) const;

    // Driver strings, for logs.
    std::string DescribeContext() const;

private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0, instances = 0;
        GLsizei indexCount = 0;
        std::weak_ptr<const Mesh> mesh;
    };
    struct View {
        Matrix4x4 viewProjection;
        Matrix4x4 view;
        Vector3 position;
        Vector3 forward;
        Vector3 right;
        Vector3 up;
        std::uint32_t cullingMask = 0xFFFFFFFFu;
    };

    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    void ReleaseMeshes();
    // intoTexture: the clear keeps the background's alpha (premultiplied) for the interface.
    void RenderCamera(Engine& engine, Camera& camera, const std::vector<Graphic*>& graphics, bool intoTexture = false);
    // The passes of the cameras with a target texture, and a first clear of render textures that
    // RawImages show but no camera has drawn into yet.
    void RenderIntoTextures(Engine& engine, const std::vector<Camera*>& cameras, const std::vector<Graphic*>& graphics);
    void DrawMeshBatches(const View& view, const std::vector<MeshBatcher::Batch>& batches, bool transparent);
    void DrawShadows(Engine& engine, const View& view);
    void DrawLines(Engine& engine, const View& view);
    void CollectParticleSystems(Engine& engine);
    GLuint ParticleTexture(const std::string& path, float uv[4]);
    void DrawParticles(const View& view);
    // Limits drawing to a screen rectangle (interface masks), or lifts the limit.
    void SetClip(const std::optional<RectTransform::Rect>& clip);
    // Graphics of root canvases for which `include` says yes, in draw order.
    template <class F>
    void DrawGraphics(const std::vector<Graphic*>& graphics, F&& include);
    void SetLightUniforms(Engine& engine, const View& view);

    GLApi gl_;
    bool ready_ = false;
    ShaderProgram meshProgram_, spriteProgram_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<RenderTextureCache> renderTextures_;
    std::unique_ptr<SpriteBatch> sprites_;
    MeshBatcher batcher_;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::vector<float> instanceData_;
    Stats stats_;
    std::uint64_t frame_ = 0;
    RenderTarget target_;
    std::vector<ParticleSystem*> particleSystems_;
    std::map<std::string, std::shared_ptr<Sprite>> particleSprites_;
};

}  // namespace platform
