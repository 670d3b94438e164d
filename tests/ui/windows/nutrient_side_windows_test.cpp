// The nutrient, ratio and matrix windows offscreen: their commands with fake dialogs on a small ration.
#include <gtest/gtest.h>
#include <QPushButton>
#include <QTableView>

#include <deque>
#include <map>

#include "core/app/session.h"
#include "core/entry/nutrient_fixture.h"
#include "support/dialog_fakes.h"
#include "support/scripted_prompter.h"
#include "ui/models/matrix_table_model.h"
#include "ui/models/nutrient_table_model.h"
#include "ui/models/ratio_table_model.h"
#include "ui/windows/animal_description_panel.h"
#include "ui/windows/matrix_window.h"
#include "ui/windows/nutrient_window.h"
#include "ui/windows/ratio_window.h"

namespace navo {
namespace {

using test::num;

struct FakeModels : RequirementModels, RequirementModelChoices {
    std::optional<RequirementResult> result;
    int nrc = 1;
    bool available(RequirementModelId m) const override { return m == RequirementModelId::NrcDairy1989; }
    std::optional<RequirementResult> run(RequirementModelId) override { return result; }
    int chooseNrcModel() override { return nrc; }
    int chooseInraType() override { return 0; }
    int chooseSheepKind() override { return 0; }
    int chooseGoatKind() override { return 0; }
};

struct ForwardingChoices : RequirementModelChoices {
    explicit ForwardingChoices(RequirementModelChoices& c) : inner(c) {}
    RequirementModelChoices& inner;
    int chooseNrcModel() override { return inner.chooseNrcModel(); }
    int chooseInraType() override { return inner.chooseInraType(); }
    int chooseSheepKind() override { return inner.chooseSheepKind(); }
    int chooseGoatKind() override { return inner.chooseGoatKind(); }
};

class NutrientSideWindows : public ::testing::Test {
  protected:
    NutrientSideWindows() { session.problem.replaceData(test::nutrientSideRation()); }
    Session session;
    test::ScriptedPrompter prompter;
};

TEST_F(NutrientSideWindows, DeletingANutrientDropsItsMatrixRowAndRatios) {
    BBM_GIR_WIN w(session, prompter);
    BAMAT_GIR_WIN matrix(session, prompter);
    BBMO_GIR_WIN ratios(session, prompter);
    w.grid()->setCurrentIndex(w.model()->index(1, 0));
    w.PBSIL();  // "KM" is reserved
    EXPECT_EQ(prompter.last().text, "KM rezerve değişken. Silmeye çalışmayınız!");
    w.grid()->setCurrentIndex(w.model()->index(3, 2));
    prompter.queue(Answer::Yes);
    w.PBSIL();
    EXPECT_EQ(prompter.last().text, kDeleteNutrientQuestion);
    EXPECT_EQ(session.problem.nutrientNames(), (std::vector<std::string>{"KMT", "KM", "CA", "HP"}));
    EXPECT_EQ(matrix.model()->rowCount(), 4);
    EXPECT_EQ(matrix.model()->index(3, 0).data().toString(), "HP, g/Kg");
    EXPECT_EQ(ratios.model()->rowCount(), 0);
    EXPECT_EQ(w.grid()->currentIndex().row(), 3);  // the last row, after deleting the one before it
}

TEST_F(NutrientSideWindows, TheRequirementModelFillsTheLimitsAndTheDescription) {
    BBM_GIR_WIN w(session, prompter);
    EXPECT_FALSE(w.animalPanel()->modelButton()->isEnabled());  // no model is built yet
    EXPECT_EQ(w.animalPanel()->line(0), "Hayvan tanımı  yok...");

    auto models = std::make_unique<FakeModels>();
    models->result =
        RequirementResult{{{padRight("HP", 15), padRight("g/Gün", 11), num("1500"), kBlankCell, kBlankCell}},
                          {"Süt ineği, 600 kg", "Laktasyon"},
                          std::nullopt};
    w.dialogs().choices = std::make_unique<ForwardingChoices>(*models);
    w.dialogs().models = std::move(models);
    w.CONMENU_ENABLE();
    EXPECT_TRUE(w.menuState().nrcModels);
    EXPECT_TRUE(w.animalPanel()->modelButton()->isEnabled());

    prompter.queue(Answer::Yes);  // the ration holds limits: asked first
    w.BM_REQ_CALC();
    EXPECT_EQ(session.problem.nutrientCell(4, NutrientColumn::Fixed), num("1500"));
    EXPECT_EQ(session.problem.nutrientCell(4, NutrientColumn::Lower), kBlankCell);
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Fixed), kBlankCell);
    EXPECT_EQ(w.animalPanel()->line(1), "Laktasyon");
    EXPECT_TRUE(w.menuState().animalDesc);
}

