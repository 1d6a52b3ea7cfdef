#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace platform {

class Engine;

// The scene's key light: a directional light shining along its transform's forward, plus the
// ambient that fills the shadowed sides (a hemisphere: sky colour from above, ground bounce from
// below). The renderer uses the first enabled light; a scene without one gets these defaults, a
// warm key light from the upper left-front, so content always reads as lit toys.
class Light : public Component {
public:
    Color color{1.0f, 0.93f, 0.8f, 1};
    float intensity = 0.75f;
    Color ambientSky{0.44f, 0.46f, 0.53f, 1};
    Color ambientGround{0.3f, 0.26f, 0.24f, 1};

    // Unit vector from a lit surface towards the light.
    Vector3 DirectionToLight() const;

    static Quaternion DefaultRotation() { return Quaternion::Euler(50, -30, 0); }
    // The first enabled light of that engine, or nullptr.
    static Light* Active(const Engine& engine);

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

}  // namespace platform
