#include "place/name_fold.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Ways of writing one name that must fold alike, and names that must stay apart.
TEST(NameFold, WritingsOfOneNameFoldAlike) {
    struct Case {
        const char* m_one;
        const char* m_other;
    };
    for (const Case& c : {
             Case{"São Paulo", "sao paulo"},
             Case{"SÃO PAULO", "Sao-Paulo"},
             Case{"Zürich", "ZURICH"},
             Case{"Kraków", "krakow"},
             Case{"Łódź", "Lodz"},
             Case{"Ho Chi Minh", "Hồ Chí Minh"},                // Vietnamese' stacked marks
             Case{"Umm Şalāl Muḩammad", "umm salal muhammad"},  // Arabic transliterated
             Case{"Straße", "strasse"},
             Case{"Ærøskøbing", "aeroskobing"},
             Case{"Orël", "Orel"},
             Case{"Орёл", "ОРЕЛ"},
             Case{"Ёлкино", "елкино"},
             Case{"Ростов-на-Дону", "ростов на дону"},
             Case{"Ростов  —  на–Дону", "Ростов на Дону"},  // dashes and runs of blanks
             Case{"  Moscow ", "moscow"},
             Case{"Roshal'", "Roshal"},
             Case{"Ta’ Xbiex", "Ta Xbiex"},
             Case{"St. Louis", "Saint Louis"},
             Case{"St Louis", "saint-louis"},
             Case{"Ste. Genevieve", "Sainte Genevieve"},
             Case{"Ft. Pierce", "Fort Pierce"},
             Case{"Mt. Vernon", "Mount Vernon"},
             Case{"Fort St. John", "Ft Saint John"},
             Case{"Sa\xCC\x83o Paulo", "São Paulo"},           // ã as a and a combining tilde
             Case{"\xD0\xB8\xCC\x86ошкар-Ола", "йошкар-ола"},  // й as и and a combining breve
         }) {
        EXPECT_EQ(FoldName(c.m_one), FoldName(c.m_other)) << c.m_one << " / " << c.m_other;
    }
    for (const Case& c : {
             Case{"Йошкар-Ола", "Иошкар-Ола"},  // й is a letter of its own, not и with a mark
             Case{"Stockholm", "Saintockholm"},
             Case{"Ste", "St"},
             Case{"Nizhny", "Nizhniy"},
             Case{"Moscow", "Moscow Mills"},
         }) {
        EXPECT_NE(FoldName(c.m_one), FoldName(c.m_other)) << c.m_one << " / " << c.m_other;
    }
}

// A name as typed so far: its last word may go on, unless a blank or a dot ends it.
TEST(NameFold, TheStartOfANameKeepsItsLastWordOpen) {
    EXPECT_EQ(FoldName("St", EFoldEnd::Prefix), U"st");  // "Stockholm" may follow
    EXPECT_EQ(FoldName("St. ", EFoldEnd::Prefix), U"saint ");
    EXPECT_EQ(FoldName("St.", EFoldEnd::Prefix), U"saint ");
    EXPECT_EQ(FoldName("Sao Pa", EFoldEnd::Prefix), U"sao pa");
    EXPECT_EQ(FoldName("Sao ", EFoldEnd::Prefix), U"sao ");
    EXPECT_EQ(FoldName("St"), U"saint");
}

// Any bytes fold, a byte that starts no UTF-8 character as U+FFFD; nothing is read past
// the text's end.
TEST(NameFold, TextThatIsNotUtf8FoldsToReplacementCharacters) {
    EXPECT_EQ(FoldName("Mos\xFF"
                       "cow"),
              U"mos\uFFFDcow");
    EXPECT_EQ(FoldName("\xD0"), U"\uFFFD");                      // cut short
    EXPECT_EQ(FoldName("\xE0\x80\xAF"), U"\uFFFD\uFFFD\uFFFD");  // an overlong '/'
    EXPECT_EQ(FoldName("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate
    EXPECT_EQ(FoldName(std::string_view("a\0b", 3)), U"a b");
    EXPECT_EQ(FoldName(""), U"");
    EXPECT_EQ(FoldName(" - ,. "), U"");
}

#ifndef _WIN32
// The code points a line of the C library's locale sources writes as "<U00C0>", in order.
std::vector<unsigned long> CodePointsIn(const std::string& text) {
    std::vector<unsigned long> points;
    for (std::size_t at = text.find("<U"); at != std::string::npos; at = text.find("<U", at + 2)) {
        const std::string digits = text.substr(at + 2, 4);
        if (digits.size() == 4 && at + 6 < text.size() && text[at + 6] == '>' &&
            digits.find_first_not_of("0123456789ABCDEF") == std::string::npos) {
            points.push_back(std::stoul(digits, nullptr, 16));
        }
    }
    return points;
}

// The Latin letters with diacritics, each against the GNU C library's transliteration that
// removes all combining characters (translit_combining, written from Unicode's
// UnicodeData.txt): the fold must be its ASCII letters, in lower case.
TEST(NameFold, LatinLettersLoseTheirDiacriticsAsTheCLibraryTransliteratesThem) {
    std::ifstream file("/usr/share/i18n/locales/translit_combining");
    ASSERT_TRUE(file) << "translit_combining, of Debian's locales package";
    int checked = 0;
    for (std::string text; std::getline(file, text);) {
        // "<U00C0> <U0041>;…": a letter, a blank, then its transliterations.
        const std::vector<unsigned long> head = CodePointsIn(text.substr(0, 7));
        if (head.size() != 1 || text.size() < 8 || text[7] != ' ') {
            continue;
        }
        const char32_t c = static_cast<char32_t>(head.front());
        if (!((c >= 0x00C0 && c <= 0x024F) || (c >= 0x1E00 && c <= 0x1EFF))) {
            continue;
        }
        // The first of its transliterations, separated by ';', that is ASCII letters alone.
        std::u32string expected;
        const std::string choices = text.substr(8);
        std::size_t start = 0;
        while (expected.empty() && start <= choices.size()) {
            const std::size_t end = std::min(choices.find(';', start), choices.size());
            const std::string choice = choices.substr(start, end - start);
            std::u32string letters;
            bool ascii = true;
            for (const unsigned long letter : CodePointsIn(choice)) {
                ascii =
                    ascii && ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z'));
                letters += static_cast<char32_t>(letter | 0x20);  // lower case
            }
            if (ascii && !letters.empty()) {
                expected = letters;
            }
            start = end + 1;
        }
        if (expected.empty()) {
            continue;
        }
        // The letter in UTF-8: all of these take two or three bytes.
        std::string utf8;
        if (c < 0x800) {
            utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        } else {
            utf8 = {static_cast<char>(0xE0 | (c >> 12)),
                    static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
                    static_cast<char>(0x80 | (c & 0x3F))};
        }
        EXPECT_EQ(FoldName(utf8), expected) << "U+" << std::hex << static_cast<unsigned>(c);
        ++checked;
    }
    EXPECT_GT(checked, 400) << "translit_combining lists fewer Latin letters than it should";
}
#endif

}  // namespace
}  // namespace velmora
