#pragma once

namespace stackfront::tools {

// Attack-decay-sustain-release amplitude envelope over a held note. The note is held for `gate`
// seconds (attack and decay run inside it), then releases to silence. Decay and release bend
// quadratically, which sounds closer to a plucked or struck toy than straight lines do.
class Envelope {
public:
    Envelope(double attack, double decay, double sustain, double release, double gate);

    double At(double seconds) const;
    // Gate plus release: after this the envelope is silent.
    double Length() const { return gate_ + release_; }

private:
    double HeldLevel(double seconds) const;

    double attack_, decay_, sustain_, release_, gate_;
};

}  // namespace stackfront::tools
