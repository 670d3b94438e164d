/*
 * Checks how feeds and nutrients picked from a library enter a RationProblem, and what becomes of
 * names that the library does not hold. A scripted picker makes the choice, ReferenceMatrixServers
 * gives access to the library, and a ScriptedMatcher answers each question with a match, a skip or
 * a cancel. A finished add changes names, units, ratios and cells together, while a cancelled one
 * leaves the ration untouched. A small library written to a temporary folder gives numbers that
 * can be worked out by hand; the shipped tables and an in-memory reader cover INRA. The last case
 * puts the matrix rebuild and the requirement transfer under the same name matching.
 */
#include "core/dialogs/ration_adds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/dialogs/picker_commands.h"
#include "core/entry/requirement_transfer.h"
#include "core/library/library_encipher.h"
#include "core/library/library_fixture.h"
#include "core/nutrition/inra/inra_grow_finish.h"
#include "core/ration/matrix_rebuild.h"
#include "core/ration/ration_problem.h"
#include "support/dialog_fakes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

using navo::RationProblem;
using navo::test::num;
using navo::test::ScriptedFeedPicker;
using navo::test::ScriptedMatcher;
using navo::test::ScriptedNutrientPicker;

namespace {

// A base library of three feeds and its descriptions: dry matter in per cent, NE_L in kcal per kg
// (converted to Mcal a day), crude protein in per cent, NDF in per cent of dry matter.
struct BaseLibrary {
    BaseLibrary() {
        std::vector<navo::test::DescRow> desc;
        for (const auto& f : navo::KMM_STRCREATE()) {
            // These four columns describe the feed itself and are no nutrients, so they get no
            // unit and no description row.
            if (f.name == "KOD" || f.name == "YM_ADI" || f.name == "FIATI" || f.name == "GRUBU") continue;
            desc.push_back({f.name, f.name == "NE_L" ? "Kcal/Kg" : "%"});
        }
        navo::test::writeDescriptions(dir.path(), navo::LibraryType::NQVZ27, desc);
        // Each record is a list of field and text pairs. Yonca has no VITA, so a case that reads
        // this field has to pick the other two feeds.
        navo::test::writeMatrix(dir.path(), navo::LibraryType::NQVZ27,
                                {{{"KOD", "1"},
                                  {"YM_ADI", "Arpa"},
                                  {"GRUBU", "Kesif"},
                                  {"FIATI", num("8.50")},
                                  {"KM", num("88.0000")},
                                  {"NE_L", num("1800.0000")},
                                  {"HP", num("11.5000")},
                                  {"VITA", num("2200.0000")}},
                                 {{"KOD", "2"},
                                  {"YM_ADI", "Saman"},
                                  {"GRUBU", "Kaba"},
                                  {"FIATI", num("2.00")},
                                  {"KM", num("90.0000")},
                                  {"NE_L", num("900.0000")},
                                  {"HP", num("3.5000")},
                                  {"VITA", num("500.0000")}},
                                 {{"KOD", "3"},
                                  {"YM_ADI", "Yonca"},
                                  {"GRUBU", "Kaba"},
                                  {"FIATI", num("5.00")},
                                  {"KM", num("89.0000")},
                                  {"NE_L", num("1300.0000")},
                                  {"HP", num("17.0000")}}});
    }
    navo::test::TempDir dir;
    // Collects the messages of each add run on this library, so a case can read them after
    // addFeeds() or addNutrients() has returned.
    navo::test::ScriptedPrompter prompter;
};

// Runs one complete feed add with servers of its own, so repeated calls in a case start from the
// files again. The result is the add's own answer: 1 when it went through, 0 when nothing was
// picked or a question was cancelled.
int addFeeds(RationProblem& p, BaseLibrary& lib, std::vector<std::string> names, ScriptedMatcher& matcher) {
    navo::ReferenceMatrixServers own(lib.prompter, lib.dir.path());
    ScriptedFeedPicker picker(std::move(names));
    const int result = navo::addFeedsFromLibrary(p, own, picker, matcher);
    // own is still alive here, so this shows that the add itself closed the library and did not
    // leave that to the end of the scope. A server that was never created passes too.
    EXPECT_FALSE(own.oRefMatrixServer && own.oRefMatrixServer->isOpen());
    return result;
}

int addNutrients(RationProblem& p, BaseLibrary& lib, std::vector<std::string> names,
                 ScriptedMatcher& matcher) {
    navo::ReferenceMatrixServers own(lib.prompter, lib.dir.path());
    ScriptedNutrientPicker picker(std::move(names));
    return navo::addNutrientsFromLibrary(p, own, picker, matcher);
}

void addNutrientRow(RationProblem& p, const std::string& name, const std::string& unit) {
    // The cells are fixed-width text, 15 characters for the name and 11 for the unit.
    // nutrientNames() and nutrientUnits() give the same values back without the padding.
    p.addNutrient({navo::padRight(name, 15), navo::padRight(unit, 11)});
}

// What an add may change, for comparing a problem with itself before the add.
std::vector<navo::TextRows> snapshot(const RationProblem& p) {
    // The last entry packs four plain lists into one TextRows, so a single == compares everything.
    // Stock flags and changed flags are not part of it; a case that cares about them has to check
    // them itself.
    return {p.feeds(),       p.nutrients(),
            p.ratios(),      p.matrix(),
            p.groupMatrix(), {p.feedNames(), p.nutrientNames(), p.nutrientUnits(), p.manualAmounts()}};
}

}  // namespace

