#pragma once

namespace platform::tween {

// What a looping tween does at the end of each loop: start over from the start value, run back
// the other way, or carry on from where it is by the same change again.
enum class LoopType { Restart, Yoyo, Incremental };

}  // namespace platform::tween
