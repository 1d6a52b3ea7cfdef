#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"

namespace platform {
class LineRenderer;
class ParticleSystem;
}  // namespace platform

namespace Stackfront {

// A laser beam visual: a line from this object to an end point at its own height, with a glow
// at each end. Animation events of a template may switch it on and off; it deals no damage.
class BladeWolfLase : public platform::Component {
public:
    bool playEffect = false;
    platform::Ref<platform::LineRenderer> laseLine;       // on this object
    platform::Ref<platform::ParticleSystem> startEffect;  // "StartEffect" under the parent
    platform::Ref<platform::ParticleSystem> endEffect;    // "EndEffect" under the parent

    void Awake() override;
    void StartEffect();
    void StopEffect();
    void SetLaseLineEndPos(platform::Vector3 endPos);
};

}  // namespace Stackfront
