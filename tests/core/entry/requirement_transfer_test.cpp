/*
 * Drives a requirement model's rows into a ration: choosing the model, asking before limits are
 * lost, placing the rows, and telling the user what found no place. The number of nutrients
 * decides the path: the rations here with up to two are replaced whole, those with three or more
 * are filled row by row. NASEM results enter through a transfer function of their own, the others
 * directly or through the command that also chooses and runs the model. Scripted choosers, models
 * and prompters stand at the edges, so the tests can check each message and its order along with
 * the cells and changed flags.
 */
#include "core/entry/requirement_transfer.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include "core/entry/nutrient_fixture.h"
#include "support/ration_files.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"

namespace navo {
namespace {

using test::num;

// Builds a row in the widths of the grid, the name padded to 15 and the unit to 11, so a test must
// trim a name before comparing it with a plain one. A limit passed as an empty string is one the
// model does not set.
RequirementRow req(const std::string& name, const std::string& unit, const std::string& fixed,
                   const std::string& lower = "", const std::string& upper = "") {
    return {padRight(name, 15), padRight(unit, 11), num(fixed), num(lower), num(upper)};
}

// Answers the model choosers from a script.
struct ScriptedChoices : RequirementModelChoices {
    std::deque<int> answers;
    std::vector<std::string> asked;
    // Answers are taken from the front, one per question. An exhausted script gives 0, which
    // cancels the first chooser but not the sheep or goat chooser, where 0 still selects a model.
    int next(const char* what) {
        asked.push_back(what);
        if (answers.empty()) return 0;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    int chooseNrcModel() override { return next("nrc"); }
    int chooseInraType() override { return next("inra"); }
    int chooseSheepKind() override { return next("sheep"); }
    int chooseGoatKind() override { return next("goat"); }
};

// Models that hand back set results; a model without a result is cancelled.
struct FakeModels : RequirementModels {
    // A key that is absent and a key holding nullopt both count as a cancelled model, so a test
    // can cancel one explicitly after setting others.
    std::map<RequirementModelId, std::optional<RequirementResult>> results;
    std::vector<RequirementModelId> ran;
    std::optional<RequirementResult> run(RequirementModelId m) override {
        ran.push_back(m);
        // Looking up with find keeps a run from adding an empty entry, which operator[] would do.
        const auto it = results.find(m);
        return it == results.end() ? std::nullopt : it->second;
    }
};

TEST(RequirementTransfer, ChoosesTheModelOfTheNutrientSystem) {
    using M = RequirementModelId;
    struct Case {
        NutrientSystem system;
        // INRA answers 5 and 6 lead to a second question, for sheep and goats, and so need two
        // entries. With {5, 0} the result is the lamb model and with {6, 0} the young goat; only a
        // 0 at the first question leaves no model.
        std::deque<int> answers;
        std::optional<M> expected;
    };
    const Case cases[] = {
        {NutrientSystem::Base, {1}, M::NrcDairy1989},     {NutrientSystem::Base, {2}, M::NrcDairy2001},
        {NutrientSystem::Base, {3}, M::NrcBeef2000},      {NutrientSystem::Base, {0}, std::nullopt},
        {NutrientSystem::Inra, {1}, M::InraDairyCow},     {NutrientSystem::Inra, {4}, M::InraCullCow},
        {NutrientSystem::Inra, {5, 1}, M::InraDairyEwe},  {NutrientSystem::Inra, {5, 2}, M::InraLamb},
        {NutrientSystem::Inra, {5, 0}, M::InraLamb},      {NutrientSystem::Inra, {6, 1}, M::InraDairyGoat},
        {NutrientSystem::Inra, {6, 0}, M::InraYoungGoat}, {NutrientSystem::Inra, {0}, std::nullopt},
    };
    for (const auto& c : cases) {
        ScriptedChoices choices;
        // The choosers use up their own copy. The failure message below still reads the front of
        // the case's list, which would be empty if the original were consumed.
        choices.answers = c.answers;
        EXPECT_EQ(chooseRequirementModel(c.system, choices), c.expected)
            << storedNutrientSystem(c.system) << " " << c.answers.front();
    }
}

// Three nutrients keep a transfer on the by-name path; with two the ration would be replaced. KMT
// and NEL carry limits, so the user must be asked, and HP has none and matches no row of the dairy
// result.
RationData threeNutrients() {
    return test::nutrientRation(
        {{"KMT", "Kg/Gün", "18"}, {"NEL", "Mcal/Gün", "", "30", "35"}, {"HP", "g/Gün"}}, {{"Arpa", "5"}});
}

// Each row tests one rule against the ration above: KMT has its unit in another case, NEL brings a
// lower limit but no upper one, and CA has no nutrient to go to.
const RequirementResult kDairy{
    {req("KMT", "kg/gün", "20"), req("NEL", "Mcal/Gün", "", "32"), req("CA", "g/Gün", "100")},
    {"Süt ineği", "600 kg"},
    std::nullopt};

TEST(RequirementTransfer, ByNameAsksWhenLimitsExistAndNoChangesNothing) {
    RationProblem p(threeNutrients());
    test::ScriptedPrompter prompter({Answer::No});
    const auto out = transferRequirements(p, RequirementModelId::NrcDairy2001, kDairy, prompter);
    EXPECT_FALSE(out.transferred);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(prompter.last().text, requirementQuestion(RequirementModelId::NrcDairy2001));
    EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Fixed), num("18"));
    // Declining must leave the changed flags alone as well as the cells, or the ration would count
    // as edited although nothing was taken.
    EXPECT_FALSE(p.changedParts().any());
}

TEST(RequirementTransfer, EachPaneAsksInItsOwnWords) {
    using M = RequirementModelId;
    using W = RequirementWords;
    const std::string done = "Yeni sığır Besin Maddesi (BM) ihtiyaç tahmini yapıldı...\n";
    const std::string ran = "Yeni sığır Besin Maddesi (BM) ihtiyaç tahmin hesapları yürüttünüz...\n";
    const std::string replace = "Mevcut ihtiyaçlarla ikame edilsin mi?\n\n";
    const std::string note = "NOT: Sadece aynı tip hayvan ve standart BM isimleri geçerlidir.";
    // This differs from the general note by the single word "için". The wordings are spelled out
    // in full here so that merging the two notes, or changing one of them, makes a case fail.
    const std::string note2001 = "NOT: Sadece aynı tip hayvan ve standart BM isimleri için geçerlidir.";
    // The beef text follows the note directly and opens with its own line break. It asks the user
    // to remove the other limits before solving, and appears in both panes for this model only.
    const std::string beef = "\nAyrıca, çözümden önce diğer sınırları (YM, BMO ve YMG) kaldırınız...";
    const struct {
        W words;
        M model;
        std::string text;
    } cases[] = {
        // The compact window's pane: its own first line for the NRC models.
        {W::CompactPane, M::NrcDairy1989, done + replace + note},
        {W::CompactPane, M::NrcDairy2001, done + replace + note2001},
        {W::CompactPane, M::NrcBeef2000, done + replace + note + beef},
        {W::CompactPane, M::InraDairyCow, ran + replace + note},
        {W::CompactPane, M::InraLamb, ran + replace + note},
        // The comparison window's pane: the same notes under the other first line.
        {W::ComparisonPane, M::NrcDairy1989, ran + replace + note},
        {W::ComparisonPane, M::NrcDairy2001, ran + replace + note2001},
        {W::ComparisonPane, M::NrcBeef2000, ran + replace + note + beef},
        {W::ComparisonPane, M::InraGrowFinish, ran + replace + note},
    };
    for (const auto& c : cases)
        EXPECT_EQ(requirementQuestion(c.model, c.words), c.text)
            << static_cast<int>(c.words) << " " << static_cast<int>(c.model);
}

TEST(RequirementTransfer, ByNameClearsEveryLimitAndTakesThoseOfTheSameName) {
    RationProblem p(threeNutrients());
    test::ScriptedPrompter prompter({Answer::Yes});
    const auto out = transferRequirements(p, RequirementModelId::NrcDairy2001, kDairy, prompter);
    ASSERT_TRUE(out.transferred);
    EXPECT_FALSE(out.replaced);
    EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Fixed), num("20"));  // the unit matches in upper case
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), num("32"));
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Upper), kBlankCell);  // the old upper limit went
    EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Fixed), kBlankCell);
    // Unplaced rows are kept whole in the outcome, with padded names, while the notice shows the
    // trimmed name and the unit in brackets, one row to a line under the heading.
    ASSERT_EQ(out.unplaced.size(), 1u);
    EXPECT_EQ(out.unplaced[0].name, padRight("CA", 15));
    EXPECT_EQ(prompter.last().text, std::string(kUnplacedRequirements) + "\nCA (g/Gün)");
    EXPECT_EQ(p.animalDesc(), kDairy.lines);
    EXPECT_EQ(p.feedCount(), 1u);
    // Filling by name writes limits and the animal's description and leaves the feeds as they
    // were, so the feed list must not be marked as changed.
    EXPECT_TRUE(p.lNutrientsChanged() && p.lParamsChanged());
    EXPECT_FALSE(p.lFeedsChanged());
}

