#include "place/name_fold.h"

#include <array>
#include <utility>

#include "text/utf8.h"

namespace velmora {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The base letters of Latin-1's and Latin Extended-A's and -B's letters, U+00C0 to U+024F,
// lower case, from their canonical decompositions in Unicode's UnicodeData.txt: '.' where a
// character has no Latin base letter, '*' where it folds to two letters (TwoLetterFold).
constexpr std::string_view kLatinBase =
    "aaaaaa*ceeeeiiiidnooooo.ouuuuy**aaaaaa*ceeeeiiiidnooooo.ouuuuy*y"  // U+00C0
    "aaaaaaccccccccddddeeeeeeeeeegggggggghhhhiiiiiiiiii**jjkkqlllllll"  // U+0100
    "lllnnnnnnnnnoooooo**rrrrrrssssssssttttttuuuuuuuuuuuuwwyyyzzzzzzs"  // U+0140
    "...............e................oo.............uu..............."  // U+0180
    ".............aaiioouuuuuuuuuueaaaa**ggggkkoooo..j...gg..nnaa**oo"  // U+01C0
    "aaaaeeeeiiiioooorrrruuuusstt..hh......aaeeooooooooyy............"  // U+0200
    "................";                                                 // U+0240
constexpr char32_t kLatinBaseFirst = 0x00C0;

// The same for Latin Extended Additional, U+1E00 to U+1EFF: Vietnamese, and the dotted
// and cedilla letters of Arabic and Indic transliterations ("Muḩammad").
constexpr std::string_view kLatinAdditionalBase =
    "aabbbbbbccddddddddddeeeeeeeeeeffgghhhhhhhhhhiiiikkkkkkllllllllmm"   // U+1E00
    "mmmmnnnnnnnnoooooooopppprrrrrrrrssssssssssttttttttuuuuuuuuuuvvvv"   // U+1E40
    "wwwwwwwwwwxxxxyyzzzzzzhtwy......aaaaaaaaaaaaaaaaaaaaaaaaeeeeeeee"   // U+1E80
    "eeeeeeeeiiiioooooooooooooooooooooooouuuuuuuuuuuuuuyyyyyyyy......";  // U+1EC0
constexpr char32_t kLatinAdditionalFirst = 0x1E00;

// Letters written as two: the ligatures, thorn and sharp s.
std::u32string_view TwoLetterFold(char32_t c) {
    switch (c) {
        case U'Æ':
        case U'æ':
        case U'Ǣ':
        case U'ǣ':
        case U'Ǽ':
        case U'ǽ':
            return U"ae";
        case U'Þ':
        case U'þ':
            return U"th";
        case U'ß':
        case U'ẞ':
            return U"ss";
        case U'Ĳ':
        case U'ĳ':
            return U"ij";
        case U'Œ':
        case U'œ':
            return U"oe";
        default:
            return {};
    }
}

// Apostrophes beyond ASCII and the letters that stand for them in transliterations
// ("Ta’ Xbiex", "Hawaiʻi"), which people leave out as often as they write them, as
// kAsciiFold does ASCII's.
bool IsApostrophe(char32_t c) {
    switch (c) {
        case U'´':
        case U'‘':
        case U'’':
        case U'ʹ':
        case U'ʻ':
        case U'ʼ':
        case U'ʾ':
        case U'ʿ':
            return true;
        default:
            return false;
    }
}

bool IsCombiningMark(char32_t c) {
    return c >= 0x0300 && c <= 0x036F;
}

// Blanks, dashes and the minus beyond ASCII (which kAsciiFold folds): one blank between
// words.
bool IsSeparator(char32_t c) {
    return c == 0x00A0 || (c >= 0x2000 && c <= 0x2015) || c == 0x2212 || c == 0x3000;
}

// A letter's fold beyond ASCII, one code point: lower case, Latin without its diacritics, ё as е.
char32_t FoldLetter(char32_t c) {
    if (c >= kLatinBaseFirst && c < kLatinBaseFirst + kLatinBase.size()) {
        const char base = kLatinBase[c - kLatinBaseFirst];
        return base == '.' || base == '*' ? c : static_cast<char32_t>(base);
    }
    if (c >= kLatinAdditionalFirst && c < kLatinAdditionalFirst + kLatinAdditionalBase.size()) {
        const char base = kLatinAdditionalBase[c - kLatinAdditionalFirst];
        return base == '.' ? c : static_cast<char32_t>(base);
    }
    if (c == U'ə' || c == U'Ə') {  // Azerbaijani's schwa, written e where it is missing
        return U'e';
    }
    if (c == U'Ё' || c == U'ё' || c == U'Ѐ' || c == U'ѐ') {
        return U'е';
    }
    if (c >= U'А' && c <= U'Я') {
        return c - U'А' + U'а';
    }
    if (c >= 0x0400 && c <= 0x040F) {  // Ђ, Є, І, Ї, Ў and their neighbours
        return c + 0x50;
    }
    return c;
}

// The next code point of UTF-8 `text` from `at`, which it moves past it; a byte that
// starts no well-formed sequence is U+FFFD on its own.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const CUtf8Character character = FirstUtf8Character(text.substr(at));
    if (character.m_length == 0) {
        ++at;
        return kReplacement;
    }
    at += character.m_length;
    return character.m_codePoint;
}

