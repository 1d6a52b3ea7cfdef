/*
 * Draws an engine's scenes and interface with GL, one call to Render per frame. Render lists the
 * graphics, particle systems and cameras once, runs the cameras that draw into textures first so
 * that later passes can sample them, then the screen cameras by depth and last the overlay
 * interface. Within a camera, meshes go out as instanced batches and the flat pieces through one
 * shared sprite batch. target_ describes the rectangle being drawn into and must be set before a
 * camera pass, because clipping and mesh detail are worked out from it. The GL context must be
 * current throughout.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstddef>
#include <cstring>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/input/Screen.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticlesModule.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GroundRing.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/LiveList.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderTextureCache.h"
#include "platform/render/Shaders.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiGeometry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

namespace platform {
namespace {

// Six groups of four floats: four for the matrix, one for the colour, one for the glow with a 0 as
// its last float. The attribute stride in Upload and the packing in DrawMeshBatches both rest on
// this count.
constexpr int kInstanceFloats = 24;  // model matrix, colour, glow
// Only the red, green and blue are used; each shadow brings its own alpha.
const Color kShadowColor{0.07f, 0.05f, 0.1f, 1};

// Scales the colour by its alpha, the form render textures hold: white at half alpha (1, 1, 1,
// 0.5) becomes (0.5, 0.5, 0.5, 0.5).
Color Premultiplied(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

// The layer picks one bit of the mask: layer 5 tests 1 << 5 = 32. The & 31 keeps the shift inside
// 32 bits, as a wider one is undefined, so layer 33 tests bit 1. A component without a game object
// matches no mask.
bool InMask(const Component* c, std::uint32_t mask) {
    const GameObject* g = c->gameObject();
    return g && (mask & (1u << (static_cast<unsigned>(g->layer) & 31u)));
}

}  // namespace

Renderer::Renderer() = default;

// Deletes GL objects, so the context must still be current, which RenderModule::Detach sees to.
// The sprite batch was built on spriteProgram_ and goes before it.
Renderer::~Renderer() {
    if (!ready_) return;
    ReleaseMeshes();
    sprites_.reset();
    renderTextures_.reset();
    textures_.reset();
    meshProgram_.Release();
    spriteProgram_.Release();
}

// The steps depend on each other: the function table comes first because the rest calls through
// it, then the programs, then the caches and the sprite batch. ready_ is set last, so after a
// failure Render and ReadPixels do nothing.
bool Renderer::Initialize(const GLApi::ProcLoader& loader, std::string* error) {
    std::string why;
    if (!gl_.Load(loader, &why)) {
        if (error) *error = why;
        Log::Error("renderer: " + why);
        return false;
    }
    if (!meshProgram_.Build(gl_, "mesh", Shaders::kMeshVertex, Shaders::kMeshFragment) ||
        !spriteProgram_.Build(gl_, "sprite", Shaders::kSpriteVertex, Shaders::kSpriteFragment)) {
        if (error) *error = "shaders do not build (see the log)";
        return false;
    }
    textures_ = std::make_unique<TextureCache>(gl_);
    renderTextures_ = std::make_unique<RenderTextureCache>(gl_);
    sprites_ = std::make_unique<SpriteBatch>(gl_, spriteProgram_, stats_);
    sprites_->SetPlainTexture(textures_->white());
    ready_ = true;
    return true;
}

std::size_t Renderer::renderTextureCount() const { return renderTextures_ ? renderTextures_->size() : 0; }

bool Renderer::HoldsRenderTexture(std::uint64_t id) const { return renderTextures_ && renderTextures_->Has(id); }

std::string Renderer::DescribeContext() const {
    if (!gl_.loaded()) return "no GL context";
    auto str = [&](GLenum e) {
        // glGetString returns null on an error, and a std::string must not be built from null, so
        // a question mark takes its place.
        const GLubyte* s = gl_.GetString(e);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return str(GL_VERSION) + " / " + str(GL_RENDERER);
}

// ---- meshes --------------------------------------------------------------------------------------

Renderer::GpuMesh* Renderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
    // The copy is keyed on the mesh's id and made once: vertices changed later under the same id
    // are not uploaded again.
    auto it = meshes_.find(mesh->id());
    if (it != meshes_.end()) return &it->second;
    GpuMesh g;
    // Held weakly, so the cache does not keep a mesh alive; the periodic sweep in Render deletes
    // the buffers after it has expired.
    g.mesh = mesh;
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    gl_.GenVertexArrays(1, &g.vao);
    gl_.GenBuffers(1, &g.vbo);
    gl_.GenBuffers(1, &g.ibo);
    gl_.GenBuffers(1, &g.instances);
    // The vertex array records the attribute layouts and the index buffer bound from here on, so
    // drawing needs to bind only this one object to have them all back.
    gl_.BindVertexArray(g.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)), mesh->vertices.data(), GL_STATIC_DRAW);
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(MeshVertex, uv)));
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint16_t)), mesh->indices.data(),
                   GL_STATIC_DRAW);
    // VertexAttribPointer takes whichever array buffer is bound when it is called. Binding the
    // instance buffer here sends the attributes below to it, while 0 to 2 keep reading the mesh's
    // vertices.
    gl_.BindBuffer(GL_ARRAY_BUFFER, g.instances);
    const auto istride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    for (GLuint i = 0; i < 6; ++i) {
        gl_.EnableVertexAttribArray(3 + i);
        // Attribute 3 + i starts i * 16 bytes into an instance: 3 to 6 cover the matrix, 7 the
        // colour at byte 64 and 8 the glow at byte 80. The divisor of 1 below moves them on once
        // per instance instead of once per vertex.
        gl_.VertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, istride, at(i * 4 * sizeof(float)));
        gl_.VertexAttribDivisor(3 + i, 1);
    }
    // Unbound at once, because an index buffer bound later would otherwise be recorded into this
    // mesh's vertex array.
    gl_.BindVertexArray(0);
    return &meshes_.emplace(mesh->id(), g).first->second;
}

void Renderer::ReleaseMeshes() {
    for (auto& [id, g] : meshes_) {
        gl_.DeleteVertexArrays(1, &g.vao);
        GLuint buffers[3] = {g.vbo, g.ibo, g.instances};
        gl_.DeleteBuffers(3, buffers);
    }
    meshes_.clear();
}

void Renderer::SetLightUniforms(Engine& engine, const View& view) {
    // Without an active light the uniforms come from a default-built Light, so they hold defined
    // values and not those of an earlier frame.
    Light fallback;
    const Light* light = Light::Active(engine);
    if (!light) light = &fallback;
    Vector3 l = light->DirectionToLight();
    Color c = light->color * light->intensity;
    gl_.Uniform3f(meshProgram_.Uniform("uLightDir"), l.x, l.y, l.z);
    gl_.Uniform3f(meshProgram_.Uniform("uLightColor"), c.r, c.g, c.b);
    gl_.Uniform3f(meshProgram_.Uniform("uAmbientSky"), light->ambientSky.r, light->ambientSky.g, light->ambientSky.b);
    gl_.Uniform3f(meshProgram_.Uniform("uAmbientGround"), light->ambientGround.r, light->ambientGround.g, light->ambientGround.b);
    gl_.Uniform3f(meshProgram_.Uniform("uCameraPos"), view.position.x, view.position.y, view.position.z);
}

void Renderer::DrawMeshBatches(const View& view, const std::vector<MeshBatcher::Batch>& batches, bool transparent) {
    // Draws only the batches whose transparency matches, so RenderCamera can run the same list
    // twice with the ground marks in between. GL state is set when the first match turns up; a
    // pass without matches changes none.
    bool any = false;
    for (const auto& b : batches) {
        if (b.transparent != transparent) continue;
        if (!any) {
            any = true;
            meshProgram_.Use();
            gl_.UniformMatrix4fv(meshProgram_.Uniform("uViewProj"), 1, GL_FALSE, view.viewProjection.data());
            gl_.Uniform1i(meshProgram_.Uniform("uTex"), 0);
            gl_.Enable(GL_DEPTH_TEST);
            gl_.Enable(GL_CULL_FACE);
            gl_.CullFace(GL_BACK);
            // Meshes wind their front faces clockwise as seen through a camera of this left-handed world.
            gl_.FrontFace(GL_CW);
            if (transparent) {
                gl_.Enable(GL_BLEND);
                // Colour is weighted by alpha, but alpha itself enters with factor 1, so a render
                // texture ends up with the right coverage: 0.5 drawn over 0 stays 0.5, where
                // GL_SRC_ALPHA would give 0.25.
                gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                // Transparent meshes are still tested against the opaque depth but write none, so
                // one of them cannot cut away another that is drawn after it.
                gl_.DepthMask(GL_FALSE);
            } else {
                gl_.Disable(GL_BLEND);
                gl_.DepthMask(GL_TRUE);
            }
        }
        GpuMesh* g = Upload(b.mesh);
        // Holds one batch at a time and is overwritten by the next; the resize makes room for the
        // raw copies below, which do no bounds checks.
        instanceData_.resize(b.instances.size() * kInstanceFloats);
        float* out = instanceData_.data();
        for (const auto& inst : b.instances) {
            std::memcpy(out, inst.model.data(), 16 * sizeof(float));
            const float rest[8] = {inst.color.r, inst.color.g, inst.color.b, inst.color.a, inst.emissive.r, inst.emissive.g, inst.emissive.b, 0};
            std::memcpy(out + 16, rest, sizeof rest);
            out += kInstanceFloats;
        }
        gl_.ActiveTexture(GL_TEXTURE0);
        gl_.BindTexture(GL_TEXTURE_2D, b.texture ? textures_->Get(b.texture) : textures_->white());
        gl_.Uniform4f(meshProgram_.Uniform("uUvRect"), b.uv[0], b.uv[1], b.uv[2], b.uv[3]);
        gl_.Uniform1f(meshProgram_.Uniform("uUnlit"), b.unlit ? 1.0f : 0.0f);
        gl_.BindVertexArray(g->vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, g->instances);
        // Replaces the buffer's whole content. The same mesh may appear in several batches of a
        // frame, and GL lets draws already issued keep the data they were given.
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)), instanceData_.data(), GL_STREAM_DRAW);
        gl_.DrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(b.instances.size()));
        gl_.BindVertexArray(0);
        stats_.drawCalls += 1;
        // Three indices make a triangle and each instance repeats them: 36 indices and 10
        // instances count as 120.
        stats_.triangles += g->indexCount / 3 * static_cast<int>(b.instances.size());
    }
    if (any) {
        // Hands the next pass depth writing on and blending off, whichever kind of batch was
        // drawn.
        gl_.DepthMask(GL_TRUE);
        gl_.Disable(GL_BLEND);
    }
}

// ---- flat pieces ---------------------------------------------------------------------------------

void Renderer::DrawShadows(Engine& engine, const View& view) {
    // Shadows and rings share one vertex list and go out in one Draw, so their order in the list
    // is the order in which they blend.
    std::vector<SpriteVertex> verts;
    std::vector<std::uint16_t> idx;
    // A flat square on the ground showing one half of the ground-marks texture.
    auto square = [&](Vector3 centre, float radius, float y, float u0, Color color) {
        const float xs[4] = {-1, -1, 1, 1}, zs[4] = {-1, 1, 1, -1};
        // Taken before the corners are added, so the indices start at this square's own first
        // vertex: the third square has base 8 and gets 8, 9, 10 and 8, 10, 11.
        auto base = static_cast<std::uint16_t>(verts.size());
        for (int i = 0; i < 4; ++i) {
            SpriteVertex v;
            v.x = centre.x + xs[i] * radius;
            v.y = y;
            v.z = centre.z + zs[i] * radius;
            // u covers half the texture's width: the left and right corners get u0 and u0 + 0.5.
            // Shadows pass 0 for the left half, rings 0.5 for the right one.
            v.u = u0 + (xs[i] + 1) * 0.25f;
            v.v = (zs[i] + 1) * 0.5f;
            v.SetColor(color);
            verts.push_back(v);
        }
        idx.insert(idx.end(), {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2), base,
                               static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
    };
    LiveList<BlobShadow>::ForEach(engine, [&](BlobShadow* s) {
        // A mark whose four corners would pass the batch's vertex limit is left out for this
        // frame. Rings count against the same limit and come second, so shadows are served first.
        if (!InMask(s, view.cullingMask) || verts.size() + 4 > SpriteBatch::kMaxVertices) return;
        BlobShadow::Disc d = s->Resolve();
        // An alpha of 0.002 is about half a step of an 8-bit channel (0.002 * 255 = 0.51), so a
        // mark below it would hardly change a pixel.
        if (d.alpha <= 0.002f || d.radius <= 0) return;
        // Lifted a hair above the ground so it never fights the board for depth.
        square(d.centre, d.radius, d.centre.y + 0.01f, 0, {kShadowColor.r, kShadowColor.g, kShadowColor.b, d.alpha});
    });
    // Rings after the shadows, a little higher, so a ring shows over the shadow it sits in.
    LiveList<GroundRing>::ForEach(engine, [&](GroundRing* r) {
        if (!InMask(r, view.cullingMask) || verts.size() + 4 > SpriteBatch::kMaxVertices) return;
        GroundRing::Disc d = r->Resolve();
        if (d.color.a <= 0.002f || d.radius <= 0) return;
        square(d.centre, d.radius, d.centre.y + 0.015f, 0.5f, d.color);
    });
    if (verts.empty()) return;
    sprites_->Begin(view.viewProjection, true);
    sprites_->Draw(textures_->groundMarks(), BlendMode::Alpha, verts.data(), verts.size(), idx.data(), idx.size());
    sprites_->End();
}

void Renderer::DrawLines(Engine& engine, const View& view) {
    // Each line becomes a ribbon with two vertices per point, turned to face the camera. Begin
    // waits for the first line that has something to draw, so a pass without lines leaves the
    // sprite batch alone.
    bool begun = false;
    std::vector<SpriteVertex> verts;
    std::vector<std::uint16_t> idx;
    LiveList<LineRenderer>::ForEach(engine, [&](LineRenderer* line) {
        if (!InMask(line, view.cullingMask) || line->width <= 0 || line->color.a <= 0) return;
        std::vector<Vector3> pts = line->WorldPoints();
        if (pts.size() < 2) return;
        // With two vertices per point, half the vertex limit is the most that fits into one Draw;
        // the tail of a longer line is cut off.
        if (pts.size() > SpriteBatch::kMaxVertices / 2) pts.resize(SpriteBatch::kMaxVertices / 2);
        verts.clear();
        idx.clear();
        const float half = line->width * 0.5f;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // The ends follow their single segment, and inner points the span between their
            // neighbours, which evens out a bend: (0,0,0), (1,0,0), (1,1,0) give the middle point
            // the direction (1,1,0).
            Vector3 tangent = i == 0 ? pts[1] - pts[0] : i + 1 == pts.size() ? pts[i] - pts[i - 1] : pts[i + 1] - pts[i - 1];
            Vector3 toCamera = view.position - pts[i];
            Vector3 side = Vector3::Cross(tangent, toCamera).normalized();
            // A unit vector has squared length 1, so less than 0.5 means the cross product gave no
            // direction, as when the line points straight at the camera or points coincide. World
            // up is tried next, and a vertical line, which fails that too, takes world right, so
            // the ribbon keeps its width.
            if (side.sqrMagnitude() < 0.5f) side = Vector3::Cross(tangent, Vector3::up()).normalized();
            if (side.sqrMagnitude() < 0.5f) side = Vector3::right();
            for (int k = 0; k < 2; ++k) {
                SpriteVertex v;
                Vector3 p = pts[i] + side * (k == 0 ? -half : half);
                v.x = p.x;
                v.y = p.y;
                v.z = p.z;
                v.u = static_cast<float>(k);
                v.v = 0.5f;
                v.SetColor(line->color);
                verts.push_back(v);
            }
            if (i + 1 < pts.size()) {
                // Points i and i + 1 own the vertices a to a + 3, two each. For i = 2 the
                // triangles are 4, 5, 7 and 4, 7, 6.
                auto a = static_cast<std::uint16_t>(2 * i);
                idx.insert(idx.end(), {a, static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(a + 3), a,
                                       static_cast<std::uint16_t>(a + 3), static_cast<std::uint16_t>(a + 2)});
            }
        }
        if (!begun) {
            begun = true;
            sprites_->Begin(view.viewProjection, true);
        }
        // Additive beams fade across their width (the soft dot's middle row); others are solid.
        GLuint tex = line->additive ? textures_->softDot() : textures_->white();
        sprites_->Draw(tex, line->additive ? BlendMode::Additive : BlendMode::Alpha, verts.data(), verts.size(), idx.data(), idx.size());
    });
    if (begun) sprites_->End();
}

void Renderer::CollectParticleSystems(Engine& engine) {
    // Gathered once per frame and shared by the camera passes, which only filter by layer. The
    // pointers are raw and rebuilt for the next frame, so they must not be used beyond this one.
    particleSystems_.clear();
    auto* module = engine.GetModule<ParticlesModule>();
    if (!module || module->count() == 0) return;
    for (Scene* scene : engine.scenes())
        for (auto& root : scene->roots())
            for (ParticleSystem* ps : root->GetComponentsInChildren<ParticleSystem>())
                if (ps->isActiveAndEnabled() && ps->particleCount() > 0) particleSystems_.push_back(ps);
}

GLuint Renderer::ParticleTexture(const std::string& path, float uv[4]) {
    // The whole picture is the default and goes with the soft dot, which stands in for an empty
    // path or a sprite that has no texture. Only a sprite that was found narrows uv to its own
    // rectangle.
    uv[0] = 0, uv[1] = 0, uv[2] = 1, uv[3] = 1;
    if (path.empty()) return textures_->softDot();
    auto it = particleSprites_.find(path);
    // The result is stored even when nothing was loaded, so a missing sprite is looked up once and
    // not again for each frame.
    if (it == particleSprites_.end()) it = particleSprites_.emplace(path, Resources::Load<Sprite>(path)).first;
    const auto& sprite = it->second;
    if (!sprite || !sprite->texture) return textures_->softDot();
    Sprite::UvRect r = sprite->uv();
    uv[0] = r.u0, uv[1] = r.v0, uv[2] = r.u1, uv[3] = r.v1;
    return textures_->Get(sprite->texture);
}

void Renderer::DrawParticles(const View& view) {
    if (particleSystems_.empty()) return;
    struct Quad {
        float depth;
        GLuint texture;
        SpriteVertex v[4];
    };
    // Quads of all systems are gathered before any is drawn, so that blended ones can be sorted by
    // depth across systems and not just within one.
    std::vector<Quad> blended, added;
    for (ParticleSystem* ps : particleSystems_) {
        if (!InMask(ps, view.cullingMask)) continue;
        float uv[4];
        GLuint tex = ParticleTexture(ps->renderer.texture, uv);
        bool additive = ps->renderer.blendMode == ParticleBlendMode::Additive;
        auto& out = additive ? added : blended;
        for (const Particle& p : ps->particles()) {
            if (p.size <= 0 || p.color.a <= 0.002f) continue;
            Vector3 c = ps->WorldPosition(p);
            // Billboards face the camera; the others lie flat on the ground (rings, splashes).
            Vector3 right = ps->renderer.billboard ? view.right : Vector3::right();
            Vector3 up = ps->renderer.billboard ? view.up : Vector3::forward();
            // Turns both axes within their own plane, so the quad keeps its shape: at 90 degrees
            // right becomes the old up, and up the old right reversed. Both results are computed
            // before either axis is replaced.
            if (p.rotation != 0) {
                float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
                Vector3 r2 = right * cs + up * sn, u2 = up * cs - right * sn;
                right = r2;
                up = u2;
            }
            const float h = p.size * 0.5f;
            Quad q;
            // Depth along the view direction, not the straight distance to the camera, so
            // particles in a plane facing the camera count as equally far.
            q.depth = Vector3::Dot(c - view.position, view.forward);
            q.texture = tex;
            // Corners run bottom left, top left, top right, bottom right, the order kQuad expects.
            const float sx[4] = {-1, -1, 1, 1}, sy[4] = {-1, 1, 1, -1};
            for (int i = 0; i < 4; ++i) {
                Vector3 w = c + right * (sx[i] * h) + up * (sy[i] * h);
                SpriteVertex& v = q.v[i];
                v.x = w.x;
                v.y = w.y;
                v.z = w.z;
                v.u = sx[i] < 0 ? uv[0] : uv[2];
                // The picture's v is turned over: the bottom corners take uv[3] and the top ones
                // uv[1].
                v.v = sy[i] < 0 ? uv[3] : uv[1];
                v.SetColor(p.color);
            }
            out.push_back(q);
        }
    }
    if (blended.empty() && added.empty()) return;
    // Blended particles farthest first so nearer ones cover them.
    std::stable_sort(blended.begin(), blended.end(), [](const Quad& a, const Quad& b) { return a.depth > b.depth; });
    // Adding light does not depend on the order, so added quads go texture by texture: one draw each.
    std::stable_sort(added.begin(), added.end(), [](const Quad& a, const Quad& b) { return a.texture < b.texture; });
    static const std::uint16_t kQuad[6] = {0, 1, 2, 0, 2, 3};
    sprites_->Begin(view.viewProjection, true);
    // Blended quads come before the additive ones, so that light is added on top of them and not
    // covered by them.
    for (const Quad& q : blended) sprites_->Draw(q.texture, BlendMode::Alpha, q.v, 4, kQuad, 6);
    for (const Quad& q : added) sprites_->Draw(q.texture, BlendMode::Additive, q.v, 4, kQuad, 6);
    sprites_->End();
}

// Draws, in the order given, the graphics whose canvas passes include. It serves both the
// world-space canvases of a camera and the overlay; the caller must have called Begin on the
// sprite batch and calls End afterwards.
template <class F>
void Renderer::DrawGraphics(const std::vector<Graphic*>& graphics, F&& include) {
    UiGeometry::Piece piece;
    GlyphAtlas& atlas = FontLibrary::Instance().atlas();
    std::optional<RectTransform::Rect> clip;
    for (Graphic* g : graphics) {
        Canvas* canvas = g->canvas();
        if (!canvas || !include(canvas)) continue;
        std::optional<RectTransform::Rect> want = RectMask2D::ClipRect(g->gameObject());
        // The scissor acts when queued sprites reach GL, not when they are queued, so those meant
        // for the old clip are flushed before it changes. Neighbours with the same clip need no
        // flush.
        if (want != clip) {
            sprites_->Flush();
            clip = want;
            SetClip(clip);
        }
        // The piece is reused from graphic to graphic, so what the last one left is reset first; a
        // premultiplied flag carried over would give the next graphic the wrong blending.
        piece.vertices.clear();
        piece.indices.clear();
        piece.premultiplied = false;
        piece.renderTexture.reset();
        bool built = false;
        // A graphic that is none of these three kinds leaves built false and is skipped.
        if (auto* image = dynamic_cast<Image*>(g)) {
            built = UiGeometry::Build(*image, piece);
        } else if (auto* raw = dynamic_cast<RawImage*>(g)) {
            built = UiGeometry::Build(*raw, piece);
        } else if (auto* text = dynamic_cast<Text*>(g)) {
            std::uint64_t before = atlas.version();
            built = UiGeometry::Build(*text, piece);
            // New glyphs: what is queued was laid out on the old atlas, so draw it before updating.
            if (atlas.version() != before) sprites_->Flush();
        }
        if (!built) continue;
        GLuint tex = 0;
        switch (piece.source) {
            case UiGeometry::Source::Glyphs: tex = textures_->Glyphs(atlas); break;
            case UiGeometry::Source::Sprite: tex = textures_->Get(piece.texture); break;
            case UiGeometry::Source::RenderTexture: tex = renderTextures_->TextureOf(piece.renderTexture->id()); break;
            case UiGeometry::Source::White: tex = textures_->white(); break;
        }
        if (!tex) continue;  // a render texture the GPU refused
        sprites_->Draw(tex, piece.premultiplied ? BlendMode::Premultiplied : BlendMode::Alpha, piece.vertices.data(), piece.vertices.size(),
                       piece.indices.data(), piece.indices.size());
    }
    // Opens the scissor to the full viewport again, or the last mask would also cut whatever is
    // drawn next.
    if (clip) {
        sprites_->Flush();
        SetClip(std::nullopt);
    }
}

void Renderer::SetClip(const std::optional<RectTransform::Rect>& clip) {
    const RenderTarget& t = target_;
    // Starts from the whole viewport and only ever narrows it, so a mask that reaches past the
    // picture's edge cannot let drawing into the bars.
    int x0 = t.viewportX, y0 = t.viewportY, x1 = t.viewportX + t.viewportWidth, y1 = t.viewportY + t.viewportHeight;
    if (clip) {
        // Screen pixels to the target's pixels (they differ when drawing at another size).
        float sx = static_cast<float>(t.viewportWidth) / static_cast<float>(std::max(Screen::width(), 1));
        float sy = static_cast<float>(t.viewportHeight) / static_cast<float>(std::max(Screen::height(), 1));
        // Low edges round down and high edges up, so pixels the mask covers in part are kept. With
        // a screen 1080 wide drawn 540 wide at viewportX 0, a clip from 101 to 304 scales to 50.5
        // and 152 and keeps pixels 50 up to 152.
        x0 = std::max(x0, t.viewportX + static_cast<int>(std::floor(clip->x * sx)));
        y0 = std::max(y0, t.viewportY + static_cast<int>(std::floor(clip->y * sy)));
        x1 = std::min(x1, t.viewportX + static_cast<int>(std::ceil((clip->x + clip->width) * sx)));
        y1 = std::min(y1, t.viewportY + static_cast<int>(std::ceil((clip->y + clip->height) * sy)));
    }
    // A mask wholly outside the viewport gives x1 below x0. glScissor refuses a negative size and
    // would keep the old rectangle, while a size of 0 draws nothing.
    gl_.Scissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// ---- frame ---------------------------------------------------------------------------------------

void Renderer::RenderCamera(Engine& engine, Camera& camera, const std::vector<Graphic*>& graphics, bool intoTexture) {
    // The caller has already bound the framebuffer and set the viewport, and target_ must describe
    // the same ones.
    View view;
    view.view = camera.worldToCameraMatrix();
    view.viewProjection = camera.projectionMatrix() * view.view;
    view.position = camera.transform()->position();
    view.forward = camera.transform()->forward();
    view.right = camera.transform()->right();
    view.up = camera.transform()->up();
    view.cullingMask = camera.cullingMask;

    switch (camera.clearFlags) {
        // Skybox draws no sky here: it clears to the background colour as SolidColor does, but
        // opaque.
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            Color c = camera.backgroundColor;
            // Only a SolidColor camera drawing into a texture may clear to a see-through colour.
            // It is then premultiplied like the rest of that texture: red at alpha 0.25 clears to
            // (0.25, 0, 0, 0.25).
            c.a = intoTexture && camera.clearFlags == CameraClearFlags::SolidColor ? Mathf::Clamp01(c.a) : 1.0f;
            c = Premultiplied(c);
            gl_.ClearColor(c.r, c.g, c.b, c.a);
            // glClear obeys the depth mask, so with writing off the old depths would survive and
            // hide the new picture.
            gl_.DepthMask(GL_TRUE);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            gl_.DepthMask(GL_TRUE);
            gl_.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // Pixels on the target per world unit at depth 1 (perspective) or anywhere (orthographic):
    // round parts small on screen are drawn with fewer segments, which nobody can see there.
    const Matrix4x4 projection = camera.projectionMatrix();
    // The last element is 0 in a perspective matrix, which divides by depth, and 1 in an
    // orthographic one.
    const bool perspective = projection.m[3][3] == 0;
    // m[1][1] scales a world unit to clip space, where the viewport's height spans 2, hence the
    // half. With m[1][1] = 2 and a viewport 1920 high, a unit covers 1920 pixels at depth 1 and
    // 192 at depth 10.
    const float pixelsPerUnit = std::fabs(projection.m[1][1]) * 0.5f * static_cast<float>(target_.viewportHeight);
    batcher_.Clear();
    LiveList<MeshRenderer>::ForEach(engine, [&](MeshRenderer* r) {
        if (!InMask(r, view.cullingMask)) return;
        auto mesh = r->sharedMesh();
        if (!mesh) return;
        Color color = r->FinalColor();
        if (color.a <= 0.002f) return;
        const Matrix4x4& model = r->transform()->localToWorldMatrix();
        Vector3 p{model.m[3][0], model.m[3][1], model.m[3][2]};
        // Measured at the mesh's origin. In perspective, an origin level with or behind the camera
        // has no usable size on screen, as the division below would be by zero or less, so such a
        // mesh keeps its full detail.
        float depth = Vector3::Dot(p - view.position, view.forward);
        if (depth > 0 || !perspective)
            if (auto coarser = PrimitiveMeshes::ForScreen(mesh.get(), model, pixelsPerUnit / (perspective ? depth : 1.0f))) mesh = std::move(coarser);
        const bool transparent = r->IsTransparent();
        batcher_.Add(mesh, r->material.get(), model, color, r->FinalEmissive(), transparent, depth,
                     transparent ? ScreenRect::Of(*mesh, model, view.viewProjection) : ScreenRect{});
    });
    // Uniforms are written to the program in use, so this comes before SetLightUniforms. They stay
    // in the program, so both mesh passes below get the same light.
    meshProgram_.Use();
    SetLightUniforms(engine, view);
    const auto& batches = batcher_.Build();
    // The order carries the blending: opaque meshes fill colour and depth, the ground marks blend
    // onto them, and transparent meshes, lines and particles then blend over both.
    DrawMeshBatches(view, batches, false);
    DrawShadows(engine, view);
    DrawMeshBatches(view, batches, true);
    DrawLines(engine, view);
    DrawParticles(view);

    Camera* mainCamera = Camera::main();
    sprites_->Begin(view.viewProjection, true);
    DrawGraphics(graphics, [&](Canvas* c) {
        if (c->renderMode != RenderMode::WorldSpace) return false;
        Camera* shows = c->worldCamera.get();
        // A canvas with a camera of its own shows in that one only; one without shows in the main
        // camera, so it is not repeated in each pass.
        return shows ? shows == &camera : &camera == mainCamera;
    });
    sprites_->End();
}

void Renderer::RenderIntoTextures(Engine& engine, const std::vector<Camera*>& cameras, const std::vector<Graphic*>& graphics) {
    std::vector<std::uint64_t> drawn;  // textures already cleared this frame
    auto firstThisFrame = [&](std::uint64_t id) {
        if (std::find(drawn.begin(), drawn.end(), id) != drawn.end()) return false;
        drawn.push_back(id);
        return true;
    };
    // Clears and blits obey the scissor; inside a texture nothing is clipped.
    gl_.Disable(GL_SCISSOR_TEST);
    for (Camera* c : cameras) {
        // A shared copy keeps the texture alive through the whole pass, even if the camera lets go
        // of it.
        std::shared_ptr<RenderTexture> texture = c->targetTexture;
        RenderTextureCache::Target rt = renderTextures_->Prepare(texture);
        // Zero means the driver refused the texture; this camera is skipped and the others still
        // draw.
        if (!rt.drawFramebuffer) continue;
        target_ = RenderTarget::Whole(rt.width, rt.height, rt.drawFramebuffer);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, rt.drawFramebuffer);
        gl_.Viewport(0, 0, rt.width, rt.height);
        gl_.Scissor(0, 0, rt.width, rt.height);
        // Asked for each camera, whatever its clear flags, so that the texture counts as drawn. A
        // second camera with Depth or Nothing then draws over the first one's picture and does not
        // wipe it.
        bool first = firstThisFrame(texture->id());
        if (first && (c->clearFlags == CameraClearFlags::Depth || c->clearFlags == CameraClearFlags::Nothing)) {
            // Nothing drawn into it yet this frame: start from the texture's own clear colour.
            Color clear = Premultiplied(texture->clearColor);
            gl_.ClearColor(clear.r, clear.g, clear.b, clear.a);
            gl_.DepthMask(GL_TRUE);
            gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        RenderCamera(engine, *c, graphics, true);
        gl_.Disable(GL_SCISSOR_TEST);
        // Done after each camera and not once at the end, so a later texture camera can already
        // show this picture on a world-space canvas.
        renderTextures_->Resolve(texture);
        stats_.renderTexturePasses += 1;
    }
    // A RawImage may show a texture no camera drew into (its camera is off): a new one starts clear.
    for (Graphic* g : graphics) {
        auto* raw = dynamic_cast<RawImage*>(g);
        if (!raw || !raw->renderTexture) continue;
        RenderTextureCache::Target rt = renderTextures_->Prepare(raw->renderTexture);
        // Textures that cameras drew into were prepared above, so this second Prepare no longer
        // reports them fresh and their pictures are left alone. An older texture whose camera is
        // off keeps its last picture.
        if (!rt.fresh) continue;
        Color clear = Premultiplied(raw->renderTexture->clearColor);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, rt.drawFramebuffer);
        gl_.ClearColor(clear.r, clear.g, clear.b, clear.a);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        renderTextures_->Resolve(raw->renderTexture);
    }
}

void Renderer::Render(Engine& engine, const RenderTarget& t) {
    // Cleared before the check, so a frame that is not drawn reports zeros and not the numbers of
    // the one before.
    stats_ = {};
    if (!ready_ || !t.valid()) return;
    ++frame_;
    // Canvases are updated before their graphics are listed; that one list then serves the texture
    // passes, the screen cameras and the overlay.
    Canvas::UpdateCanvasesIfChanged(engine);
    std::vector<Graphic*> graphics = DrawOrder::Graphics(engine);
    CollectParticleSystems(engine);

    std::vector<Camera*> cameras, textureCameras;
    for (Camera* c : Camera::allCameras()) {
        // The camera list is not tied to an engine, so cameras belonging to another one are
        // filtered out here.
        if (c->engineState().engine != &engine || !c->isActiveAndEnabled()) continue;
        (c->targetTexture ? textureCameras : cameras).push_back(c);
    }
    // Lower depth draws first, so higher ones end up on top. The stable sort keeps cameras of
    // equal depth in their listed order, which stops them from swapping between frames.
    auto byDepth = [](const Camera* a, const Camera* b) { return a->depth < b->depth; };
    std::stable_sort(cameras.begin(), cameras.end(), byDepth);
    std::stable_sort(textureCameras.begin(), textureCameras.end(), byDepth);
    gl_.DepthMask(GL_TRUE);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Copies of vanished textures are freed before the passes make new ones, so the two need not
    // be in memory together.
    renderTextures_->Sweep();
    RenderIntoTextures(engine, textureCameras, graphics);

    gl_.BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.DepthMask(GL_TRUE);
    gl_.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear ignores the viewport but obeys the scissor, so the bars are cleared while the
    // scissor test is off, and turning it on afterwards keeps the cameras' clears inside the
    // picture. A 1080 x 1920 picture centred in a 1920 x 1920 window has viewportX 420 and a bar
    // of 420 pixels on each side.
    bool bars = t.viewportX != 0 || t.viewportY != 0 || t.viewportWidth != t.width || t.viewportHeight != t.height;
    if (bars) {
        gl_.Viewport(0, 0, t.width, t.height);
        gl_.ClearColor(t.barColor.r, t.barColor.g, t.barColor.b, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    gl_.Viewport(t.viewportX, t.viewportY, t.viewportWidth, t.viewportHeight);
    gl_.Scissor(t.viewportX, t.viewportY, t.viewportWidth, t.viewportHeight);
    gl_.Enable(GL_SCISSOR_TEST);

    target_ = t;
    // Without cameras, or when the first one keeps the colour, the previous frame would show
    // through, so the picture is cleared to black here.
    bool firstClears = !cameras.empty() && (cameras[0]->clearFlags == CameraClearFlags::Skybox || cameras[0]->clearFlags == CameraClearFlags::SolidColor);
    if (!firstClears) {
        gl_.ClearColor(0, 0, 0, 1);
        gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (Camera* c : cameras) RenderCamera(engine, *c, graphics);

    // The screen-space interface: world units are screen pixels, origin bottom-left.
    Matrix4x4 pixels = Matrix4x4::Orthographic(0, static_cast<float>(Screen::width()), 0, static_cast<float>(Screen::height()), -100000, 100000);
    sprites_->Begin(pixels, false);
    DrawGraphics(graphics, [](Canvas* c) { return c->renderMode == RenderMode::ScreenSpaceOverlay; });
    sprites_->End();

    gl_.Disable(GL_SCISSOR_TEST);
    // Runs on every 600th frame, about 10 seconds at 60 frames a second; until then the buffers of
    // a vanished mesh simply stay. erase returns the next entry, so the iterator moves on in just
    // one of the two branches.
    if (frame_ % 600 == 0) {
        textures_->Sweep();
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (it->second.mesh.expired()) {
                gl_.DeleteVertexArrays(1, &it->second.vao);
                GLuint buffers[3] = {it->second.vbo, it->second.ibo, it->second.instances};
                gl_.DeleteBuffers(3, buffers);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::vector<std::uint8_t> Renderer::ReadPixels(const RenderTarget& t, int x, int y, int w, int h) const {
    std::vector<std::uint8_t> out;
    if (!ready_ || w <= 0 || h <= 0) return out;
    // Widened before multiplying, so the byte count is not limited by the range of int.
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    // Packs the rows without padding, w * 4 bytes each, which the buffer size and the row swap
    // both count on.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL reads bottom row first; rows are turned over in place (a second full-size copy of a
    // 1080 x 1920 frame would be 8 MB more at the moment a screenshot's buffers are all there).
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // Half the height is enough, since each swap settles two rows. With h = 5, rows 0 and 4 and
    // then 1 and 3 change places, and row 2 stays where it is.
    for (int r = 0; r < h / 2; ++r)
        std::swap_ranges(out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r) * row),
                         out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(r + 1) * row),
                         out.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(h - 1 - r) * row));
    return out;
}

}  // namespace platform
