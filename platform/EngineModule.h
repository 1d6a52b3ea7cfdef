#pragma once

namespace platform {

class Engine;

// A subsystem hooked into the frame loop (input, interface events, physics, animation, audio,
// service callbacks, rendering). Hooks run in the order the modules were added.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual const char* ModuleName() const = 0;
    virtual void BeginFrame(Engine&) {}   // before input: deliver service events queued between frames
    virtual void Input(Engine&) {}        // pointer state, then interface events
    virtual void AfterUpdate(Engine&) {}  // after Update: animators
    virtual void FixedStep(Engine&) {}    // after each round of FixedUpdate: physics
    virtual void Tweens(Engine&) {}       // after sequences: tween advance
    virtual void AfterTweens(Engine&) {}  // particles, audio
    virtual void EndFrame(Engine&) {}     // after LateUpdate and destruction: layout, rendering
    virtual void SceneChanged(Engine&) {}
};

}  // namespace platform
