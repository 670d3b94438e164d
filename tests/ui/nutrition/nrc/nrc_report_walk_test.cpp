// A user's walks from the shell: Rapor > NRC-BM İhtiyaçları Raporu, "Süt Sığırı-1989" or "Süt Sığırı-2001",
// the 600 kg cow giving 30 kg of milk, and the report pad showing her requirements; "Besi Sığırı-2000"
// and the steer with its NE_Y of 6.04 Mcal, in the pad and in the ration's nutrient limits.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <fstream>

#include "../../common/dialog_driver.h"
#include "../../windows/grid_typing.h"
#include "../report_walk_fixture.h"
#include "core/entry/requirement_transfer.h"
#include "nrc2001_cow_entry.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/nutrition/nrc/nrc89_dialogs.h"
#include "ui/nutrition/nrc/nrc_choice_dialog.h"
#include "ui/windows/requirement_models.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::typeInto;

// Drives the NRC reports from the NRCSIMULAT menu action, or from the requirement plug-ins,
// through the real modal dialogs. Each dialog blocks the call that opens it, so the handler that
// will answer it is registered beforehand, and a handler for the next dialog is registered inside
// the previous one before its OK is clicked. Once the outermost call returns, the whole chain has
// closed, and the tests read the NQVZ_SBIH.TXT report in the temporary data folder, the report
// pad, or the model inputs and nutrient cells of the session's problem.
class NrcReportWalk : public test::ReportWalk {};

TEST_F(NrcReportWalk, TheCowsReportOpensInThePad) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    QAction* menuItem = shell->action("NRCSIMULAT");
    ASSERT_TRUE(menuItem);
    ASSERT_TRUE(menuItem->isEnabled());

    // The expectations inside the handlers run only if their dialogs open. These flags make the
    // test fail when one never appears, instead of passing with its checks skipped.
    bool choiceSeen = false, typeSeen = false, cowSeen = false;
    test::whenModal<NrcChoiceDialog>([&](NrcChoiceDialog* d) {
        choiceSeen = true;
        // Box 1 is expected to be chosen already, so this walk clicks no box; the walks for the
        // other models click box 2 or 3 first.
        EXPECT_TRUE(d->box(1)->isChecked());
        test::whenModal<Nrc89TypeDialog>([&](Nrc89TypeDialog* t) {
            typeSeen = true;
            QTest::mouseClick(t->typeButton(2), Qt::LeftButton);
            // Registered before the type dialog's OK below, because that click is what leads to
            // the animal dialog.
            test::whenModal<Nrc89AnimalDialog>([&](Nrc89AnimalDialog* a) {
                cowSeen = true;
                typeInto(a->field(1), "600");
                typeInto(a->field(2), "30");
                typeInto(a->field(3), "4");
                typeInto(a->field(4), "0");
                typeInto(a->field(5), "3");
                a->okButton()->click();
            });
            t->okButton()->click();
        });
        d->okButton()->click();
    });
    menuItem->trigger();
    EXPECT_TRUE(choiceSeen && typeSeen && cowSeen);

    const fs::path file = session.folders.tempDataFolder() / "NQVZ_SBIH.TXT";
    ASSERT_TRUE(fs::exists(file));
    // Binary mode keeps the bytes as written, so the searches compare them directly with the
    // literals here. The run of spaces is part of the match: a figure moved by one column fails
    // even when its value is right.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("NET ENERJİ LAKTASYON (NE_L):                 31.78 Mcal"), std::string::npos);
    EXPECT_EQ(session.lastReport.cLastReportFile, file.string());
    // The pad shows it.
    EXPECT_TRUE(padShows("31.78"));
}

TEST_F(NrcReportWalk, The2001CowsReportOpensInThePad) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    bool dialogSeen = false;
    test::whenModal<NrcChoiceDialog>([&](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(2), Qt::LeftButton);
        test::whenModal<Nrc2001Dialog>([&](Nrc2001Dialog* n) {
            dialogSeen = true;
            test::describe2001Cow(n);
        });
        d->okButton()->click();
    });
    shell->action("NRCSIMULAT")->trigger();
    EXPECT_TRUE(dialogSeen);

    const fs::path file = session.folders.tempDataFolder() / "NQVZ_SBIH.TXT";
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("KURU MADDE TÜKETİMİ (KMT):                   21.82 (Kg/Gün)"), std::string::npos);
    EXPECT_TRUE(padShows("21.82"));

    // The nutrient windows run the same model for rows: the cow's intake, NE_L and minerals.
    const RequirementModelPlugins& plugins = shell->commands().requirementModels();
    const auto run = plugins.models.find(RequirementModelId::NrcDairy2001);
    // The lookup result is dereferenced below, so a missing model has to end the test here.
    ASSERT_NE(run, plugins.models.end());
    // Without a ration's animal the dialog offers the report's.
    test::whenModal<Nrc2001Dialog>([](Nrc2001Dialog* n) { n->tamamButton()->click(); });
    // Blocks until the handler above has confirmed the dialog. Nothing is typed this time, so the
    // rows come from the values the dialog offers.
    const auto set = run->second(shell.get(), session);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->rows.size(), 22u);
    // The cell is text padded to 11 characters with three decimals; the report shows the same
    // intake as 21.82.
    EXPECT_EQ(set->rows[0].fixed, "     21.824");
    EXPECT_TRUE(set->record);  // the ration records the cow when it takes her rows
}

