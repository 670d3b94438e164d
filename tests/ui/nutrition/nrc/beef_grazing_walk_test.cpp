// A user's walk with grazing beef animals in the program as installed: the steer, the lactating cow and
// the bull on 20 ha of 2,500 kg DM/ha at TDN 60 %, each reported from the shell, then the steer's
// requirements moved into the shipped beef sample ration and solved; a ration whose remembered pages
// hold a temperature past its range opens it as stored and OK names it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTest>
#include <fstream>

#include "../../common/dialog_driver.h"
#include "../../windows/grid_typing.h"
#include "../report_walk_fixture.h"
#include "beef_cow_entry.h"
#include "core/entry/requirement_transfer.h"
#include "nrc2001_cow_entry.h"
#include "support/ration_files.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc_choice_dialog.h"
#include "ui/windows/requirement_models.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::typeInto;

class BeefGrazingWalk : public test::ReportWalk {
  protected:
    void SetUp() override {
        // The shipped data must be in place before the program starts on the next line, since the
        // walk runs on an installed folder and later opens a sample from it.
        fs::copy(NAVO_SHIPPED_DATA_DIR, dir / "kur" / "data", fs::copy_options::recursive);
        shell = startApplication(session, prompter, {"navo-qvz"}, options);
        // The tests use `shell` without checking it, so a failed start has to end the test here.
        ASSERT_TRUE(shell);
    }
    // Reads the report from the session's temporary folder as raw bytes. If the file is missing
    // the result is an empty string, so the search for a line fails rather than the read.
    std::string reportText() const {
        std::ifstream in(session.folders.tempDataFolder() / "NQVZ_SBIH.TXT", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

struct Animal {
    const char* name;
    // The number of the button in the type dialog, counted from 1: the steer is 1, the lactating
    // cow 2 and the bull 5.
    int type;
    const char* age;
    const char* live;
    const char* mature;
    const char* gain;
    const char* neyLine;  // the report's NE_Y line
    const char* neyRow;   // the NE_Y row's lower limit
};

const Animal kAnimals[] = {
    {"steer", 1, "10", "300", "600", "0,8", "NET ENERJİ YAŞAMA (NE_Y):                     7.03 Mcal/Gün",
     "      7.026"},
    {"cow", 2, "60", "550", "550", "0", "NET ENERJİ YAŞAMA (NE_Y):                    19.97 Mcal/Gün",
     "     19.968"},
    {"bull", 5, "36", "800", "1000", "0,3", "NET ENERJİ YAŞAMA (NE_Y):                    18.67 Mcal/Gün",
     "     18.675"},
};

// Describes the animal on the grazing page as a user types it.
void describe(BeefInputDialog* a, const Animal& animal) {
    const auto type = [a](int page, std::size_t item, const QString& text) {
        // The field's page is brought to the front first, since a field on a hidden tab can't take
        // the focus.
        a->tabs()->setCurrentWidget(a->page(page));
        typeInto(a->field(page, item), text);
    };
    type(1, kP1Age, animal.age);
    type(1, kP1LiveWeight, animal.live);
    type(1, kP1MatureWeight, animal.mature);
    type(1, kP1Gain, animal.gain);
    // The sex is chosen for the growing animal only; the dialog keeps that list closed for the
    // other types.
    if (animal.type == 1) a->list(1, kP1Sex)->setCurrentIndex(1);
    a->tabs()->setCurrentWidget(a->page(2));
    // Grazing is clicked before the pasture is typed, because those five fields are disabled until
    // then. The page must already be in front for the mouse to reach the button.
    QTest::mouseClick(a->radio(2, kP2Grazing), Qt::LeftButton, {},
                      QPoint(8, a->radio(2, kP2Grazing)->height() / 2));
    for (const auto& [item, text] : {std::pair{kP2PastureArea, "20"},
                                     {kP2ForageMass, "2500"},
                                     {kP2PastureTdn, "60"},
                                     {kP2GrazingDays, "30"},
                                     {kP2GrazingAnimals, "25"}})
        type(2, item, text);
    a->list(2, kP2DietTdn)->setCurrentIndex(2);
    if (animal.type == 2) test::typeBeefCowPage4(a);
    // Takes the focus out of the last field, so its text is final before a picture is taken or OK
    // is clicked.
    a->okButton()->setFocus();
}

// Runs Rapor > NRC-BM İhtiyaçları Raporu > "Besi Sığırı-2000" for `animal`; `inside` drives the dialog.
template <class Inside>
void runReport(SSHELLWINDOW& shell, const Animal& animal, Inside inside) {
    // Each modal dialog blocks the call that opens it, so the handler for the next one is set up
    // just before the click that opens it. That is why the handlers are nested, with `trigger()`
    // last. `inside` must close its own dialog, or none of the outer clicks would return.
    test::whenModal<NrcChoiceDialog>([&](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(3), Qt::LeftButton);
        test::whenModal<BeefTypeDialog>([&](BeefTypeDialog* t) {
            t->typeButton(animal.type)->setChecked(true);
            test::whenModal<BeefInputDialog>(inside);
            t->okButton()->click();
        });
        d->okButton()->click();
    });
    shell.action("NRCSIMULAT")->trigger();
}

TEST_F(BeefGrazingWalk, TheGrazingAnimalsReportedMovedIntoARationAndSolved) {
    for (const Animal& animal : kAnimals) {
        SCOPED_TRACE(animal.name);
        bool seen = false;
        runReport(*shell, animal, [&](BeefInputDialog* a) {
            seen = true;
            describe(a, animal);
            // The cow's description ends on page 4, so the grazing page is brought back for the
            // picture.
            a->tabs()->setCurrentWidget(a->page(2));
            test::walkShot(*a, (std::string("grazing_") + animal.name).c_str());
            a->okButton()->click();
            EXPECT_EQ(a->result(), QDialog::Accepted);
        });
        EXPECT_TRUE(seen);
        // The whole report is printed on failure, since a missing line alone would not show what
        // was written instead.
        EXPECT_NE(reportText().find(animal.neyLine), std::string::npos) << reportText();
        test::walkShot(*shell, (std::string("grazing_pad_") + animal.name).c_str());
        // The report editor closed gives the main menu back.
        for (auto* pad : shell->findChildren<QMdiSubWindow*>()) pad->close();
        // Lets the closing of the report windows finish before the next animal starts from the
        // main menu.
        QApplication::processEvents();
    }

    // The steer's rows in the shipped beef sample, solved.
    const fs::path sample = session.folders.cFarmDataFolder / "ÖRNEK BESİ RASYONU.RVD";
    ASSERT_TRUE(fs::exists(sample)) << sample;
    ASSERT_TRUE(shell->DOOPENFILE(sample));
    const RequirementModelPlugins& plugins = shell->commands().requirementModels();
    QtRequirementModels models(shell.get(), session, plugins);
    // The same three dialogs as in `runReport`, but opened by the requirement command below
    // instead of the menu action. The handler only waits here and does its work inside that call.
    test::whenModal<NrcChoiceDialog>([&](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(3), Qt::LeftButton);
        test::whenModal<BeefTypeDialog>([&](BeefTypeDialog* t) {
            t->typeButton(1)->setChecked(true);
            test::whenModal<BeefInputDialog>([&](BeefInputDialog* a) {
                describe(a, kAnimals[0]);
                a->okButton()->click();
            });
            t->okButton()->click();
        });
        d->okButton()->click();
    });
    // The command gets its own prompter holding a single Yes, apart from the one the shell was
    // started with.
    test::ScriptedPrompter answers({Answer::Yes});
    ASSERT_TRUE(runRequirementCommand(session.problem, models, models, answers, true).transferred);
    const auto ney = session.problem.nutrientPosition("NE_Y");
    ASSERT_TRUE(ney);
    // The row in the ration must equal the steer's requirement to the third decimal and in its
    // padding, since the cell is compared as text.
    EXPECT_EQ(session.problem.nutrientCell(*ney, NutrientColumn::Lower), kAnimals[0].neyRow);
    // The parameter dialog is replaced by a function that answers at once. Otherwise the solve
    // command would open it and wait for a user.
    shell->dialogs().askReportParameters = [](QWidget*, RationProblem&, const UnitSettings&) {
        ReportParameters p;
        p.CHAYSAX = "25.000";
        return std::optional<ReportParameters>(p);
    };
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(session.problem.results().cSolveStatus, "E");
    test::walkShot(*shell, "grazing_solved");

    // A ration saved while the ranges were wider: its remembered environment page holds 60 °C.
    ModelInputs inputs = session.problem.modelInputs();
    // The pages count from 0 here, so index 2 is the environment page that the dialog calls 3.
    // Changing the stored inputs directly is the way to get such values in, since OK would refuse
    // them.
    inputs.aBeefPageInputs[2][kP3Temperature] = "60";
    inputs.aBeefPageInputs[2][kP3Wind] = "300";
    session.problem.setModelInputs(inputs);
    const fs::path old = session.folders.cFarmDataFolder / "ESKİ BESİ.RVD";
    ASSERT_TRUE(test::saveRationAs(old, session.problem, prompter));
    ASSERT_TRUE(shell->DOOPENFILE(old));
    // Saving and opening again must bring the 60 back unchanged; the dialog checks below would
    // mean little otherwise.
    EXPECT_EQ(session.problem.modelInputs().aBeefPageInputs[2][kP3Temperature], "60");
    bool refused = false;
    test::whenModal<NrcChoiceDialog>([&](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(3), Qt::LeftButton);
        // No type button is pressed this time: OK takes the type that the dialog preselects.
        test::whenModal<BeefTypeDialog>([&](BeefTypeDialog* t) {
            test::whenModal<BeefInputDialog>([&](BeefInputDialog* a) {
                EXPECT_EQ(a->field(3, kP3Temperature)->text(), "60");
                EXPECT_EQ(a->field(3, kP3Wind)->text(), "300");
                // OK names the first value past its range in a message box; the value stays.
                const auto okShows = [a] {
                    // The text is held by a shared pointer because the handler may outlive this
                    // call if no message box appears. In that case an empty string is returned and
                    // the comparison fails cleanly.
                    auto shown = std::make_shared<QString>();
                    test::whenModal<QMessageBox>([shown](QMessageBox* m) {
                        *shown = m->text();
                        // The box must be closed here, or the click on OK that opened it would not
                        // return.
                        m->accept();
                    });
                    a->okButton()->click();
                    return *shown;
                };
                EXPECT_EQ(okShows(), QString::fromUtf8("Rüzgar hızı 0 ile 100 arasında olmalıdır!"));
                EXPECT_EQ(a->field(3, kP3Wind)->text(), "300");
                test::walkShot(*a, "grazing_stored_refused");
                // With the wind at 10, the next OK goes on to the temperature, which is still 60.
                // One message names one value.
                typeInto(a->field(3, kP3Wind), "10");
                EXPECT_EQ(okShows(), QString::fromUtf8("Çevre sıcaklığı -50 ile 55 arasında olmalıdır!"));
                EXPECT_EQ(a->field(3, kP3Temperature)->text(), "60");
                // The result is read before cancelling, because a cancelled dialog also has result
                // 0 and would make this true in any case.
                refused = a->result() == 0;
                a->cancelButton()->click();
            });
            t->okButton()->click();
        });
        d->okButton()->click();
    });
    test::ScriptedPrompter none;
    // A cancelled dialog must transfer nothing. The prompter has no answers scripted, as no
    // question is expected on this path.
    EXPECT_FALSE(runRequirementCommand(session.problem, models, models, none, true).transferred);
    EXPECT_TRUE(refused);
}

}  // namespace
}  // namespace navo
