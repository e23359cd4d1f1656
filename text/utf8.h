#pragma once

// Reading UTF-8 one character at a time, for the place names the gazetteer folds and the
// arguments velmora-cli quotes back: headers only, no toolkit, no locale.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmora {

// One character of UTF-8 at the start of a text: its code point and its length in bytes.
struct CUtf8Character {
    char32_t m_codePoint = 0;
    std::size_t m_length = 0;  // 0: the text does not start with a well-formed character
};

namespace utf8_detail {

// How a lead byte of two, three or four bytes is marked, and the least code point that
// needs as many.
struct CLeadForm {
    std::uint8_t m_mask;
    std::uint8_t m_marker;
    std::size_t m_length;
    char32_t m_least;
};
inline constexpr std::array<CLeadForm, 3> kLeadForms = {{
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
}};

}  // namespace utf8_detail

// The character at the start of `text`, well formed as RFC 3629 has it: no overlong form,
// no surrogate, nothing beyond U+10FFFF, and no sequence cut short. An empty text, or one
// that starts with anything else, gives a length of 0.
[[nodiscard]] constexpr CUtf8Character FirstUtf8Character(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1};
    }
    for (const utf8_detail::CLeadForm& form : utf8_detail::kLeadForms) {
        if ((lead & form.m_mask) != form.m_marker) {
            continue;
        }
        if (text.size() < form.m_length) {
            return {};
        }
        char32_t codePoint = lead & static_cast<std::uint8_t>(~form.m_mask);
        for (std::size_t i = 1; i < form.m_length; ++i) {
            if ((byte(i) & 0xC0) != 0x80) {
                return {};
            }
            codePoint = (codePoint << 6) | (byte(i) & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (codePoint < form.m_least || surrogate || codePoint > 0x10FFFF) {
            return {};
        }
        return {codePoint, form.m_length};
    }
    return {};  // a continuation byte, or a lead byte no character has
}

}  // namespace velmora
