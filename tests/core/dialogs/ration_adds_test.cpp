#include "core/dialogs/ration_adds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/dialogs/picker_commands.h"
#include "core/library/library_fixture.h"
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
            if (f.name == "KOD" || f.name == "YM_ADI" || f.name == "FIATI" || f.name == "GRUBU") continue;
            desc.push_back({f.name, f.name == "NE_L" ? "Kcal/Kg" : "%"});
        }
        navo::test::writeDescriptions(dir.path(), navo::LibraryType::NQVZ27, desc);
        navo::test::writeMatrix(dir.path(), navo::LibraryType::NQVZ27,
                                {{{"KOD", "1"},
                                  {"YM_ADI", "Arpa"},
                                  {"GRUBU", "Kesif"},
                                  {"FIATI", num("8.50")},
                                  {"KM", num("88.0000")},
                                  {"NE_L", num("1800.0000")},
                                  {"HP", num("11.5000")}},
                                 {{"KOD", "2"},
                                  {"YM_ADI", "Saman"},
                                  {"GRUBU", "Kaba"},
                                  {"FIATI", num("2.00")},
                                  {"KM", num("90.0000")},
                                  {"NE_L", num("900.0000")},
                                  {"HP", num("3.5000")}},
                                 {{"KOD", "3"},
                                  {"YM_ADI", "Yonca"},
                                  {"GRUBU", "Kaba"},
                                  {"FIATI", num("5.00")},
                                  {"KM", num("89.0000")},
                                  {"NE_L", num("1300.0000")},
                                  {"HP", num("17.0000")}}});
    }
    navo::test::TempDir dir;
    navo::test::ScriptedPrompter prompter;
};

int addFeeds(RationProblem& p, BaseLibrary& lib, std::vector<std::string> names, ScriptedMatcher& matcher) {
    navo::ReferenceMatrixServers own(lib.prompter, lib.dir.path());
    ScriptedFeedPicker picker(std::move(names));
    const int result = navo::addFeedsFromLibrary(p, own, picker, matcher);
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
    p.addNutrient({navo::padRight(name, 15), navo::padRight(unit, 11)});
}

// What an add may change, for comparing a problem with itself before the add.
std::vector<navo::TextRows> snapshot(const RationProblem& p) {
    return {p.feeds(),       p.nutrients(),
            p.ratios(),      p.matrix(),
            p.groupMatrix(), {p.feedNames(), p.nutrientNames(), p.nutrientUnits(), p.manualAmounts()}};
}

}  // namespace

TEST(FeedAdd, TwoFeedsIntoAnEmptyRationSeedTheDryMatterRows) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(1);
    ScriptedMatcher matcher;
    std::vector<navo::ProblemChange> notices;
    const int listener = p.addListener([&notices](const navo::ProblemChange& c) { notices.push_back(c); });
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
    p.setNutrientSystem(1);
    addNutrientRow(p, "KMT", "Kg/Gün");
    addNutrientRow(p, "NEL", "Mcal/Gün");  // the library calls it NE_L
    addNutrientRow(p, "HP", "g/Gün");
    addNutrientRow(p, "NISASTA", "Kg/Gün");  // not in the library: dropped
    p.addRatio({navo::padRight("NEL", 15), navo::padRight("HP", 15)});
    p.addRatio({navo::padRight("NISASTA", 15), navo::padRight("HP", 15)});
    p.addRatio({navo::padRight("HP", 15), navo::padRight("NEL", 15)});

    ScriptedMatcher matcher;
    matcher.matchTo("NE_L");
    matcher.skip();
    ASSERT_EQ(addFeeds(p, lib, {"Arpa", "Yonca"}, matcher), 1);
    // Each missing nutrient is asked once, on the first feed.
    EXPECT_EQ(matcher.asked, (std::vector<std::string>{"NEL", "NISASTA"}));
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "NE_L", "HP"}));
    EXPECT_EQ(p.nutrients()[1][0], navo::padRight("NE_L", 15));
    ASSERT_EQ(p.ratios().size(), 2u);
    EXPECT_EQ(p.ratios()[0][0], navo::padRight("NE_L", 15));
    EXPECT_EQ(p.ratios()[1][1], navo::padRight("NE_L", 15));
    ASSERT_EQ(p.matrix().size(), 3u);
    EXPECT_EQ(p.matrix()[1][0], "     1.8000");  // 1800 kcal/kg as Mcal
    EXPECT_EQ(p.matrix()[2][1], "   170.0000");  // 17 % as g
    EXPECT_TRUE(p.lRatiosChanged() && p.lNutrientsChanged());
}

