/*
 * Runs the rebuild of a ration's matrix against small libraries written to a temporary folder. The
 * tests take two routes: Fixture::saveAndLoad writes a ration to a file and loads it with the
 * rebuild switched on, while the others call RMATRISDENOKU on a problem in memory. On both,
 * ScriptedMatcher answers the questions about unknown names, so its queue must hold the answers in
 * the order the questions come, feeds before nutrients. The results are compared with hand-worked
 * names, prices, units and values, and some tests also check that the library is closed again.
 */
#include "core/ration/matrix_rebuild.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/library/library_fixture.h"
#include "core/ration/cell_text.h"
#include "core/ration/ration_file_commands.h"
#include "core/ration/ration_saver.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using test::num;
using test::ScriptedPrompter;
using test::TempDir;

// Answers the name questions from a script and records them.
class ScriptedMatcher : public NameMatcher {
  public:
    struct Asked {
        std::string caption, name;
        std::vector<std::string> candidates;
    };
    std::deque<Answer> answers;
    std::vector<Asked> asked;
    Answer match(const std::string& name, const std::vector<std::string>& candidates,
                 std::string_view caption) override {
        asked.push_back({std::string(caption), std::string(name), candidates});
        // A question beyond the script gets the default Answer, which stops the load, so an
        // unexpected question shows up as a failed load instead of passing unnoticed.
        if (answers.empty()) return {};
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
};

// The position counts from 0 in the candidates of that question and is not checked here, so a test
// can pass one beyond the end.
NameMatcher::Answer choose(std::size_t pos) {
    return {NameMatcher::Outcome::Matched, pos};
}
NameMatcher::Answer skip() {
    return {NameMatcher::Outcome::Skipped, 0};
}

// The base library: three feeds and the first nutrient fields with their units.
void writeBaseLibrary(const std::filesystem::path& folder) {
    // Yonca has no FIATI, which makes it the case where the price in the ration file has to
    // survive the rebuild.
    test::writeMatrix(folder, LibraryType::NQVZ27,
                      {{{"KOD", "1"},
                        {"YM_ADI", "Arpa"},
                        {"GRUBU", "Kesif"},
                        {"FIATI", num("4.2500")},
                        {"KM", num("88.0000")},
                        {"NE_L", num("1900.0000")},
                        {"HP", num("11.5000")}},
                       {{"KOD", "2"},
                        {"YM_ADI", "Yonca"},
                        {"GRUBU", "Kaba"},
                        {"KM", num("90.0000")},
                        {"NE_L", num("1300.0000")},
                        {"HP", num("17.0000")}},
                       {{"KOD", "3"},
                        {"YM_ADI", "Soya Küspesi"},
                        {"GRUBU", "Kesif"},
                        {"FIATI", num("12.0000")},
                        {"KM", num("89.0000")},
                        {"NE_L", num("2000.0000")},
                        {"HP", num("44.0000")}}});
    // One entry per nutrient field in the order of the matrix table, starting at KM; leaving one
    // out would shift the units of those after it.
    test::writeDescriptions(folder, LibraryType::NQVZ27,
                            {{"KM", "%"},
                             {"TSBM", "%"},
                             {"NE_Y", "Kcal/Kg"},
                             {"NE_K", "Kcal/Kg"},
                             {"NE_L", "Kcal/Kg"},
                             {"ME_RU", "Kcal/Kg"},
                             {"HP", "%"}});
}

TextRow feedRow(const std::string& name, const std::string& price) {
    TextRow r(kFeedColumns, kBlankCell);
    r[columnIndex(FeedColumn::Name)] = padRight(name, 30);
    r[columnIndex(FeedColumn::Price)] = num(price);
    return r;
}
TextRow nutrientRow(const std::string& name, const std::string& unit) {
    TextRow r(kLoadedRowCells, kBlankCell);
    r[columnIndex(NutrientColumn::Name)] = padRight(name, 15);
    r[columnIndex(NutrientColumn::Unit)] = padRight(unit, 11);
    return r;
}
TextRow ratioRow(const std::string& a, const std::string& b) {
    TextRow r(kLoadedRowCells, kBlankCell);
    r[columnIndex(RatioColumn::Numerator)] = padRight(a, 15);
    r[columnIndex(RatioColumn::Denominator)] = padRight(b, 15);
    return r;
}

// A ration of four feeds, one unknown to the library and one under another name, and five nutrients,
// one unknown and one under another name. Its matrix holds values in the old units.
void fillRation(RationProblem& p) {
    RationData d;
    d.nNutrientSystem = NutrientSystem::Base;
    const char* feeds[] = {"Arpa", "Eski Yem", "Yonca Kuru Otu", "Soya Küspesi"};
    for (const char* f : feeds) {
        d.aFeedRows.push_back(feedRow(f, "3.0000"));
        d.aFeedNames.push_back(f);
        d.aManualAmounts.push_back(kBlankCell);
        d.aStockFlags.push_back(true);
    }
    d.aNutrientRows = {nutrientRow("KM", "%"), nutrientRow("KMT", "Kg/Gün"), nutrientRow("HAM_PROT", "g/Gün"),
                       nutrientRow("NE_L", "Kcal/Gün"), nutrientRow("XYZ", "g/Gün")};
    d.aNutrientNames = {"KM", "KMT", "HAM_PROT", "NE_L", "XYZ"};
    d.aNutrientUnits = {"%", "Kg/Gün", "g/Gün", "Kcal/Gün", "g/Gün"};
    d.aRatioRows = {ratioRow("HAM_PROT", "NE_L"), ratioRow("XYZ", "KM"), ratioRow("KM", "HAM_PROT")};
    // One row per nutrient and one column per feed. No expected value is 9.0000, so a cell the
    // rebuild failed to replace would show.
    d.aActiveMatrix.assign(5, TextRow(4, num("9.0000")));
    TextRow g(kLoadedRowCells, kBlankCell);
    g[columnIndex(GroupColumn::Name)] = padRight("Kaba Yem Akt.", 20);
    TextRow k = g;
    k[columnIndex(GroupColumn::Name)] = padRight("Kesif Yem Akt.", 20);
    d.aGroupRows = {g, k};
    d.aGroupNames = {"Kaba Yem Akt.", "Kesif Yem Akt."};
    // Feed 3 (the one under another name) is the roughage; feed 2 is in both groups, so its cells
    // show which column the load removes.
    d.aGroupMatrix = {{kNonMemberCell, kMemberCell, kMemberCell, kNonMemberCell},
                      {kMemberCell, kMemberCell, kNonMemberCell, kMemberCell}};
    d.aRationParams = {"G", "1", "TL", "Kg", kBlankCell, kBlankCell};
    p.replaceData(std::move(d));
    // The save writes the parts marked as changed, so everything is marked to get a complete file.
    p.markAllChanged();
}

// The order of the members matters, because they are built from top to bottom: servers needs
// prompter and dir, and rebuild needs servers and matcher.
struct Fixture {
    TempDir dir;
    ScriptedPrompter prompter;
    ReferenceMatrixServers servers{prompter, dir.path()};
    ScriptedMatcher matcher;
    ReferenceMatrixRebuild rebuild{servers, matcher};

