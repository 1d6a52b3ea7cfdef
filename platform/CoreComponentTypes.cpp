// Names for the transforms, so inspection tools report them like every other component. Their
// state is copied by the engine itself, not through fields.
#include "platform/ComponentRegistry.h"
#include "platform/RectTransform.h"

namespace platform {

STACKFRONT_REGISTER_COMPONENT(Transform, Component) {}
STACKFRONT_REGISTER_COMPONENT(RectTransform, Transform) {}

}  // namespace platform