// Every NRC model is built now: cancelling the chosen model's dialog writes no report and says nothing.
TEST_F(NrcReportWalk, ACancelledModelWritesNoReport) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    // Counted after the start, so messages shown while the shell opens do not matter; only the
    // cancelled run may not add one.
    const std::size_t shown = prompter.messages.size();
    test::whenModal<NrcChoiceDialog>([](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(2), Qt::LeftButton);
        test::whenModal<Nrc2001Dialog>([](Nrc2001Dialog* n) { n->iptalButton()->click(); });
        d->okButton()->click();
    });
    shell->action("NRCSIMULAT")->trigger();
    // Lets queued events run first, so a report or message posted for later would still be caught
    // by the checks below.
    QApplication::processEvents();
    EXPECT_FALSE(fs::exists(session.folders.tempDataFolder() / "NQVZ_SBIH.TXT"));
    EXPECT_EQ(prompter.messages.size(), shown);
    EXPECT_TRUE(session.problem.modelInputs().aNrc01PageInputs[0].empty());
}

// Describes the steer of the beef model's worked case in its dialogs as a user does.
void describeSteer(BeefInputDialog* a) {
    // Brings the field's page to the front before typing, since a widget on a hidden tab page
    // cannot take the keyboard focus.
    const auto type = [a](int page, std::size_t item, const QString& text) {
        a->tabs()->setCurrentWidget(a->page(page));
        typeInto(a->field(page, item), text);
    };
    type(1, kP1Age, "10");
    a->list(1, kP1Sex)->setCurrentIndex(1);
    type(1, kP1LiveWeight, "350");
    type(1, kP1MatureWeight, "550");
    type(1, kP1Gain, "1.2");
    // Set directly, so page 2 need not be shown. Indexes count from 0: this is the fifth entry.
    a->list(2, kP2DietTdn)->setCurrentIndex(4);
    // Takes the focus out of the last edited field so its leaving is handled now; a later click()
    // from code would not move the focus. The dialog stays open, and the caller confirms it.
    a->okButton()->setFocus();
}

TEST_F(NrcReportWalk, TheSteersReportOpensInThePad) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    bool typeSeen = false, steerSeen = false;
    test::whenModal<NrcChoiceDialog>([&](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(3), Qt::LeftButton);
        test::whenModal<BeefTypeDialog>([&](BeefTypeDialog* t) {
            typeSeen = true;
            EXPECT_TRUE(t->typeButton(1)->isChecked());
            test::walkShot(*t, "beef_type");
            test::whenModal<BeefInputDialog>([&](BeefInputDialog* a) {
                steerSeen = true;
                EXPECT_EQ(a->tabs()->count(), 3);
                describeSteer(a);
                // Runs after the fields are filled and before OK, so the shots show the steer's
                // values; tab index 0 gives "beef_tab1".
                for (int tab = 0; tab < 3; ++tab) {
                    a->tabs()->setCurrentIndex(tab);
                    test::walkShot(*a, ("beef_tab" + std::to_string(tab + 1)).c_str());
                }
                a->okButton()->click();
            });
            t->okButton()->click();
        });
        d->okButton()->click();
    });
    shell->action("NRCSIMULAT")->trigger();
    EXPECT_TRUE(typeSeen && steerSeen);

    const fs::path file = session.folders.tempDataFolder() / "NQVZ_SBIH.TXT";
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("NET ENERJİ YAŞAMA (NE_Y):                     6.04 Mcal/Gün"), std::string::npos);
    // The report prints 1.19 although 1.2 was typed as the gain, so this is not an echo of the
    // input.
    EXPECT_NE(text.find("AĞIRLIK ARTIŞI:                               1.19 Kg/Gün"), std::string::npos);
    EXPECT_TRUE(padShows("6.04 Mcal"));
    test::walkShot(*shell, "beef_pad");
    // A report run records no model.
    EXPECT_EQ(session.problem.modelInputs().nBeefAnimalType, 0);
}

TEST_F(NrcReportWalk, TheSteerFillsTheNutrientLimitsThroughThePlugIn) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    session.problem.setNutrientSystem(NutrientSystem::Base);
    const RequirementModelPlugins& plugins = shell->commands().requirementModels();
    QtRequirementModels models(shell.get(), session, plugins);
    ASSERT_TRUE(plugins.models.contains(RequirementModelId::NrcBeef2000));
    // Nothing opens yet: the handlers wait for runRequirementCommand below, which brings up the
    // choice dialog through the models object.
    test::whenModal<NrcChoiceDialog>([&](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(3), Qt::LeftButton);
        test::whenModal<BeefTypeDialog>([&](BeefTypeDialog* t) {
            test::whenModal<BeefInputDialog>([&](BeefInputDialog* a) {
                describeSteer(a);
                a->okButton()->click();
            });
            t->okButton()->click();
        });
        d->okButton()->click();
    });
    // The command gets its own prompter with a single Yes queued, apart from the fixture's
    // prompter.
    test::ScriptedPrompter answers({Answer::Yes});
    const auto moved = runRequirementCommand(session.problem, models, models, answers, true);
    EXPECT_TRUE(moved.transferred);
    EXPECT_DOUBLE_EQ(session.problem.modelInputs().nBeefModelNE, 10.5864);
    EXPECT_DOUBLE_EQ(session.problem.modelInputs().nBeefDailyGain, 1.2);
    // Taking the rows into the ration records the animal type, which stays 0 after a plain report
    // run.
    EXPECT_EQ(session.problem.modelInputs().nBeefAnimalType, 1);
    // Asserted before a cell is read by index. Row 4 is the fifth nutrient, and its lower limit of
    // 6.043 is the report's 6.04 with one more decimal.
    ASSERT_EQ(session.problem.nutrientCount(), 18u);
    EXPECT_EQ(session.problem.nutrientCell(4, NutrientColumn::Lower), "      6.043");
}

}  // namespace
}  // namespace navo
