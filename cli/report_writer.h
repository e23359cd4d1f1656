#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <ostream>
#include <string>
#include <string_view>

#include "report/moon_report.h"

namespace velmora::cli {

// The width of a terminal, which no line of the text report passes.
inline constexpr std::size_t kTerminalColumns = 80;

// The sentence in UTF-8 and the Moon's age; with a place, the place's lines and where the
// Moon stands in its sky; the Moon's distance and apparent diameter and its libration (the
// place's own where there is one, with the centre's after it), after the age without a
// place and after the sky with one; then one line per forecast day: the local date, the
// percentage as the dialog's bar shows it, a bar of block characters and, with a place, the
// day's rises and sets; then, in time order, one line for each of the next four principal
// phases (the local date and minute and the phase's name, marked where it is a supermoon or
// a micromoon) and for the next perigee and apogee (with the distance); then one for each
// of the next eclipses.
void WriteTextReport(std::ostream& out, const CMoonReport& report);

// One JSON object with the moment, its stored value, the percentage, the sentence and its
// kind, whether the model's percentage grows, the Moon's age in days, its distance and
// apparent diameter from the centre of the Earth, its libration, its disc (with the place's
// own distance, diameter and libration), the place, the forecast, the next four principal
// phases, the next perigee and apogee and the next eclipses. Numbers are written in the
// shortest form that reads back exactly.
void WriteJsonReport(std::ostream& out, const CMoonReport& report);

// The pieces the month's writers share with the report's, so that both say the same thing
// the same way.

// The columns a line of UTF-8 takes in a terminal: one per character, as every character
// velmora writes (Latin, Cyrillic, digits, block elements, the degree sign, the phases'
// circles) takes one.
[[nodiscard]] std::size_t TerminalColumns(std::string_view utf8);
// "YYYY-MM-DD HH:MM": the local date and minute an instant is shown at (LocalMinuteOf).
[[nodiscard]] std::string LocalDateAndMinute(const CTimeValue& time);
// A principal phase's line: "YYYY-MM-DD HH:MM Полнолуние", "YYYY-MM-DD HH:MM Полнолуние
// (суперлуние)".
[[nodiscard]] std::string PhaseLine(const CReportPhase& phase);
// A perigee's or an apogee's line: "YYYY-MM-DD HH:MM Перигей, 356 564 км".
[[nodiscard]] std::string ApsisLine(const CLunarApsis& apsis);
// `text` on lines within kTerminalColumns: the first after `firstIndent`, the others after
// `indent`, each broken at the last blank that follows one of the marks `breaks` (",")
// and fits; a text with no such blank stays whole.
void WriteBrokenLines(std::ostream& out, std::string_view text, std::string_view firstIndent,
                      std::string_view indent, std::string_view breaks);
// "NAME: REST" ("Место: Новосибирск, Новосибирская область, Россия: 55,0415° с. ш., …"),
// on one line where it fits the terminal; else the name and its colon, broken after its
// commas, and on the next lines, two spaces in, the rest, broken after its commas and
// semicolons.
void WriteNamedLines(std::ostream& out, const std::string& name, const std::string& rest);
// The JSON of the place (null without one; its city's name, region and country first where
// it was given by a city's name), of a day's rises and sets, of whether the Moon
// stays up or down all day, and of a principal phase with its instant and local date.
[[nodiscard]] nlohmann::ordered_json PlaceData(const CWhere& where);
// A gazetteer place's region, null where it has none.
[[nodiscard]] nlohmann::ordered_json RegionData(const CGazetteerPlace& place);
[[nodiscard]] nlohmann::ordered_json MoonEventsData(const CReportDay& day);
[[nodiscard]] nlohmann::ordered_json AboveHorizonData(const CReportDay& day);
[[nodiscard]] nlohmann::ordered_json PhaseData(const CReportPhase& phase);
// Whether a principal phase is a supermoon or a micromoon: {"supermoon": …, "micromoon": …}.
[[nodiscard]] nlohmann::ordered_json SyzygySizeData(const CReportPhase& phase);

}  // namespace velmora::cli
