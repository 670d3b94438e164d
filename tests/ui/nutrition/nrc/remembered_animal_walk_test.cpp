// A user's walks with the ration's remembered animal. A steer moved into the shipped beef sample and
// saved, then Rapor > NRC-BM İhtiyaçları Raporu > "Besi Sığırı-2000" run for a lactating cow: the report
// leaves the ration's steer, its changed flag and its file as they were; the dialogs, opened again, offer
// the steer whole and the cow the report kept. A transfer from another model replaces the ration's
// animal whole: the NRC 1989 cow after a beef transfer, the NRC 2001 cow after a NASEM transfer, are
// offered by the ration's dialogs neither before nor after a save and reopening.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "../../common/dialog_driver.h"
#include "../report_walk_fixture.h"
#include "beef_cow_entry.h"
#include "core/entry/requirement_transfer.h"
#include "nrc2001_cow_entry.h"
#include "support/ration_files.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/nutrition/nrc/nrc89_dialogs.h"
#include "ui/nutrition/nrc/nrc_choice_dialog.h"
#include "ui/windows/requirement_models.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using Pages = std::array<std::vector<std::string>, 4>;

class RememberedAnimalWalk : public test::ReportWalk {
  protected:
    void SetUp() override {
        fs::copy(NAVO_SHIPPED_DATA_DIR, dir / "kur" / "data", fs::copy_options::recursive);
        shell = startApplication(session, prompter, {"navo-qvz"}, options);
        ASSERT_TRUE(shell);
    }
    // Chooses "Besi Sığırı-2000" and `type` in the type dialog, checking that it starts at `preselected`;
    // `inside` drives the tabbed dialog.
    template <class Inside>
    static void whenBeefDialogs(int preselected, int type, Inside inside) {
        test::whenModal<NrcChoiceDialog>([=](NrcChoiceDialog* d) {
            QTest::mouseClick(d->box(3), Qt::LeftButton);
            whenBeefTypeAndTabs(preselected, type, inside);
            d->okButton()->click();
        });
    }
    // The same without the model's choice, which a nutrient window's plug-in does not ask.
    template <class Inside>
    static void whenBeefTypeAndTabs(int preselected, int type, Inside inside) {
        test::whenModal<BeefTypeDialog>([=](BeefTypeDialog* t) {
            EXPECT_TRUE(t->typeButton(preselected)->isChecked());
            t->typeButton(type)->setChecked(true);
            test::whenModal<BeefInputDialog>(inside);
            t->okButton()->click();
        });
    }
    // The beef report for `type`; the dialog's pages at OK.
    Pages reportedPages(int preselected, int type, const std::function<void(BeefInputDialog*)>& describe) {
        auto pages = std::make_shared<Pages>();
        whenBeefDialogs(preselected, type, [=](BeefInputDialog* a) {
            describe(a);
            a->okButton()->click();
            *pages = a->values().pages;
        });
        // The main menu's command, as after the ration's own windows are closed.
        for (auto* child : shell->findChildren<QMdiSubWindow*>()) child->close();
        QApplication::processEvents();
        QAction* menuItem = shell->action("NRCSIMULAT");
        EXPECT_TRUE(menuItem && menuItem->isEnabled());
        if (menuItem) menuItem->trigger();
        return *pages;
    }
    // The main menu's report command, as after the ration's own windows are closed.
    void reportFromMenu() {
        for (auto* child : shell->findChildren<QMdiSubWindow*>()) child->close();
        QApplication::processEvents();
        QAction* menuItem = shell->action("NRCSIMULAT");
        ASSERT_TRUE(menuItem && menuItem->isEnabled());
        menuItem->trigger();
    }
    // The NRC 1989 cow's report: `weight` kg, 30 kg of 4 % milk, open, third lactation.
    void report1989Cow(const QString& weight) {
        test::whenModal<NrcChoiceDialog>([=](NrcChoiceDialog* d) {
            test::whenModal<Nrc89TypeDialog>([=](Nrc89TypeDialog* t) {
                QTest::mouseClick(t->typeButton(2), Qt::LeftButton);
                test::whenModal<Nrc89AnimalDialog>([=](Nrc89AnimalDialog* a) {
                    describe1989Cow(a, weight);
                    a->okButton()->click();
                });
                t->okButton()->click();
            });
            d->okButton()->click();
        });
        reportFromMenu();
    }
    static void describe1989Cow(Nrc89AnimalDialog* a, const QString& weight) {
        test::typeInto(a->field(1), weight);
        test::typeInto(a->field(2), "30");
        test::typeInto(a->field(3), "4");
        test::typeInto(a->field(4), "0");
        test::typeInto(a->field(5), "3");
    }
    // The weight the ration's NRC 1989 cow dialog (the nutrient windows' run for rows) offers; the dialog
    // is cancelled.
    QString offered1989CowWeight() {
        auto weight = std::make_shared<QString>();
        test::whenModal<Nrc89TypeDialog>([weight](Nrc89TypeDialog* t) {
            QTest::mouseClick(t->typeButton(2), Qt::LeftButton);
            test::whenModal<Nrc89AnimalDialog>([weight](Nrc89AnimalDialog* a) {
                *weight = a->field(1)->text();
                a->reject();
            });
            t->okButton()->click();
        });
        EXPECT_FALSE(rowsOf(RequirementModelId::NrcDairy1989));
        return *weight;
    }
    // The weight the ration's NRC 2001 dialog offers; the dialog is cancelled.
    QString offered2001Weight() {
        auto weight = std::make_shared<QString>();
        test::whenModal<Nrc2001Dialog>([weight](Nrc2001Dialog* n) {
            *weight = qobject_cast<QLineEdit*>(n->control(0, Nrc2001Page1::Weight))->text();
            n->reject();
        });
        EXPECT_FALSE(rowsOf(RequirementModelId::NrcDairy2001));
        return *weight;
    }
    // The model's run for rows, as a nutrient window's plug-in starts it.
    std::optional<RequirementSet> rowsOf(RequirementModelId model) {
        const auto& plugins = shell->commands().requirementModels().models;
        const auto run = plugins.find(model);
        if (run == plugins.end()) return std::nullopt;
        return run->second(shell.get(), session);
    }
    // Saves the open ration, closes it and opens it again.
    void saveAndReopen(const fs::path& file) {
        ASSERT_TRUE(shell->KAYDET());
        ASSERT_TRUE(shell->FILECLOSE());
        ASSERT_TRUE(shell->DOOPENFILE(file));
        for (auto* child : shell->findChildren<QMdiSubWindow*>()) child->close();
        QApplication::processEvents();
    }
};