// The abbreviations of place names' words, each with the word it stands for.
constexpr std::array<std::pair<std::u32string_view, std::u32string_view>, 4> kAbbreviations = {{
    {U"st", U"saint"},
    {U"ste", U"sainte"},
    {U"ft", U"fort"},
    {U"mt", U"mount"},
}};

// Writes out the word that ends `folded` (from `wordStart`) in full if it is an
// abbreviation.
void ExpandLastWord(std::u32string& folded, std::size_t wordStart) {
    const std::u32string_view word = std::u32string_view(folded).substr(wordStart);
    for (const auto& [abbreviation, full] : kAbbreviations) {
        if (word == abbreviation) {
            folded.replace(wordStart, std::u32string::npos, full);
            return;
        }
    }
}

// How each ASCII character folds: a letter or digit to itself in lower case, an
// apostrophe or backtick to nothing, anything else to a blank between words.
constexpr char kAsciiSeparator = ' ';
constexpr char kAsciiDropped = '\0';
constexpr std::array<char, 128> kAsciiFold = [] {
    std::array<char, 128> fold{};
    for (std::size_t c = 0; c < fold.size(); ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        fold[c] = letter ? static_cast<char>(c) : kAsciiSeparator;
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        fold[static_cast<std::size_t>(c)] = static_cast<char>(c - 'A' + 'a');
    }
    fold['\''] = kAsciiDropped;
    fold['`'] = kAsciiDropped;
    return fold;
}();

// Writes a fold: letters, one blank for each run of separators between words, and the
// words that abbreviations stand for.
class CFoldWriter {
  public:
    explicit CFoldWriter(std::u32string& folded) : m_folded(folded) { m_folded.clear(); }

    void Letter(char32_t c) {
        if (m_separatorPending) {
            ExpandLastWord(m_folded, m_wordStart);
            m_folded += U' ';
            m_wordStart = m_folded.size();
            m_separatorPending = false;
        }
        m_folded += c;
    }
    void Separator() { m_separatorPending = !m_folded.empty(); }
    void BreveOnLastLetter() {
        if (!m_separatorPending && !m_folded.empty() && m_folded.back() == U'и') {
            m_folded.back() = U'й';
        }
    }
    void Finish(EFoldEnd end) {
        if (end == EFoldEnd::Whole || m_separatorPending) {
            ExpandLastWord(m_folded, m_wordStart);
        }
        if (end == EFoldEnd::Prefix && m_separatorPending) {
            m_folded += U' ';
        }
    }

  private:
    std::u32string& m_folded;
    std::size_t m_wordStart = 0;
    bool m_separatorPending = false;
};

}  // namespace

void FoldName(std::string_view text, std::u32string& folded, EFoldEnd end) {
    CFoldWriter writer(folded);
    for (std::size_t at = 0; at < text.size();) {
        // ASCII, most names' letters, by the table.
        if (const auto byte = static_cast<unsigned char>(text[at]); byte < 0x80) {
            ++at;
            const char fold = kAsciiFold[byte];
            if (fold == kAsciiSeparator) {
                writer.Separator();
            } else if (fold != kAsciiDropped) {
                writer.Letter(static_cast<char32_t>(fold));
            }
            continue;
        }
        const char32_t c = NextCodePoint(text, at);
        if (IsApostrophe(c)) {
            continue;
        }
        if (IsCombiningMark(c)) {
            // A breve on и is й, which stays a letter of its own; other marks go.
            if (c == 0x0306) {
                writer.BreveOnLastLetter();
            }
            continue;
        }
        if (IsSeparator(c)) {
            writer.Separator();
        } else if (const std::u32string_view two = TwoLetterFold(c); !two.empty()) {
            writer.Letter(two[0]);
            writer.Letter(two[1]);
        } else {
            writer.Letter(FoldLetter(c));
        }
    }
    writer.Finish(end);
}

std::u32string FoldName(std::string_view text, EFoldEnd end) {
    std::u32string folded;
    FoldName(text, folded, end);
    return folded;
}

bool HoldsWords(std::u32string_view name, std::u32string_view words, bool asStart) {
    if (words.empty()) {
        return false;
    }
    for (std::size_t at = name.find(words); at != std::u32string_view::npos;
         at = name.find(words, at + 1)) {
        const std::size_t end = at + words.size();
        const bool startsWord = at == 0 || name[at - 1] == U' ';
        const bool endsWord = end == name.size() || name[end] == U' ';
        if (startsWord && (endsWord || asStart)) {
            return true;
        }
    }
    return false;
}

}  // namespace velmora
