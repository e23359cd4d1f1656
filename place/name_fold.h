#pragma once

#include <string>
#include <string_view>

namespace velmora {

// How a name folds, so that the ways people write one name compare equal: case (Latin and
// Cyrillic), Latin diacritics ("São Paulo", "Sao Paulo"), ё and е, hyphens, dots, dashes and
// blanks (any run of them one blank, none at either end), apostrophes (none), and the
// abbreviations of words in place names ("St." and "Saint", "Ste." and "Sainte", "Ft." and
// "Fort", "Mt." and "Mount"). й stays й. Text that is not UTF-8 folds byte by byte to
// U+FFFD, so that any text folds to something.
//
// The gazetteer's generator sorts its names by this fold and the program searches them by
// it, so both must fold alike: both compile this one file.
enum class EFoldEnd {
    // The text is a whole name: its last word is complete.
    Whole,
    // The text is the start of a name, as typed so far: its last word may go on, so it is
    // not read as an abbreviation ("St" may become "Stockholm"), unless a blank or a dot
    // ends it, which is then kept as a blank ("St. " is "saint ").
    Prefix,
};

// The folded code points of `text`, into `folded` (cleared first; a buffer kept between
// calls spares an allocation per name).
void FoldName(std::string_view text, std::u32string& folded, EFoldEnd end = EFoldEnd::Whole);

// The same, as a new string.
[[nodiscard]] std::u32string FoldName(std::string_view text, EFoldEnd end = EFoldEnd::Whole);

// Whether the folded name holds the folded words whole ("maine" in "state of maine"), or,
// `asStart`, words the last of which may go on ("ore" in "oregon").
[[nodiscard]] bool HoldsWords(std::u32string_view name, std::u32string_view words,
                              bool asStart = false);

}  // namespace velmora
