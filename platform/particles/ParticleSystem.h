#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Matrix4x4.h"
#include "platform/particles/Particle.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/particles/ParticleSystemAsset.h"
#include "platform/particles/ParticleSystemDefinition.h"

namespace platform {

class ParticlesModule;

// An effect: emits particles by rate and bursts from a shape, moves and ages them, and keeps the
// live list for the renderer. The settings are the definition it derives from, so game code
// reads and changes them as `system->main.startSpeed = 3`. A system's clock starts at Play and
// advances by each frame's scaled delta (the AfterTweens hook); a particle born inside a frame is
// already as old as the rest of that frame. `playOnAwake` systems play when their object is
// enabled; disabling it stops and clears them. Children are the systems on descendant objects.
class ParticleSystem : public Component, public ParticleSystemDefinition {
public:
    // Starts emitting from the beginning of the duration. A system that is emitting goes on
    // unchanged; one that finished or was stopped starts over (its live particles stay).
    void Play(bool withChildren = true);
    // Stops emitting; particles already out live on unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    // Emitting (or waiting out its start delay) or any particle alive, here or in a child.
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Their size and colour follow their age when they are read, not on every frame.
    const std::vector<Particle>& particles() const {
        if (lookStale_) RefreshLook();
        return particles_;
    }
    Vector3 WorldPosition(const Particle& p) const;
    // Seconds into the current cycle.
    float time() const;

    // Replaces every setting by those of a definition file.
    void SetDefinition(std::shared_ptr<ParticleSystemAsset> asset);
    const std::string& definitionPath() const { return definitionPath_; }
    // Content: "definition" sets the base; settings written on the component itself win,
    // whichever order they are read in.
    void ApplyContentDefinition(const std::string& path);
    void ApplyContentSetting(const Key& key, const ParticleSystemDefinition& from);

    // One frame of dt seconds (the module calls this).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~ParticleSystem() override;

private:
    // What the particles aged and born in one frame share: the gravity, and the system's place
    // in the world, each looked up when first needed.
    struct SpawnFrame {
        bool hasGravity = false;
        bool placed = false;
        Vector3 gravity;
        const Matrix4x4* world = nullptr;  // the transform's own, unchanged while a frame spawns
        Quaternion rotation;
    };
    Vector3 FrameGravity(SpawnFrame& frame) const;

    // Calls f on this system, or on every system of the family when `withChildren`; stops at
    // the first f that returns true and tells whether one did.
    template <class F>
    bool AnyInFamily(bool withChildren, F&& f) const;
    void PlaySelf();
    void Spawn(float age, SpawnFrame& frame);
    void Age(Particle& p, float dt, Vector3 gravity) const;
    void EmitBursts(double from, double to, bool closedEnd, double frameEnd, SpawnFrame& frame);
    void FireBurst(const ParticleBurst& b, double at, double frameEnd, SpawnFrame& frame);
    Vector3 Gravity() const;  // with a modifier that is not zero
    void RefreshLook() const;
    void Leave();

    // Mutable for the size and colour brought up to date on reading.
    mutable std::vector<Particle> particles_;
    mutable bool lookStale_ = false;  // ages changed since size and colour were last set
    ParticleRandom random_;
    ParticlesModule* module_ = nullptr;
    std::uint64_t instance_ = 0;  // 0: not numbered yet
    bool playing_ = false;
    bool emitting_ = false;
    double clock_ = 0;  // seconds of emission since Play
    double rateCarry_ = 0;
    float delayLeft_ = 0;
    std::string definitionPath_;
    std::vector<const Key*> contentKeys_;  // settings written on the component in content
};

}  // namespace platform
