#pragma once

#include <string>
#include <string_view>

namespace velmora::cli {

// The text shown in place of an argument in messages: printable ASCII as it is, every
// other byte as \xNN, and at most a few dozen characters, so that no argument can move the
// terminal's cursor or flood a message.
[[nodiscard]] std::string Printable(std::string_view argument);

}  // namespace velmora::cli