TEST(RequirementTransfer, CappedRowsJoinTheUnplacedInOneClosingNotice) {
    RationProblem p(threeNutrients());
    RequirementResult capped = kDairy;
    capped.capped = {"NEL", "CA"};  // CA finds no partner, so only NEL is named as capped
    test::ScriptedPrompter prompter({Answer::Yes});
    const auto out = transferRequirements(p, RequirementModelId::NrcDairy2001, capped, prompter);
    // The outcome lists only capped rows that reached the ration. CA is already reported as
    // unplaced, and naming it again as capped would describe a limit the ration does not hold.
    EXPECT_EQ(out.capped, (std::vector<std::string>{"NEL"}));
    ASSERT_EQ(prompter.messages.size(), 2u);  // the question, then one notice
    EXPECT_EQ(prompter.last().text, std::string(kUnplacedRequirements) + "\nCA (g/Gün)\n\n" +
                                        std::string(kCappedRequirements) + "\nNEL");

    // Replacing a ration with feeds: the capped rows and the reminder share the one notice.
    RationProblem two(test::nutrientRation({{"KMT", "Kg/Gün", "18"}}, {{"Arpa", "5"}}));
    test::ScriptedPrompter again({Answer::Yes});
    const auto moved = transferRequirements(two, RequirementModelId::NrcDairy2001, capped, again);
    // With a single nutrient the ration is replaced, so each result row becomes a nutrient and
    // none is left unplaced. That is why CA is named as capped here and was not in the by-name
    // case.
    EXPECT_TRUE(moved.replaced);
    ASSERT_EQ(again.messages.size(), 2u);
    EXPECT_EQ(again.last().text,
              std::string(kCappedRequirements) + "\nNEL\nCA\n\n" + std::string(kAddFeedsAgain));
}

