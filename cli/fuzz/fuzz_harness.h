#pragma once

#include <cstddef>
#include <cstdint>

namespace velmora::cli {

// Runs velmora-cli on one fuzzer input and aborts if it breaks a promise of the command
// line. The first byte picks the time zone; the rest, split at NUL bytes, are the
// arguments.
void RunFuzzInput(const std::uint8_t* data, std::size_t size);

}  // namespace velmora::cli
