// A user's walk through the NASEM 2021 evaluation window in the program's own shell: open it from the
// shell's command, describe a lactating cow in the animal dialog, pick feeds from the shipped NASEM
// library, type amounts and prices, take both intake estimates, switch the basis and close.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "../../common/dialog_driver.h"
#include "../../windows/grid_typing.h"
#include "../../windows/shell_fixture.h"
#include "core/library/library_encipher.h"
#include "shipped_nasem_library.h"
#include "support/dialog_fakes.h"
#include "support/nasem_animals.h"
#include "ui/models/nasem_ration_model.h"
#include "ui/nutrition/nasem/nasem_animal_dialog.h"
#include "ui/nutrition/nasem/nasem_window.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

class NasemWindowWalk : public test::ShellFixture {
  protected:
    // The shell over a farm with the shipped NASEM library, shown at the given size.
    void startWithLibrary(int width, int height) {
        makeShell();
        ASSERT_EQ(test::installShippedNasemLibrary(shell->libraryServers().farmFolder(), prompter),
                  EncipherOutcome::Enciphered);
        startShell(width, height);
    }
};

TEST_F(NasemWindowWalk, DescribeComposeEstimateAndClose) {
    startWithLibrary(1500, 950);

    ASSERT_TRUE(shell->runCommand("NASEMSAMFEED"));
    QApplication::processEvents();
    QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
    ASSERT_TRUE(sub);
    auto* w = qobject_cast<NAS_SAMPLE_DWINDOW*>(sub->widget());
    ASSERT_TRUE(w);
    EXPECT_FALSE(shell->SHOWLEFTPANE());
    QStringList menus;
    for (QAction* a : shell->menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"&Dosya", "Ya&zım", "&Araçlar", "&Pencere", "&Yardım"}));

    // The program's animal dialog, confirmed with its lactating-cow defaults.
    test::whenModal<NasemAnimalDialog>([](NasemAnimalDialog* d) { d->tamamButton()->click(); });
    QTest::mouseClick(w->PBHAYTAN_button(), Qt::LeftButton);
    ASSERT_TRUE(w->ration().lSampleAnimalDefined());
    EXPECT_EQ(w->descriptionLabel(1)->text(), QString::fromUtf8("Tipi: Gebe/Süt Veren İnek"));

    test::ScriptedFeedPicker picker(
        {"Corn silage, typical", "Corn grain dry, fine grind", "Soybean meal, expellers"});
    w->feedPicker = &picker;
    w->ADDSAMPLEFEED();
    ASSERT_EQ(w->ration().rowCount(), 3u);
    EXPECT_EQ(w->ration().aSampleFeeds()[0].name, "Corn silage, typical");
    const int amount = static_cast<int>(NasemColumn::RYM_MIKT);
    const int price = static_cast<int>(NasemColumn::RYM_PRIC);
    ASSERT_TRUE(test::typeInto(*w->grid(), 0, amount, "12"));
    ASSERT_TRUE(test::typeInto(*w->grid(), 1, amount, "8"));
    ASSERT_TRUE(test::typeInto(*w->grid(), 2, amount, "5"));
    ASSERT_TRUE(test::typeInto(*w->grid(), 0, price, "1,2"));
    ASSERT_TRUE(test::typeInto(*w->grid(), 1, price, "6"));
    EXPECT_EQ(w->grid()->footer()->text(amount), "25.000");
    EXPECT_EQ(w->SLE_TINTAKE()->text(), "25.000");
    QTest::mouseClick(w->PBYYUZ_button(), Qt::LeftButton);
    EXPECT_EQ(w->grid()->footer()->text(static_cast<int>(NasemColumn::RYM_PERC)), "100.00");
    EXPECT_FALSE(w->grid()->footer()->text(price).isEmpty());

    w->CB_UTHIS_ESTIM1()->click();
    EXPECT_FALSE(w->SLE_EINTBONANIM()->text().isEmpty());
    w->CB_UTHIS_ESTIM2()->click();
    EXPECT_FALSE(w->SLE_ESTINT_BON_ANIMAL_FIBER()->text().isEmpty());
    EXPECT_TRUE(w->CB_UTHIS_ESTIM2()->isChecked());
    EXPECT_FALSE(w->CB_UTHIS_ESTIM1()->isChecked());
    test::walkShot(*shell, "nasem_window_dm");

    w->RB_ADBASED()->click();
    EXPECT_EQ(w->FT_RATION()->text(), QString::fromUtf8("Rasyon Listesi (HK):"));
    test::walkShot(*shell, "nasem_window_af");
    w->RB_DMBASED()->click();
    EXPECT_EQ(w->ration().cell(0, NasemColumn::RYM_MIKT), "     12.000");

    prompter.queue(Answer::No);
    w->PBCIKIS_button()->click();
    QApplication::processEvents();
    EXPECT_EQ(shell->mdiArea()->subWindowList().size(), 0);
    EXPECT_EQ(prompter.last().text, "Aktif problem verileri değişti.\n\nDosyaya kaydetmek istiyor musunuz?");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_TRUE(shell->SHOWLEFTPANE());
}

