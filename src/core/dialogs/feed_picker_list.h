// The lists of the feed pickers: the library records a picker offers, its group choices (one group
// combo in the base picker, a feed-type and a group combo standing for INRA code prefixes in the INRA
// picker), the rows of the chosen group in Turkish alphabetical order, and the field search of the list.
// The dialogs show these lists; the rules live here so that they run without a window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dialogs/list_choosers.h"

namespace navo {

class DbfTable;

// The library a picker lists: the base reference matrix, the NRC 2001 and NASEM sample libraries, or
// the INRA 2018 matrix.
enum class PickerMode { Base, Nrc2001, Nasem, Inra };

// One library record as a picker reads it. `record` is the record number (the matrix tables keep
// `KOD` equal to it), kept as a number so that libraries of any size hand the right record on.
struct LibraryFeed {
    std::uint32_t record = 0;
    std::string group;     // trimmed group field (`GRUBU`, `CATEGORY`, `FD_CATEGRY`)
    std::string name;      // name field as read (`YM_ADI`, `FEEDNAME`, `FD_NAME`)
    std::string price;     // `FIATI` as read (base and INRA)
    std::string inraCode;  // `INR_FKOD` as read (INRA)
    std::string cutPres;   // `CUT_PRES` as read (INRA)
};

// Reads every record with a non-empty name from the open matrix table of the mode, in stored order.
std::vector<LibraryFeed> readLibraryFeeds(DbfTable& matrix, PickerMode mode);

// ---- The base picker's group combo.
inline constexpr std::string_view kChooseGroupEntry = " < Bir YM grubu seçiniz > ";
inline constexpr std::string_view kAllGroupsEntry = "Hepsi";
// `CBGROUPS`: the two fixed entries, then every group in order of first appearance (NRC 2001 mode:
// translated by CONVCRUPTOTRK).
std::vector<std::string> pickerGroups(const std::vector<LibraryFeed>& feeds, PickerMode mode);
// The NRC 2001 library's English categories and their Turkish names; other texts stay as they are.
std::string CONVCRUPTOTRK(std::string_view category);
std::string CONVCRUPTOENG(std::string_view shown);

// One row of a picker's list.
struct PickerRow {
    std::uint32_t record = 0;  // `KODU`: the library record (INRA: `KOD`)
    std::string inraCode;      // `INRKODU`
    std::string name;          // `YMNAME`
    std::string cutPres;       // `CUTPRES`
    std::string price;         // `YMFIAT`
};

// `FILLGYEMMAD` of the base picker: the rows of the group shown in the combo ("Hepsi": all), in
// ascending Turkish alphabetical order of the name; no rows for the "choose" entry.
std::vector<PickerRow> pickerRowsOfGroup(const std::vector<LibraryFeed>& feeds, std::string_view shownGroup,
                                         PickerMode mode);
// `FILLGYEMMAD` of the INRA picker: the records whose trimmed `GRUBU` equals the name, in the same order.
std::vector<PickerRow> pickerRowsOfInraGroup(const std::vector<LibraryFeed>& feeds,
                                             std::string_view groupName);
// The number column's text: the number right-aligned in three characters (wider numbers in full).
std::string pickerCodeText(std::uint32_t record);

// ---- The INRA picker's two combos.
struct InraGroupEntry {
    std::string caption;
    std::string code;  // INRA code prefix; empty for the "choose" entry
};
inline constexpr std::string_view kChooseTypeEntry = "< Bir YM Tipi Seç >";
inline constexpr std::string_view kChooseInraGroupEntry = "< Bir YM Grubu Seç >";
// `CB_YM_TYPE`: the choose entry, "Kaba yem", "Konsantre yem", "Mineral", "Vitamin".
const std::vector<std::string>& inraFeedTypes();
// The group entries a type offers in `CB_SOKYEMLER` (empty for the types without groups).
const std::vector<InraGroupEntry>& inraGroupsOfType(std::string_view type);
// The code a type lists at once ("MN" for "Mineral", "VT" for "Vitamin"), else empty.
std::string inraDirectCode(std::string_view type);
// `SYMGRUP`: the trimmed `GRUBU` of the first record whose trimmed code begins with `code`; empty
// when none does.
std::string inraGroupOfCode(const std::vector<LibraryFeed>& feeds, std::string_view code);

// The records of the ticked rows in list order.
std::vector<std::uint32_t> tickedRecords(const std::vector<PickerRow>& rows, const TickList& ticks);

// ---- The field search of the list.
enum class SearchColumn { Tick, Text };
// The first row from the top that matches: with a text column current, the first name whose Turkish
// upper case begins with the text (trailing blanks removed); with the tick column current, the first
// ticked row when the text is J, Y, T or a run of them within "JYT", else the first unticked row.
std::optional<std::size_t> findPickerRow(const std::vector<PickerRow>& rows, const TickList& ticks,
                                         SearchColumn column, std::string_view text);

// The search box's memory: a search runs only when the text may differ from the last successful one.
class PickerSearch {
  public:
    // The box opened, or a character was typed into it.
    void textChanged() { changed_ = true; }
    // Enter or the search button. Returns the row to show, or nothing when the search failed (the
    // caller beeps). With the text unchanged since the last success it stays on `currentRow`.
    std::optional<std::size_t> search(const std::vector<PickerRow>& rows, const TickList& ticks,
                                      SearchColumn column, std::string_view text, std::size_t currentRow);

  private:
    bool changed_ = true;
};

}  // namespace navo
