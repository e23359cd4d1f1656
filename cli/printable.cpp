#include "cli/printable.h"

#include <cstddef>
#include <cstdio>

namespace velmora::cli {

std::string Printable(std::string_view argument) {
    constexpr std::size_t kMaxShownLength = 40;
    std::string shown;
    for (const char c : argument.substr(0, kMaxShownLength)) {
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
            shown += escaped;
        }
    }
    if (argument.size() > kMaxShownLength) {
        shown += "...";
    }
    return shown;
}

}  // namespace velmora::cli
