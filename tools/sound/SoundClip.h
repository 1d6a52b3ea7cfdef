#pragma once
#include <string>
#include <vector>

#include "tools/sound/SoundLayer.h"

namespace stackfront::tools {

// A clip to synthesize: its resource name under Audio/, its exact length and its layers. A looping
// clip wraps every tail that runs past its end back onto its start, so it loops without a seam;
// a one-shot clip is cut at its end with a short fade.
struct SoundClip {
    std::string name;
    double seconds = 0.5;
    std::vector<SoundLayer> layers;
    bool loop = false;
    double peakDb = -1.0;  // the clip is normalised so its loudest sample sits here
};

}  // namespace stackfront::tools
