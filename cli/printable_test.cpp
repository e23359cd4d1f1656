#include "cli/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::cli {
namespace {

TEST(Printable, EscapesControlAndNonAsciiBytesAndShortensLongArguments) {
    EXPECT_EQ(Printable("2002-05-31"), "2002-05-31");
    EXPECT_EQ(Printable("a\x1b[2Jb\n\\\xff"), "a\\x1B[2Jb\\x0A\\x5C\\xFF");
    const std::string shown = Printable(std::string(100000, 'x'));
    EXPECT_EQ(shown, std::string(40, 'x') + "...");
}

// Well-formed UTF-8 is shown as written, and only the controls (Unicode's category Cc: C0,
// DEL, C1), the characters that break a line or turn the text's direction, and the bytes
// of ill-formed sequences are escaped. Which byte sequences are well formed is Table 3-7
// of the Unicode Standard (chapter 3.9, "Well-Formed UTF-8 Byte Sequences") and RFC 3629.
TEST(Printable, ShowsWellFormedUtf8AsWrittenAndEscapesTheRest) {
    struct Case {
        const char* m_what;
        std::string m_argument;
        std::string m_shown;
    };
    for (const Case& c : {
             Case{"Cyrillic", "Москва", "Москва"},
             Case{"accents and a degree sign", "Zürich 47°", "Zürich 47°"},
             Case{"four bytes, U+1F315", "\xF0\x9F\x8C\x95", "\xF0\x9F\x8C\x95"},
             Case{"the last code point, U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
             Case{"DEL", "a\x7F", "a\\x7F"},
             Case{"C1's CSI, U+009B",
                  "\xC2\x9B"
                  "2J",
                  "\\xC2\\x9B2J"},
             Case{"next line, U+0085", "\xC2\x85", "\\xC2\\x85"},
             Case{"line separator, U+2028", "\xE2\x80\xA8", "\\xE2\\x80\\xA8"},
             Case{"right-to-left override, U+202E",
                  "1\xE2\x80\xAE"
                  "2",
                  "1\\xE2\\x80\\xAE2"},
             Case{"right-to-left isolate, U+2067", "\xE2\x81\xA7", "\\xE2\\x81\\xA7"},
             Case{"overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
             Case{"overlong in three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
             Case{"a surrogate, U+D800", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
             Case{"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
             Case{"a lone continuation byte", "\x80М", "\\x80М"},
             // A sequence cut short escapes its lead, and what follows is read afresh.
             Case{"a lead byte before ASCII", "\xD0x", "\\xD0x"},
             Case{"a lead byte before a letter", "\xD0Ж", "\\xD0Ж"},
             Case{"a lead byte at the end", "Мос\xD0", "Мос\\xD0"},
         }) {
        EXPECT_EQ(Printable(c.m_argument), c.m_shown) << c.m_what;
    }
}

// The limit counts characters, not bytes, and never cuts one.
TEST(Printable, ShortensByCharacters) {
    std::string forty;
    for (int i = 0; i < 40; ++i) {
        forty += "Ж";
    }
    EXPECT_EQ(Printable(forty), forty);
    EXPECT_EQ(Printable(forty + "Ж"), forty + "...");
    EXPECT_EQ(Printable(std::string(39, 'x') + "Ж\xFF"), std::string(39, 'x') + "Ж...");
}

}  // namespace
}  // namespace velmora::cli
