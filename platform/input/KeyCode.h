#pragma once

namespace platform {

// The keys the game reads. Escape is the phone's back button.
enum class KeyCode { None, Escape, Return, Space, Backspace, Tab, LeftArrow, RightArrow, UpArrow, DownArrow, Count };

}  // namespace platform