TEST(RequirementTransfer, ByNameWithoutLimitsAsksNothingAndMatchesIntakeNames) {
    RationProblem p(test::nutrientRation({{"DMI", "Kg/Gün"}, {"UFL", "UFL/Gün"}, {"PDI", "g/Gün"}}, {},
                                         navo::NutrientSystem::Inra));
    test::ScriptedPrompter prompter;
    // The two rows differ in what they test. KMT must find the intake under its other name, DMI,
    // while PDI has the right name but a unit of kilograms against the ration's grams, and no
    // conversion is tried.
    const RequirementResult inra{
        {req("KMT", "Kg/Gün", "", "19", "21"), req("PDI", "kg/Gün", "1500")}, {}, {}};
    const auto out = transferRequirements(p, RequirementModelId::InraDairyCow, inra, prompter);
    ASSERT_TRUE(out.transferred);
    EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Lower), num("19"));   // KMT found the DMI row
    EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Fixed), kBlankCell);  // grams are not kilograms
    ASSERT_EQ(out.unplaced.size(), 1u);
    EXPECT_EQ(trimText(out.unplaced[0].name), "PDI");
    ASSERT_EQ(prompter.messages.size(), 1u);  // the notice only, no question
    // The flag tells a notice from a question. Counting messages alone would not show that the
    // user had no decision to make.
    EXPECT_FALSE(prompter.messages[0].asked);
}

// A ration made from the own library names the vitamins as its columns ("VITA", "VITD", "VITE"); the
// models' rows "VIT-A", "VIT-D", "VIT-E" fill them, and an exact name still comes first.
TEST(RequirementTransfer, ByNameFillsTheVitaminsAsTheOwnLibrarySpellsThem) {
    RationProblem p(test::nutrientRation(
        {{"KMT", "Kg/Gün"}, {"VITA", "IU/Gün"}, {"VITD", "IU/Gün"}, {"VITE", "IU/Gün"}, {"VIT-E", "IU/Gün"}},
        {}));
    test::ScriptedPrompter prompter;
    const RequirementResult nrc{{req("KMT", "Kg/Gün", "20"), req("VIT-A", "IU/Gün", "", "45600"),
                                 req("VIT-D", "IU/Gün", "", "18000"), req("VIT-E", "IU/Gün", "", "500")},
                                {},
                                {}};
    const auto out = transferRequirements(p, RequirementModelId::NrcDairy1989, nrc, prompter);
    ASSERT_TRUE(out.transferred);
    // Unplaced counts the model's rows, not the ration's nutrients. VITE stays blank below because
    // VIT-E took the row, yet nothing is reported, since each of the four rows found a place.
    EXPECT_TRUE(out.unplaced.empty());
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), num("45600"));
    EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Lower), num("18000"));
    EXPECT_EQ(p.nutrientCell(3, NutrientColumn::Lower), kBlankCell);  // "VIT-E" stands in the ration
    EXPECT_EQ(p.nutrientCell(4, NutrientColumn::Lower), num("500"));
}

