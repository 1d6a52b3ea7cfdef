/*
 * Shapes a level over time: a straight attack to 1, a curved decay to the sustain level, then a
 * curved release to 0 once the gate time is reached.
 */
#include "tools/sound/Envelope.h"

#include <algorithm>

namespace stackfront::tools {

Envelope::Envelope(double attack, double decay, double sustain, double release, double gate)
    : attack_(std::max(0.0, attack)),
      decay_(std::max(0.0, decay)),
      sustain_(std::clamp(sustain, 0.0, 1.0)),
      release_(std::max(0.0, release)),
      gate_(std::max(0.0, gate)) {}

double Envelope::HeldLevel(double t) const {
    if (t < attack_) return t / attack_;
    t -= attack_;
    if (t < decay_) {
        double u = 1.0 - t / decay_;
        return sustain_ + (1.0 - sustain_) * u * u;
    }
    return sustain_;
}

double Envelope::At(double t) const {
    if (t < 0) return 0;
    if (t < gate_) return HeldLevel(t);
    if (release_ <= 0) return 0;
    double u = (t - gate_) / release_;
    if (u >= 1) return 0;
    double v = 1.0 - u;
    // Fades from the level reached at the gate, so a short note does not jump: attack 0.2 and gate
    // 0.1 start the release at 0.5.
    return HeldLevel(gate_) * v * v;
}

}  // namespace stackfront::tools
