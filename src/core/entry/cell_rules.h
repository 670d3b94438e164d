// The entry rules of the ration grids, without a window: what a typed or pasted text does to the cell
// and to the other cells of its row's limit triple (fixed, lower, upper), which characters a number
// cell's editor keeps, and the messages and error sound that go with a refused entry. A grid describes
// its columns in a GridRules table; the grid's cell delegate and its clipboard commands apply these
// functions and write the outcome through the ration problem.
//
// Invariant kept by the rules: a row's triple is all blank, a fixed value alone, or a lower and/or an
// upper limit with lower < upper. Values are compared as numbers after the text is normalised, so
// "12,9" counts as 12.9.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/messages.h"
#include "core/common/number_entry_rule.h"

namespace navo {

// The notice of a limit typed or pasted beside a fixed amount, and its caption.
inline constexpr std::string_view kFixedFirstNotice = "Alt/Üst sınır girişi için önce sabit girişi siliniz!";
inline constexpr std::string_view kNoticeCaption = "Uyarı...";
// The caption of the error of a paste that does not fit the row (or holds no number), kMismatchError
// (core/common/messages.h).
inline constexpr std::string_view kErrorCaption = "Hata...";

// The part a cell plays in its row's limit triple.
enum class TripleRole { None, Fixed, Lower, Upper };

// Which characters the cell editor keeps while the user types.
enum class KeyFilter {
    None,      // any text (a name)
    Unsigned,  // `CHGALPHA2`: ".,0123456789"
    Signed     // `CHGALPHA1`: ".,0123456789" and "-"
};

// Turns a typed (trimmed, not empty) text into the stored cell text; 11 blanks when it holds no number.
// The row is passed for normalisers whose decimals follow the row (the nutrient grids).
using Normaliser = std::function<std::string(std::string_view typed, std::size_t row)>;
// The decimals of a row's number (a nutrient's own), which its cell may show more or fewer of.
using RowDecimals = std::function<unsigned(std::size_t row)>;

// `SDAYA2` with `decimals`: a number without sign, cut to `decimals`, width 11.
Normaliser unsignedNormaliser(unsigned decimals = 3);
// `SDAYA` with `decimals`: a leading minus kept, cut to `decimals`, width 11.
Normaliser signedNormaliser(unsigned decimals = 3);

// One editable column of a grid.
struct ColumnRule {
    int column = 0;  // the grid's (model's) column
    TripleRole role = TripleRole::None;
    KeyFilter filter = KeyFilter::Unsigned;
    // Empty: the typed text is stored as typed (a name); such a column takes no paste.
    Normaliser normalise{};
    // Whether storing, cutting, pasting or clearing the cell makes the shown solution out of date.
    bool marksUnsolved = true;
    // PerCent for a column of shares in per cent (a sample ration's "%"): "5%" is 5 there.
    NumberUnit unit = NumberUnit::Plain;
    // Empty: the number has the decimals its cell is written with. Else the row's own decimals: a fraction
    // beyond them is cut as the normaliser cuts it, and a row of whole numbers takes no fraction ("0,1"
    // in a nutrient of 0 decimals is refused, never stored as 0 or 1).
    RowDecimals valueDecimals{};
    // A text column's name in its refusal of a character the ration file cannot hold.
    std::string field{};
};

// The rule table of one grid: its editable columns and where its triple lies.
struct GridRules {
    std::vector<ColumnRule> columns;
    // The grid columns of the fixed, lower and upper cells; none for a grid without a triple.
    std::optional<int> fixedColumn, lowerColumn, upperColumn;

    // The rule of a column, or null when the column is not editable.
    const ColumnRule* find(int column) const;
};

// The three cells of a row's triple as stored (11 blanks when empty).
struct TripleCells {
    std::string fixed, lower, upper;
};

// What an entry does. When `accepted` is false nothing changes (beyond the message and the sound).
struct EntryOutcome {
    bool accepted = true;
    std::string cell;  // the edited cell's new stored text
    bool clearLower = false, clearUpper = false;
    bool beep = false;
    bool fixedFirstNotice = false;  // show kFixedFirstNotice (caption kNoticeCaption)
    bool mismatchError = false;     // show kMismatchError (caption kErrorCaption)
    std::string refusal;            // a refusal by name to show (caption kNoticeCaption); empty: none
};

// The text a cell editor keeps of `text` under `filter`.
std::string filterKeys(std::string_view text, KeyFilter filter);

// The end of a typed edit (`typed` as the editor holds it). A text cell takes the text as typed, but
// refuses, by the column's name (`refusal`), one holding a character the ration file cannot hold. In a
// number cell an edit that gives no number
// is not accepted and says nothing: the cell keeps its value. That is an editor the user emptied or left
// with a minus or separator alone (typedWithoutDigit), and white space alone pasted into it (a copied
// empty spreadsheet cell). Any other text is read by the one number rule (readTypedNumber): one that is
// no number ("1.2.3", "4a5", "abc", "#DIV/0!" pasted into the editor), a negative number in a cell without
// sign or one the cell cannot hold with its decimals is refused with kMismatchError. A limit beside
// a fixed amount is dropped with the notice and the sound; a lower limit equal to the upper drops the
// upper (and the reverse) with the sound; a lower limit above the upper (or an upper below the lower)
// is dropped with the sound; a fixed amount clears both limits.
EntryOutcome typedEntry(const ColumnRule& rule, std::string_view typed, const TripleCells& row,
                        std::size_t rowIndex);

// A paste of `clipboard` into the cell. Nothing happens (no value) for an empty clipboard, one of white
// space only (blanks, tabs, line breaks, no-break spaces: a copied empty spreadsheet cell) or a column
// that stores names. The clipboard is read by the one number rule (readTypedNumber). A text that is no
// number ("1.2.3", "12 kg", a name), a negative number in a cell without sign ("-3", "-0.3") or one that
// the cell cannot hold with its decimals, a lower limit not
// below the upper or an upper not above the lower is refused with kMismatchError; a limit beside a fixed
// amount is refused with the notice and the sound, leaving cell and clipboard as they were; a fixed
// amount clears both limits. The stored text is the number read, normalised by the column's rule.
std::optional<EntryOutcome> pastedEntry(const ColumnRule& rule, std::string_view clipboard,
                                        const TripleCells& row, std::size_t rowIndex);

}  // namespace navo
