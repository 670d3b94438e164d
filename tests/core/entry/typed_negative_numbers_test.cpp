// Negative numbers typed into nutrient cells are stored as typed, whatever the binary form of the
// decimal: the active matrix's cells, the library editor's cells and its column copy, and a library
// value converted into a ration.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/entry/cell_rules.h"
#include "core/entry/matrix_rows.h"
#include "core/library/library_fixture.h"
#include "core/library/library_table.h"
#include "core/ration/unit_conversion.h"
#include "support/scripted_prompter.h"

namespace {

// A typed negative: as the user types it ("-0,29") and as its cell shows it with `shown` decimals.
struct Negative {
    std::string typed;
    std::string expected;
};

std::string digits(unsigned long n, unsigned width) {
    std::string s = std::to_string(n);
    return std::string(width > s.size() ? width - s.size() : 0, '0') + s;
}

// Every negative with `decimals` decimals from one unit of the last decimal down to `lowest` units.
std::vector<Negative> negatives(unsigned decimals, unsigned long lowest, unsigned shown) {
    unsigned long scale = 1;
    for (unsigned i = 0; i < decimals; ++i) scale *= 10;
    std::vector<Negative> out;
    for (unsigned long units = 1; units <= lowest; ++units) {
        const std::string whole = std::to_string(units / scale);
        const std::string fraction = digits(units % scale, decimals);
        out.push_back({"-" + whole + "," + fraction,
                       "-" + whole + "." + fraction + std::string(shown - decimals, '0')});
    }
    return out;
}

struct Table {
    unsigned decimals;
    std::vector<Negative> values;
};

// Every 2-decimal value to -10.00, every 3-decimal one to -3.000, every 4-decimal one to -0.3000.
std::vector<Table> tables(unsigned shown) {
    return {{2, negatives(2, 1000, shown)}, {3, negatives(3, 3000, shown)}, {4, negatives(4, 3000, shown)}};
}

}  // namespace

TEST(TypedNegativeNumbers, TheActiveMatrixStoresEachAsTyped) {
    for (const Table& t : tables(4)) {
        // The matrix grid's cell rule: a sign taken, the nutrient's decimals, written with 4.
        navo::ColumnRule rule{
            .filter = navo::KeyFilter::Signed,
            .normalise = [d = t.decimals](std::string_view typed,
                                          std::size_t) { return navo::matrixCellText(typed, d); },
            .marksUnsolved = false,
            .valueDecimals = [d = t.decimals](std::size_t) { return d; }};
        int wrong = 0;
        for (const Negative& n : t.values) {
            const navo::EntryOutcome out = navo::typedEntry(rule, n.typed, {}, 0);
            if (!out.accepted || navo::trimText(out.cell) != n.expected) {
                if (++wrong <= 5)
                    ADD_FAILURE() << n.typed << " at " << t.decimals << " decimals: " << out.cell;
            }
        }
        EXPECT_EQ(wrong, 0) << t.decimals << " decimals";
    }
}

TEST(TypedNegativeNumbers, TheLibraryEditorsCellsStoreEachAsTyped) {
    for (const Table& t : tables(4)) {
        int wrong = 0;
        for (const Negative& n : t.values) {
            const auto cell = navo::nutrientValueText(n.typed, t.decimals, 4, navo::NumberUnit::Plain);
            if (!cell || navo::trimText(*cell) != n.expected)
                if (++wrong <= 5)
                    ADD_FAILURE() << n.typed << " at " << t.decimals << " decimals: " << cell.value_or("-");
        }
        EXPECT_EQ(wrong, 0) << t.decimals << " decimals";
    }
    // A value that truly holds more decimals than its row is still rounded as before, toward zero.
    EXPECT_EQ(navo::trimText(navo::nutrientValueText("-16,1499", 3, 4).value_or("")), "-16.1490");
    EXPECT_EQ(navo::trimText(navo::SDAYA3("-50000.00037", 4, 4)), "-50000.0003");
}

TEST(TypedNegativeNumbers, TheLibraryColumnCopyStoresEachAsTyped) {
    navo::LibraryTable table = navo::test::libraryTable(navo::LibraryType::NQVZ27, {{{"KM", "5.0000"}}}, 4);
    const std::size_t km = table.columnOf("KM").value();
    for (const Table& t : tables(4)) {
        int wrong = 0;
        for (const Negative& n : t.values) {
            navo::test::ScriptedPrompter prompter({navo::Answer::Yes});
            const bool copied = table.COLMATHBM(prompter, km, "N", "K", n.typed);
            if (!copied || navo::trimText(table.cellText(0, km)) != n.expected)
                if (++wrong <= 5) ADD_FAILURE() << n.typed << ": " << table.cellText(0, km);
        }
        EXPECT_EQ(wrong, 0) << t.decimals << " decimals";
    }
}

TEST(TypedNegativeNumbers, ALibraryValueConvertedIntoARationKeepsIt) {
    for (const Table& t : tables(4)) {
        int wrong = 0;
        for (const Negative& n : t.values) {
            // The library's stored value, a share converted into the same share of the ration.
            const std::string stored = navo::padLeft(n.expected, navo::kNumberWidth);
            const navo::ConvertedValue v = navo::convertUnitValue(stored, "%", "%", {});
            if (navo::trimText(v.text) != n.expected)
                if (++wrong <= 5) ADD_FAILURE() << n.expected << ": " << v.text;
        }
        EXPECT_EQ(wrong, 0) << t.decimals << " decimals";
    }
}

TEST(TypedNegativeNumbers, TheGuardComparesWithTheTypedDigits) {
    // A stored value is the typed digits cut or rounded, never a unit of the last decimal off.
    EXPECT_TRUE(navo::holdsTypedNumber("-0.29", navo::padLeft("-0.2900", 11), 2));
    EXPECT_FALSE(navo::holdsTypedNumber("-0.29", navo::padLeft("-0.2800", 11), 2));
    EXPECT_TRUE(navo::holdsTypedNumber("-1.159", navo::padLeft("-1.1500", 11), 2));  // cut toward zero
    EXPECT_FALSE(navo::holdsTypedNumber("-1.159", navo::padLeft("-1.1400", 11), 2));
    EXPECT_TRUE(navo::holdsTypedNumber("1.995", navo::padLeft("2.0000", 11), 2));  // rounded, carried
    EXPECT_TRUE(navo::holdsTypedNumber("9.9999", navo::padLeft("10.000", 11), 3));
    EXPECT_TRUE(navo::holdsTypedNumber("1.005", navo::padLeft("1.0100", 11), 2));
    EXPECT_FALSE(navo::holdsTypedNumber("1.004", navo::padLeft("1.0100", 11), 2));
}