// An INRA library holds per-kg values ("Ca" in "g/kg"): the INRA models' daily rows find them without
// regard to the case of the name, the NRC models' rows only by the exact name and unit.
TEST(RequirementTransfer, InraRowsPairDailyUnitsWithPerKgOnes) {
    const RequirementResult inra{{req("CA", "g/Gün", "", "40"), req("VITA", "IU/Gün", "", "71500"),
                                  req("UFL", "UFL/Gün", "", "20.5"), req("PDI", "g/Gün", "", "2100"),
                                  req("UEL", "UEL/Gün", "", "", "17.5"), req("KMT", "Kg/Gün", "", "16.25")},
                                 {},
                                 {}};
    struct Case {
        RequirementModelId model;
        const char* caUnit;
        // The names are expected in the order of the model's rows, since the loop below compares
        // the lists element by element. An empty list also switches on the checks of the limits.
        std::vector<std::string> unplaced;
    };
    const Case cases[] = {
        {RequirementModelId::InraDairyCow, "g/kg", {}},
        {RequirementModelId::InraDairyCow, "%", {"CA"}},  // a share is no amount per kg
        // The intake reaches the intake row by name, whatever the row's unit.
        {RequirementModelId::NrcDairy1989, "g/kg", {"CA", "VITA", "UFL", "PDI", "UEL"}},
    };
    for (const auto& c : cases) {
        // The ration's system has to follow the model. A mismatched pair is refused before any row
        // is placed, and the case would then stop at the transfer check without testing the units.
        RationProblem p(test::nutrientRation(
            {{"KMT", "Kg/Kg"},
             {"UFL", "UF/kg"},
             {"PDI", "g/kg"},
             {"Ca", c.caUnit},
             {"VitA", "IU/kg"},
             {"UEL", "UE/kg"}},
            {}, c.model == RequirementModelId::NrcDairy1989 ? NutrientSystem::Base : NutrientSystem::Inra));
        test::ScriptedPrompter prompter;
        const auto out = transferRequirements(p, c.model, inra, prompter);
        ASSERT_TRUE(out.transferred);
        std::vector<std::string> unplaced;
        for (const auto& row : out.unplaced) unplaced.push_back(trimText(row.name));
        EXPECT_EQ(unplaced, c.unplaced) << c.caUnit;
        // Only the case in which each row found its place has all six limits to compare.
        if (!c.unplaced.empty()) continue;
        EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Lower), num("16.25"));
        EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), num("20.5"));
        EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Lower), num("2100"));
        // The amount goes in unchanged: 40 g a day becomes the limit of a nutrient whose feed
        // values are in g/kg. The pairing matches a daily total with a content per kg and does not
        // divide by the intake.
        EXPECT_EQ(p.nutrientCell(3, NutrientColumn::Lower), num("40"));
        EXPECT_EQ(p.nutrientCell(4, NutrientColumn::Lower), num("71500"));
        EXPECT_EQ(p.nutrientCell(5, NutrientColumn::Upper), num("17.5"));
    }
}

