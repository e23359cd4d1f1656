#pragma once

#include <string>
#include <string_view>

namespace velmora::cli {

// The text shown in place of an argument in messages: well-formed UTF-8 as it is written
// ("Москва"), each byte of a control character (C0, DEL, C1), of a backslash, of a
// character that breaks the line or turns the text's direction, and each byte that is no
// part of a well-formed character, as \xNN; and at most a few dozen characters, so that no
// argument can move the terminal's cursor, take the message apart or flood it.
[[nodiscard]] std::string Printable(std::string_view argument);

}  // namespace velmora::cli
