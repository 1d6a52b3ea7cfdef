#include "platform/Utf8.h"

namespace platform::Utf8 {
namespace {

// Length of the well-formed sequence at `i`, or 0 when it is ill-formed; `bad` is then how many
// of its bytes (at least one) make up the ill-formed part to replace.
std::size_t SequenceAt(std::string_view s, std::size_t i, std::size_t& bad) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the second byte
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) lo = 0xA0;       // no overlong forms
        else if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) lo = 0x90;
        else if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const bool inRange = i + k < s.size() && b(i + k) >= (k == 1 ? lo : 0x80) && b(i + k) <= (k == 1 ? hi : 0xBF);
        if (!inRange) {
            bad = k;
            return 0;
        }
    }
    return length;
}

}  // namespace

bool IsValid(std::string_view text) {
    for (std::size_t i = 0, bad = 0; i < text.size();) {
        const std::size_t n = SequenceAt(text, i, bad);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Repaired(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0, bad = 0; i < text.size();) {
        const std::size_t n = SequenceAt(text, i, bad);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            i += bad;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace platform::Utf8