// Rows written for another nutrient system would match almost nothing after every limit was cleared:
// the transfer is refused, naming the system the ration uses, and the ration keeps its limits.
TEST(RequirementTransfer, ARationOfAnotherSystemIsRefusedAndKeepsItsLimits) {
    using M = RequirementModelId;
    const struct {
        M model;
        NutrientSystem system;
        const char* text;
    } cases[] = {
        {M::NrcDairy2001, NutrientSystem::Inra,
         "Açık rasyon INRA besin maddesi sistemini kullanıyor; NRC ihtiyaçları bu rasyona aktarılamaz.\n"
         "Rasyon değiştirilmedi."},
        {M::Nasem2021, NutrientSystem::Inra,
         "Açık rasyon INRA besin maddesi sistemini kullanıyor; NRC ihtiyaçları bu rasyona aktarılamaz.\n"
         "Rasyon değiştirilmedi."},
        {M::InraDairyCow, NutrientSystem::Base,
         "Açık rasyon NRC besin maddesi sistemini kullanıyor; INRA ihtiyaçları bu rasyona aktarılamaz.\n"
         "Rasyon değiştirilmedi."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.model));
        // Both sizes are run because they lead to different paths, two rows to replacement and
        // three to filling by name. The refusal has to come before that split, or the small ration
        // would be wiped.
        for (const bool twoRows : {false, true}) {
            std::vector<test::NutrientSpec> rows = {{"KMT", "Kg/Gün", "18"}, {"PDI", "g/Gün", "", "900"}};
            if (!twoRows) rows.push_back({"UFL", "UFL/Gün", "", "15", "17"});
            RationProblem p(test::nutrientRation(rows, {{"Arpa", "5"}}, c.system));
            // A Yes is ready on purpose. If a question were asked before the refusal, the transfer
            // would go ahead and the checks below would fail, instead of the test passing because
            // the user declined.
            test::ScriptedPrompter prompter({Answer::Yes});
            // NASEM rows are transferred by a separate function, so the refusal has to be shown
            // for it as well as for the common one.
            const auto out = c.model == M::Nasem2021 ? transferNasemRequirements(p, kDairy, prompter)
                                                     : transferRequirements(p, c.model, kDairy, prompter);
            EXPECT_FALSE(out.transferred);
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_FALSE(prompter.last().asked);
            EXPECT_EQ(prompter.last().text, c.text);
            EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Fixed), num("18"));
            EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), num("900"));
            EXPECT_EQ(p.feedNames().size(), 1u);
            EXPECT_FALSE(p.changedParts().any());
        }
    }
}

TEST(RequirementTransfer, TwoRowsAreReplacedAndTheEmptiedListsMarked) {
    RationData d =
        test::nutrientRation({{"KMT", "Kg/Gün", "18"}, {"KM", "%", "", "", "", {"88"}}}, {{"Arpa", "5"}});
    // A ratio row is filled to its loaded width with blank cells before the two names go in. The
    // ratio refers to both nutrients of the ration, so replacing them has to empty the ratio list
    // too.
    TextRow ratio(kLoadedRowCells, kBlankCell);
    ratio[0] = padRight("KMT", 15);
    ratio[1] = padRight("KM", 15);
    d.aRatioRows.push_back(ratio);
    RationProblem p(d);

    // The same ration is declined first and accepted afterwards. The second run therefore starts
    // from the feeds and nutrients that the refusal had to leave in place.
    test::ScriptedPrompter declined({Answer::No});
    EXPECT_FALSE(transferRequirements(p, RequirementModelId::NrcDairy1989, kDairy, declined).transferred);
    EXPECT_EQ(declined.last().text, kClearRationQuestion);
    EXPECT_EQ(p.feedCount(), 1u);

    test::ScriptedPrompter prompter({Answer::Yes});
    const auto out = transferRequirements(p, RequirementModelId::NrcDairy1989, kDairy, prompter);
    ASSERT_TRUE(out.transferred && out.replaced);
    // The new nutrients are the model's rows in the model's order. CA, which has no place when
    // filling by name, becomes an ordinary nutrient here, and KM, which the model does not name,
    // is gone.
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "NEL", "CA"}));
    EXPECT_EQ(p.nutrientUnits()[0], "kg/gün");
    EXPECT_EQ(p.nutrients()[2].size(), kFullRowCells);
    EXPECT_EQ(p.feedCount(), 0u);
    EXPECT_EQ(p.ratioCount(), 0u);
    EXPECT_EQ(p.matrix(), (TextRows{{}, {}, {}}));  // one empty row per nutrient
    // The emptied lists are marked along with the nutrients that were written. A part left
    // unmarked would look unchanged although its content is gone.
    for (const auto part :
         {ProblemPart::Feeds, ProblemPart::Stock, ProblemPart::ManualAmounts, ProblemPart::Ratios,
          ProblemPart::Groups, ProblemPart::Matrix, ProblemPart::Nutrients, ProblemPart::Params})
        EXPECT_TRUE(p.changed(part)) << int(part);
    EXPECT_EQ(prompter.last().text, kAddFeedsAgain);
}

