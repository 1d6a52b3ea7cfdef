#pragma once
#include "tools/art/Canvas.h"

namespace stackfront::tools {

// The settings panel's toggle buttons in their on and off looks: a round green button with a
// white symbol when on, a grey one with a faded symbol and a red slash when off.
class ToggleIconPainter {
public:
    enum class Symbol { Music, Speaker, Vibration, Sparkles, DamageNumbers, ReduceMotion };
    static Canvas Paint(Symbol symbol, bool on, int size);
};

}  // namespace stackfront::tools