TEST(FeedAdd, TwoFeedsIntoAnEmptyRationSeedTheDryMatterRows) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
    ScriptedMatcher matcher;
    std::vector<navo::ProblemChange> notices;
    // The listener is taken off right after the add, so the notices counted below belong to this
    // add alone.
    const int listener = p.addListener([&notices](const navo::ProblemChange& c) { notices.push_back(c); });
    // The picks run against the library's order and the ration keeps the order of the picks: Saman
    // becomes feed 0 with 90 % dry matter, Arpa feed 1 with 88 %.
    ASSERT_EQ(addFeeds(p, lib, {"Saman", "Arpa"}, matcher), 1);
    p.removeListener(listener);
    EXPECT_TRUE(matcher.asked.empty());
    // The composition cells of both feeds reach the views as one notice, after the shape changes.
    const auto isMatrixCells = [](const navo::ProblemChange& c) {
        return c.part == navo::ProblemPart::Matrix && c.kind == navo::ChangeKind::Cells;
    };
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(), isMatrixCells), 1);
    const auto cells = std::find_if(notices.begin(), notices.end(), isMatrixCells);
    ASSERT_NE(cells, notices.end());
    EXPECT_EQ(cells->first, 0u);
    EXPECT_EQ(cells->count, 2u);
    // From the cell notice onward only cell changes may follow. A view that reads the cells on
    // that notice therefore already sees the final number of rows and feeds.
    EXPECT_TRUE(std::none_of(cells, notices.end(),
                             [](const navo::ProblemChange& c) { return c.kind != navo::ChangeKind::Cells; }));
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "KM"}));
    EXPECT_EQ(p.nutrientUnits(), (std::vector<std::string>{"Kg/Gün", "%"}));
    EXPECT_EQ(p.nutrients()[0][1], "Kg/Gün     ");
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Saman", "Arpa"}));
    EXPECT_EQ(p.feeds()[1][navo::columnIndex(navo::FeedColumn::Name)], navo::padRight("Arpa", 30));
    EXPECT_EQ(p.feeds()[1][navo::columnIndex(navo::FeedColumn::Price)], num("8.50"));
    EXPECT_EQ(p.feeds()[1][navo::columnIndex(navo::FeedColumn::Fixed)], navo::kBlankCell);
    ASSERT_EQ(p.matrix().size(), 2u);
    // The KMT row holds 1 for each feed and does not come from a library field. It is compared as
    // text, padding included, while the KM row is compared by value.
    EXPECT_EQ(p.matrix()[0], (navo::TextRow{"  1.0000   ", "  1.0000   "}));
    EXPECT_EQ(navo::numberTextValue(p.matrix()[1][0]), 90.0);
    EXPECT_EQ(navo::numberTextValue(p.matrix()[1][1]), 88.0);
    EXPECT_EQ(p.stockFlags(), (std::vector<bool>{true, true}));
    EXPECT_EQ(p.manualAmounts().size(), 2u);
    EXPECT_TRUE(p.lFeedsChanged() && p.lMatrixChanged());

    // A feed already in the ration is skipped; the add still answers 1.
    ASSERT_EQ(addFeeds(p, lib, {"Arpa"}, matcher), 1);
    EXPECT_EQ(p.feedNames().size(), 2u);
    EXPECT_EQ(p.matrix()[0].size(), 2u);
    // Nothing picked: 0.
    EXPECT_EQ(addFeeds(p, lib, {}, matcher), 0);
}

