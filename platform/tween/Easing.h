#pragma once

namespace platform::tween {

// The shape of a tween over its normalised time. In* curves start slowly, Out* end slowly, InOut*
// do both; Back overshoots (by 1.70158), Elastic springs and Bounce bounces at the slow end.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Value of the curve at t in [0, 1] (t outside is clamped). Every curve gives exactly 0 at t = 0
// and exactly 1 at t = 1, so a finished tween lands on its end value; in between Back and Elastic
// may leave [0, 1].
float Evaluate(Ease ease, float t);

// Name of the curve as written in code ("OutQuad"), for log lines and tools.
const char* EaseName(Ease ease);

}  // namespace platform::tween
