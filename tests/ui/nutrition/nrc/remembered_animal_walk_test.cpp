// A user's walk with the beef model's remembered animal: a steer moved into the shipped beef sample and
// saved, then Rapor > NRC-BM İhtiyaçları Raporu > "Besi Sığırı-2000" run for a lactating cow. The report
// leaves the ration's steer, its changed flag and its file as they were; the dialogs, opened again, offer
// the steer whole and the cow the report kept.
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
#include "core/ration/ration_file_format.h"
#include "core/ration/ration_loader.h"
#include "support/ration_files.h"
#include "ui/nutrition/nrc/beef_dialogs.h"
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
    RationFile file;
    std::string error;
    ASSERT_TRUE(file.open(sample, error)) << error;
    RationProblem back;
    back.setNutrientSystem(NutrientSystem::Base);
    ASSERT_TRUE(APRODIZOLUSTUR(file, back, prompter).IRET);
    EXPECT_EQ(back.modelInputs().nBeefAnimalType, 1);
    EXPECT_EQ(back.modelInputs().aBeefPageInputs, steer);
}

}  // namespace
}  // namespace navo