TEST(FeedAdd, ConvertsToTheRowUnitAndMatchesMissingNutrients) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
    addNutrientRow(p, "KMT", "Kg/Gün");
    addNutrientRow(p, "NEL", "Mcal/Gün");  // the library calls it NE_L
    addNutrientRow(p, "HP", "g/Gün");
    addNutrientRow(p, "NISASTA", "Kg/Gün");  // not in the library: dropped
    // Ratios refer to nutrients by name, in either cell. NEL stands first in one ratio and second
    // in another, so a rename has to reach both places, and the ratio that names NISASTA has to go
    // with its row.
    p.addRatio({navo::padRight("NEL", 15), navo::padRight("HP", 15)});
    p.addRatio({navo::padRight("NISASTA", 15), navo::padRight("HP", 15)});
    p.addRatio({navo::padRight("HP", 15), navo::padRight("NEL", 15)});

    ScriptedMatcher matcher;
    // The answers are used up in the order of the questions: the match is for NEL, the skip for
    // NISASTA.
    matcher.matchTo("NE_L");
    matcher.skip();
    ASSERT_EQ(addFeeds(p, lib, {"Arpa", "Yonca"}, matcher), 1);
    // Each missing nutrient is asked once, on the first feed, among the nutrient fields only: the
    // library's own columns (name, price, group) are no nutrient to match.
    EXPECT_EQ(matcher.asked, (std::vector<std::string>{"NEL", "NISASTA"}));
    ASSERT_FALSE(matcher.offered.empty());
    const auto& offered = matcher.offered[0];
    EXPECT_EQ(offered.front(), "KM");
    for (const char* lead : {"KOD", "YM_ADI", "FIATI", "GRUBU"})
        EXPECT_EQ(std::find(offered.begin(), offered.end(), lead), offered.end()) << lead;
    // The row left out by "Atla" is named after the add, so no limit goes without a word.
    ASSERT_FALSE(lib.prompter.messages.empty());
    EXPECT_EQ(lib.prompter.last().text,
              "Şu besin maddeleri sınırlarıyla birlikte rasyondan çıkarıldı: NISASTA.");
    // A match renames the ration's row to the library's field name and a skip removes the row. The
    // ratios follow both, so three of them become two.
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "NE_L", "HP"}));
    EXPECT_EQ(p.nutrients()[1][0], navo::padRight("NE_L", 15));
    ASSERT_EQ(p.ratios().size(), 2u);
    EXPECT_EQ(p.ratios()[0][0], navo::padRight("NE_L", 15));
    EXPECT_EQ(p.ratios()[1][1], navo::padRight("NE_L", 15));
    ASSERT_EQ(p.matrix().size(), 3u);
    // The units are daily, yet a cell holds the content of one kilogram of feed in the unit's
    // measure: 1800 kcal / 1000 = 1.8 Mcal, and 17 % of 1000 g = 170 g.
    EXPECT_EQ(p.matrix()[1][0], "     1.8000");  // 1800 kcal/kg as Mcal
    EXPECT_EQ(p.matrix()[2][1], "   170.0000");  // 17 % as g
    // A feed add can also rename or drop nutrients and ratios, so their changed flags have to be
    // raised along with those of the feeds and the matrix.
    EXPECT_TRUE(p.lRatiosChanged() && p.lNutrientsChanged());
}

// The ration's "VIT-A" is the library's VITA (one standard name): the add reads the feeds' cells from
// VITA without a question, and the row keeps its name and its limit.
TEST(FeedAdd, AStandardNameReadsTheLibrarysFieldWithoutAQuestion) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
    addNutrientRow(p, "KMT", "Kg/Gün");
    addNutrientRow(p, "VIT-A", "IU/Gün");
    // The limit is set before the add, so finding it afterwards proves that the row was kept and
    // not replaced by a new one.
    p.setNutrientCell(1, navo::NutrientColumn::Lower, num("40000"));
    ScriptedMatcher matcher;  // an unscripted question cancels the add
    ASSERT_EQ(addFeeds(p, lib, {"Arpa", "Saman"}, matcher), 1);
    EXPECT_TRUE(matcher.asked.empty());
    EXPECT_TRUE(lib.prompter.messages.empty());
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "VIT-A"}));
    EXPECT_EQ(p.nutrientCell(1, navo::NutrientColumn::Lower), num("40000"));
    ASSERT_EQ(p.matrix().size(), 2u);
    EXPECT_EQ(navo::numberTextValue(p.matrix()[1][0]), 2200);
    EXPECT_EQ(navo::numberTextValue(p.matrix()[1][1]), 500);
}

