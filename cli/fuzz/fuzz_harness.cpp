#include "fuzz_harness.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

namespace velmora::cli {
namespace {

// Zones with clock changes at odd hours, at midnight, across the date line.
constexpr std::array<const char*, 5> kZones = {"UTC", "Europe/Berlin", "America/Sao_Paulo",
                                               "Pacific/Apia", "Asia/Kathmandu"};
constexpr std::size_t kMaxArguments = 8;

void Require(bool condition, const char* promise) {
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

std::vector<std::string> SplitArguments(std::string_view bytes) {
    std::vector<std::string> arguments;
    while (arguments.size() < kMaxArguments) {
        const std::size_t end = bytes.find('\0');
        arguments.emplace_back(bytes.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        bytes.remove_prefix(end + 1);
    }
    return arguments;
}

}  // namespace

void RunFuzzInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return;
    }
    setenv("TZ", kZones[data[0] % kZones.size()], 1);
    tzset();
    const std::vector<std::string> arguments =
        SplitArguments({reinterpret_cast<const char*>(data + 1), size - 1});
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());

    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommandLine(views, out, err);

    if (status == kUsageError) {
        const std::string message = err.str();
        Require(out.str().empty(), "a refusal writes nothing to standard output");
        Require(message.starts_with("velmora-cli: "), "a refusal names the program");
        Require(message.find('\n') == message.size() - 1, "a refusal is one line");
        return;
    }
    Require(status == kSuccess, "the report is given or refused");
    Require(err.str().empty(), "a report writes nothing to standard error");
    Require(!out.str().empty(), "a report writes something");
    const bool help = std::find(arguments.begin(), arguments.end(), "--help") != arguments.end() ||
                      std::find(arguments.begin(), arguments.end(), "-h") != arguments.end();
    const bool json = std::find(arguments.begin(), arguments.end(), "--json") != arguments.end();
    if (json && !help) {
        const auto document = nlohmann::json::parse(out.str(), nullptr, false);
        Require(!document.is_discarded(), "--json writes valid JSON");
        const std::size_t days = document["forecast"].size();
        Require(days >= 1 && days <= 15, "the forecast has one to fifteen days");
    }
}

}  // namespace velmora::cli
