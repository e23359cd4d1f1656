#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The process's environment variable `name` in UTF-8, or null where it is unset; the text
// lives as long as the process. Both programs read VELMORA_PLACE through it, as a place's
// name in Russian must reach them whatever the system's code page.
[[nodiscard]] const char* ProcessVariable(const char* name);

#ifdef _WIN32
// A UTF-16 text of Windows in UTF-8.
[[nodiscard]] std::string Utf8FromWide(std::wstring_view text);
#endif

}  // namespace velmora