TEST(FeedAdd, CancelLeavesTheRationAsItWas) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
    addNutrientRow(p, "KMT", "Kg/Gün");
    addNutrientRow(p, "NEL", "Mcal/Gün");
    addNutrientRow(p, "NISASTA", "Kg/Gün");
    p.addRatio({navo::padRight("NEL", 15), navo::padRight("NISASTA", 15)});
    // This add settles NEL and NISASTA, which leaves the later one with a single open question.
    ScriptedMatcher first;
    first.matchTo("NE_L");
    first.skip();
    ASSERT_EQ(addFeeds(p, lib, {"Saman"}, first), 1);
    // With all four flags cleared, a flag found set at the end can only come from the cancelled
    // add.
    p.clearChanged(navo::ProblemPart::Feeds);
    p.clearChanged(navo::ProblemPart::Matrix);
    p.clearChanged(navo::ProblemPart::Nutrients);
    p.clearChanged(navo::ProblemPart::Ratios);

    // The library has no SELEN field, so the next add must ask about it. The row is added before
    // the snapshot and the listener, so neither takes it for a change made by the add.
    addNutrientRow(p, "SELEN", "mg/Gün");
    p.clearChanged(navo::ProblemPart::Nutrients);
    p.clearChanged(navo::ProblemPart::Matrix);
    const auto before = snapshot(p);
    std::vector<navo::ProblemChange> notices;
    p.addListener([&notices](const navo::ProblemChange& c) { notices.push_back(c); });
    ScriptedMatcher cancels;
    cancels.cancel();
    EXPECT_EQ(addFeeds(p, lib, {"Arpa", "Yonca"}, cancels), 0);
    EXPECT_EQ(cancels.asked, (std::vector<std::string>{"SELEN"}));
    EXPECT_EQ(snapshot(p), before);
    // No notice at all means that the questions are asked before the first write; changing the
    // ration and then putting it back would have been heard here.
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(p.lFeedsChanged() || p.lMatrixChanged() || p.lNutrientsChanged() || p.lRatiosChanged());
}

TEST(NutrientAdd, ThreeFeedsWithoutNutrientsGetTheDryMatterRowsFirst) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
    ScriptedMatcher none;
    // This feed add also creates the KMT and KM rows. The loop below deletes row 0 until none is
    // left, since the later rows move up each time.
    ASSERT_EQ(addFeeds(p, lib, {"Arpa", "Saman", "Yonca"}, none), 1);
    // A ration that lost its nutrients keeps its feeds.
    while (!p.nutrientNames().empty()) p.deleteNutrient(0);

    ScriptedMatcher matcher;
    ASSERT_EQ(addNutrients(p, lib, {"NE_L"}, matcher), 1);
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "KM", "NE_L"}));
    // The nutrient add creates KMT in Kg/Kg, whereas the feed add creates it in Kg/Gün. The
    // expected unit depends on which add came first.
    EXPECT_EQ(p.nutrientUnits(), (std::vector<std::string>{"Kg/Kg", "%", "Mcal/Gün"}));
    ASSERT_EQ(p.matrix().size(), 3u);
    EXPECT_EQ(p.matrix()[0], navo::TextRow(3, "  1.0000   "));
    // Columns follow the feeds: column 2 is Yonca with 89 % dry matter. In the NE_L row, column 1
    // is Saman, whose 900 kcal per kg become 0.9 Mcal.
    EXPECT_EQ(navo::numberTextValue(p.matrix()[1][2]), 89.0);
    EXPECT_EQ(p.matrix()[2][1], "     0.9000");
    // Ticked again later: skipped, still 1.
    EXPECT_EQ(addNutrients(p, lib, {"NE_L"}, matcher), 1);
    EXPECT_EQ(p.nutrientNames().size(), 3u);
}

