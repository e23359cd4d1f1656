#include <windows.h>

#include <string>

#include "place/process_variable.h"
#include "report/text_encoding.h"

namespace velmora {
namespace {

constexpr UINT kCp1251 = 1251;
constexpr wchar_t kReplacementCharacter = 0xFFFD;

// One byte's character. Windows maps the code page's one unassigned byte (0x98) to a C1
// control rather than refusing it; that is no character either.
wchar_t Cp1251Character(char byte) {
    if (static_cast<unsigned char>(byte) < 0x80) {
        return static_cast<wchar_t>(byte);
    }
    wchar_t character = 0;
    if (MultiByteToWideChar(kCp1251, MB_ERR_INVALID_CHARS, &byte, 1, &character, 1) != 1 ||
        (character >= 0x80 && character <= 0x9F)) {
        return kReplacementCharacter;
    }
    return character;
}

}  // namespace

std::string Cp1251ToUtf8(std::string_view cp1251) {
    std::wstring wide;
    wide.reserve(cp1251.size());
    for (const char byte : cp1251) {
        wide += Cp1251Character(byte);
    }
    return Utf8FromWide(wide);
}

}  // namespace velmora