using test::typeBeefField;

// The steer: 10 months, "Öküz", 300 kg to 600 kg at 0.8 kg/d.
void describeSteer(BeefInputDialog* a) {
    typeBeefField(a, 1, kP1Age, "10");
    a->list(1, kP1Sex)->setCurrentIndex(1);
    typeBeefField(a, 1, kP1LiveWeight, "300");
    typeBeefField(a, 1, kP1MatureWeight, "600");
    typeBeefField(a, 1, kP1Gain, "0,8");
    a->okButton()->setFocus();
}

// The cow: 60 months, 550 kg, mature 550 kg, no gain, 60 days in milk.
void describeCow(BeefInputDialog* a) {
    typeBeefField(a, 1, kP1Age, "60");
    typeBeefField(a, 1, kP1LiveWeight, "550");
    typeBeefField(a, 1, kP1MatureWeight, "550");
    typeBeefField(a, 1, kP1Gain, "0");
    test::typeBeefCowPage4(a);
    a->okButton()->setFocus();
}

TEST_F(RememberedAnimalWalk, ACowsReportLeavesTheTransferredSteerWhole) {
    const fs::path sample = session.folders.cFarmDataFolder / "ÖRNEK BESİ RASYONU.RVD";
    ASSERT_TRUE(shell->DOOPENFILE(sample));
    QtRequirementModels models(shell.get(), session, shell->commands().requirementModels());
    whenBeefDialogs(1, 1, [](BeefInputDialog* a) {
        describeSteer(a);
        a->okButton()->click();
    });
    test::ScriptedPrompter answers({Answer::Yes});
    ASSERT_TRUE(runRequirementCommand(session.problem, models, models, answers, true).transferred);
    ASSERT_TRUE(shell->KAYDET());
    const ModelInputs transferred = session.problem.modelInputs();
    ASSERT_EQ(transferred.nBeefAnimalType, 1);
    const auto savedLines = test::rationFileLines(sample);
    ASSERT_FALSE(session.problem.anyDataChanged());

    // The cow's report starts from the defaults, and changes nothing of the ration.
    const Pages cow = reportedPages(1, 2, [](BeefInputDialog* a) {
        EXPECT_TRUE(a->field(1, kP1Age)->text().isEmpty());
        describeCow(a);
    });
    ASSERT_EQ(cow[0][kP1Age], "60");
    EXPECT_TRUE(padShows("Mcal"));
    EXPECT_EQ(session.problem.modelInputs(), transferred);
    EXPECT_FALSE(session.problem.anyDataChanged());

    // Opened again the dialogs offer the steer whole, and the cow the report kept; OK as offered.
    const Pages steer{
        transferred.aBeefPageInputs[0], transferred.aBeefPageInputs[1], transferred.aBeefPageInputs[2], {}};
    EXPECT_EQ(reportedPages(1, 1, [](BeefInputDialog*) {}), steer);
    EXPECT_EQ(reportedPages(1, 2, [](BeefInputDialog*) {}), cow);
    const auto rows = shell->commands().requirementModels().models.find(RequirementModelId::NrcBeef2000);
    auto offered = std::make_shared<Pages>();
    whenBeefTypeAndTabs(1, 1, [offered](BeefInputDialog* a) {
        a->okButton()->click();
        *offered = a->values().pages;
    });
    const auto set = rows->second(shell.get(), session);
    ASSERT_TRUE(set);
    EXPECT_EQ(*offered, steer);
    EXPECT_EQ(session.problem.modelInputs(), transferred);

    // Saved with another change and opened again, the file holds the steer as it did.
    session.problem.markChanged(ProblemPart::Params);
    ASSERT_TRUE(shell->KAYDET());
    EXPECT_EQ(test::rationFileLines(sample), savedLines);
    RationProblem back;
    ASSERT_TRUE(test::loadRation(sample, back, prompter));
    EXPECT_EQ(back.modelInputs().nBeefAnimalType, 1);
    EXPECT_EQ(back.modelInputs().aBeefPageInputs, steer);
}

