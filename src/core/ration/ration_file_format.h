// The ration file: one DBF table (".RVD", or ".OVD" without `INRAFKOD`) whose record i holds row i of the
// feed, nutrient, ratio and group lists side by side, and whose wide field `YMBMAT` carries from the
// first record on a sequence of lines: matrix rows, the parameter line, group-matrix rows and the
// requirement-model inputs, each line a list of items followed by ",".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/dbf_table.h"

namespace navo {

// Markers of the line sequence.
inline constexpr std::string_view kParamsMarker = "Prm_Bilgileri_Kaydi";
inline constexpr std::string_view kGroupsMarker = "Grup_Bilgileri_Kaydi";
inline constexpr std::string_view kModelMarker = "BIT_Bilgileri_Kaydi";

// Width of the line field `YMBMAT` in the layout. A save whose longest line does not fit writes the
// field wider (see ymbmatWidthFor), so that no line is ever cut.
inline constexpr unsigned kLineFieldWidth = 1024;

// Field list of the ".RVD" table (28 fields).
std::vector<DbfField> DATAFILESTRUCT();
// Field list of the ".OVD" table (27 fields, without `INRAFKOD`).
std::vector<DbfField> NVT_DATAFILESTRUCT();
// The field names of a field list.
std::vector<std::string> AOFDFFIELDNAME(const std::vector<DbfField>& fields);

// True for a ration table of an older layout: fewer than 27 fields, or a `YMADI` narrower than 30.
bool isOldRationLayout(const std::vector<DbfField>& fields);

// Splits a line into its items: the line is trimmed, every item is the text before a ",", text after
// the last "," is dropped.
std::vector<std::string> splitItems(std::string_view line);
// Joins items into a line, each followed by ",".
std::string joinItems(const std::vector<std::string>& items);

// A free-text item (animal description, model input, parameter) with its commas replaced by the
// low single quotation mark "‚", which Windows-1254 holds and which looks alike, so that the item stays
// one item; and the way back when it is read.
std::string protectItem(std::string_view item);
std::string restoreItem(std::string_view item);

// The `YMBMAT` width a table needs for lines of `longest` characters: the layout's 1024, or more.
unsigned ymbmatWidthFor(std::size_t longest);

}  // namespace navo
