/*
 * Turns a component's settings into a live list of particles. The first part registers the
 * settings and layers values written on the component over a loaded definition. Control calls such
 * as Play walk the object tree and set the playing and emitting flags, which Advance reads on the
 * next frame: it ages and drops old particles, then hands the stretch of time to emit to the
 * bursts and the rate, and both end in Spawn. A SpawnFrame carries gravity and placement through
 * that frame. OnEnable joins the engine's module and seeds the random stream before playing;
 * disabling or destruction leaves the module.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/ComponentCast.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Mathf.h"
#include "platform/Resources.h"
#include "platform/Transform.h"
#include "platform/particles/ParticlesModule.h"
#include "platform/physics/Physics.h"

namespace platform {

// A setting as the component registry sees it: which key, and the definition holding its value
// (the component itself, or a scratch copy while a template value is read).
struct ParticleSettingValue {
    const ParticleSystemDefinition::Key* key = nullptr;
    // Keeps the copy made by Read alive for as long as source points into it.
    std::shared_ptr<ParticleSystemDefinition> scratch;
    const ParticleSystemDefinition* source = nullptr;
};

template <>
struct FieldCodec<ParticleSettingValue> {
    static void Read(ParticleSettingValue& v, const nlohmann::json& j, TemplateContext& ctx) {
        // Starts from the current settings, so whatever the key's reader leaves untouched keeps
        // its value instead of falling back to a default.
        auto copy = std::make_shared<ParticleSystemDefinition>(v.source ? *v.source : ParticleSystemDefinition{});
        v.key->read(*copy, j, ctx);
        v.scratch = copy;
        v.source = copy.get();
    }
    static void Copy(ParticleSettingValue& d, const ParticleSettingValue& s, const CloneMap&) { d = s; }
    static nlohmann::json Write(const ParticleSettingValue& v) { return v.source ? v.key->write(*v.source) : nlohmann::json(nullptr); }
};

STACKFRONT_REGISTER_COMPONENT(ParticleSystem, Component) {
    // The base first, so a copy ends with every setting of the original on top of it.
    type.Property<std::string>(
        "definition", [](const ParticleSystem& p) { return p.definitionPath(); },
        [](ParticleSystem& p, const std::string& path) {
            // An empty path means no definition was named, so nothing is loaded and no error is
            // logged.
            if (!path.empty()) p.ApplyContentDefinition(path);
        });
    for (const auto& k : ParticleSystemDefinition::Keys()) {
        // The accessors hold this address, and contentKeys_ later compares keys by address, so the
        // key objects must stay where they are.
        const ParticleSystemDefinition::Key* key = &k;
        type.Property<ParticleSettingValue>(
            k.name, [key](const ParticleSystem& p) { return ParticleSettingValue{key, nullptr, &p}; },
            [key](ParticleSystem& p, const ParticleSettingValue& v) {
                if (v.source) p.ApplyContentSetting(*key, *v.source);
            });
    }
}

namespace {
// A particle whose age is within this of its lifetime has lived it out (frames add up in floats).
constexpr float kAgeSlack = 1e-5f;
}  // namespace

// ---- settings ------------------------------------------------------------------------------------

void ParticleSystem::SetDefinition(std::shared_ptr<ParticleSystemAsset> asset) {
    if (!asset) {
        Log::Error("ParticleSystem on '" + name() + "': no definition to set");
        return;
    }
    // Assigns just the settings base; the clock, the flags and the live particles carry on as they
    // were.
    static_cast<ParticleSystemDefinition&>(*this) = asset->definition;
    definitionPath_ = asset->path;
    // The new definition replaces values from content too, so a later ApplyContentDefinition must
    // not bring them back.
    contentKeys_.clear();
}

void ParticleSystem::ApplyContentDefinition(const std::string& path) {
    auto asset = Resources::Load<ParticleSystemAsset>(path);
    if (!asset) {
        Log::Error("ParticleSystem on '" + name() + "': particle definition '" + path + "' could not be loaded");
        return;
    }
    // The whole base is about to be overwritten, so the component's own values are saved first and
    // the keys recorded in contentKeys_ are copied back on top.
    const ParticleSystemDefinition own = *this;
    static_cast<ParticleSystemDefinition&>(*this) = asset->definition;
    for (const Key* k : contentKeys_) k->copy(*this, own);
    definitionPath_ = path;
}

void ParticleSystem::ApplyContentSetting(const Key& key, const ParticleSystemDefinition& from) {
    key.copy(*this, from);
    // A key is listed once even if it is applied repeatedly; the value itself was already updated
    // above.
    if (std::find(contentKeys_.begin(), contentKeys_.end(), &key) == contentKeys_.end()) contentKeys_.push_back(&key);
}

// ---- control -------------------------------------------------------------------------------------

namespace {
// The systems of `g` and of its descendants in depth-first pre-order, skipping the branches
// switched off below the top (the systems GetComponentsInChildren finds), without a list.
template <class F>
bool AnyInTree(const GameObject& g, bool top, F& f) {
    // The top object is searched even when it is switched off itself; below it, an inactive object
    // hides its whole branch.
    if (!top && !g.activeSelf()) return false;
    for (auto& c : g.components())
        if (auto* s = ComponentCast<ParticleSystem>(c.get()); s && f(s)) return true;
    for (auto& child : g.children())
        if (AnyInTree(*child, false, f)) return true;
    return false;
}
}  // namespace

template <class F>
bool ParticleSystem::AnyInFamily(bool withChildren, F&& f) const {
    // Without a game object there is no tree to walk, so the call falls back to this system alone.
    // The cast lets const queries such as IsAlive share the walk with calls that change state.
    if (!withChildren || !gameObject()) return f(const_cast<ParticleSystem*>(this));
    return AnyInTree(*gameObject(), true, f);
}

void ParticleSystem::Play(bool withChildren) {
    AnyInFamily(withChildren, [](ParticleSystem* s) {
        s->PlaySelf();
        // Returning false keeps the walk going, so the whole family is reached.
        return false;
    });
}

void ParticleSystem::PlaySelf() {
    // A system that has finished emitting but still has particles out has playing_ set and
    // emitting_ clear, so it passes this test and starts over.
    if (!isActiveAndEnabled() || (playing_ && emitting_)) return;
    playing_ = emitting_ = true;
    clock_ = 0;
    rateCarry_ = 0;
    delayLeft_ = std::max(0.0f, main.startDelay);
    // A fixed seed makes each fresh start repeat the same draws; with zero the stream simply
    // continues from where it was.
    if (randomSeed != 0) random_.Seed(randomSeed);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    AnyInFamily(withChildren, [clear](ParticleSystem* s) {
        // Particles left out still age, because isStopped stays false until the list is empty.
        s->playing_ = s->emitting_ = false;
        if (clear) s->particles_.clear();
        return false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    AnyInFamily(withChildren, [](ParticleSystem* s) {
        s->particles_.clear();
        return false;
    });
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // One frame record serves the whole batch, so the transform and gravity are looked up at most
    // once. Age 0 means the particles start exactly at the shape.
    SpawnFrame frame;
    for (int i = 0; i < count; ++i) Spawn(0, frame);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    return AnyInFamily(withChildren, [](const ParticleSystem* s) { return s->isEmitting() || !s->particles_.empty(); });
}

float ParticleSystem::time() const {
    // The clock runs on across cycles, so a looping system wraps it: 7.5 seconds with a duration
    // of 5 reads 2.5. Without looping it stops at 5, even if the last frame ran past the end.
    if (main.looping && main.duration > 0) return static_cast<float>(std::fmod(clock_, static_cast<double>(main.duration)));
    return static_cast<float>(std::min(clock_, static_cast<double>(main.duration)));
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return main.simulationSpace == ParticleSimulationSpace::World ? p.position : transform()->TransformPoint(p.position);
}

// ---- simulation ----------------------------------------------------------------------------------

inline Vector3 ParticleSystem::Gravity() const {
    Vector3 g = (module_ ? module_->WorldGravity() : Physics::gravity()) * main.gravityModifier;
    return main.simulationSpace == ParticleSimulationSpace::World ? g : transform()->InverseTransformDirection(g);
}

inline Vector3 ParticleSystem::FrameGravity(SpawnFrame& frame) const {
    if (!frame.hasGravity) {
        // With a zero modifier the result is known, so neither the module nor the transform is
        // asked.
        frame.gravity = main.gravityModifier == 0 ? Vector3{} : Gravity();
        frame.hasGravity = true;
    }
    return frame.gravity;
}

void ParticleSystem::Age(Particle& p, float dt, Vector3 gravity) const {
    // Velocity changes before position, so the new velocity covers the whole step: from rest,
    // gravity -10 over 0.5 seconds gives velocity -5 and a move of -2.5. Swapping the lines would
    // change every path.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
    p.age += dt;
}

// Size and colour depend on nothing but the age and the settings, so however many frames went
// by, setting them once before they are read gives what setting them every frame gave.
void ParticleSystem::RefreshLook() const {
    lookStale_ = false;
    const bool sizes = sizeOverLifetime.enabled, colors = colorOverLifetime.enabled;
    for (Particle& p : particles_) {
        float t = Mathf::Clamp01(p.normalizedAge());
        p.size = p.startSize * (sizes ? sizeOverLifetime.size.Evaluate(t) : 1.0f);
        p.color = colors ? p.startColor * colorOverLifetime.color.Evaluate(t) : p.startColor;
    }
}

void ParticleSystem::Spawn(float age, SpawnFrame& frame) {
    // Checked before any draw, so a full system leaves the random stream where it was.
    if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
    Particle p;
    // The order of these draws is part of the result: moving one gives different particles for the
    // same seed.
    p.lifetime = main.startLifetime.Evaluate(random_);
    float speed = main.startSpeed.Evaluate(random_);
    p.startSize = main.startSize.Evaluate(random_);
    p.rotation = main.startRotation.Evaluate(random_);
    p.rotationSpeed = rotationSpeed.Evaluate(random_);
    p.startColor = main.startColor;

    Vector3 pos{}, dir{0, 0, 1};
    switch (shape.type) {
        case ParticleShapeType::Point: dir = random_.OnUnitSphere(); break;
        case ParticleShapeType::Sphere: {
            pos = random_.InsideUnitSphere() * shape.radius;
            // A point almost at the centre has no usable direction, so one is drawn instead of
            // normalizing a near-zero vector.
            dir = pos.sqrMagnitude() > 1e-10f ? pos.normalized() : random_.OnUnitSphere();
            break;
        }
        case ParticleShapeType::Cone: {
            // Points of the base lean outwards in proportion to their distance from its centre.
            Vector2 c = random_.InsideUnitCircle();
            float s = std::sqrt(c.x * c.x + c.y * c.y);
            float azimuth = std::atan2(c.y, c.x);
            pos = {c.x * shape.radius, c.y * shape.radius, 0};
            // The distance s runs from 0 to 1, so with an angle of 25 a point halfway out leans
            // 12.5 degrees and the centre flies straight ahead.
            float lean = shape.angle * Mathf::Deg2Rad * s;
            dir = {std::cos(azimuth) * std::sin(lean), std::sin(azimuth) * std::sin(lean), std::cos(lean)};
            break;
        }
        case ParticleShapeType::Box: {
            float x = random_.value() - 0.5f, y = random_.value() - 0.5f, z = random_.value() - 0.5f;
            pos = {x * shape.size.x, y * shape.size.y, z * shape.size.z};
            break;
        }
    }
    // Tested after the draws, so a particle dropped here uses up the same random numbers as one
    // that is kept.
    if (p.lifetime <= 0 || age >= p.lifetime - kAgeSlack) return;  // born and gone within the frame
    if (main.simulationSpace == ParticleSimulationSpace::World) {
        if (!frame.placed) {
            frame.world = &transform()->localToWorldMatrix();
            frame.rotation = transform()->rotation();
            frame.placed = true;
        }
        pos = frame.world->MultiplyPoint3x4(pos);
        // The direction is only rotated, while the position takes the full matrix, so the object's
        // scale moves the start point but does not alter the speed.
        dir = frame.rotation * dir;
    }
    p.position = pos;
    p.velocity = dir * speed;
    // Moves the newborn through the part of the frame since its birth, in one step.
    Age(p, age, FrameGravity(frame));
    particles_.push_back(p);
    lookStale_ = true;
}

void ParticleSystem::FireBurst(const ParticleBurst& b, double at, double frameEnd, SpawnFrame& frame) {
    int count = b.minCount;
    // Both bounds are included: 3 to 5 gives a modulus of 3, so 0 to 2 is added. A fixed count
    // draws nothing from the stream.
    if (b.maxCount > b.minCount) count += static_cast<int>(random_.NextUInt() % static_cast<std::uint32_t>(b.maxCount - b.minCount + 1));
    for (int i = 0; i < count; ++i) Spawn(static_cast<float>(frameEnd - at), frame);
}

// Most frames fire nothing: this part stays small enough to go inline into Advance.
inline void ParticleSystem::EmitBursts(double from, double to, bool closedEnd, double frameEnd, SpawnFrame& frame) {
    // The lower limit keeps the divisions below from dividing by zero when the duration is zero.
    const double d = std::max(1e-3, static_cast<double>(main.duration));
    for (const ParticleBurst& b : emission.bursts) {
        for (int c = 0; c < b.cycles; ++c) {
            const double local = b.time + static_cast<double>(c) * b.interval;
            // In a loop the end of one cycle is the start of the next, so a burst exactly there is
            // left out; without looping it still counts.
            if (local > d || (main.looping && local >= d)) break;
            if (!main.looping) {
                // The start is included and the end is not, so a burst on a frame boundary fires
                // in one frame, not two. The last frame also takes its end, or a burst exactly at
                // the duration would be lost.
                if (local >= from && (local < to || (closedEnd && local <= to))) FireBurst(b, local, frameEnd, frame);
                continue;
            }
            // A long frame may touch several cycles. With duration 2, a burst at 0.5 and a frame
            // from 1.5 to 4.5, k runs from 0 to 2 and only 2.5 fires; 4.5 is left for the next
            // frame.
            for (double k = std::floor(from / d); k <= std::floor(to / d); k += 1) {
                double at = k * d + local;
                if (at >= from && at < to) FireBurst(b, at, frameEnd, frame);
            }
        }
    }
}

void ParticleSystem::Advance(float dt) {
    // A stopped system has nothing to age or emit; the gravity of one frame serves all its particles.
    if (dt <= 0 || isStopped()) return;
    SpawnFrame frame;
    if (!particles_.empty()) {
        // Ages everyone and closes the gaps of those who lived their time out, in one pass.
        const Vector3 g = FrameGravity(frame);
        auto kept = particles_.begin();
        for (auto it = particles_.begin(); it != particles_.end(); ++it) {
            Age(*it, dt, g);
            if (it->age >= it->lifetime - kAgeSlack) continue;
            if (kept != it) *kept = *it;
            ++kept;
        }
        // Survivors were moved forward in their old order, so what remains past kept is leftovers.
        particles_.erase(kept, particles_.end());
        lookStale_ = true;
    }

    if (isEmitting()) {
        float left = dt;
        if (delayLeft_ > 0) {
            float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            // Time left after the delay is emitted in this same frame: a delay of 0.01 in a frame
            // of 0.016 leaves 0.006.
            left -= used;
            // Clears a tiny rounding remainder, since emission waits for exactly zero.
            if (delayLeft_ <= 1e-6f) delayLeft_ = 0;
        }
        if (delayLeft_ == 0 && left > 0) {
            const double from = clock_, frameEnd = clock_ + left;
            double to = frameEnd;
            bool closedEnd = false;
            if (!main.looping && to + 1e-6 >= main.duration) {
                // Only the emission window is cut at the duration; frameEnd stays, so particles
                // born before the cut are still aged to the end of the frame.
                to = main.duration;
                closedEnd = true;
            }
            // Bursts go before the rate, so they get the first claim on the room under
            // maxParticles.
            EmitBursts(from, to, closedEnd, frameEnd, frame);
            const double rate = emission.rateOverTime;
            if (rate > 0 && to > from) {
                rateCarry_ += rate * (to - from);
                while (rateCarry_ >= 1) {
                    rateCarry_ -= 1;
                    // With rate 10 and a window from 0 to 0.25 the carry is 2.5: the births fall
                    // at 0.1 and 0.2, and 0.5 is kept for the next frame.
                    double at = to - rateCarry_ / rate;  // when the carry passed a whole particle
                    Spawn(static_cast<float>(frameEnd - at), frame);
                }
            }
            clock_ = frameEnd;
            // playing_ stays set until the last particle is gone, which the final line of this
            // method checks.
            if (closedEnd) emitting_ = false;
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// ---- life ----------------------------------------------------------------------------------------

void ParticleSystem::OnEnable() {
    if (!module_) {
        Engine* e = engineState().engine ? engineState().engine : Engine::CurrentOrNull();
        if (!e) return;
        module_ = &ParticlesModule::Ensure(*e);
        module_->Add(this);
        // The number is given once, so enabling the object again continues the same random stream
        // instead of reseeding it.
        if (instance_ == 0) {
            instance_ = module_->NextInstance();
            random_.Seed(ParticleRandom::Mix(module_->seed(), instance_));
        }
    }
    // Starts this system alone, without walking to its children.
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    playing_ = emitting_ = false;
    particles_.clear();
    // The module must drop its pointer to this system; OnEnable adds it again.
    Leave();
}

void ParticleSystem::OnDestroy() { Leave(); }
ParticleSystem::~ParticleSystem() { Leave(); }

void ParticleSystem::Leave() {
    // Disabling, destroying and the destructor may all come here, and after the first call the
    // null module makes the rest do nothing.
    if (!module_) return;
    module_->Remove(this);
    module_ = nullptr;
}

}  // namespace platform
