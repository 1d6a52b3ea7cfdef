#include "tools/sound/NoiseSource.h"

namespace stackfront::tools {

double NoiseSource::Next() {
    state_ = state_ * 1664525u + 1013904223u;
    // The top 24 bits are the well-mixed ones of an LCG.
    return static_cast<double>(state_ >> 8) / 8388608.0 - 1.0;
}

}  // namespace stackfront::tools
