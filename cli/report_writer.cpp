#include "cli/report_writer.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "report/report_texts.h"

namespace velmora::cli {
namespace {

// The bar is 25 cells wide, each cell 4 percent in eighths of a block.
constexpr int kBarCells = 25;
constexpr int kEighthsPerCell = 8;
constexpr std::string_view kFullBlock = "\u2588";
constexpr std::array<std::string_view, kEighthsPerCell> kPartialBlocks = {
    "", "\u258F", "\u258E", "\u258D", "\u258C", "\u258B", "\u258A", "\u2589"};

// The bar, and with `padded` as many spaces after it as make it kBarCells wide.
std::string TextBar(int percent, bool padded) {
    const int eighths = percent * kBarCells * kEighthsPerCell / 100;
    std::string bar;
    for (int i = 0; i < eighths / kEighthsPerCell; ++i) {
        bar += kFullBlock;
    }
    bar += kPartialBlocks[static_cast<std::size_t>(eighths % kEighthsPerCell)];
    if (padded) {
        const int cells = eighths / kEighthsPerCell + (eighths % kEighthsPerCell != 0 ? 1 : 0);
        bar.append(static_cast<std::size_t>(kBarCells - cells), ' ');
    }
    return bar;
}

// "Место: 55,7558° с. ш., 37,6178° в. д. (Europe/Moscow)", or how to give a place.
std::string PlaceLine(const CWhere& where) {
    if (!where.m_place) {
        return std::string("Место не задано, восход и заход Луны не даются: задайте его ") +
               "ключом --at ШИРОТА,ДОЛГОТА или переменной " + kPlaceVariable + ".";
    }
    return "Место: " + PlaceText(where);
}

nlohmann::ordered_json PlaceData(const CWhere& where) {
    if (!where.m_place) {
        return nullptr;
    }
    static constexpr std::array<const char*, 3> kSources = {"option", "environment", "zone"};
    return nlohmann::ordered_json{
        {"latitude", where.m_place->m_point.m_latitude},
        {"longitude", where.m_place->m_point.m_longitude},
        {"source", kSources[static_cast<std::size_t>(where.m_place->m_source)]},
        {"zone", where.m_zone.empty() ? nlohmann::ordered_json(nullptr)
                                      : nlohmann::ordered_json(where.m_zone)}};
}

nlohmann::ordered_json MoonEventsData(const CReportDay& day) {
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const almanac::CHorizonCrossing& crossing : day.m_moonEvents) {
        events.push_back(
            {{"event", crossing.m_event == almanac::EHorizonEvent::Rise ? "rise" : "set"},
             {"time", IsoUtc(CTimeValue::NearestTo(crossing.m_seconds))}});
    }
    return events;
}

nlohmann::ordered_json AboveHorizonData(const CReportDay& day) {
    if (!day.m_moonUpAllDay) {
        return nullptr;
    }
    return *day.m_moonUpAllDay ? "all_day" : "none";
}

// "YYYY-MM-DD HH:MM" in local time, at the nearest minute, as almanacs give an instant.
std::string LocalDateAndMinute(const CTimeValue& time) {
    return IsoDate(NearestMinute(time).Local()) + ' ' + LocalMinuteText(time.Seconds());
}

// "Возраст Луны: 12,3 сут.": the Moon's age to a tenth of a day, with the decimal comma.
std::string AgeLine(double ageDays) {
    return "Возраст Луны: " + WithDecimalComma(ageDays, 1) + " сут.";
}

// The age in days to a hundredth, for data.
double AgeInHundredths(double ageDays) {
    return std::round(ageDays * 100.0) / 100.0;
}

}  // namespace

void WriteTextReport(std::ostream& out, const CMoonReport& report) {
    out << report.m_sentence << '\n'
        << AgeLine(report.m_ageDays) << '\n'
        << PlaceLine(report.m_where) << '\n';
    const bool withMoon = report.m_where.m_place.has_value();
    for (const CReportDay& day : report.m_days) {
        const int percent = ShownPercent(day.m_value);
        char percentText[8];
        std::snprintf(percentText, sizeof percentText, "%3d%%", percent);
        const std::string bar = TextBar(percent, withMoon);
        out << IsoDate(day.m_time.Local()) << ' ' << percentText << (bar.empty() ? "" : " ") << bar;
        if (withMoon) {
            out << "  " << MoonEventsText(day, "  ");
        }
        out << '\n';
    }
    for (const CPrincipalPhase& phase : report.m_nextPhases) {
        out << LocalDateAndMinute(phase.m_time) << ' ' << PhaseName(phase.m_kind) << '\n';
    }
}

void WriteJsonReport(std::ostream& out, const CMoonReport& report) {
    nlohmann::ordered_json forecast = nlohmann::ordered_json::array();
    for (const CReportDay& day : report.m_days) {
        forecast.push_back(nlohmann::ordered_json{{"date", IsoDate(day.m_time.Local())},
                                                  {"time", IsoUtc(day.m_time)},
                                                  {"value", day.m_value},
                                                  {"moon", MoonEventsData(day)},
                                                  {"above_horizon", AboveHorizonData(day)}});
    }
    nlohmann::ordered_json phases = nlohmann::ordered_json::array();
    for (const CPrincipalPhase& phase : report.m_nextPhases) {
        phases.push_back(nlohmann::ordered_json{{"phase", PhaseId(phase.m_kind)},
                                                {"time", IsoUtc(phase.m_time)},
                                                {"date", IsoDate(phase.m_time.Local())}});
    }
    const nlohmann::ordered_json document = {{"time", IsoUtc(report.m_time)},
                                             {"value", report.m_phase.m_value},
                                             {"percent", ShownPercent(report.m_phase.m_value)},
                                             {"sentence", report.m_sentence},
                                             {"age_days", AgeInHundredths(report.m_ageDays)},
                                             {"place", PlaceData(report.m_where)},
                                             {"forecast", forecast},
                                             {"phases", phases}};
    out << document.dump(2) << '\n';
}

}  // namespace velmora::cli