TEST(NutrientAdd, AnEmptyRationGetsKmtKmAndTheTickedNutrient) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
    ScriptedMatcher matcher;
    ASSERT_EQ(addNutrients(p, lib, {"HP"}, matcher), 1);
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "KM", "HP"}));
    // The library describes HP in per cent, but the new row is set up in grams a day.
    EXPECT_EQ(p.nutrientUnits()[2], "g/Gün");
    // The matrix has one row per nutrient even while there are no feeds to give those rows cells.
    EXPECT_EQ(p.matrix().size(), 3u);
}

TEST(NutrientAdd, FeedsTheLibraryLacksAreMatchedOrDropped) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Base);
    addNutrientRow(p, "KMT", "Kg/Gün");
    p.addFeed({navo::padRight("Arpa", 30)}, "Arpa");
    // The two feeds unknown to the library stand between two known ones. An index that is off
    // after the rename or the removal would show in Yonca's cells.
    p.addFeed({navo::padRight("Eski saman", 30)}, "Eski saman");
    p.addFeed({navo::padRight("Pancar", 30)}, "Pancar");
    p.addFeed({navo::padRight("Yonca", 30)}, "Yonca");
    p.addGroup({navo::padRight("Kaba", 15)});
    p.clearChanged(navo::ProblemPart::Feeds);

    ScriptedMatcher matcher;
    // "Eski saman" is asked about first and becomes Saman; the skip then drops Pancar.
    matcher.matchTo("Saman");
    matcher.skip();
    ASSERT_EQ(addNutrients(p, lib, {"HP", "KM"}, matcher), 1);
    EXPECT_EQ(matcher.asked, (std::vector<std::string>{"Eski saman", "Pancar"}));  // once each
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Arpa", "Saman", "Yonca"}));
    EXPECT_EQ(p.feeds()[1][0], navo::padRight("Saman", 30));
    // Each list kept per feed has to shrink with the dropped feed, from four entries to three:
    // stock flags, manual amounts, group members and matrix cells. Otherwise later feeds would be
    // paired with a neighbour's values.
    EXPECT_EQ(p.stockFlags().size(), 3u);
    EXPECT_EQ(p.manualAmounts().size(), 3u);
    EXPECT_EQ(p.groupMatrix()[0].size(), 3u);
    // The picks name HP before KM, yet KM comes out ahead of it, straight after KMT.
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "KM", "HP"}));
    // Grams per kilogram from per cent: 11.5 % gives 115, 3.5 % gives 35 and 17 % gives 170. The
    // middle value is Saman's, read through the match.
    EXPECT_EQ(p.matrix()[2], (navo::TextRow{"   115.0000", "    35.0000", "   170.0000"}));
    EXPECT_EQ(p.matrix()[0].size(), 3u);

    // Cancel: nothing changes.
    const auto before = snapshot(p);
    // Pancar is put back because a feed that the library lacks is what raises the question to
    // cancel.
    p.addFeed({navo::padRight("Pancar", 30)}, "Pancar");
    const auto withPancar = snapshot(p);
    ScriptedMatcher cancels;
    cancels.cancel();
    EXPECT_EQ(addNutrients(p, lib, {"NE_L"}, cancels), 0);
    EXPECT_EQ(snapshot(p), withPancar);
    // Shows that a snapshot does notice one more feed; without this the equality above would prove
    // little.
    EXPECT_NE(before, withPancar);
}

namespace {

// An INRA library in memory: values are read as stored.
class FakeLibrary : public navo::FeedLibraryReader {
  public:
    // Each record maps field names to their stored text. Record numbers count from 1, so record 1
    // is records[0].
    std::vector<navo::test::FeedRecord> records;
    std::vector<std::string> nutrientFields() override { return {"DM", "UFL"}; }
    // Returns false for record 0 and for numbers past the end, but moves there all the same.
    // stored() does not check the position, so it may be called only after a goTo() that returned
    // true.
    bool goTo(std::uint32_t record) override {
        current_ = record;
        return record >= 1 && record <= records.size();
    }
    std::string stored(std::string_view field) override {
        const auto& r = records[current_ - 1];
        const auto it = r.find(std::string(field));
        // A field that the record lacks reads as empty text and not as an error.
        return it == r.end() ? std::string() : it->second;
    }
    std::string converted(std::string_view, std::string_view, std::string_view) override {
        // ADD_FAILURE does not end the test, so an empty text is returned to let the case run on
        // after the failure is recorded.
        ADD_FAILURE() << "INRA values are taken as stored";
        return {};
    }

