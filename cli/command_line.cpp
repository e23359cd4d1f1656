#include "command_line.h"

#include <optional>
#include <string>

#include "forecast.h"
#include "report_writer.h"
#include "when_parser.h"

namespace velmora::cli {
namespace {

constexpr std::string_view kProgram = "velmora-cli";

void WriteUsage(std::ostream& out) {
    out << "Usage: " << kProgram << " [--json] [WHEN]\n"
        << "\n"
        << "Tells the phase of the Moon at WHEN and for the " << kForecastDays - 1
        << " days after it.\n"
        << "\n"
        << "WHEN is " << kAcceptedWhen << ".\n"
        << "Without Z or an offset it is local time (TZ); a date alone means its first\n"
        << "moment, 00:00; no WHEN means now. Moments from\n"
        << SpanText() << " can be told.\n"
        << "\n"
        << "  --json    write one JSON object instead of text\n"
        << "  --help    show this help\n";
}

int Refuse(std::ostream& err, std::string_view message) {
    err << kProgram << ": " << message << '\n';
    return kUsageError;
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> arguments, std::ostream& out,
                   std::ostream& err, CClock clock) {
    bool json = false;
    std::optional<std::string_view> when;
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            WriteUsage(out);
            return out.flush() ? kSuccess : kFailure;
        }
        if (argument == "--json") {
            json = true;
        } else if (argument.starts_with('-') && argument.size() > 1) {
            return Refuse(err, "unknown option '" + Printable(argument) +
                                   "'; usage: " + std::string(kProgram) + " [--json] [WHEN]");
        } else if (when) {
            return Refuse(err, "more than one WHEN ('" + Printable(argument) +
                                   "'); usage: " + std::string(kProgram) + " [--json] [WHEN]");
        } else {
            when = argument;
        }
    }

    std::optional<CTimeValue> time;
    if (when) {
        CWhen parsed = ParseWhen(*when);
        if (!parsed.m_time) {
            return Refuse(err, parsed.m_error);
        }
        time = parsed.m_time;
    } else {
        time = clock();
        if (!time) {
            err << kProgram << ": the clock shows a moment outside " << SpanText() << '\n';
            return kFailure;
        }
    }

    if (json) {
        WriteJsonReport(out, *time);
    } else {
        WriteTextReport(out, *time);
    }
    if (!out.flush()) {
        err << kProgram << ": cannot write the report\n";
        return kFailure;
    }
    return kSuccess;
}

}  // namespace velmora::cli