// No nutrients at all also takes the replacing path. There is nothing to lose, so no question
// comes, and no feeds were removed, so the reminder to add them again is left out.
TEST(RequirementTransfer, ReplacingAnEmptyRationAsksNothingAndSaysNothing) {
    RationProblem p;
    test::ScriptedPrompter prompter;
    const auto out = transferRequirements(p, RequirementModelId::NrcDairy1989, kDairy, prompter);
    EXPECT_TRUE(out.replaced);
    EXPECT_EQ(p.nutrientCount(), 3u);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST(RequirementTransfer, TheCommandKeepsTheBeefNetEnergyOnlyWithTheTransferredRows) {
    RationProblem p(threeNutrients());
    ScriptedChoices choices;
    choices.answers = {3};
    FakeModels models;
    models.results[RequirementModelId::NrcBeef2000] =
        RequirementResult{{req("KMT", "Kg/Gün", "9")}, {"Besi"}, 14.5};
    // Declined: the ration keeps the rows, the net energy and the changed flags of its own animal.
    test::ScriptedPrompter prompter({Answer::No});
    // The last argument says whether the calling window keeps the beef net energy. It is true
    // here, so the 0.0 below comes from the refusal and not from a pane that drops the figure.
    const auto out = runRequirementCommand(p, choices, models, prompter, true);
    EXPECT_FALSE(out.transferred);
    EXPECT_DOUBLE_EQ(p.modelInputs().nBeefModelNE, 0.0);
    EXPECT_FALSE(p.changed(ProblemPart::ModelInputs));
    EXPECT_NE(prompter.last().text.find("Ayrıca, çözümden önce diğer sınırları"), std::string::npos);

    // Taken: the net energy comes with the rows; the ration pane, which keeps none, leaves none: the
    // earlier animal's figure goes with its record.
    ScriptedChoices taken;
    taken.answers = {3};
    test::ScriptedPrompter yes({Answer::Yes});
    ASSERT_TRUE(runRequirementCommand(p, taken, models, yes, true).transferred);
    EXPECT_DOUBLE_EQ(p.modelInputs().nBeefModelNE, 14.5);
    // The figure is changed so that each mistake would show its own number: 14.5 if the earlier
    // value stayed, 9.25 if the pane stored the new one. Only 0.0 is right.
    models.results[RequirementModelId::NrcBeef2000]->beefNE = 9.25;
    ScriptedChoices pane;
    pane.answers = {3};
    test::ScriptedPrompter yesAgain({Answer::Yes});
    ASSERT_TRUE(runRequirementCommand(p, pane, models, yesAgain, false).transferred);
    EXPECT_DOUBLE_EQ(p.modelInputs().nBeefModelNE, 0.0);

    // A cancelled model changes nothing and asks nothing.
    ScriptedChoices again;
    again.answers = {1};
    // The entry is present but empty, which the scripted models treat as a cancelled run. The
    // command must stop there, before the question about the existing limits.
    models.results[RequirementModelId::NrcDairy1989] = std::nullopt;
    test::ScriptedPrompter quiet;
    EXPECT_FALSE(runRequirementCommand(p, again, models, quiet, true).transferred);
    EXPECT_TRUE(quiet.messages.empty());
}

// A chain of transfers from every kind of model into one ration, each saved into a file of its own and
// opened again: every transfer replaces the whole record, so nothing another model recorded is left in
// memory that the file would lose, and the reopened ration holds what memory held.
TEST(RequirementTransfer, EachTransferReplacesTheWholeRecordInMemoryAsInTheFile) {
    using M = RequirementModelId;
    const Nrc2001Record cow2001{{{{"Kurudaki İnek", "48", "650"}, {"0"}, {"20"}}}};
    const Nrc89Record cow89{2, {"600", "25", "3.5", "0.2", "1"}};
    // The bull has two inputs where the cow has five. Following her in the chain, he would expose
    // a transfer that overwrites entries one by one and leaves the tail of the longer list.
    const Nrc89Record bull89{3, {"800", "1.1"}};
    const BeefRecord beefCow{5, {{{"60", "1", "550", "550", "1", "0"}, {"p2"}, {"p3"}, {"Angus", "8"}}}, 0.0};
    const Nrc2001Record sampleFromFile{};  // a sample ration's animal read from its file: pages not known
    struct Step {
        const char* what;
        M model;
        // A step without a record, as for NASEM, must reset the inputs to their defaults, not
        // leave those of the model before it.
        std::optional<ModelRecord> record;
        std::optional<double> beefNE = std::nullopt;
    };
    // The order is the test: each step follows one whose inputs would show if they survived. The
    // beef cow's 14.5, for example, is followed by an NRC 2001 step that has no net energy, so 0.0
    // is expected there.
    const Step steps[] = {
        {"NRC 2001 dry cow", M::NrcDairy2001, cow2001},
        {"NASEM cow after her", M::Nasem2021, std::nullopt},
        {"NRC 1989 cow", M::NrcDairy1989, cow89},
        {"NRC 1989 bull after the cow", M::NrcDairy1989, bull89},
        {"beef cow with her net energy", M::NrcBeef2000, beefCow, 14.5},
        {"NRC 2001 sample read from a file", M::NrcDairy2001, sampleFromFile},
        {"NRC 2001 dry cow again", M::NrcDairy2001, cow2001},
        {"NRC 1989 bull after her", M::NrcDairy1989, bull89},
    };
    test::TempDir dir;
    // Three nutrients keep the whole chain on the by-name path. KMT starts with a limit and gets
    // one from each step, so each transfer asks its question and needs a Yes of its own.
    RationProblem p(test::nutrientRation({{"KMT", "Kg/Gün", "18"}, {"NEL", "Mcal/Gün"}, {"HP", "g/Gün"}}));
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        FakeModels models;
        models.results[step.model] = RequirementResult{{req("KMT", "Kg/Gün", "9")}, {step.what}, step.beefNE};
        models.results[step.model]->record = step.record;
        ScriptedChoices choices;
        // The numbers are the choosers' answers for the NRC system: 1 for the 1989 dairy model, 2
        // for the 2001 one, 3 for beef. The NASEM step also gets 3 but never reads it, since it
        // bypasses the command.
        choices.answers = {step.model == M::NrcDairy1989 ? 1 : step.model == M::NrcDairy2001 ? 2 : 3};
        test::ScriptedPrompter yes({Answer::Yes});
        const bool transferred =
            step.model == M::Nasem2021
                ? transferNasemRequirements(p, *models.results[step.model], yes).transferred
                : runRequirementCommand(p, choices, models, yes, true).transferred;
        ASSERT_TRUE(transferred);

        // This is a reference into the ration, so it shows the state after this step's transfer
        // and must be compared before the next step changes it.
        const ModelInputs& held = p.modelInputs();
        EXPECT_DOUBLE_EQ(held.nBeefModelNE, step.beefNE.value_or(0.0));
        if (!step.record) {
            EXPECT_EQ(held, ModelInputs{});
        }
        // A missing record is read as an NRC 1989 one, which is neither of the two kinds tested
        // here and below. The leftover checks therefore run for the NASEM step too, without
        // reading an empty optional.
        if (!std::holds_alternative<Nrc2001Record>(step.record.value_or(Nrc89Record{}))) {
            EXPECT_EQ(held.aNrc01PageInputs, (std::array<std::vector<std::string>, 3>{}));
        }
        if (!std::holds_alternative<BeefRecord>(step.record.value_or(Nrc89Record{}))) {
            EXPECT_EQ(held.nBeefAnimalType, 0);
            EXPECT_DOUBLE_EQ(held.nBeefDailyGain, 0.0);
        }

        const std::filesystem::path file = dir / ("R" + std::to_string(++n) + ".RVD");
        ASSERT_TRUE(test::saveRationAs(file, p, yes));
        // A fresh ration and a new file for each step make sure that what is read back came from
        // this save alone.
        RationProblem back;
        ASSERT_TRUE(test::loadRation(file, back, yes));
        EXPECT_EQ(back.modelInputs(), held);
    }
}

