#include "cli/fuzz/fuzz_harness.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "almanac/principal_phases.h"
#include "cli/command_line.h"
#include "phase/forecast.h"
#include "testing/test_support.h"
#include "time/time_value.h"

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

constexpr std::string_view kSentenceStart = "Луна сейчас ";
constexpr std::string_view kAgeStart = "Возраст Луны: ";
constexpr std::string_view kPlaceStart = "Место";
// The Moon is never older than its longest lunation, about 29.9 days.
constexpr double kLongestLunationDays = 29.9;

// The sentence, the Moon's age, the place, then one line for each of one to kForecastDays
// days ("2002-05-31  73% ..."), then up to four principal phases ("2002-06-03 00:05 ...").
void CheckTextReport(const std::string& text) {
    Require(text.starts_with(kSentenceStart), "the text report begins with the sentence");
    std::istringstream stream(text);
    std::string line;
    std::getline(stream, line);
    std::getline(stream, line);
    Require(line.starts_with(kAgeStart) && line.ends_with(" сут."),
            "the Moon's age follows the sentence");
    std::getline(stream, line);
    Require(line.starts_with(kPlaceStart), "the place, or how to give one, follows the age");
    long days = 0;
    long phases = 0;
    while (std::getline(stream, line)) {
        const bool dayLine = line.size() > 14 && line[14] == '%';
        const bool phaseLine = line.size() > 17 && line[13] == ':' && line[16] == ' ';
        Require(dayLine || phaseLine, "each line after the sentence is a day or a phase");
        Require(!dayLine || phases == 0, "the phases follow the days");
        days += dayLine ? 1 : 0;
        phases += phaseLine ? 1 : 0;
    }
    Require(days >= 1 && days <= kForecastDays, "the text report has one to kForecastDays days");
    Require(phases <= kPrincipalPhases, "the text report names at most the next four phases");
}

void CheckJsonReport(const std::string& text) {
    const auto document = nlohmann::json::parse(text, nullptr, false);
    Require(!document.is_discarded(), "--json writes valid JSON");
    const double value = document.value("value", -1.0);
    Require(value >= 0.5 && value <= 100.5, "the stored value lies in [0.5, 100.5]");
    Require(document.value("percent", -1) == static_cast<int>(value),
            "the percentage is the stored value truncated");
    Require(document.value("sentence", std::string()).starts_with(kSentenceStart),
            "the sentence begins as every sentence does");
    const double age = document.value("age_days", -1.0);
    Require(age >= 0.0 && age <= kLongestLunationDays, "the Moon's age lies within a lunation");
    const auto& forecast = document["forecast"];
    Require(forecast.is_array() && !forecast.empty() &&
                forecast.size() <= static_cast<std::size_t>(kForecastDays),
            "the forecast has one to kForecastDays days");
    Require(forecast[0]["time"] == document["time"] && forecast[0]["value"] == document["value"],
            "the forecast's first day is the report's own moment");
    for (std::size_t i = 1; i < forecast.size(); ++i) {
        Require(forecast[i]["date"].get<std::string>() > forecast[i - 1]["date"].get<std::string>(),
                "the forecast's dates follow one another");
    }
    const bool placed = !document["place"].is_null();
    for (const auto& day : forecast) {
        const auto& moon = day["moon"];
        Require(moon.is_array() && (placed || moon.empty()), "rises and sets only with a place");
        Require(day["above_horizon"].is_null() == (!placed || !moon.empty()),
                "a day without rise or set tells whether the Moon stays up, with a place");
        for (std::size_t i = 1; i < moon.size(); ++i) {
            Require(moon[i]["time"].get<std::string>() > moon[i - 1]["time"].get<std::string>() &&
                        moon[i]["event"] != moon[i - 1]["event"],
                    "rises and sets alternate in time order");
        }
    }
    const auto& phases = document["phases"];
    Require(phases.is_array() && phases.size() <= static_cast<std::size_t>(kPrincipalPhases),
            "the phases are at most the next four");
    std::string previous = document["time"].get<std::string>();
    std::vector<std::string> kinds;
    for (const auto& phase : phases) {
        const std::string time = phase["time"].get<std::string>();
        Require(time > previous, "the phases come after the report's moment, in time order");
        previous = time;
        kinds.push_back(phase["phase"].get<std::string>());
    }
    std::sort(kinds.begin(), kinds.end());
    Require(std::adjacent_find(kinds.begin(), kinds.end()) == kinds.end(),
            "the next phases are of four different kinds");
}

// A calendar from BEGIN to END, every line ended by CRLF.
void CheckCalendar(const std::string& text) {
    Require(text.starts_with("BEGIN:VCALENDAR\r\n") && text.ends_with("END:VCALENDAR\r\n"),
            "--ics writes one calendar");
    Require(text.find("BEGIN:VEVENT\r\n") != std::string::npos, "the calendar holds an event");
    Require(
        std::count(text.begin(), text.end(), '\n') == std::count(text.begin(), text.end(), '\r'),
        "the calendar's lines end in CRLF");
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
    // Without WHEN the report is for a fixed "now", so every input replays the same way.
    const CClock fixedNow = [] { return CTimeValue::FromSeconds(testing::kReferenceNoon); };
    // No place from the environment: the input's --at and the zone give it.
    const CEnvironment noVariables = [](const char*) -> const char* { return nullptr; };
    const int status = RunCommandLine(views, out, err, fixedNow, noVariables);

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
    const bool ics = std::find(arguments.begin(), arguments.end(), "--ics") != arguments.end();
    if (help) {
        return;
    }
    if (ics) {
        CheckCalendar(out.str());
    } else if (json) {
        CheckJsonReport(out.str());
    } else {
        CheckTextReport(out.str());
    }
}

}  // namespace velmora::cli
