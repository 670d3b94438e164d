// The entry rules of the grids: the limit triple typed and pasted, the normalisers and the key filters.
#include "core/entry/cell_rules.h"

#include <gtest/gtest.h>

#include "core/common/number_cell_text.h"

namespace navo {
namespace {

const std::string B = kBlankCell;

ColumnRule rule(TripleRole role) {
    return ColumnRule{.column = 0, .role = role, .normalise = unsignedNormaliser(3)};
}

TripleCells triple(std::string fixed, std::string lower, std::string upper) {
    return {std::move(fixed), std::move(lower), std::move(upper)};
}

TEST(TypedEntry, KeepsTheTripleConsistent) {
    struct Case {
        const char* what;
        TripleRole role;
        const char* typed;
        TripleCells row;
        std::string cell;
        bool clearLower, clearUpper, beep, notice;
    };
    const Case cases[] = {
        {"lower equal to upper drops the upper", TripleRole::Lower, "10", triple(B, B, "     10.000"),
         "     10.000", false, true, true, false},
        {"lower above upper is dropped", TripleRole::Lower, "11", triple(B, B, "     10.000"), B, false,
         false, true, false},
        {"upper equal to lower drops the lower", TripleRole::Upper, "4", triple(B, "      4.000", B),
         "      4.000", true, false, true, false},
        {"upper below lower is dropped", TripleRole::Upper, "3", triple(B, "      4.000", B), B, false, false,
         true, false},
        {"a comma is a decimal point before comparing", TripleRole::Lower, "12,9",
         triple(B, B, "     12.950"), "     12.900", false, false, false, false},
        {"a fixed amount clears both limits", TripleRole::Fixed, "5", triple(B, "      1.000", "      9.000"),
         "      5.000", true, true, false, false},
        {"a limit beside a fixed amount is refused", TripleRole::Upper, "7", triple("      5.000", B, B), B,
         false, false, true, true},
        {"a price is normalised", TripleRole::None, "1,5", triple(B, B, B), "      1.500", false, false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EntryOutcome out = typedEntry(rule(c.role), c.typed, c.row, 0);
        EXPECT_TRUE(out.accepted);
        EXPECT_EQ(out.cell, c.cell);
        EXPECT_EQ(out.clearLower, c.clearLower);
        EXPECT_EQ(out.clearUpper, c.clearUpper);
        EXPECT_EQ(out.beep, c.beep);
        EXPECT_EQ(out.fixedFirstNotice, c.notice);
        EXPECT_FALSE(out.mismatchError);
    }
}

TEST(TypedEntry, AnEditThatLeavesNoNumberChangesNothing) {
    // What an editor holds when the letter typed over a value was refused, when the user emptied it, or
    // when only a separator or a sign is left: the cell and its triple stay as they were, silently.
    const TripleCells row = triple(B, "      1.000", "      3.000");
    for (const TripleRole role : {TripleRole::None, TripleRole::Fixed, TripleRole::Lower, TripleRole::Upper})
        for (const char* typed : {"", "   ", ".", ",", "-", "-,"}) {
            SCOPED_TRACE(std::string("'") + typed + "' in role " + std::to_string(static_cast<int>(role)));
            ColumnRule r = rule(role);
            r.filter = KeyFilter::Signed;
            const EntryOutcome out = typedEntry(r, typed, row, 0);
            EXPECT_FALSE(out.accepted);
            EXPECT_FALSE(out.clearLower || out.clearUpper || out.beep || out.fixedFirstNotice ||
                         out.mismatchError);
        }
    // A digit anywhere is a number: "0" and ",5" are taken.
    EXPECT_EQ(typedEntry(rule(TripleRole::None), "0", row, 0).cell, "      0.000");
    EXPECT_EQ(typedEntry(rule(TripleRole::None), ",5", row, 0).cell, "      0.500");
}

// A text that is no number, or one whose whole part the cell cannot hold, is refused with the error,
// typed or pasted, rather than stored cut ("1.2.3" is not 1.230, 123456789012 not 12345678901).
TEST(TypedEntry, WhatTheCellCannotHoldIsRefused) {
    const TripleCells row = triple(B, B, B);
    for (const char* text : {"1.2.3", "123456789012", "5-", "1,2,3"}) {
        SCOPED_TRACE(text);
        ColumnRule r = rule(TripleRole::None);
        r.filter = KeyFilter::Signed;
        const EntryOutcome typed = typedEntry(r, text, row, 0);
        EXPECT_FALSE(typed.accepted);
        EXPECT_TRUE(typed.mismatchError);
        const auto pasted = pastedEntry(r, text, row, 0);
        ASSERT_TRUE(pasted);
        EXPECT_FALSE(pasted->accepted);
        EXPECT_TRUE(pasted->mismatchError);
    }
    // What fits is taken; a paste keeps what the editor would keep of it.
    EXPECT_EQ(typedEntry(rule(TripleRole::None), "9999999.999", row, 0).cell, "9999999.999");
    EXPECT_EQ(pastedEntry(rule(TripleRole::None), "\u00A012,5\n", row, 0)->cell, "     12.500");
    EXPECT_TRUE(pastedEntry(rule(TripleRole::None), "12 kg", row, 0)->mismatchError);
    EXPECT_EQ(pastedEntry(rule(TripleRole::None), "5.0", row, 0)->cell, "      5.000");
    // A cell without sign compares the sign, not the size: a small negative is no positive number.
    for (const char* text : {"-0.3", "-.3", "-,3", "-0.49", "−3"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(typedEntry(rule(TripleRole::None), text, row, 0).mismatchError);
        EXPECT_TRUE(pastedEntry(rule(TripleRole::None), text, row, 0)->mismatchError);
    }
    ColumnRule signedCell = rule(TripleRole::None);
    signedCell.filter = KeyFilter::Signed;
    signedCell.normalise = signedNormaliser(3);
    EXPECT_EQ(pastedEntry(signedCell, "−0.5", row, 0)->cell, "     -0.500");
}

TEST(TypedEntry, ANameIsStoredAsTyped) {
    const ColumnRule name{.column = 0, .filter = KeyFilter::None};
    EXPECT_EQ(typedEntry(name, "Kaba Yem", triple(B, B, B), 0).cell, "Kaba Yem");
}

TEST(PastedEntry, RefusesWhatDoesNotFit) {
    // Equal limits are an error when pasted, unlike when typed.
    auto out = pastedEntry(rule(TripleRole::Lower), "     10.000", triple(B, B, "     10.000"), 0);
    ASSERT_TRUE(out);
    EXPECT_FALSE(out->accepted);
    EXPECT_TRUE(out->mismatchError);

    out = pastedEntry(rule(TripleRole::Upper), "      2.000", triple(B, "      2.000", B), 0);
    EXPECT_FALSE(out->accepted);
    EXPECT_TRUE(out->mismatchError);

    // A clipboard without a number (a name copied) does not go into a number cell.
    out = pastedEntry(rule(TripleRole::None), "Arpa", triple(B, B, B), 0);
    EXPECT_FALSE(out->accepted);
    EXPECT_TRUE(out->mismatchError);

    // Beside a fixed amount: the notice and the sound, and nothing changes (cell and clipboard stay).
    out = pastedEntry(rule(TripleRole::Lower), "      1.000", triple("      5.000", B, B), 0);
    EXPECT_FALSE(out->accepted);
    EXPECT_TRUE(out->fixedFirstNotice);
    EXPECT_TRUE(out->beep);
    EXPECT_FALSE(out->mismatchError);
}

TEST(PastedEntry, NormalisesAndClearsLimitsBesideAFixedAmount) {
    auto out = pastedEntry(rule(TripleRole::Fixed), "12,9", triple(B, "      1.000", "      2.000"), 0);
    ASSERT_TRUE(out);
    EXPECT_TRUE(out->accepted);
    EXPECT_EQ(out->cell, "     12.900");
    EXPECT_TRUE(out->clearLower);
    EXPECT_TRUE(out->clearUpper);

    // The pasted value is compared as the number it normalises to: 12,9 is below 12.95.
    out = pastedEntry(rule(TripleRole::Lower), "12,9", triple(B, B, "     12.950"), 0);
    EXPECT_TRUE(out->accepted);

    // An empty or blank clipboard, or a name column, does nothing.
    EXPECT_FALSE(pastedEntry(rule(TripleRole::Lower), "", triple(B, B, B), 0));
    EXPECT_FALSE(pastedEntry(rule(TripleRole::Lower), B, triple(B, B, B), 0));
    for (const char* emptySpreadsheetCell : {"\n", "\r\n", "\t", " \t\n"})
        EXPECT_FALSE(pastedEntry(rule(TripleRole::Lower), emptySpreadsheetCell, triple(B, B, B), 0));
    EXPECT_FALSE(pastedEntry(ColumnRule{.column = 0, .filter = KeyFilter::None}, "x", triple(B, B, B), 0));
}

TEST(KeyFilters, KeepOnlyNumberCharacters) {
    EXPECT_EQ(filterKeys("a1-2,5", KeyFilter::Unsigned), "12,5");
    EXPECT_EQ(filterKeys("a1-2.5", KeyFilter::Signed), "1-2.5");
    EXPECT_EQ(filterKeys("Kaba yem", KeyFilter::None), "Kaba yem");
}

TEST(GridRulesTable, FindsTheRuleOfAColumn) {
    GridRules rules;
    rules.columns = {{.column = 2, .role = TripleRole::Fixed}, {.column = 3, .role = TripleRole::Lower}};
    ASSERT_NE(rules.find(3), nullptr);
    EXPECT_EQ(rules.find(3)->role, TripleRole::Lower);
    EXPECT_EQ(rules.find(5), nullptr);
}

}  // namespace
}  // namespace navo
