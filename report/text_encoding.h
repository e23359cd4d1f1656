#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Converts Windows-1251 bytes to UTF-8: through the C library's iconv on Linux, through
// MultiByteToWideChar and WideCharToMultiByte on Windows. A byte that has no
// character in Windows-1251 (0x98) becomes U+FFFD. Never throws.
[[nodiscard]] std::string Cp1251ToUtf8(std::string_view cp1251);

}  // namespace velmora
