#include "place/process_variable.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

#include <cstring>
#include <map>
#endif

namespace velmora {

#ifdef _WIN32
std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

const char* ProcessVariable(const char* name) {
    // getenv gives the ANSI code page's text, in which a place's name in Russian is no
    // UTF-8: the variable is read in UTF-16 and kept, in UTF-8, for as long as the process.
    static std::map<std::string, std::string> values;
    const std::wstring wideName(name, name + std::strlen(name));  // the names are ASCII
    const wchar_t* value = _wgetenv(wideName.c_str());
    if (value == nullptr) {
        return nullptr;
    }
    return (values[name] = Utf8FromWide(value)).c_str();
}
#else
const char* ProcessVariable(const char* name) {
    return std::getenv(name);
}
#endif

}  // namespace velmora
