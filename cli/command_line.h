#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string_view>

#include "time_value.h"

namespace velmora::cli {

// Exit statuses.
inline constexpr int kSuccess = 0;
inline constexpr int kFailure = 1;  // the report could not be given
inline constexpr int kUsageError = 2;

// Where "now" comes from when no WHEN is given.
using CClock = std::optional<CTimeValue> (*)();

// Runs velmora-cli with its arguments (without the program name). A refusal writes one
// line to `err` and nothing to `out`.
int RunCommandLine(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err, CClock clock = &CTimeValue::Now);

}  // namespace velmora::cli