TEST_F(NutrientSideWindows, TheIntakeMarginAndItsRefusal) {
    BBM_GIR_WIN w(session, prompter);
    auto viewers = std::make_unique<test::RecordingViewers>();
    auto* seen = viewers.get();
    w.dialogs().viewers = std::move(viewers);
    seen->margin = "     -5.000";
    w.KMTEMNIPAYS();
    EXPECT_EQ(prompter.last().text, "Geçerli bir emniyet payı girilmedi...");
    seen->margin = "      5.000";
    w.KMTEMNIPAYS();
    EXPECT_EQ(session.problem.nutrientCell(0, NutrientColumn::Upper), "     21.000");
    EXPECT_EQ(w.grid()->currentIndex().row(), 0);

    w.grid()->setCurrentIndex(w.model()->index(2, 0));
    w.HYMADKATILIYOR();
    EXPECT_EQ(prompter.last().text, "Henüz çözüm yapılmadı!");
}

TEST_F(NutrientSideWindows, RatiosAreAddedAsPairs) {
    BBMO_GIR_WIN w(session, prompter);
    auto chooser = std::make_unique<test::ScriptedChooser>();
    chooser->choices = {2, 2};  // CA over P, which the ration has
    auto* c = chooser.get();
    w.dialogs().chooser = std::move(chooser);
    w.PBEKLE();
    EXPECT_EQ(prompter.last().text, "Girilen BMO halen mevcut...");
    c->choices = {3, 2};  // P over CA
    w.PBEKLE();
    EXPECT_EQ(w.model()->rowCount(), 2);
    EXPECT_EQ(w.grid()->currentIndex().row(), 1);
    prompter.queue(Answer::Yes);
    w.PBSIL();
    EXPECT_EQ(session.problem.ratioCount(), 1u);
}

TEST_F(NutrientSideWindows, MacroLinkingOnTheCurrentFeed) {
    BAMAT_GIR_WIN w(session, prompter);
    EXPECT_EQ(w.grid()->currentIndex().column(), 1);
    w.grid()->setCurrentIndex(w.model()->index(2, 0));  // the label column gives the cursor on
    EXPECT_EQ(w.grid()->currentIndex().column(), 1);
    w.grid()->setCurrentIndex(w.model()->index(0, 2));
    auto chooser = std::make_unique<test::ScriptedChooser>();
    chooser->choices = {3};  // HP, in the list without KMT
    chooser->marks = {{1}};  // CA, in the list without HP
    w.dialogs().chooser = std::move(chooser);
    struct Value : MacroValueAsker {
        std::string askValue(const std::string&, const std::string&) override { return "     6.0000"; }
    };
    w.dialogs().macroValue = std::make_unique<Value>();
    w.BMBAGLA();
    EXPECT_EQ(session.problem.matrixCell(4, 1), "     6.0000");
    EXPECT_EQ(session.problem.matrixCell(2, 1), "     3.0000");
    EXPECT_EQ(session.problem.matrixCell(2, 0), num("0.5", 4));
}

}  // namespace
}  // namespace navo
