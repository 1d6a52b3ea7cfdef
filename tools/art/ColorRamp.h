#pragma once
#include "tools/art/Rgba.h"

namespace stackfront::tools {

// One colour lit from above: a highlight for the top, the body colour, the darker underside (a
// button's bottom edge) and the outline.
struct ColorRamp {
    Rgba light, base, dark, outline;
};

}  // namespace stackfront::tools
