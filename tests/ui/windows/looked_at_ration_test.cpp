// A ration that is only looked at closes without a save question: the shipped sample rations, and a
// ration to which the windows add what the program completes by itself (the standard groups).
#include <gtest/gtest.h>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <filesystem>

#include "../../core/app/ration_fixture.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"
#include "ui/windows/entry_grid.h"
#include "ui/windows/entry_window.h"

namespace navo {
namespace {

class LookedAtRation : public test::ShellFixture {
  protected:
    LookedAtRation() { startShell(1200, 700); }

    // Opens every entry window of the ration from the shell's menu and clicks into each one's grid.
    void lookAtEveryWindow() {
        for (const char* command : {"YM_GIRIS", "BM_GIRIS", "AMAT_GIRIS", "BMO_GIRIS", "YMG_GIRIS",
                                    "YM_BM_GIRIS", "BM_BMO_GIRIS", "YM_YMG_GIRIS"}) {
            ASSERT_TRUE(shell->runCommand(command)) << command;
            QApplication::processEvents();
            auto* window = qobject_cast<EntryWindow*>(shell->mdiArea()->activeSubWindow()->widget());
            ASSERT_NE(window, nullptr) << command;
            if (EntryGrid* grid = window->grid(); grid && grid->model()->rowCount() > 0) {
                const QModelIndex cell = grid->model()->index(0, grid->model()->columnCount() - 1);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                QTest::keyClick(grid, Qt::Key_Down);
            }
        }
    }
};

TEST_F(LookedAtRation, EveryShippedSampleClosesWithoutASaveQuestion) {
    const std::filesystem::path shipped = std::filesystem::path(NAVO_SHIPPED_DATA_DIR) / "Data";
    test::TempDir dir;
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        const std::filesystem::path file = dir / entry.path().filename();
        std::filesystem::copy_file(entry.path(), file);
        SCOPED_TRACE(file.filename().string());
        ASSERT_TRUE(shell->DOOPENFILE(file));
        QApplication::processEvents();
        lookAtEveryWindow();
        // The sample holds what opening it adds: nothing is left to save.
        EXPECT_FALSE(session.problem.changedParts().any());
        const auto shown = prompter.messages.size();
        shell->FILECLOSE();
        QApplication::processEvents();
        EXPECT_EQ(prompter.messages.size(), shown) << prompter.last().text;
    }
}

TEST_F(LookedAtRation, WhatTheProgramAddsOnOpeningIsNoChangeOfTheUsers) {
    test::TempDir dir;
    // Three feeds and no groups: the feed window adds the roughage and concentrate groups.
    test::writeRationFile(dir / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(shell->DOOPENFILE(dir / "UC YEM.RVD"));
    QApplication::processEvents();
    lookAtEveryWindow();
    EXPECT_EQ(session.problem.groupCount(), 2u);
    EXPECT_FALSE(session.problem.changedParts().any());
    const auto shown = prompter.messages.size();
    shell->FILECLOSE();
    QApplication::processEvents();
    EXPECT_EQ(prompter.messages.size(), shown) << prompter.last().text;
}

}  // namespace
}  // namespace navo
