#pragma once

#include <string_view>

// The sentence pieces of the phase report, as Windows-1251 bytes.
namespace velmora::texts {

extern const std::string_view kPrefix;
extern const std::string_view kNew;
extern const std::string_view kFull;
extern const std::string_view kFirstQuarter;
extern const std::string_view kLastQuarter;
extern const std::string_view kGrowing;
extern const std::string_view kShrinking;
// printf formats taking the stored value.
extern const char* const kGibbousFormat;
extern const char* const kCrescentFormat;

}  // namespace velmora::texts
