#pragma once

#include "platform/Component.h"

namespace platform {

class AudioModule;

// Where sound is heard from (one per scene, usually on the camera). Its static calls set the
// volume over all sound and pause all sound, on the current engine's AudioModule.
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);

    void DetachFromModule() { registered_ = nullptr; }

private:
    void Unregister();
    AudioModule* registered_ = nullptr;
};

}  // namespace platform