// The NASEM evaluation's rows: the program's names and daily units.
const RequirementResult kNasem{{req("KMT", "Kg/Gün", "20"), req("NE_L", "Mcal/Gün", "", "33"),
                                req("KALSIYUM", "g/Gün", "", "140", "200")},
                               {"Type: Lactating Cow"},
                               std::nullopt};

TEST(NasemRequirementTransfer, FillsByNameAndAsksOnlyWhenLimitsExist) {
    // Without limits: filled at once, no question.
    RationProblem quiet(test::nutrientRation({{"KMT", "Kg/Gün"}, {"NE_L", "Mcal/Gün"}, {"HP", "g/Gün"}}));
    test::ScriptedPrompter none;
    auto out = transferNasemRequirements(quiet, kNasem, none);
    ASSERT_TRUE(out.transferred);
    EXPECT_EQ(quiet.nutrientCell(1, NutrientColumn::Lower), num("33"));
    ASSERT_EQ(none.messages.size(), 1u);  // only the notice naming KALSIYUM
    EXPECT_FALSE(none.messages[0].asked);
    EXPECT_EQ(quiet.animalDesc(), kNasem.lines);

    // With limits: the question in the evaluation's words; Yes blanks the limit of HP, which no row names.
    RationProblem p(
        test::nutrientRation({{"KMT", "Kg/Gün", "18"}, {"HP", "g/Gün", "", "3000"}, {"KALSIYUM", "g/Gün"}}));
    test::ScriptedPrompter no({Answer::No});
    // Declining leaves the limits in place, so the Yes that follows on the same ration meets the
    // same question again. HP keeps its 3000 until then.
    EXPECT_FALSE(transferNasemRequirements(p, kNasem, no).transferred);
    EXPECT_EQ(no.last().text,
              "Besin ihtiyaçları mevcut olanlarla değiştirilsin mi?\n\n"
              "Not: Yalnızca aynı türdeki hayvan ve standart besin adları geçerlidir.");
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), num("3000"));
    test::ScriptedPrompter yes({Answer::Yes});
    out = transferNasemRequirements(p, kNasem, yes);
    ASSERT_TRUE(out.transferred);
    EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Fixed), num("20"));
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), kBlankCell);
    EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Lower), num("140"));
    EXPECT_EQ(p.nutrientCell(2, NutrientColumn::Upper), num("200"));
}

