// F1 in the file dialogs of every window that opens one: the help section F1 opens in the dialog as the
// window's command shows it, read while the dialog is shown and cancelled again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <functional>
#include <string>

#include "app/program_commands.h"
#include "core/app/help.h"
#include "core/nutrition/nasem/nasem_sample_file.h"
#include "core/nutrition/nrc/nrc_sample_file.h"
#include "core/reports/text_report.h"
#include "ui/common/help_key.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"
#include "ui/reports/report_pad.h"
#include "window_walk.h"

namespace navo {
namespace {

class FileDialogHelp : public test::WindowWalk {
  protected:
    FileDialogHelp() { startShell(programCommands()); }

    // The topic F1 opens in the file dialog that `open` shows, the dialog then cancelled; "none" when no
    // file dialog showed within five seconds (any other dialog shown meanwhile is closed).
    static std::string topicOfFileDialog(const std::function<void()>& open) {
        std::string topic = "none";
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                topic = dialogHelpTopic(dialog);
                dialog->reject();
            } else if (modal && waited.elapsed() > 5000) {
                modal->close();
            }
        });
        poll.start(10);
        open();
        return topic;
    }

    // The window the shell's command `opener` opens.
    template <class W>
    W* openWindow(const char* opener) {
        EXPECT_TRUE(shell->runCommand(opener));
        QApplication::processEvents();
        QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
        return sub ? qobject_cast<W*>(sub->widget()) : nullptr;
    }
};

TEST_F(FileDialogHelp, EachFileDialogOpensItsOwnSection) {
    // The ration files of the main window.
    EXPECT_EQ(topicOfFileDialog([&] { shell->runCommand("FILEOPEN"); }), kHelpOpenFile);
    EXPECT_EQ(topicOfFileDialog([&] { shell->runCommand("FKAYDET"); }), kHelpSaveAs);
    // A saved page offered by the report viewer when no report was just made.
    session.lNewRationReport = false;
    SETACTVIEWER(session.settings.aReportViewerFlags, static_cast<unsigned>(ReportViewer::Html));
    EXPECT_EQ(topicOfFileDialog([&] { shell->runCommand("CURRENTVIEWER"); }), kHelpReportViewer);

    // The report pad's files.
    QtPadFileDialogs pad;
    const QString folder = QString::fromStdString(dir.path().string());
    EXPECT_EQ(topicOfFileDialog([&] { pad.open(shell.get(), folder); }), kHelpPadFiles);
    EXPECT_EQ(topicOfFileDialog([&] { pad.saveAs(shell.get(), "Adsız1.TXT", folder); }), kHelpPadFiles);

    // The sample-ration windows' files.
    shell->CLOSEWINDOWSEXIST();
    auto* nrc = openWindow<ORNEK_COZ_WIND>("NRCSAMPLEFEED");
    ASSERT_NE(nrc, nullptr);
    EXPECT_EQ(topicOfFileDialog([&] { nrc->FILEOPEN(); }), kHelpNrcSampleFiles);
    ASSERT_FALSE(createSampleFile(dir / "İNEK.MAK").has_value());
    ASSERT_TRUE(nrc->DOOPENFILE(dir / "İNEK.MAK"));
    EXPECT_EQ(topicOfFileDialog([&] { nrc->FILESAVEAS(); }), kHelpNrcSampleFiles);

    shell->CLOSEWINDOWSEXIST();
    auto* nasem = openWindow<NAS_SAMPLE_DWINDOW>("NASEMSAMFEED");
    ASSERT_NE(nasem, nullptr);
    EXPECT_EQ(topicOfFileDialog([&] { nasem->FILEOPEN(); }), kHelpNasemFiles);
    ASSERT_FALSE(createNasemSampleFile(dir / "İNEK.NSM").has_value());
    ASSERT_TRUE(nasem->DOOPENFILE(dir / "İNEK.NSM"));
    EXPECT_EQ(topicOfFileDialog([&] { nasem->FILESAVEAS(); }), kHelpNasemFiles);
    shell->CLOSEWINDOWSEXIST();
}

}  // namespace
}  // namespace navo
