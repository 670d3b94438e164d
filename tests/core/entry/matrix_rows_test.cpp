#include "core/entry/matrix_rows.h"

#include <gtest/gtest.h>

#include <deque>

#include "core/entry/nutrient_fixture.h"
#include "support/dialog_fakes.h"
#include "support/scripted_prompter.h"

namespace navo {
namespace {

using test::num;

struct ScriptedValue : MacroValueAsker {
    std::optional<std::string> answer;  // nothing: the user cancels
    std::string prompt;
    std::string askValue(const std::string& p, const std::string& current) override {
        prompt = p;
        return answer.value_or(current);
    }
};

RationData proteinRation() {
    return test::nutrientRation({{"KMT", "Kg/Gün", "", "", "", {"1"}},
                                 {"HP", "%", "", "", "", {"20"}},
                                 {"LYS", "g/Gün", "", "", "", {"1.2"}},
                                 {"MET", "g/Gün", "", "", "", {"0.6"}},
                                 {"TRP", "", "", "", "", {"0.3"}}},
                                {{"Soya Küspesi", ""}});
}

TEST(MatrixRows, LabelsAndCaptions) {
    RationData d = proteinRation();
    d.aFeedNames = {"Arpa"};
    RationProblem p(d);
    EXPECT_EQ(matrixRowLabel(p, 2), "LYS, g/Kg");
    EXPECT_EQ(matrixRowLabel(p, 4), "TRP");
    EXPECT_EQ(matrixFeedCaption(p, 0), "Arpa\n");

    RationData three = proteinRation();
    three.aFeedNames = {"Mısır Gluten Unu"};
    EXPECT_EQ(matrixFeedCaption(RationProblem(three), 0), "Mısır\nGluten Unu");

    RationData inra = proteinRation();
    inra.nNutrientSystem = NutrientSystem::Inra;
    inra.aFeedNames = {"CE0010"};
    inra.aFeedRows[0][0] = padRight("CE0010-Arpa, tane", 38);
    EXPECT_EQ(matrixFeedCaption(RationProblem(inra), 0), "Arpa,\ntane");
    inra.aFeedRows[0][0] = padRight("Arpa", 38);
    EXPECT_EQ(matrixFeedCaption(RationProblem(inra), 0), "Arpa\n");
}

TEST(MatrixRows, TypedCellsKeepFourDecimals) {
    EXPECT_EQ(matrixCellText("1-2.5", 4), "    12.5000");
    EXPECT_EQ(matrixCellText("-1,23456", 4), "    -1.2345");
    EXPECT_EQ(matrixCellText("0,456", 2), "     0.4500");
}

TEST(MatrixRows, LinkingRescalesTheMarkedNutrients) {
    RationProblem p(proteinRation());
    test::ScriptedPrompter prompter;
    test::ScriptedChooser chooser;
    chooser.choices = {0};        // HP: "KMT" is not offered
    chooser.marks = {{0, 1, 2}};  // LYS, MET, TRP of the list without HP
    ScriptedValue value;
    value.answer = num("10", 4);
    ASSERT_TRUE(BMBAGLA(p, 0, chooser, value, {}, prompter));
    EXPECT_EQ(chooser.shown[0], (std::vector<std::string>{"HP", "LYS", "MET", "TRP"}));
    EXPECT_EQ(chooser.captions, (std::vector<std::string>{"Makro BM Seçimi", "Bağlı BM'lerin Seçimi"}));
    EXPECT_EQ(value.prompt, "Soya Küspesi->HP Değerini Giriniz:");
    EXPECT_EQ(p.matrixCell(1, 0), "    10.0000");
    EXPECT_EQ(p.matrixCell(2, 0), "     0.6000");
    EXPECT_EQ(p.matrixCell(3, 0), "     0.3000");
    EXPECT_EQ(p.matrixCell(4, 0), "     0.1500");
    EXPECT_TRUE(p.lMatrixChanged());
}

// A linked nutrient is rounded to its own decimals, as a typed cell of it is: a vitamin of whole units
// stays whole.
TEST(MatrixRows, LinkedNutrientsKeepTheirOwnDecimals) {
    RationProblem p(proteinRation());
    test::ScriptedPrompter prompter;
    test::ScriptedChooser chooser;
    chooser.choices = {0};
    chooser.marks = {{0, 1, 2}};
    ScriptedValue value;
    value.answer = num("30", 4);
    ASSERT_TRUE(BMBAGLA(p, 0, chooser, value, {{1, "LYS", 0}, {2, "MET", 1}, {3, "TRP", 2}}, prompter));
    EXPECT_EQ(p.matrixCell(2, 0), "     2.0000");  // 1.8
    EXPECT_EQ(p.matrixCell(3, 0), "     0.9000");
    EXPECT_EQ(p.matrixCell(4, 0), "     0.4500");
    EXPECT_EQ(matrixCellText("1,8", 0), "     1.0000");  // a typed cell's fraction is cut, never joined
}

TEST(MatrixRows, LinkingChangesNothingWhenAnyStepIsLeft) {
    RationProblem p(proteinRation());
    test::ScriptedPrompter prompter;
    ScriptedValue value;
    test::ScriptedChooser chooser;
    chooser.choices = {0};
    value.answer = std::nullopt;  // cancelled: the old value comes back
    EXPECT_FALSE(BMBAGLA(p, 0, chooser, value, {}, prompter));
    chooser.choices = {0};
    value.answer = num("10", 4);  // no linked nutrient marked
    EXPECT_FALSE(BMBAGLA(p, 0, chooser, value, {}, prompter));
    EXPECT_FALSE(BMBAGLA(p, 1, chooser, value, {}, prompter));  // no such feed
    EXPECT_EQ(p.matrixCell(1, 0), num("20", 4));
    EXPECT_FALSE(p.lMatrixChanged());
}

// The new macro value is taken as a typed cell of its row is: a fraction in a row of whole numbers is
// refused by name before the linked nutrients are asked, and a value the cell takes is stored as the
// cell stores it, the linked nutrients scaled by that value.
TEST(MatrixRows, LinkingTakesTheMacroValueAsItsCellDoes) {
    const std::vector<NutrientDecimals> wholeLysine{{1, "lys", 0}, {2, "HP", 2}};
    struct Case {
        const char* typed;
        const char* refusal;  // empty: taken
        const char* macroCell;
        const char* linkedCell;  // MET, 0.6 at a macro value of 1.2
    };
    const Case cases[] = {
        {"2,5", "LYS bir tam sayı olmalıdır: 2,5", "", ""},
        {"0.1", "LYS bir tam sayı olmalıdır: 0.1", "", ""},
        {"abc", "Uyumsuz veri girişi...", "", ""},
        {"1.2.3", "Uyumsuz veri girişi...", "", ""},
        {"3,0", "", "     3.0000", "     1.5000"},
        {"  6", "", "     6.0000", "     3.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        RationProblem p(proteinRation());
        test::ScriptedPrompter prompter;
        test::ScriptedChooser chooser;
        chooser.choices = {1};  // LYS
        chooser.marks = {{1}};  // MET, in the list without LYS
        ScriptedValue value;
        value.answer = c.typed;
        const bool taken = BMBAGLA(p, 0, chooser, value, wholeLysine, prompter);
        if (*c.refusal) {
            EXPECT_FALSE(taken);
            ASSERT_EQ(prompter.messages.size(), 1u);
            EXPECT_EQ(prompter.last().text, c.refusal);
            EXPECT_EQ(chooser.captions.size(), 1u);  // the linked nutrients were not asked
            EXPECT_EQ(p.matrixCell(2, 0), num("1.2", 4));
            EXPECT_FALSE(p.lMatrixChanged());
        } else {
            EXPECT_TRUE(taken);
            EXPECT_TRUE(prompter.messages.empty());
            EXPECT_EQ(p.matrixCell(2, 0), c.macroCell);
            EXPECT_EQ(p.matrixCell(3, 0), c.linkedCell);
        }
    }
    // A row of decimals cuts the typed fraction to them, as its cell does: HP of 2 decimals.
    RationProblem p(proteinRation());
    test::ScriptedPrompter prompter;
    test::ScriptedChooser chooser;
    chooser.choices = {0};
    chooser.marks = {{0}};
    ScriptedValue value;
    value.answer = "10,129";
    ASSERT_TRUE(BMBAGLA(p, 0, chooser, value, wholeLysine, prompter));
    EXPECT_EQ(p.matrixCell(1, 0), "    10.1200");
    EXPECT_EQ(p.matrixCell(2, 0), "     1.0000");  // 1.2 / 20 x 10.12 = 0.6072, rounded whole
}

TEST(MatrixRows, AZeroMacroValueScalesToZero) {
    RationProblem p(proteinRation());
    p.setMatrixCell(1, 0, kBlankCell);
    rescaleLinkedNutrients(p, 0, 1, num("10", 4), {2}, {});
    EXPECT_EQ(p.matrixCell(2, 0), "     0.0000");
    EXPECT_EQ(p.matrixCell(1, 0), "    10.0000");
}

}  // namespace
}  // namespace navo