// Rows that match no nutrient (name and unit) would only blank every limit: refused with a notice.
TEST(NasemRequirementTransfer, RowsMatchingNothingChangeNothing) {
    RationProblem p(
        test::nutrientRation({{"KMT", "g/Gün", "18"}, {"UFL", "UFL/Gün", "", "20"}, {"PDI", "g/Gün"}}));
    // KMT has the right name but grams where the row has kilograms, and UFL and PDI are not among
    // the rows. A name alone is therefore not enough to let the transfer start.
    EXPECT_FALSE(anyRequirementPlaces(p, RequirementModelId::Nasem2021, kNasem.rows));
    test::ScriptedPrompter prompter({Answer::Yes});
    EXPECT_FALSE(transferNasemRequirements(p, kNasem, prompter).transferred);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_FALSE(prompter.last().asked);
    EXPECT_EQ(prompter.last().text, kNoRequirementMatch);
    EXPECT_EQ(p.nutrientCell(0, NutrientColumn::Fixed), num("18"));
    EXPECT_EQ(p.nutrientCell(1, NutrientColumn::Lower), num("20"));
    EXPECT_FALSE(p.changedParts().any());
    // The match is the placing rule itself: the intake row under its other name counts.
    RationProblem dmi(test::nutrientRation({{"DMI", "Kg/Gün"}, {"UFL", "UFL/Gün"}, {"PDI", "g/Gün"}}));
    EXPECT_TRUE(anyRequirementPlaces(dmi, RequirementModelId::Nasem2021, kNasem.rows));
}

TEST(NasemRequirementTransfer, AProblemOfTwoRowsIsReplacedAfterItsQuestion) {
    // The three feeds make the loss visible: they must survive the No and be gone after the Yes,
    // when the reminder to add them again closes the transfer.
    RationProblem p(test::nutrientRation({{"KMT", "Kg/Gün", "18"}, {"HP", "g/Gün"}},
                                         {{"Arpa", "5"}, {"Saman", "2"}, {"Soya", "1"}}));
    test::ScriptedPrompter no({Answer::No});
    EXPECT_FALSE(transferNasemRequirements(p, kNasem, no).transferred);
    EXPECT_EQ(no.last().text, kClearRationQuestion);
    EXPECT_EQ(p.feedCount(), 3u);
    EXPECT_FALSE(p.changedParts().any());

    test::ScriptedPrompter yes({Answer::Yes});
    const auto out = transferNasemRequirements(p, kNasem, yes);
    ASSERT_TRUE(out.transferred && out.replaced);
    EXPECT_EQ(p.nutrientNames(), (std::vector<std::string>{"KMT", "NE_L", "KALSIYUM"}));
    EXPECT_EQ(p.feedCount(), 0u);
    EXPECT_EQ(yes.last().text, kAddFeedsAgain);
}

}  // namespace
}  // namespace navo
