#include <gtest/gtest.h>

#include "platform/Utf8.h"

using namespace platform;

TEST(Utf8, ReplacesEachIllFormedPartAndKeepsTheRest) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        {"\xFF", R},
        {"a\x80" "b", "a" + R + "b"},
        {"\xC0\xAF", R + R},                      // overlong slash: neither byte can start a form
        {"\xE0\x80\xAF", R + R + R},              // overlong three-byte form
        {"\xED\xA0\x80", R + R + R},              // a surrogate
        {"\xF4\x90\x80\x80", R + R + R + R},      // above U+10FFFF
        {"\xE2\x82", R},                          // cut short at the end: one part
        {"\xE2\x82" "x", R + "x"},                // cut short before an ASCII byte
        {"\xF0\x9F\x98", R},
        {"\xC3\xA9\xC3", "\xC3\xA9" + R},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Utf8::Repaired(c.in), c.out) << c.in;
        EXPECT_EQ(Utf8::IsValid(c.in), c.in == c.out) << c.in;
        EXPECT_TRUE(Utf8::IsValid(Utf8::Repaired(c.in))) << c.in;
    }
}
