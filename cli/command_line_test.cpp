#include "command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "moon_phase.h"
#include "test_support.h"
#include "when_parser.h"

namespace velmora::cli {
namespace {

using velmora::testing::CScopedTimeZone;

struct CRun {
    int m_status;
    std::string m_out;
    std::string m_err;
};

CRun RunCli(std::vector<std::string_view> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommandLine(arguments, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(CommandLine, WritesTheSentenceAndTheForecastAsText) {
    const CScopedTimeZone zone("UTC");
    const CRun run = RunCli({"2002-05-31T12:00"});
    ASSERT_EQ(run.m_status, kSuccess) << run.m_err;
    EXPECT_EQ(run.m_err, "");
    const auto lines = Lines(run.m_out);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[0], "Луна сейчас уменьшается Gibbous (74% от полной)");
    // 73 percent: 18 full cells of 4 percent and a quarter cell.
    EXPECT_EQ(lines[1], "2002-05-31  73% ██████████████████▎");
    EXPECT_EQ(lines[2].substr(0, 16), "2002-06-01  64% ");
    EXPECT_EQ(lines[15].substr(0, 11), "2002-06-14 ");
}

TEST(CommandLine, WritesExactValuesAsJson) {
    const CScopedTimeZone zone("Asia/Kathmandu");
    const CRun run = RunCli({"--json", "2002-05-31T12:00Z"});
    ASSERT_EQ(run.m_status, kSuccess) << run.m_err;
    const auto document = nlohmann::json::parse(run.m_out);
    EXPECT_EQ(document["time"], "2002-05-31T12:00:00Z");
    EXPECT_EQ(document["value"].get<double>(),
              CMoonPhase(velmora::testing::Utc(2002, 5, 31, 12)).m_value);
    EXPECT_EQ(document["percent"], 73);
    EXPECT_EQ(document["sentence"], "Луна сейчас уменьшается Gibbous (74% от полной)");
    const auto& forecast = document["forecast"];
    ASSERT_EQ(forecast.size(), 15u);
    // 12:00 UTC is 17:45 in Kathmandu: the local date and the universal time are both given.
    EXPECT_EQ(forecast[1]["date"], "2002-06-01");
    EXPECT_EQ(forecast[1]["time"], "2002-06-01T12:00:00Z");
    EXPECT_EQ(forecast[1]["value"].get<double>(),
              CMoonPhase(velmora::testing::Utc(2002, 6, 1, 12)).m_value);
}

TEST(CommandLine, ShortensTheForecastAtTheEndOfTheSpan) {
    const CScopedTimeZone zone("UTC");
    const CRun run = RunCli({"2199-12-31T23:59", "--json"});
    ASSERT_EQ(run.m_status, kSuccess) << run.m_err;
    EXPECT_EQ(nlohmann::json::parse(run.m_out)["forecast"].size(), 1u);
}

TEST(CommandLine, WithoutWhenTellsNow) {
    const CScopedTimeZone zone("UTC");
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> arguments{"--json"};
    const CClock referenceNoon = [] {
        return CTimeValue::FromSeconds(velmora::testing::kReferenceNoon);
    };
    ASSERT_EQ(RunCommandLine(arguments, out, err, referenceNoon), kSuccess) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str())["time"], "2002-05-31T12:00:00Z");
}

TEST(CommandLine, HelpGoesToStandardOutputAndStatesTheSpan) {
    const CRun run = RunCli({"--help"});
    EXPECT_EQ(run.m_status, kSuccess);
    EXPECT_EQ(run.m_out.rfind("Usage: velmora-cli [--json] [WHEN]", 0), 0u);
    EXPECT_NE(run.m_out.find(kAcceptedWhen), std::string::npos);
    EXPECT_NE(
        run.m_out.find("Moments from\n1800-01-01T00:00:00Z to 2199-12-31T23:59:59Z can be told"),
        std::string::npos)
        << run.m_out;
    EXPECT_NE(run.m_out.find("for the 14 days after it"), std::string::npos) << run.m_out;
    EXPECT_EQ(run.m_err, "");
}

TEST(CommandLine, ReadmeStatesTheSpanTheProgramTells) {
    // The README is written by hand: when the span changes, this names the text to change.
    std::ifstream readme(VELMORA_README);
    const std::string text((std::istreambuf_iterator<char>(readme)),
                           std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    EXPECT_NE(text.find(SpanText()), std::string::npos)
        << "README.md should state the span as " << SpanText();
}

TEST(CommandLine, RefusesBadInputWithOneLineAndStatusTwo) {
    const CScopedTimeZone zone("UTC");
    const std::string huge(1 << 20, '9');
    const std::string binary("\x00\xff\x1b]0;x\x07", 8);
    struct Case {
        std::vector<std::string_view> m_arguments;
        const char* m_reason;
    };
    for (const Case& c : {
             Case{{"--jsn"}, "unknown option '--jsn'"},
             Case{{"-x", "2002-05-31"}, "unknown option '-x'"},
             Case{{"2002-05-31", "2002-06-01"}, "more than one WHEN"},
             Case{{"2002-02-30"}, "is not a date"},
             Case{{"--json", "2200-01-01"},
                  "lies outside 1800-01-01T00:00:00Z to 2199-12-31T23:59:59Z"},
             Case{{"1799-12-31T23:59:59Z"}, "lies outside"},
             Case{{"tomorrow"}, "is not in a form"},
             Case{{huge}, "is not in a form"},
             Case{{binary}, "\\x00\\xFF\\x1B]0;x\\x07"},
         }) {
        const CRun run = RunCli(c.m_arguments);
        EXPECT_EQ(run.m_status, kUsageError) << run.m_err;
        EXPECT_EQ(run.m_out, "");
        EXPECT_EQ(Lines(run.m_err).size(), 1u) << run.m_err;
        EXPECT_EQ(run.m_err.rfind("velmora-cli: ", 0), 0u) << run.m_err;
        EXPECT_NE(run.m_err.find(c.m_reason), std::string::npos) << run.m_err;
    }
}

TEST(CommandLine, ReportsAnOutputThatCannotBeWritten) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    const std::vector<std::string_view> arguments{"2002-05-31"};
    EXPECT_EQ(RunCommandLine(arguments, out, err), kFailure);
    EXPECT_NE(err.str().find("cannot write"), std::string::npos);
}

}  // namespace
}  // namespace velmora::cli
