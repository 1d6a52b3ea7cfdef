#pragma once
#include <vector>

#include "tools/sound/SoundClip.h"

namespace stackfront::tools {

// The sound-effect table: every one-shot clip of the game, each as a few synth layers. This is
// the file to edit to retune a sound; the layer fields are explained in SoundLayer.h.
std::vector<SoundClip> EffectClips();

}  // namespace stackfront::tools
