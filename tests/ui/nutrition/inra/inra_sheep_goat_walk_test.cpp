// A user's walks from the shell: Rapor > INRA-BM İhtiyaçları Raporu, "Koyun", "Büyüyen / Besi", 40 kg at
// 400 g/day, and the report pad showing the lamb's 170.00 g PDI; "Keçi", "Süt Veren/Gebe" and a
// cancelled form write nothing.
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
#include "ui/nutrition/inra/inra_goat_dialog.h"
#include "ui/nutrition/inra/inra_kind_chooser.h"
#include "ui/nutrition/inra/inra_lamb_dialog.h"
#include "ui/nutrition/inra/inra_type_dialog.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class InraSheepGoatWalk : public test::ReportWalk {};

TEST_F(InraSheepGoatWalk, TheLambsReportOpensInThePad) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    QAction* menuItem = shell->action("INRA_NUT_REQ_REP");
    ASSERT_TRUE(menuItem);

    bool formSeen = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        d->button(5)->click();
        test::whenModal<InraKindChooser>([&](InraKindChooser* c) {
            test::walkShot(*c, "inra_sheep_chooser");
            test::whenModal<InraLambDialog>([&](InraLambDialog* f) {
                formSeen = true;
                f->weightBox()->setCurrentText("40");
                f->gainBox()->setCurrentText("400");
                test::walkShot(*f, "inra_lamb_form");
                f->okButton()->click();
            });
            c->secondButton()->click();
        });
        d->okButton()->click();
    });
    menuItem->trigger();
    EXPECT_TRUE(formSeen);

    const fs::path file = session.folders.tempDataFolder() / kInraLambReportFile;
    ASSERT_TRUE(fs::exists(file));
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("  170.00 (g/Gün)"), std::string::npos);
    EXPECT_TRUE(padShows("170.00 (g/Gün)"));
    EXPECT_TRUE(prompter.messages.empty());
    test::walkShot(*shell, "inra_lamb_report_pad");
}

TEST_F(InraSheepGoatWalk, ACancelledGoatFormWritesNothing) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    bool formSeen = false;
    test::whenModal<InraTypeDialog>([&](InraTypeDialog* d) {
        d->button(6)->click();
        test::whenModal<InraKindChooser>([&](InraKindChooser* c) {
            test::whenModal<InraDairyGoatDialog>([&](InraDairyGoatDialog* f) {
                formSeen = true;
                test::walkShot(*f, "inra_dairy_goat_form");
                f->cancelButton()->click();
            });
            c->firstButton()->click();
        });
        d->okButton()->click();
    });
    shell->action("INRA_NUT_REQ_REP")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(formSeen);
    EXPECT_FALSE(fs::exists(session.folders.tempDataFolder() / kInraDairyGoatReportFile));
    EXPECT_TRUE(prompter.messages.empty());
}

}  // namespace
}  // namespace navo
