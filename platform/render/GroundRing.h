#pragma once
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {

// A coloured ring lying on the ground under its object, with a faint fill inside: a marker that
// tells at a glance whose side a unit is on. It follows the object on the x-z plane at
// groundHeight and ignores the object's height and scale. All rings of a frame are drawn in the
// blob shadows' draw (one texture holds both), so they add no draw call.
class GroundRing : public Component {
public:
    float radius = 0.45f;      // outer edge, world units
    Color color{1, 1, 1, 1};   // alpha below 1 fades the whole ring
    float groundHeight = 0;    // world y of the surface it lies on
    Vector3 offset{};          // from the object's position, in world units

    struct Disc {
        Vector3 centre;
        float radius = 0;
        Color color;
    };
    // Where and in what colour it is drawn this frame.
    Disc Resolve() const;

    void OnEnable() override;
    void OnDisable() override;
    ~GroundRing() override;
};

}  // namespace platform