    // Saves the ration into a file and loads it again with the rebuild on.
    bool saveAndLoad(RationProblem& p, RationProblem& loaded, const char* name = "TEST.RVD") {
        const auto file = dir / name;
        RationFileViews views;
        // The file is created through a scratch problem, which keeps the command object away from
        // the ration being saved.
        RationProblem scratch;
        RationFileCommands cmds(scratch, prompter, views);
        if (!cmds.DATAFILECREATE(file, RationFileKind::Rvd)) return false;
        RationFile f;
        std::string error;
        if (!f.open(file, error) || !PDBFUPDATE(f, p, prompter).ok) return false;
        loaded.setNutrientSystem(NutrientSystem::Base);
        LoadOptions options;
        options.lReadyMatrixSource = true;
        options.rebuild = &rebuild;
        return APRODIZOLUSTUR(f, loaded, prompter, options).IRET;
    }
};

TEST(MatrixRebuild, MatchedDroppedAndRenamedNamesAndConvertedValues) {
    Fixture fx;
    writeBaseLibrary(fx.dir.path());
    RationProblem p;
    fillRation(p);
    // Drop "Eski Yem", match "Yonca Kuru Otu" to "Yonca"; match "HAM_PROT" to "HP", drop "XYZ".
    fx.matcher.answers = {skip(), choose(1), choose(6), skip()};
    RationProblem q;
    ASSERT_TRUE(fx.saveAndLoad(p, q));

    ASSERT_EQ(fx.matcher.asked.size(), 4u);
    EXPECT_EQ(fx.matcher.asked[0].caption, "Yem Maddeleri Eşleştirme");
    EXPECT_EQ(fx.matcher.asked[0].name, "Eski Yem");
    EXPECT_EQ(fx.matcher.asked[0].candidates, (std::vector<std::string>{"Arpa", "Yonca", "Soya Küspesi"}));
    EXPECT_EQ(fx.matcher.asked[1].name, "Yonca Kuru Otu");  // position 2 examined again after the drop
    EXPECT_EQ(fx.matcher.asked[2].caption, "Besin Maddesi Eşleştirme");
    EXPECT_EQ(fx.matcher.asked[2].name, "HAM_PROT");
    EXPECT_EQ(fx.matcher.asked[2].candidates.front(), "KM");
    EXPECT_EQ(fx.matcher.asked[2].candidates[6], "HP");
    EXPECT_EQ(fx.matcher.asked[3].name, "XYZ");

    EXPECT_EQ(q.feedNames(), (std::vector<std::string>{"Arpa", "Yonca", "Soya Küspesi"}));
    EXPECT_EQ(q.feeds()[1][columnIndex(FeedColumn::Name)], padRight("Yonca", 30));
    EXPECT_EQ(q.feeds()[0][columnIndex(FeedColumn::Price)], num("4.2500"));  // the library's price
    EXPECT_EQ(q.feeds()[1][columnIndex(FeedColumn::Price)],
              num("3.0000"));  // none in the library: the file's
    EXPECT_EQ(q.feeds()[2][columnIndex(FeedColumn::Price)], num("12.0000"));
    EXPECT_EQ(q.stockFlags().size(), 3u);
    EXPECT_EQ(q.manualAmounts().size(), 3u);

    EXPECT_EQ(q.nutrientNames(), (std::vector<std::string>{"KM", "KMT", "HP", "NE_L"}));
    // HP keeps the daily gram unit the file had for HAM_PROT, while the file's Kcal/Gün for NE_L
    // turns into Mcal/Gün.
    EXPECT_EQ(q.nutrientUnits(), (std::vector<std::string>{"%", "Kg/Gün", "g/Gün", "Mcal/Gün"}));
    EXPECT_EQ(q.nutrients()[3][columnIndex(NutrientColumn::Unit)], padRight("Mcal/Gün", 11));
    EXPECT_EQ(q.nutrients()[2][columnIndex(NutrientColumn::Name)], padRight("HP", 15));

    // Values in the library's units: per cent stays per cent, protein in g, energy in Mcal (the
    // file's "Kcal/Gün" is not what the values are converted into).
    const TextRows expected = {
        {num("88.0000"), num("90.0000"), num("89.0000")},
        {padRight("1.0000", 11), padRight("1.0000", 11), padRight("1.0000", 11)},
        {num("115.0000"), num("170.0000"), num("440.0000")},
        {num("1.9000"), num("1.3000"), num("2.0000")},
    };
    // The rows follow the kept nutrients: for Arpa, 11.5 % protein becomes 115 g and 1900 kcal
    // becomes 1.9 Mcal. The sizes are asserted first because the loop below indexes both tables.
    ASSERT_EQ(q.matrix().size(), expected.size());
    for (std::size_t j = 0; j < expected.size(); ++j)
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(trimText(q.matrix()[j][i]), trimText(expected[j][i]));

    // Ratios: the renamed nutrient renamed in every ratio, the ratio of the dropped one deleted.
    ASSERT_EQ(q.ratios().size(), 2u);
    EXPECT_EQ(q.ratios()[0][columnIndex(RatioColumn::Numerator)], padRight("HP", 15));
    EXPECT_EQ(q.ratios()[0][columnIndex(RatioColumn::Denominator)], padRight("NE_L", 15));
    EXPECT_EQ(q.ratios()[1][columnIndex(RatioColumn::Denominator)], padRight("HP", 15));

    // The group matrix lost the dropped feed's column and keeps the others under their feeds.
    ASSERT_EQ(q.groupMatrix().size(), 2u);
    // The rows were 0 1 1 0 and 1 1 0 1 over four feeds; taking out the second column leaves 0 1 0
    // and 1 0 1.
    EXPECT_EQ(trimText(q.groupMatrix()[0][0]), "0.0000");
    EXPECT_EQ(trimText(q.groupMatrix()[0][1]), "1.0000");
    EXPECT_EQ(trimText(q.groupMatrix()[1][2]), "1.0000");
    EXPECT_EQ(q.groupMatrix()[0].size(), 3u);
    EXPECT_EQ(q.groupMatrix()[1].size(), 3u);
    // The rebuild replaced what the file held, so these parts must count as changed, or closing
    // would lose the new values without asking.
    EXPECT_TRUE(q.lFeedsChanged() && q.lNutrientsChanged() && q.lMatrixChanged());

    // Saved and loaded again, the library finds the values and prices the file holds: nothing
    // changed, so closing the ration asks no save question.
    RationData saved = q.data();
    saved.aGroupMatrix.clear();  // the fixture's group rows load as none
    q.replaceData(std::move(saved));
    q.markAllChanged();  // the whole ration is written
    RationProblem again;
    ASSERT_TRUE(fx.saveAndLoad(q, again, "AGAIN.RVD"));
    EXPECT_EQ(fx.matcher.asked.size(), 4u);  // every name known now
    // The rebuild ran here too, but it yielded the same names, prices and values, so it must leave
    // no change marks.
    EXPECT_FALSE(again.changedParts().any());
    EXPECT_EQ(again.matrix(), q.matrix());
}

TEST(MatrixRebuild, CancelOrAClosedQuestionStopsTheLoad) {
    // The default Answer stands for a cancelled question; 99 is a matched position beyond the
    // three feeds offered, which must be refused and not used as an index. A new Fixture for each
    // case keeps files and recorded questions apart.
    for (const auto answer : {NameMatcher::Answer{}, choose(99)}) {
        Fixture fx;
        writeBaseLibrary(fx.dir.path());
        RationProblem p;
        fillRation(p);
        fx.matcher.answers = {answer};
        RationProblem q;
        EXPECT_FALSE(fx.saveAndLoad(p, q));
        // Eski Yem is the first unknown feed, and after it neither the next feed nor a nutrient is
        // asked about.
        EXPECT_EQ(fx.matcher.asked.size(), 1u);
        // The library is closed again: it opens.
        EXPECT_TRUE(fx.servers.RMDATAFOPEN());
        fx.servers.closeAll();
    }
}

TEST(MatrixRebuild, MissingLibraryOrDescriptionsStopTheLoad) {
    Fixture fx;
    RationProblem p;
    fillRation(p);
    std::vector<std::size_t> dropped;
    // No library exists yet; the rebuild returns false and names the missing file in a message.
    EXPECT_FALSE(fx.rebuild.RMATRISDENOKU(p, dropped));
    EXPECT_EQ(fx.prompter.last().text, "MATKUMAD7.DBF dosyası yok..!");

    writeBaseLibrary(fx.dir.path());
    std::filesystem::remove(fx.dir / "NQVZBMDESC7.DBF");
    {
        // Only names the library holds are kept. With the unknown ones left in, the unanswered
        // question about Eski Yem would stop the rebuild, and the missing description table would
        // not be what is tested.
        RationData d = p.data();
        d.aFeedNames = {"Arpa"};
        d.aFeedRows.resize(1);
        d.aNutrientNames = {"KM"};
        d.aNutrientRows.resize(1);
        p.replaceData(std::move(d), p.changedParts());
    }
    EXPECT_FALSE(fx.rebuild.RMATRISDENOKU(p, dropped));
    EXPECT_EQ(fx.prompter.last().text, "NQVZBMDESC7.DBF dosyası yok..!");
    EXPECT_TRUE(fx.servers.RMDATAFOPEN());  // closed on the way out
}

TEST(MatrixRebuild, InraRationsTakeCodesLabelsAndValuesAsStored) {
    Fixture fx;
    test::writeMatrix(fx.dir.path(), LibraryType::INRA2018,
                      {{{"KOD", "1"},
                        {"INR_FKOD", "FV0010"},
                        {"YM_ADI", "Çayır otu"},
                        {"FIATI", "2.5"},
                        {"DM", num("85.00")},
                        {"PDI", num("95.00")}},
                       {{"KOD", "2"},
                        {"INR_FKOD", "CE0020"},
                        {"YM_ADI", "Arpa"},
                        {"DM", num("87.00")},
                        {"PDI", num("80.00")}}});
    test::writeDescriptions(fx.dir.path(), LibraryType::INRA2018,
                            {{"DM", "%"}, {"UFL", "/kg"}, {"UFV", "/kg"}, {"PDIA", "g/kg"}, {"PDI", "g/kg"}});
    RationData d;
    d.nNutrientSystem = NutrientSystem::Inra;
    // The row cell holds code and name joined by a hyphen, while aFeedNames holds the code alone,
    // which is what identifies the feed in the library.
    d.aFeedRows = {feedRow("XX0001-Eski", "1.00"), feedRow("FV0010-Çayır otu", "1.00")};
    d.aFeedNames = {"XX0001", "FV0010"};
    d.aManualAmounts.assign(2, kBlankCell);
    d.aStockFlags.assign(2, true);
    d.aNutrientRows = {nutrientRow("KMT", "kg"), nutrientRow("PDI", "g")};
    d.aNutrientNames = {"KMT", "PDI"};
    d.aNutrientUnits = {"kg", "g"};
    RationProblem p(std::move(d));
    fx.matcher.answers = {choose(1)};
    std::vector<std::size_t> dropped;
    ASSERT_TRUE(fx.rebuild.RMATRISDENOKU(p, dropped));
    EXPECT_TRUE(dropped.empty());
    ASSERT_EQ(fx.matcher.asked.size(), 1u);
    EXPECT_EQ(fx.matcher.asked[0].candidates, (std::vector<std::string>{"FV0010-Çayır otu", "CE0020-Arpa"}));
    EXPECT_EQ(p.feedNames()[0], "CE0020");
    // The new label is put together from the library's code and name, and its cell is 38 wide
    // against 30 in a Base ration.
    EXPECT_EQ(p.feeds()[0][columnIndex(FeedColumn::Name)], padRight("CE0020-Arpa", 38));
    EXPECT_EQ(p.feeds()[1][columnIndex(FeedColumn::Price)], num("2.5"));
    EXPECT_EQ(p.matrix()[0][0], padRight("1.00", 11));
    // Rows are nutrients and columns are feeds: the first feed now reads the CE0020 record, 80.00,
    // and the second FV0010, 95.00, both with the two decimals stored in the library.
    EXPECT_EQ(p.matrix()[1][0], num("80.00"));
    EXPECT_EQ(p.matrix()[1][1], num("95.00"));
    // The library's per-kg unit becomes the daily unit of the row's limits.
    EXPECT_EQ(p.nutrientUnits()[1], "g/Gün");
    EXPECT_EQ(p.nutrients()[1][columnIndex(NutrientColumn::Unit)], padRight("g/Gün", 11));
}

TEST(MatrixRebuild, RepeatedInraColumnsStayWithTheirOwnDescriptions) {
    Fixture fx;
    const auto fields = INMAT_STRCREATE();
    test::writeMatrix(fx.dir.path(), LibraryType::INRA2018, {{{"INR_FKOD", "CE0020"}, {"DM", num("87.00")}}});
    {
        // The second copy of LYSDI (field 83) holds another value than the first (field 15).
        SilentPrompter silent;
        // The table is written through its own server, which goes out of scope before the rebuild
        // opens the same file.
        CRYPTDBSERVER m(silent);
        ASSERT_TRUE(m.open(fx.dir / "IFUSKUMAD.DBF"));
        // Fields are addressed by number because the name LYSDI would not tell the two copies
        // apart.
        ASSERT_TRUE(m.fieldPut(15, DbfValue(num("5.00"))));
        ASSERT_TRUE(m.fieldPut(83, DbfValue(num("6.50"))));
        ASSERT_TRUE(m.commit());
    }
    std::vector<test::DescRow> desc;
    // The first eight fields have no description, so the entries begin at field 9 and the entry at
    // index k describes field k + 9. Field numbers start at 1, hence fields[p - 1].
    for (std::size_t p = 9; p <= fields.size(); ++p) desc.push_back({fields[p - 1].name, "g/kg", 2});
    // Index 74 is field 83, the second LYSDI.
    desc[82 - 8].unit = "%PDI";  // the description of field 83
    desc.back().unit = "%FA";    // the description of the last field, after the repeated names
    test::writeDescriptions(fx.dir.path(), LibraryType::INRA2018, desc);

    RationData d;
    d.nNutrientSystem = NutrientSystem::Inra;
    d.aFeedRows = {feedRow("CE0020-Arpa", "1.00")};
    d.aFeedNames = {"CE0020"};
    d.aManualAmounts = {kBlankCell};
    d.aStockFlags = {true};
    // One repeated name and one field after the repeats: a join that skipped or merged repeated
    // names would give C24_0 a wrong unit.
    d.aNutrientRows = {nutrientRow("LYSDI", "g"), nutrientRow("C24_0", "g")};
    d.aNutrientNames = {"LYSDI", "C24_0"};
    d.aNutrientUnits = {"g", "g"};
    RationProblem p(std::move(d));
    std::vector<std::size_t> dropped;
    ASSERT_TRUE(fx.rebuild.RMATRISDENOKU(p, dropped));
    EXPECT_TRUE(fx.matcher.asked.empty());
    // LYSDI takes value and unit from its first copy: 5.00, and g/kg as g/Gün, not 6.50 and %PDI.
    // A unit that is not per kg, such as %FA, stays as it is.
    EXPECT_EQ(p.matrix()[0][0], num("5.00"));
    EXPECT_EQ(p.nutrientUnits(), (std::vector<std::string>{"g/Gün", "%FA"}));
}

}  // namespace
}  // namespace navo
