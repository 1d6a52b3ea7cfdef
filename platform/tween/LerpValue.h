#pragma once
#include <functional>
#include <utility>

#include "platform/tween/TweenValue.h"

namespace platform::tween {

// A value that moves in a straight line from start to end: floats, vectors and colours. The
// interpolation is unclamped so overshooting curves (Back, Elastic) overshoot the end too.
template <class T>
class LerpValue : public TweenValue {
public:
    LerpValue(std::function<T()> get, std::function<void(T)> set, T given)
        : get_(std::move(get)), set_(std::move(set)), given_(given) {}

    void Capture(bool relative) override {
        start_ = get_();
        end_ = relative ? start_ + given_ : given_;
    }
    void CaptureFrom(bool relative) override {
        end_ = get_();
        start_ = relative ? end_ + given_ : given_;
        set_(start_);
    }
    void Apply(float eased, int increments) override {
        // The ends are written as stored: start + (end - start) * 1 is not always end in floats.
        if (increments == 0 && eased == 1.0f) return set_(end_);
        if (increments == 0 && eased == 0.0f) return set_(start_);
        set_(start_ + (end_ - start_) * (static_cast<float>(increments) + eased));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T given_;
    T start_{}, end_{};
};

}  // namespace platform::tween