// The intake source chosen stays ticked when feeds are added, and a file saved in this run comes back
// with it (the file has no field for it), not with "Kullanıcı Tanımlı". The run applies the ration's own
// estimate (the one shown before was taken before the last feed was added), and so does the reopened
// file show it.
TEST_F(NasemWindowWalk, TheChosenIntakeSourceStaysThroughAnAddAndASaveAndReopen) {
    startWithLibrary(1200, 800);
    session.folders.cFarmDataFolder = session.dir / "veri";
    fs::create_directories(session.folders.cFarmDataFolder);
    NAS_SAMPLE_DWINDOW* w = openNasemWindow(*shell);
    ASSERT_TRUE(w);
    w->ration().describeAnimal(test::nasemLactatingCow());
    test::ScriptedFeedPicker picker({"Corn silage, typical", "Corn grain dry, fine grind"});
    w->feedPicker = &picker;
    w->ADDSAMPLEFEED();
    ASSERT_EQ(w->ration().rowCount(), 2u);
    const int amount = static_cast<int>(NasemColumn::RYM_MIKT);
    ASSERT_TRUE(test::typeInto(*w->grid(), 0, amount, "12"));
    ASSERT_TRUE(test::typeInto(*w->grid(), 1, amount, "9"));
    QTest::mouseClick(w->PBYYUZ_button(), Qt::LeftButton);
    w->CB_UTHIS_ESTIM2()->click();
    const QString estimate = w->SLE_ESTINT_BON_ANIMAL_FIBER()->text();
    ASSERT_FALSE(estimate.isEmpty());

    test::ScriptedFeedPicker more({"Soybean meal, expellers"});
    w->feedPicker = &more;
    w->ADDSAMPLEFEED();
    ASSERT_EQ(w->ration().rowCount(), 3u);
    EXPECT_TRUE(w->CB_UTHIS_ESTIM2()->isChecked());
    EXPECT_FALSE(w->CB_USERSPECIFIED()->isChecked());
    ASSERT_TRUE(test::typeInto(*w->grid(), 2, amount, "2"));
    QTest::mouseClick(w->PBYYUZ_button(), Qt::LeftButton);
    ASSERT_TRUE(w->ration().USEDMIESTIMATION(prompter));  // as the model run applies it
    const QString own = w->SLE_ESTINT_BON_ANIMAL_FIBER()->text();
    EXPECT_NE(own, estimate);
    EXPECT_EQ(w->grid()->footer()->text(amount), own);

    w->fileDialogs.askNewName = [] { return std::optional<QString>("KAYNAK"); };
    ASSERT_TRUE(w->FILESAVE());
    const fs::path saved = session.folders.cFarmDataFolder / "KAYNAK.NSM";
    w->FILECLOSE();
    w->CB_USERSPECIFIED()->click();  // the choice of the window alone is not what comes back
    ASSERT_TRUE(w->DOOPENFILE(saved));
    EXPECT_TRUE(w->CB_UTHIS_ESTIM2()->isChecked());
    EXPECT_FALSE(w->CB_USERSPECIFIED()->isChecked());
    EXPECT_EQ(w->SLE_ESTINT_BON_ANIMAL_FIBER()->text(), own);
    EXPECT_FALSE(w->ration().changed());
    for (const auto& m : prompter.messages) EXPECT_NE(m.kind, MessageKind::Error) << m.text;
}

}  // namespace
}  // namespace navo
