#include "cli/printable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace velmora::cli {
namespace {

// One character of UTF-8 at the start of a text: its code point and its length in bytes.
struct CCharacter {
    char32_t m_codePoint = 0;
    std::size_t m_length = 0;  // 0: the text does not start with a well-formed character
};

// How a lead byte of two, three or four bytes is marked, and the least code point that
// needs as many.
struct CLeadForm {
    std::uint8_t m_mask;
    std::uint8_t m_marker;
    std::size_t m_length;
    char32_t m_least;
};
constexpr std::array<CLeadForm, 3> kLeadForms = {{
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
}};

// The character at the start of `text`, well formed as RFC 3629 has it: no overlong form,
// no surrogate, nothing beyond U+10FFFF, and no sequence cut short.
CCharacter FirstCharacter(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    const auto form = std::find_if(kLeadForms.begin(), kLeadForms.end(), [&](const CLeadForm& f) {
        return (lead & f.m_mask) == f.m_marker;
    });
    if (form == kLeadForms.end()) {
        return {};  // a continuation byte, or a lead byte no character has
    }
    const std::size_t length = form->m_length;
    char32_t codePoint = lead & static_cast<std::uint8_t>(~form->m_mask);
    if (text.size() < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return {};
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < form->m_least || surrogate || codePoint > 0x10FFFF) {
        return {};
    }
    return {codePoint, length};
}

// Whether a character is shown escaped though it is well formed: the C0 and C1 controls and
// DEL, which can move a terminal's cursor or change its state; the backslash, so that every
// backslash shown begins an escape; and the characters that break a line or turn the
// direction of the text after them, which would take the message apart on the screen.
bool ShownEscaped(char32_t c) {
    const bool control = c < 0x20 || (c >= 0x7F && c <= 0x9F);
    const bool breaksLine = c == 0x2028 || c == 0x2029;
    const bool turnsDirection = c == 0x061C || c == 0x200E || c == 0x200F ||
                                (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
    return control || c == '\\' || breaksLine || turnsDirection;
}

void AppendEscaped(std::string& shown, std::string_view bytes) {
    for (const char c : bytes) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
        shown += escaped;
    }
}

}  // namespace

std::string Printable(std::string_view argument) {
    constexpr std::size_t kMaxShownCharacters = 40;
    std::string shown;
    std::size_t at = 0;
    for (std::size_t characters = 0; at < argument.size() && characters < kMaxShownCharacters;
         ++characters) {
        const std::string_view rest = argument.substr(at);
        const CCharacter character = FirstCharacter(rest);
        if (character.m_length == 0) {
            // A byte that is no part of a well-formed character, shown alone: what follows
            // it is read afresh.
            AppendEscaped(shown, rest.substr(0, 1));
            ++at;
            continue;
        }
        const std::string_view bytes = rest.substr(0, character.m_length);
        if (ShownEscaped(character.m_codePoint)) {
            AppendEscaped(shown, bytes);
        } else {
            shown += bytes;
        }
        at += character.m_length;
    }
    if (at < argument.size()) {
        shown += "...";
    }
    return shown;
}

}  // namespace velmora::cli