  private:
    std::uint32_t current_ = 0;
};

}  // namespace

TEST(FeedAdd, InraFeedsAreKeyedByCodeWithStoredValues) {
    FakeLibrary lib;
    // The blank after FE010 and the one before "Mısır silajı" are there to be cut: the feed's key
    // becomes "FE010" and its name cell "FE010-Mısır silajı".
    lib.records = {
        {{"INR_FKOD", "FE010 "}, {"YM_ADI", " Mısır silajı"}, {"FIATI", "   2.00"}, {"DM", "  33.5"}},
        {{"INR_FKOD", "CC001"}, {"YM_ADI", "Arpa"}, {"FIATI", "   8.00"}, {"DM", "  87.0"}}};
    RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Inra);
    ScriptedMatcher matcher;
    // Planning reads the library and asks the questions, applying writes the ration. Calling both
    // directly lets the in-memory reader stand where addFeedsFromLibrary() would use library
    // files; 1 and 2 are its record numbers.
    const auto plan = navo::planFeedAdd(navo::rationListsOf(p), lib, matcher, {1, 2}, true);
    ASSERT_TRUE(plan);
    navo::applyFeedAdd(p, *plan);
    // For INRA the second row created is DM where the base library has KM. UFL is a library field
    // as well, but a feed add does not bring it in.
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "DM"}));
    EXPECT_EQ(p.nutrientUnits()[0], "kg/Gün");
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"FE010", "CC001"}));
    // The INRA name cell is 38 characters wide, against 30 for a base feed, and holds the code, a
    // dash and the name.
    EXPECT_EQ(p.feeds()[0][0], navo::padRight("FE010-Mısır silajı", 38));
    EXPECT_EQ(p.matrix()[0], (navo::TextRow{"   1.00    ", "   1.00    "}));
    EXPECT_EQ(p.matrix()[1], (navo::TextRow{"  33.5", "  87.0"}));
}

