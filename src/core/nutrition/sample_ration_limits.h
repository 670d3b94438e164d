// The most a sample-ration file (the NRC 2001 ".MAK" and the NASEM ".NSM") may hold, and the ranges of
// its grid's number cells. A sample ration lists a few dozen feeds of one library (a few hundred at
// the very most); a file that claims more is damaged or hostile and is refused before it is read, so
// that opening or saving it stays quick. A cell that holds no plain number inside its range ("1e30",
// "nan", a negative amount) is refused by the readers, which name it, and by the runs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/dbf_table.h"
#include "core/nutrition/number_field.h"

namespace navo {

// The feed rows a sample-ration file may hold.
inline constexpr std::size_t kMaxSampleFeeds = 1000;
// The table bound of a sample-ration file: its feed rows and nothing much besides.
inline constexpr DbfLimits kSampleRationTableLimits{kMaxSampleFeeds, 4ull << 20, "bir örnek rasyon dosyası"};

// The number cells of a sample ration's grid row.
enum class SampleCell {
    Amount,   // the feed's daily amount, kg (dry matter or as fed)
    Percent,  // its share of the total, %
    Price,    // its price per kg as fed
};
// The range of a cell: what the grid's cell holds, finite and not negative.
const NumberFieldRule& sampleCellRule(SampleCell cell);
// Why a cell's text is refused ("Miktar (kg/gün) 0 ile 99999 arasında olmalıdır: 1e30"); nothing for
// a blank or accepted text.
std::optional<std::string> sampleCellProblem(SampleCell cell, std::string_view text);
// The total amount box of the NRC 2001 window, "Toplam miktar (kg/gün)": above 0 and at most what the
// amount cells hold, 3 decimals.
const NumberFieldRule& sampleTotalRule();
// Why a typed total is refused by `rule`: a text that is no number as such ("Toplam miktar (kg/gün) bir
// sayı olmalıdır: 1.2.3"); a negative number, one outside the range or one whose number text with the
// rule's decimals would not fit 11 characters with the box, its range and the text as typed ("Toplam
// miktar (kg/gün) 0.001 ile 99999.000 arasında olmalıdır: -3"); one with more decimals than the rule's
// as such ("Toplam KMT (kg/gün) en çok 3 ondalık hane alır: 22.00025"). Nothing for a blank text or a
// total the box takes.
std::optional<std::string> typedTotalProblem(const NumberFieldRule& rule, std::string_view typed);
// Why a feed row's code is refused: the file's code field holds a whole number of 4 digits and the
// libraries number their feeds from 1 ("yem kodu 1 ile 9999 arasında bir tam sayı olmalıdır: 1.5");
// nothing for such a code. A row with such a code is left out, named, rather than saved changed.
std::optional<std::string> sampleCodeProblem(double code);
// The notice that names the values a reader refused.
std::string refusedValuesNotice(const std::vector<std::string>& refused);

}  // namespace navo
