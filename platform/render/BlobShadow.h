#pragma once
#include "platform/Component.h"
#include "platform/Vector3.h"

namespace platform {

// A soft dark disc on the ground under its object, the toy diorama's stand-in for real shadows.
// It follows the object on the x-z plane at groundHeight, grows with the object's scale, and
// fades and shrinks as the object rises (a jumping unit's shadow stays on the board).
class BlobShadow : public Component {
public:
    float radius = 0.5f;        // world units at scale 1
    float opacity = 0.45f;      // darkness at the centre
    float groundHeight = 0;     // world y of the surface it lies on
    float fadeHeight = 4;       // height above the ground at which it has faded out
    Vector3 offset{};           // from the object's position, in world units

    struct Disc {
        Vector3 centre;
        float radius = 0;
        float alpha = 0;
    };
    // Where and how dark it is drawn this frame (alpha 0 when it has faded out).
    Disc Resolve() const;

    void OnEnable() override;
    void OnDisable() override;
    ~BlobShadow() override;
};

}  // namespace platform
