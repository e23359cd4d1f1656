// libFuzzer entry point for velmora-cli's argument parsing and report.
#include <cstddef>
#include <cstdint>

#include "cli/fuzz/fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    velmora::cli::RunFuzzInput(data, size);
    return 0;
}
