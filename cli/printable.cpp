#include "cli/printable.h"

#include <cstddef>
#include <cstdio>

#include "text/utf8.h"

namespace velmora::cli {
namespace {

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
        const CUtf8Character character = FirstUtf8Character(rest);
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
