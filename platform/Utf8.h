#pragma once
#include <string>
#include <string_view>

namespace platform::Utf8 {

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValid(std::string_view text);

// The text with every ill-formed sequence replaced by U+FFFD, one replacement for each maximal
// ill-formed part (a lead byte and the continuation bytes that could still have followed it).
// Well-formed text comes back unchanged.
std::string Repaired(std::string_view text);

}  // namespace platform::Utf8
