#include "platform/core/PrintableText.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(PrintableText, ControlCharactersAndBytesThatAreNoUtf8AreEscapedAndTextIsKept) {
    // Some literals are split because a \x escape swallows every hex digit after it, such as the e
    // after \x9F. The explicit length 7 keeps the NUL and the d behind it.
    const struct {
        const char* name;
        std::string bytes;
        const char* shown;
    } cases[] = {
        {"plain", "Canvas/MainMenu", "Canvas/MainMenu"},
        {"accented and wide text",
         "Stra\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x9A\x9C",
         "Stra\xC3\x9F"
         "e \xE2\x82\xAC \xF0\x9F\x9A\x9C"},
        {"a terminal escape", "\x1B[2Jgone", "\\x1B[2Jgone"},
        {"a carriage return, a tab, a NUL", std::string("a\rb\tc\0d", 7), "a\\x0Db\\x09c\\x00d"},
        {"delete", "a\x7F", "a\\x7F"},
        {"a control character of the upper range (U+009B)",
         "\xC2\x9B"
         "31m",
         "\\u009B31m"},
        {"a stray continuation byte", "a\x80z", "a\\x80z"},
        {"a Latin-1 byte", "caf\xE9", "caf\\xE9"},
        {"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        {"a surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        {"cut short", "ok\xE2\x82", "ok\\xE2\\x82"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printableText(c.bytes), c.shown);
    }
}

} // namespace
} // namespace furrow
