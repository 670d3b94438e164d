// A user's walk from the shell: Rapor > INRA-BM İhtiyaçları Raporu, "Iskarta İnek", the form's first
// choices confirmed, and the report pad showing the cow's 6.59 UFV; cancelled forms write nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <fstream>

#include "../../common/dialog_driver.h"
#include "../../windows/grid_typing.h"
#include "../report_walk_fixture.h"
#include "core/nutrition/inra/inra_frame.h"
#include "ui/nutrition/inra/inra_cull_cow_dialog.h"
#include "ui/nutrition/inra/inra_ewe_dialog.h"
#include "ui/nutrition/inra/inra_kind_chooser.h"
#include "ui/nutrition/inra/inra_type_dialog.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class InraReportWalk : public test::ReportWalk {};

TEST_F(InraReportWalk, TheCullCowsReportOpensInThePad) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    QAction* menuItem = shell->action("INRA_NUT_REQ_REP");
    ASSERT_TRUE(menuItem);
    ASSERT_TRUE(menuItem->isEnabled());

    bool chooserSeen = false, formSeen = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        chooserSeen = true;
        d->button(4)->click();
        test::whenModal<InraCullCowDialog>([&](InraCullCowDialog* f) {
            formSeen = true;
            test::walkShot(*f, "inra_cull_cow_form");
            f->okButton()->click();
        });
        d->okButton()->click();
    });
    menuItem->trigger();
    EXPECT_TRUE(chooserSeen && formSeen);

    const fs::path file = session.folders.tempDataFolder() / kInraCullCowReportFile;
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("NET ENERJİ İHTİYACI (UFV):             6.59 (UFV/Gün)"), std::string::npos);
    EXPECT_EQ(session.lastReport.cLastReportFile, file.string());
    EXPECT_TRUE(padShows("6.59 (UFV/Gün)"));
    test::walkShot(*shell, "inra_cull_cow_report_pad");
}

TEST_F(InraReportWalk, CancelWritesNothing) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    test::whenModal<InraTypeDialog>([](InraTypeDialog* d) { d->cancelButton()->click(); });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(prompter.messages.empty());

    test::whenModal<InraTypeDialog>([](InraTypeDialog* d) {
        d->button(4)->click();
        test::whenModal<InraCullCowDialog>([](InraCullCowDialog* f) { f->cancelButton()->click(); });
        d->okButton()->click();
    });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(fs::exists(session.folders.tempDataFolder() / kInraCullCowReportFile));

    // The sheep are built: their chooser leads to the ewe's form, whose cancel writes nothing either.
    bool eweFormSeen = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        d->button(5)->click();
        test::whenModal<InraKindChooser>([&](InraKindChooser* c) {
            test::whenModal<InraEweDialog>([&](InraEweDialog* f) {
                eweFormSeen = true;
                f->cancelButton()->click();
            });
            c->firstButton()->click();
        });
        d->okButton()->click();
    });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(eweFormSeen);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_FALSE(fs::exists(session.folders.tempDataFolder() / kInraDairyEweReportFile));
}

}  // namespace
}  // namespace navo
