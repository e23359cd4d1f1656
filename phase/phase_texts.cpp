// This file is readable UTF-8; the build compiles a copy converted to Windows-1251 by
// iconv, so its string literals are stored as Windows-1251 bytes.
#include "phase/phase_texts.h"

namespace velmora::texts {

const std::string_view kPrefix = "Луна сейчас ";
const std::string_view kNew = "Новая ";
const std::string_view kFull = "Полная ";
const std::string_view kFirstQuarter = "в первую четверть";
const std::string_view kLastQuarter = "в последнюю четверть";
const std::string_view kGrowing = "увеличивается";
const std::string_view kShrinking = "уменьшается";
const char* const kGibbousFormat = "Gibbous (%1.0f%% от полной)";
const char* const kCrescentFormat = "полумесяц (%1.0f%% от полной)";

}  // namespace velmora::texts
