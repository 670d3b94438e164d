// A user's walk from the shell: Rapor > NRC-BM İhtiyaçları Raporu, "Süt Sığırı-1989", the cow, the
// 600 kg cow giving 30 kg of 4 % milk, and the report pad showing her NE_L of 31.78 Mcal.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <fstream>

#include "../../common/dialog_driver.h"
#include "app/application.h"
#include "core/app/startup.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/app/shell_window.h"
#include "ui/nutrition/nrc/nrc89_dialogs.h"
#include "ui/nutrition/nrc/nrc_choice_dialog.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class NrcReportWalk : public ::testing::Test {
  protected:
    NrcReportWalk() : cwd(fs::current_path()) {
        fs::create_directories(dir / "kur" / "data");
        fs::create_directories(dir / "ev");
        options.sources.env = fixedEnvironment({{"HOME", (dir / "ev").string()}});
        options.sources.executableFolder = dir / "kur";
        options.lockFolder = dir / "kilit";
        options.login = [](Session& s, Prompter& p) { return baseFarmLogin(s, p); };
    }
    ~NrcReportWalk() override {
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

// Types into a field of the animal dialog as a user does.
void typeInto(ModelNumberEdit* f, const QString& text) {
    f->setFocus();
    f->selectAll();
    QTest::keyClicks(f, text);
}

TEST_F(NrcReportWalk, TheCowsReportOpensInThePad) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    QAction* menuItem = shell->action("NRCSIMULAT");
    ASSERT_TRUE(menuItem);
    ASSERT_TRUE(menuItem->isEnabled());

    bool choiceSeen = false, typeSeen = false, cowSeen = false;
    test::whenModal<NrcChoiceDialog>([&](NrcChoiceDialog* d) {
        choiceSeen = true;
        EXPECT_TRUE(d->box(1)->isChecked());
        test::whenModal<Nrc89TypeDialog>([&](Nrc89TypeDialog* t) {
            typeSeen = true;
            QTest::mouseClick(t->typeButton(2), Qt::LeftButton);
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
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("NET ENERJİ LAKTASYON (NE_L):                 31.78 Mcal"), std::string::npos);
    EXPECT_EQ(session.lastReport.cLastReportFile, file.string());
    // The pad shows it.
    bool shown = false;
    for (auto* edit : shell->findChildren<QTextEdit*>())
        if (edit->toPlainText().contains("31.78")) shown = true;
    for (auto* edit : shell->findChildren<QPlainTextEdit*>())
        if (edit->toPlainText().contains("31.78")) shown = true;
    EXPECT_TRUE(shown);
}

TEST_F(NrcReportWalk, ModelsNotBuiltYetSaySo) {
    shell = startApplication(session, prompter, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    test::whenModal<NrcChoiceDialog>([](NrcChoiceDialog* d) {
        QTest::mouseClick(d->box(2), Qt::LeftButton);
        d->okButton()->click();
    });
    shell->action("NRCSIMULAT")->trigger();
    QApplication::processEvents();
    EXPECT_FALSE(fs::exists(session.folders.tempDataFolder() / "NQVZ_SBIH.TXT"));
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.last().text, "Bu tahmin modeli bu sürümde henüz yok.");
}

}  // namespace
}  // namespace navo
