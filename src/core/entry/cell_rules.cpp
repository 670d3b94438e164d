#include "core/entry/cell_rules.h"

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/ration/cell_text.h"
#include "core/ration/unheld_ration_text.h"

namespace navo {

namespace {

bool blank(std::string_view cell) {
    return trimBlanks(cell).empty();
}

// The stored text of a typed or pasted entry into a number cell: the number the text holds by the one
// number rule, normalised by the column's rule; nothing for a text that is no number, a negative number
// in a cell without sign, a fraction in a row of whole numbers, or a number the normalised cell does not
// hold (its whole part cut off).
std::optional<std::string> cellOfEntry(const ColumnRule& rule, std::string_view text, std::size_t row) {
    return typedNumberCell(
        text, rule.filter == KeyFilter::Signed ? NumberSign::Signed : NumberSign::Unsigned,
        [&](std::string_view number) { return rule.normalise(number, row); }, rule.unit,
        rule.valueDecimals ? std::optional<unsigned>(rule.valueDecimals(row)) : std::nullopt);
}

}  // namespace

Normaliser unsignedNormaliser(unsigned decimals) {
    return [decimals](std::string_view typed, std::size_t) { return SDAYA2(typed, decimals); };
}

Normaliser signedNormaliser(unsigned decimals) {
    return [decimals](std::string_view typed, std::size_t) { return SDAYA(typed, decimals); };
}

const ColumnRule* GridRules::find(int column) const {
    for (const ColumnRule& r : columns)
        if (r.column == column) return &r;
    return nullptr;
}

std::string filterKeys(std::string_view text, KeyFilter filter) {
    switch (filter) {
        case KeyFilter::Unsigned:
            return CHGALPHA2(text);
        case KeyFilter::Signed:
            return CHGALPHA1(text);
        case KeyFilter::None:
            break;
    }
    return std::string(text);
}

EntryOutcome typedEntry(const ColumnRule& rule, std::string_view typed, const TripleCells& row,
                        std::size_t rowIndex) {
    EntryOutcome out;
    const std::string_view t = trimBlanks(typed);
    if (!rule.normalise) {
        if (std::optional<std::string> refusal = unheldTextRefusal(rule.field, t)) {
            out.accepted = false;
            out.refusal = std::move(*refusal);
            return out;
        }
        out.cell = t.empty() ? kBlankCell : std::string(typed);
        return out;
    }
    // A number cell is blanked on purpose (Delete, cut, clear), never by an edit that ends without a
    // number: an emptied editor, a minus alone, or white space pasted into it.
    if (editGivesNoNumber(t)) {
        out.accepted = false;
        return out;
    }
    // A text that is no number ("1.2.3", "4a5" or "abc" pasted into the editor), a sign the cell does
    // not take or a number the cell cannot hold is refused, never cut to fit. The number is normalised first,
    // so that every comparison sees the number the cell will hold.
    const std::optional<std::string> cell = cellOfEntry(rule, t, rowIndex);
    if (!cell) {
        out.accepted = false;
        out.mismatchError = true;
        return out;
    }
    out.cell = *cell;
    const double v = cellNumber(out.cell);
    switch (rule.role) {
        case TripleRole::None:
            break;
        case TripleRole::Fixed:
            out.clearLower = !blank(row.lower);
            out.clearUpper = !blank(row.upper);
            break;
        case TripleRole::Lower:
        case TripleRole::Upper: {
            if (!blank(row.fixed)) {
                out.beep = true;
                out.fixedFirstNotice = true;
                out.cell = kBlankCell;
                break;
            }
            const bool lower = rule.role == TripleRole::Lower;
            const std::string& other = lower ? row.upper : row.lower;
            if (blank(other)) break;
            const double o = cellNumber(other);
            if (v == o) {
                out.beep = true;
                (lower ? out.clearUpper : out.clearLower) = true;
            } else if (lower ? v > o : v < o) {
                out.beep = true;
                out.cell = kBlankCell;
            }
            break;
        }
    }
    return out;
}

std::optional<EntryOutcome> pastedEntry(const ColumnRule& rule, std::string_view clipboard,
                                        const TripleCells& row, std::size_t rowIndex) {
    // A copied empty spreadsheet cell ("\n", "\t") is as blank as a clipboard of spaces.
    const std::string_view c = trimBlanks(clipboard);
    if (readTypedNumber(c).status == NumberTextStatus::Blank || !rule.normalise) return std::nullopt;
    EntryOutcome out;
    const auto refuse = [&out] {
        out.accepted = false;
        out.mismatchError = true;
        return out;
    };
    // The clipboard is read by the one number rule: what is no number ("1.2.3", "12 kg"), one with
    // a sign the cell does not take ("-3" and "-0.3" are not 3 and 0.3) or one the cell cannot hold is
    // refused, never cut to fit.
    const std::optional<std::string> cell = cellOfEntry(rule, c, rowIndex);
    if (!cell) return refuse();
    out.cell = *cell;
    const double v = cellNumber(out.cell);
    switch (rule.role) {
        case TripleRole::None:
            break;
        case TripleRole::Fixed:
            out.clearLower = !blank(row.lower);
            out.clearUpper = !blank(row.upper);
            break;
        case TripleRole::Lower:
            if (!blank(row.upper) && v >= cellNumber(row.upper)) return refuse();
            break;
        case TripleRole::Upper:
            if (!blank(row.lower) && v <= cellNumber(row.lower)) return refuse();
            break;
    }
    if ((rule.role == TripleRole::Lower || rule.role == TripleRole::Upper) && !blank(row.fixed)) {
        out.accepted = false;
        out.beep = true;
        out.fixedFirstNotice = true;
    }
    return out;
}

}  // namespace navo