namespace {

// The shipped INRA library, enciphered as a log-in leaves it: its description list names nutrients in
// mixed case ("Ca", "Caabs", "LysDI") while the matrix's fields are upper case (CA, CAABS, LYSDI).
struct ShippedInraLibrary {
    ShippedInraLibrary() {
        // The tables are copied first because REFMATCRYPT3 works on the folder it is given, and
        // the shipped data must stay as it is.
        for (const char* table : {"IFUSKUMAD.DBF", "IFUSBMDESC.DBF"})
            std::filesystem::copy_file(std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / table, dir / table);
        // EXPECT and not ASSERT: GoogleTest's fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(navo::REFMATCRYPT3(dir.path(), prompter));
    }
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
};

// Ticks every nutrient of the description list.
class TicksEverything : public navo::NutrientPicker {
  public:
    std::vector<std::size_t> pickNutrients(const navo::NutrientLibrary& library) override {
        // The answer holds positions in library.names, not names, so a name that is listed twice
        // is ticked twice. The message about rows that were not added depends on this.
        std::vector<std::size_t> all(library.names.size());
        for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
        return all;
    }
};

// Finds a row by its exact spelling, letter case included, and returns nothing if there is none.
// The index also serves for nutrientCell() and matrix().
std::optional<std::size_t> rowOf(const RationProblem& p, const std::string& name) {
    const auto& names = p.nutrientNames();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

}  // namespace

// A new INRA ration made from the whole INRA nutrient list takes INRA feeds without one question, its
// rows carry daily units, and a growing bull's requirements reach every mineral row.
TEST(FeedAdd, AnInraRationFromTheWholeNutrientListTakesInraFeedsWithoutAQuestion) {
    ShippedInraLibrary lib;
    RationProblem p;
    p.setNutrientSystem(navo::NutrientSystem::Inra);
    ScriptedMatcher matcher;  // an unscripted question cancels the add
    {
        // The braces end the life of these servers before the feed add creates its own on the same
        // folder.
        navo::ReferenceMatrixServers own(lib.prompter, lib.dir.path());
        TicksEverything picker;
        ASSERT_EQ(navo::addNutrientsFromLibrary(p, own, picker, matcher), 1);
    }
    {
        navo::ReferenceMatrixServers own(lib.prompter, lib.dir.path());
        ScriptedFeedPicker picker({"Mısır Silajı", "Yonca Silajı", "Arpa", "Mısır Dane"});
        ASSERT_EQ(navo::addFeedsFromLibrary(p, own, picker, matcher), 1);
    }
    // The text after << is evaluated only when the check fails, which is when asked has an entry,
    // so front() is not called on an empty list.
    EXPECT_TRUE(matcher.asked.empty()) << matcher.asked.front();
    // The list names LysDI, HisDI and MetDI twice: the first rows (shares of PDI) are added, and the
    // picker says that the g/kg rows of the same names were not.
    ASSERT_EQ(lib.prompter.messages.size(), 1u);
    EXPECT_EQ(lib.prompter.last().text,
              "Listede aynı adla daha önce yer aldıkları için şu satırlar eklenmedi: "
              "LysDI (g/Gün), HisDI (g/Gün), MetDI (g/Gün).");
    for (const char* name : {"LysDI", "HisDI", "MetDI"})
        EXPECT_EQ(std::count(p.nutrientNames().begin(), p.nutrientNames().end(), name), 1) << name;
    ASSERT_EQ(p.feedCount(), 4u);

    // Units as the rows' limits and solution are: daily amounts; shares and ratios as described.
    const std::pair<const char*, const char*> units[] = {
        {"KMT", "Kg/Kg"},  {"DM", "%"},        {"UFL", "UFL/Gün"}, {"UFV", "UFV/Gün"}, {"PDI", "g/Gün"},
        {"LysDI", "%PDI"}, {"FLref", "UE/kg"}, {"UEL", "UEL/Gün"}, {"UEB", "UEB/Gün"}, {"UEM", "UEM/Gün"},
        {"bFVc", "oran"},  {"Ca", "g/Gün"},    {"EB", "Kcal/Gün"}, {"ME", "MJ/Gün"},   {"DCAD", "mEq/Gün"},
        {"Cu", "mg/Gün"},  {"VitA", "IU/Gün"}, {"NDFd", "%"},      {"C16_0", "%YA"},   {"LysBP", "%HP"},
    };
    for (const auto& [name, unit] : units) {
        const auto n = rowOf(p, name);
        ASSERT_TRUE(n) << name;
        // A unit is kept in two forms, trimmed in nutrientUnits() and padded to 11 characters in
        // the row's cell, and the two have to agree.
        EXPECT_EQ(p.nutrientUnits()[*n], unit) << name;
        EXPECT_EQ(p.nutrientCell(*n, navo::NutrientColumn::Unit), navo::padRight(unit, 11)) << name;
    }
    // The ration keeps its own names; each row holds the library's value of its field.
    const auto ca = rowOf(p, "Ca");
    ASSERT_TRUE(ca);
    // Column 2 is Arpa, the third feed picked.
    EXPECT_EQ(navo::numberTextValue(p.matrix()[*ca][2]), 1.15);  // Arpa's CA

    navo::InraGrowFinishInputs bull;
    bull.nRefType = 1;
    bull.nAgeMonths = 14;
    bull.nBodyWeight = 410;
    bull.nDailyGain = 1.5;
    bull.cRefCaption = navo::inraReferenceAnimals()[0].caption;
    const auto set = navo::inraGrowFinishRequirementSet(navo::computeInraGrowFinish(bull));
    // A prompter of its own keeps the transfer's messages apart from those of the adds.
    navo::test::ScriptedPrompter prompter;
    const auto out = navo::transferRequirements(p, navo::RequirementModelId::InraGrowFinish, set, prompter);
    ASSERT_TRUE(out.transferred);
    for (const char* name : {"Ca", "Mg", "Caabs", "Pabs", "PDI", "UFV", "UEB"}) {
        const auto n = rowOf(p, name);
        ASSERT_TRUE(n) << name;
        // Either limit will do: the point is that a requirement reached the row, not on which side
        // it was set.
        const bool limited = !navo::isBlank(p.nutrientCell(*n, navo::NutrientColumn::Lower)) ||
                             !navo::isBlank(p.nutrientCell(*n, navo::NutrientColumn::Upper));
        EXPECT_TRUE(limited) << name;
    }
}

// Wherever a ration's nutrient names meet the library's field names, the letter case does not part
// them: the feed add, the nutrient add, the matrix rebuild on load and a model's transfer.
TEST(NutrientNames, MeetLibraryFieldsWithoutRegardToCase) {
    ShippedInraLibrary lib;
    // "mG" is written like neither the library's MG nor the Mg used by the picker, so only a
    // comparison that ignores case can find it.
    const auto fillRation = [](RationProblem& p) {
        p.setNutrientSystem(navo::NutrientSystem::Inra);
        addNutrientRow(p, "KMT", "Kg/Kg");
        addNutrientRow(p, "Ca", "g/Gün");
        addNutrientRow(p, "mG", "g/Gün");
    };
    // Each place runs on a freshly filled ration. That ration has no feeds, so a place that does
    // not add one itself has to put Arpa in first.
    struct Place {
        const char* name;
        bool fillsCells;  // the place writes the library's values into the rows
        std::function<void(RationProblem&, ScriptedMatcher&)> run;
    };
    const Place places[] = {
        {"feed add", true,
         [&](RationProblem& p, ScriptedMatcher& m) {
             navo::ReferenceMatrixServers own(lib.prompter, lib.dir.path());
             ScriptedFeedPicker picker({"Arpa"});
             EXPECT_EQ(navo::addFeedsFromLibrary(p, own, picker, m), 1);
         }},
        {"nutrient add: a nutrient the ration holds in another case is not added again", false,
         [&](RationProblem& p, ScriptedMatcher& m) {
             // The library knows Arpa by the code CC0010. A feed key that it lacked would raise a
             // question and break the check that nothing was asked.
             p.addFeed({"CC0010-Arpa"}, "CC0010");
             navo::ReferenceMatrixServers own(lib.prompter, lib.dir.path());
             ScriptedNutrientPicker picker({"Ca", "Mg"});
             EXPECT_EQ(navo::addNutrientsFromLibrary(p, own, picker, m), 1);
         }},
        {"matrix rebuild", true,
         [&](RationProblem& p, ScriptedMatcher& m) {
             p.addFeed({"CC0010-Arpa"}, "CC0010");
             navo::ReferenceMatrixServers servers(lib.prompter, lib.dir.path());
             navo::ReferenceMatrixRebuild rebuild(servers, m);
             std::vector<std::size_t> dropped;
             EXPECT_TRUE(rebuild.RMATRISDENOKU(p, dropped));
         }},
        {"requirement transfer", false,
         [&](RationProblem& p, ScriptedMatcher&) {
             p.addFeed({"CC0010-Arpa"}, "CC0010");
             navo::test::ScriptedPrompter quiet;
             // The model names its rows CA and MG, the ration has Ca and mG. Each row gives name,
             // unit, a blank cell and then the amount, 40 g and 12 g; an empty unplaced list shows
             // that both found their row.
             const navo::RequirementResult rows{
                 {{navo::padRight("CA", 15), navo::padRight("g/Gün", 11), navo::kBlankCell,
                   navo::padLeft("40", 11), navo::kBlankCell},
                  {navo::padRight("MG", 15), navo::padRight("g/Gün", 11), navo::kBlankCell,
                   navo::padLeft("12", 11), navo::kBlankCell}},
                 {},
                 {}};
             EXPECT_TRUE(navo::transferRequirements(p, navo::RequirementModelId::InraGrowFinish, rows, quiet)
                             .unplaced.empty());
         }},
    };
    for (const auto& place : places) {
        // Adds the place's name to each failure message of this round, since all places share the
        // checks below.
        SCOPED_TRACE(place.name);
        RationProblem p;
        fillRation(p);
        ScriptedMatcher matcher;
        place.run(p, matcher);
        EXPECT_TRUE(matcher.asked.empty());
        // Matching without regard to case must not rewrite the ration: its own spelling stays and
        // no second row for the same nutrient appears.
        EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "Ca", "mG"}));
        ASSERT_EQ(p.matrix().size(), 3u);
        if (place.fillsCells) {
            EXPECT_EQ(navo::numberTextValue(p.matrix()[1][0]), 1.15);  // Arpa's CA and MG
            EXPECT_EQ(navo::numberTextValue(p.matrix()[2][0]), 1.40);
        }
    }
}