// A cow's report (650 kg), then a 600 kg cow's rows, saved; then a steer's rows. The ration's NRC 1989
// dialog no longer offers the 600 kg cow, whose record the steer's replaced: it offers the report's cow,
// before the save as after the ration is saved and opened again, and the file holds the steer alone.
TEST_F(RememberedAnimalWalk, AfterABeefTransferTheNrc1989DialogOffersTheReportsCowBeforeAndAfterReopening) {
    const fs::path sample = session.folders.cFarmDataFolder / "ÖRNEK SÜT RASYONU.RVD";
    ASSERT_TRUE(shell->DOOPENFILE(sample));
    report1989Cow("650");
    ASSERT_TRUE(padShows("Mcal"));

    QtRequirementModels models(shell.get(), session, shell->commands().requirementModels());
    test::whenModal<NrcChoiceDialog>([](NrcChoiceDialog* d) {
        test::whenModal<Nrc89TypeDialog>([](Nrc89TypeDialog* t) {
            QTest::mouseClick(t->typeButton(2), Qt::LeftButton);
            test::whenModal<Nrc89AnimalDialog>([](Nrc89AnimalDialog* a) {
                describe1989Cow(a, "600");
                a->okButton()->click();
            });
            t->okButton()->click();
        });
        d->okButton()->click();
    });
    test::ScriptedPrompter answers({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(runRequirementCommand(session.problem, models, models, answers, true).transferred);
    ASSERT_EQ(session.problem.modelInputs().cRequirementSystem, "NRC_DC_89");
    EXPECT_EQ(offered1989CowWeight(), "600.00");  // the ration's cow
    ASSERT_TRUE(shell->KAYDET());

    whenBeefDialogs(1, 1, [](BeefInputDialog* a) {
        describeSteer(a);
        a->okButton()->click();
    });
    ASSERT_TRUE(runRequirementCommand(session.problem, models, models, answers, true).transferred);
    const ModelInputs steer = session.problem.modelInputs();
    EXPECT_EQ(steer.cRequirementSystem, "NRC_BC_01");
    EXPECT_EQ(steer.aNrc89Inputs, (std::array<std::vector<std::string>, 3>{}));
    EXPECT_EQ(offered1989CowWeight(), "650.00");

    saveAndReopen(sample);
    EXPECT_EQ(session.problem.modelInputs(), steer);
    EXPECT_EQ(offered1989CowWeight(), "650.00");
}

// A cow's NRC 2001 report (600 kg), then a 650 kg cow's rows; then the NASEM evaluation's rows. The
// ration keeps no NRC 2001 cow: the file has no model section, and the ration's NRC 2001 dialog offers the
// report's cow before and after the ration is saved and opened again.
TEST_F(RememberedAnimalWalk, AfterANasemTransferTheRationHoldsNoNrc2001Cow) {
    const fs::path sample = session.folders.cFarmDataFolder / "ÖRNEK SÜT RASYONU.RVD";
    ASSERT_TRUE(shell->DOOPENFILE(sample));
    test::whenModal<NrcChoiceDialog>([](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(2), Qt::LeftButton);
        test::whenModal<Nrc2001Dialog>([](Nrc2001Dialog* n) { test::describe2001Cow(n); });
        d->okButton()->click();
    });
    reportFromMenu();
    ASSERT_TRUE(padShows("21.82"));

    test::whenModal<Nrc2001Dialog>([](Nrc2001Dialog* n) {
        test::typeInto(qobject_cast<ModelNumberEdit*>(n->control(0, Nrc2001Page1::Weight)), "650");
        n->tamamButton()->click();
    });
    const auto cow = rowsOf(RequirementModelId::NrcDairy2001);
    ASSERT_TRUE(cow);
    test::ScriptedPrompter answers({Answer::Yes, Answer::Yes});
    ASSERT_TRUE(
        transferRequirements(session.problem, RequirementModelId::NrcDairy2001, *cow, answers).transferred);
    ASSERT_EQ(session.problem.modelInputs().cRequirementSystem, "NRC_DC_01");
    EXPECT_EQ(offered2001Weight(), "650");

    const RequirementResult nasem{
        {requirementRow("KMT", kKgDay, LimitColumn::Fixed, 24.5)}, {"Type: Lactating Cow"}, std::nullopt};
    ASSERT_TRUE(transferNasemRequirements(session.problem, nasem, answers).transferred);
    EXPECT_EQ(session.problem.modelInputs(), ModelInputs{});
    EXPECT_EQ(offered2001Weight(), "600");

    saveAndReopen(sample);
    for (const auto& line : test::rationFileLines(sample))
        EXPECT_EQ(line.find("NRC_"), std::string::npos) << line;
    EXPECT_EQ(session.problem.modelInputs(), ModelInputs{});
    EXPECT_EQ(session.problem.animalDesc(), nasem.lines);
    EXPECT_EQ(offered2001Weight(), "600");
}

}  // namespace
}  // namespace navo