TEST(FeedAdd, CancelLeavesTheRationAsItWas) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(1);
    addNutrientRow(p, "KMT", "Kg/Gün");
    addNutrientRow(p, "NEL", "Mcal/Gün");
    addNutrientRow(p, "NISASTA", "Kg/Gün");
    p.addRatio({navo::padRight("NEL", 15), navo::padRight("NISASTA", 15)});
    ScriptedMatcher first;
    first.matchTo("NE_L");
    first.skip();
    ASSERT_EQ(addFeeds(p, lib, {"Saman"}, first), 1);
    p.clearChanged(navo::ProblemPart::Feeds);
    p.clearChanged(navo::ProblemPart::Matrix);
    p.clearChanged(navo::ProblemPart::Nutrients);
    p.clearChanged(navo::ProblemPart::Ratios);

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
    EXPECT_TRUE(notices.empty());
    EXPECT_FALSE(p.lFeedsChanged() || p.lMatrixChanged() || p.lNutrientsChanged() || p.lRatiosChanged());
}

TEST(NutrientAdd, ThreeFeedsWithoutNutrientsGetTheDryMatterRowsFirst) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(1);
    ScriptedMatcher none;
    ASSERT_EQ(addFeeds(p, lib, {"Arpa", "Saman", "Yonca"}, none), 1);
    // A ration that lost its nutrients keeps its feeds.
    while (!p.nutrientNames().empty()) p.deleteNutrient(0);

    ScriptedMatcher matcher;
    ASSERT_EQ(addNutrients(p, lib, {"NE_L"}, matcher), 1);
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "KM", "NE_L"}));
    EXPECT_EQ(p.nutrientUnits(), (std::vector<std::string>{"Kg/Kg", "%", "Mcal/Gün"}));
    ASSERT_EQ(p.matrix().size(), 3u);
    EXPECT_EQ(p.matrix()[0], navo::TextRow(3, "  1.0000   "));
    EXPECT_EQ(navo::numberTextValue(p.matrix()[1][2]), 89.0);
    EXPECT_EQ(p.matrix()[2][1], "     0.9000");
    // Ticked again later: skipped, still 1.
    EXPECT_EQ(addNutrients(p, lib, {"NE_L"}, matcher), 1);
    EXPECT_EQ(p.nutrientNames().size(), 3u);
}

TEST(NutrientAdd, AnEmptyRationGetsKmtKmAndTheTickedNutrient) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(1);
    ScriptedMatcher matcher;
    ASSERT_EQ(addNutrients(p, lib, {"HP"}, matcher), 1);
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "KM", "HP"}));
    EXPECT_EQ(p.nutrientUnits()[2], "g/Gün");
    EXPECT_EQ(p.matrix().size(), 3u);
}

