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
#include "app/application.h"
#include "core/app/startup.h"
#include "core/nutrition/inra/inra_frame.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/app/shell_window.h"
#include "ui/nutrition/inra/inra_cull_cow_dialog.h"
#include "ui/nutrition/inra/inra_ewe_dialog.h"
#include "ui/nutrition/inra/inra_kind_chooser.h"
#include "ui/nutrition/inra/inra_type_dialog.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class InraReportWalk : public ::testing::Test {
  protected:
    InraReportWalk() : cwd(fs::current_path()) {
        fs::create_directories(dir / "kur" / "data");
        fs::create_directories(dir / "ev");
        options.sources.env = fixedEnvironment({{"HOME", (dir / "ev").string()}});
        options.sources.executableFolder = dir / "kur";
        options.lockFolder = dir / "kilit";
        options.login = [](Session& s, Prompter& p) { return baseFarmLogin(s, p); };
    }
    ~InraReportWalk() override {
        shell.reset();
        fs::current_path(cwd);
    }
    fs::path cwd;
    test::TempDir dir;
    StartupOptions options;
    test::ScriptedPrompter prompter;
    Session session;
    std::unique_ptr<SSHELLWINDOW> shell;
};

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
    bool shown = false;
    for (auto* edit : shell->findChildren<QTextEdit*>())
        if (edit->toPlainText().contains("6.59 (UFV/Gün)")) shown = true;
    for (auto* edit : shell->findChildren<QPlainTextEdit*>())
        if (edit->toPlainText().contains("6.59 (UFV/Gün)")) shown = true;
    EXPECT_TRUE(shown);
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