TEST(NutrientAdd, FeedsTheLibraryLacksAreMatchedOrDropped) {
    BaseLibrary lib;
    RationProblem p;
    p.setNutrientSystem(1);
    addNutrientRow(p, "KMT", "Kg/Gün");
    p.addFeed({navo::padRight("Arpa", 30)}, "Arpa");
    p.addFeed({navo::padRight("Eski saman", 30)}, "Eski saman");
    p.addFeed({navo::padRight("Pancar", 30)}, "Pancar");
    p.addFeed({navo::padRight("Yonca", 30)}, "Yonca");
    p.addGroup({navo::padRight("Kaba", 15)});
    p.clearChanged(navo::ProblemPart::Feeds);

    ScriptedMatcher matcher;
    matcher.matchTo("Saman");
    matcher.skip();
    ASSERT_EQ(addNutrients(p, lib, {"HP", "KM"}, matcher), 1);
    EXPECT_EQ(matcher.asked, (std::vector<std::string>{"Eski saman", "Pancar"}));  // once each
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"Arpa", "Saman", "Yonca"}));
    EXPECT_EQ(p.feeds()[1][0], navo::padRight("Saman", 30));
    EXPECT_EQ(p.stockFlags().size(), 3u);
    EXPECT_EQ(p.manualAmounts().size(), 3u);
    EXPECT_EQ(p.groupMatrix()[0].size(), 3u);
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "KM", "HP"}));
    EXPECT_EQ(p.matrix()[2], (navo::TextRow{"   115.0000", "    35.0000", "   170.0000"}));
    EXPECT_EQ(p.matrix()[0].size(), 3u);

    // Cancel: nothing changes.
    const auto before = snapshot(p);
    p.addFeed({navo::padRight("Pancar", 30)}, "Pancar");
    const auto withPancar = snapshot(p);
    ScriptedMatcher cancels;
    cancels.cancel();
    EXPECT_EQ(addNutrients(p, lib, {"NE_L"}, cancels), 0);
    EXPECT_EQ(snapshot(p), withPancar);
    EXPECT_NE(before, withPancar);
}

namespace {

// An INRA library in memory: values are read as stored.
class FakeLibrary : public navo::FeedLibraryReader {
  public:
    std::vector<navo::test::FeedRecord> records;
    std::vector<std::string> fieldNames() override {
        return {"KOD", "INR_FKOD", "YM_ADI", "FIATI", "DM", "UFL"};
    }
    bool goTo(std::uint32_t record) override {
        current_ = record;
        return record >= 1 && record <= records.size();
    }
    std::string stored(std::string_view field) override {
        const auto& r = records[current_ - 1];
        const auto it = r.find(std::string(field));
        return it == r.end() ? std::string() : it->second;
    }
    std::string converted(std::string_view, std::string_view, std::string_view) override {
        ADD_FAILURE() << "INRA values are taken as stored";
        return {};
    }

  private:
    std::uint32_t current_ = 0;
};

}  // namespace

TEST(FeedAdd, InraFeedsAreKeyedByCodeWithStoredValues) {
    FakeLibrary lib;
    lib.records = {
        {{"INR_FKOD", "FE010 "}, {"YM_ADI", " Mısır silajı"}, {"FIATI", "   2.00"}, {"DM", "  33.5"}},
        {{"INR_FKOD", "CC001"}, {"YM_ADI", "Arpa"}, {"FIATI", "   8.00"}, {"DM", "  87.0"}}};
    RationProblem p;
    p.setNutrientSystem(2);
    ScriptedMatcher matcher;
    const auto plan = navo::planFeedAdd(navo::rationListsOf(p), lib, matcher, {1, 2}, true);
    ASSERT_TRUE(plan);
    navo::applyFeedAdd(p, *plan);
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "DM"}));
    EXPECT_EQ(p.nutrientUnits()[0], "kg/Gün");
    EXPECT_EQ(p.feedNames(), (std::vector<std::string>{"FE010", "CC001"}));
    EXPECT_EQ(p.feeds()[0][0], navo::padRight("FE010-Mısır silajı", 38));
    EXPECT_EQ(p.matrix()[0], (navo::TextRow{"   1.00    ", "   1.00    "}));
    EXPECT_EQ(p.matrix()[1], (navo::TextRow{"  33.5", "  87.0"}));
}
