#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWidgetAction>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "../../core/app/ration_fixture.h"
#include "../common/dialog_driver.h"
#include "../reports/scripted_pad_dialogs.h"
#include "app/application.h"
#include "app/program_commands.h"
#include "core/app/startup.h"
#include "core/db/dbf_table.h"
#include "core/farms/farm_state.h"
#include "core/farms/farm_table.h"
#include "core/farms/ration_register.h"
#include "core/library/library_encipher.h"
#include "core/library/library_fixture.h"
#include "core/library/matrix_backup.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/nasem/nasem_sample_file.h"
#include "core/nutrition/nrc/nrc_sample_file.h"
#include "core/ration/ration_file_format.h"
#include "core/reports/report_pad_files.h"
#include "core/settings/settings_store.h"
#include "support/file_bytes.h"
#include "support/scripted_prompter.h"
#include "support/temp_dir.h"
#include "ui/app/help_reader.h"
#include "ui/app/nav_elements.h"
#include "ui/app/navigation_bar.h"
#include "ui/app/navigation_bar_dialog.h"
#include "ui/app/shell_window.h"
#include "ui/common/blind_key_guard.h"
#include "ui/common/dialog_base.h"
#include "ui/common/matching_dialogs.h"
#include "ui/common/qt_name_matcher.h"
#include "ui/common/qt_prompter.h"
#include "ui/common/turkish_mnemonics.h"
#include "ui/farms/login_dialog.h"
#include "ui/library/library_editor_window.h"
#include "ui/library/library_grid.h"
#include "ui/models/library_table_model.h"
#include "ui/reports/pad_mode.h"
#include "ui/reports/report_pad.h"
#include "ui/reports/report_parameter_dialog.h"
#include "ui/windows/feed_window.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;
using test::TempDir;

// The pad mode the composition root gave the shell.
ReportPadMode& padModeOf(SSHELLWINDOW& shell) {
    return dynamic_cast<ReportPadMode&>(*shell.reportPads());
}

// The error and warning texts a prompter was shown, one a line.
std::string errorsOf(const ScriptedPrompter& p) {
    std::string out;
    for (const auto& m : p.messages)
        if (m.kind == MessageKind::Error || m.kind == MessageKind::Warning) out += m.text + "\n";
    return out;
}

// A machine of its own for one test: a home folder, an installation with its data/ folder and a lock
// folder; the current folder is put back afterwards (the start-up makes the settings folder current).
class ShellStart : public ::testing::Test {
  protected:
    ShellStart() : cwd(fs::current_path()) {
        fs::create_directories(dir / "kur" / "data");
        fs::create_directories(dir / "ev");
        options.sources.env = fixedEnvironment({{"HOME", (dir / "ev").string()}});
        options.sources.executableFolder = dir / "kur";
        options.lockFolder = dir / "kilit" / std::to_string(++counter);
        options.login = [this](Session& s, Prompter& p, StartupWork& w) {
            ++logins;
            return loginAnswer && baseFarmLogin(s, p, w);
        };
    }
    ~ShellStart() override {
        shell.reset();
        fs::current_path(cwd);
    }
    SSHELLWINDOW* start(std::vector<std::string> args = {"navo-qvz"}) {
        shell = startApplication(session, prompter, args, options);
        // These tests follow the shell's own menu; the entry windows have tests of their own.
        if (shell) shell->openFirstWindow = false;
        // The help's opener is the test's own, whatever this machine's desktop has.
        if (shell) {
            shell->services().webPageProgram = [] { return navo::WebPageProgram::Present; };
            shell->services().helpLogFile = dir / "navo-qvz.log";
        }
        return shell.get();
    }
    // A report file dropped on the shell opens in a report pad.
    void dropReport() {
        const fs::path file = dir / "NOT.TXT";
        std::ofstream(file) << "Rapor";
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(shell.get(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(shell.get(), &drop);
    }
    fs::path dataFolder() const { return session.folders.cFarmDataFolder; }
    bool enabled(const char* command) const { return shell->isCommandEnabled(command); }

    static inline int counter = 0;
    fs::path cwd;
    TempDir dir;
    StartupOptions options;
    ScriptedPrompter prompter;
    Session session;
    std::unique_ptr<SSHELLWINDOW> shell;
    bool loginAnswer = true;
    int logins = 0;
};

// The new-ration dialog answered with an NRC ration of this year.
std::function<NewRationResult(QWidget*, const NewRationCreator&)> newRationAnswer(const char* code,
                                                                                  const char* name,
                                                                                  const char* fileName) {
    return [=](QWidget*, const NewRationCreator& create) {
        NewRationRequest r;
        r.code = code;
        r.name = name;
        r.type = "NRC";
        r.startDate = "01/01/2026";
        r.endDate = "31/12/2026";
        r.fileName = fileName;
        return create(r);
    };
}

TEST_F(ShellStart, StartsWithTheLoginAndShowsTheShell) {
    ASSERT_TRUE(start());
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(shell->isVisible());
    EXPECT_FALSE(session.cCurrentUserId.empty());
    EXPECT_EQ(shell->windowTitle(),
              "NAVO_Qvz 2.7 - [Temel İşletme]> Optimal & Manuel Rasyon Hazırlama Programı");
    EXPECT_TRUE(fs::is_directory(session.folders.reportFolder()));
    EXPECT_TRUE(fs::is_directory(dataFolder()));
    // No ration: the file commands are off, open and new-file commands on.
    for (auto c : {"FILECLOSE", "KAYDET", "FKAYDET", "OPTIMAL_COZUM", "AMATREPORT"})
        EXPECT_FALSE(enabled(c)) << c;
    EXPECT_TRUE(enabled("FILEOPEN"));
    EXPECT_EQ(shell->OCB()->itemText(0), "< Rasyon kodu >");
    // The update window needs no ration.
    EXPECT_TRUE(enabled("NVTFTP"));
    // The sample-ration windows need no ration.
    EXPECT_TRUE(enabled("NRCSAMPLEFEED"));
    EXPECT_TRUE(enabled("NASEMSAMFEED"));
    EXPECT_EQ(errorsOf(prompter), "");
}

TEST_F(ShellStart, AFirstStartWithALibraryMissingShowsOneNotice) {
    // The installation ships three of the four feed libraries and no sample rations.
    for (LibraryType type : {LibraryType::NQVZ27, LibraryType::NRC2001, LibraryType::INRA2018}) {
        const LibraryLayout& layout = libraryLayout(type);
        ASSERT_TRUE(
            DbfTable::create(dir / "kur" / "data" / std::string(layout.matrixFile), matrixFieldList(type)));
        ASSERT_TRUE(
            DbfTable::create(dir / "kur" / "data" / std::string(layout.descFile), descriptionFieldList()));
    }
    // The log-in as the dialog runs it after the password: the farm, then the libraries' check.
    options.login = [](Session& s, Prompter& p, StartupWork& w) {
        w.finish(p);
        if (!baseFarmLogin(s, p, w)) return false;
        test::ScriptedProgress progress;
        CRYPTCONTROL(s.folders.cFarmFolder, p, progress);
        return true;
    };
    ASSERT_TRUE(start());
    ASSERT_EQ(prompter.messages.size(), 1u) << errorsOf(prompter);
    EXPECT_EQ(prompter.last().text, "NASEMKUMAD.DBF dosyası yok..!");

    // The next start has nothing new to say but the same missing library: no question about records.
    shell.reset();
    Session next;
    ScriptedPrompter again;
    options.lockFolder = dir / "kilit" / "sonraki";
    auto second = startApplication(next, again, {"navo-qvz"}, options);
    ASSERT_TRUE(second);
    ASSERT_EQ(again.messages.size(), 1u);
    EXPECT_FALSE(again.last().asked);
}

void writeFarmLibrary(const fs::path& farmFolder);

// A restore of the farm's library that a crash stopped between its two renames leaves the backup's
// matrix beside the farm's old descriptions: the start ends the restore once the farm is known, before
// the shell, and every window after it, can open the library.
TEST_F(ShellStart, ARestoreACrashStoppedIsEndedBeforeAnyWindowOpensTheLibrary) {
    fs::path farm;
    std::string farmDescriptions, backupMatrix, backupDescriptions;
    options.login = [&](Session& s, Prompter& p, StartupWork& w) {
        if (!baseFarmLogin(s, p, w)) return false;
        farm = farmTablesFolder(s);
        const fs::path backup = s.folders.matrixBackupFolder();
        // Two whole pairs that differ in both tables: the restore checks the backup before it begins.
        writeFarmLibrary(farm);
        fs::create_directories(backup);
        test::writeMatrix(backup, LibraryType::NQVZ27,
                          {{{"KOD", "1"}, {"YM_ADI", "Yedekteki arpa"}, {"KM", test::num("88.0000")}}});
        test::writeDescriptions(backup, LibraryType::NQVZ27, {{"KM", "% KM", 1}});
        farmDescriptions = test::readFileBytes(farm / "NQVZBMDESC7.DBF");
        backupMatrix = test::readFileBytes(backup / "MATKUMAD7.DBF");
        backupDescriptions = test::readFileBytes(backup / "NQVZBMDESC7.DBF");
        const pid_t child = ::fork();
        if (child == 0) {
            ScriptedPrompter yes({Answer::Yes});
            restoreMatrix(yes, "NQVZ27", farm, backup, nullptr, {}, [](ChangeStep step, std::size_t i) {
                if (step == ChangeStep::Replace && i == 1) ::kill(::getpid(), SIGKILL);
                return false;
            });
            ::_exit(0);
        }
        int status = 0;
        return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) &&
               test::readFileBytes(farm / "MATKUMAD7.DBF") == backupMatrix &&
               test::readFileBytes(farm / "NQVZBMDESC7.DBF") == farmDescriptions;
    };
    ASSERT_TRUE(start()) << "the restore was stopped between its renames";
    EXPECT_EQ(test::readFileBytes(farm / "MATKUMAD7.DBF"), backupMatrix);
    EXPECT_EQ(test::readFileBytes(farm / "NQVZBMDESC7.DBF"), backupDescriptions);
    for (const char* left : {"MATKUMAD7.DBF.degisim", "MATKUMAD7.DBF.eski", "NQVZBMDESC7.DBF.yeni"})
        EXPECT_FALSE(fs::exists(farm / left)) << left;
    EXPECT_EQ(errorsOf(prompter), "");
}

TEST_F(ShellStart, TheUpdateCheckRunsBeforeTheLogInWhenTheSettingsAskForIt) {
    std::vector<std::string> steps;
    options.updateCheck = [&steps](Session&, Prompter&) { steps.push_back("check"); };
    options.login = [&steps](Session& s, Prompter& p, StartupWork& w) {
        steps.push_back("login");
        return baseFarmLogin(s, p, w);
    };
    ASSERT_TRUE(start());
    EXPECT_EQ(steps, std::vector<std::string>{"login"});  // the setting is off at first
    ASSERT_TRUE(GUNCELLESAKLA(session.folders, session.settings, prompter, true));

    shell.reset();
    steps.clear();
    Session next;
    ScriptedPrompter again;
    options.lockFolder = dir / "kilit" / "guncelleme";
    auto second = startApplication(next, again, {"navo-qvz"}, options);
    ASSERT_TRUE(second);
    EXPECT_EQ(steps, (std::vector<std::string>{"check", "login"}));
}

TEST_F(ShellStart, TheIKeyReachesNewFarmInTheOpenMenu) {
    TurkishMnemonics::install();
    ASSERT_TRUE(start());
    QAction* newFarm = nullptr;
    QMenu* fileMenu = nullptr;
    for (QMenu* menu : shell->menuBar()->findChildren<QMenu*>())
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Yeni &İşletme Aç")) {
                newFarm = a;
                fileMenu = menu;
            }
    ASSERT_TRUE(newFarm);
    // Only whether the key reaches the item: its farm dialog is not run here.
    QObject::disconnect(newFarm, &QAction::triggered, nullptr, nullptr);
    newFarm->setEnabled(true);
    QSignalSpy reached(newFarm, &QAction::triggered);
    fileMenu->popup(QPoint(20, 20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fileMenu));
    QTest::keyClick(fileMenu, Qt::Key_I);
    EXPECT_EQ(reached.count(), 1);
}

TEST_F(ShellStart, ANewUserLogsInByKeyboardAndMeetsOneNoticeAtMost) {
    // An installation without any shipped tables: the log-in's library check has the one notice.
    options.login = dialogLogin;
    bool loggedIn = false;
    test::whenModal<ISLETMEGIRDLG>([&](ISLETMEGIRDLG* d) {
        if (const char* shot = std::getenv("NAVO_WALK_SHOTS"))
            d->grab().save(QString::fromUtf8(shot) + "/login.png");
        QTest::keyClicks(d->passwordBox(), QStringLiteral("qx57"));
        QTest::keyClick(d->passwordBox(), Qt::Key_Return);  // the password is checked here
        loggedIn = d->LOGONOK() && !d->padlock()->isLocked();
    });
    ASSERT_TRUE(start());
    EXPECT_TRUE(loggedIn);
    EXPECT_LE(prompter.messages.size(), 1u) << errorsOf(prompter);
    for (const auto& m : prompter.messages) EXPECT_FALSE(m.asked) << m.text;
    if (const char* shot = std::getenv("NAVO_WALK_SHOTS")) {
        shell->resize(1000, 700);
        shell->grab().save(QString::fromUtf8(shot) + "/shell.png");
    }
}

// A farm folder without a record is offered once the main window shows, never over the log-in: a
// password typed blind ("QX57", Return) logs in, and the same keys typed again, reaching the offer as it
// shows, neither answer it nor name the farm: nothing of them reaches the farm table.
TEST_F(ShellStart, AFarmWithoutARecordIsOfferedAfterTheLogInAndTakesNoKeyTypedBlind) {
    // The offer's question in a real box; every other message scripted.
    class BlindBoxes final : public ScriptedPrompter {
      public:
        Answer askAmidBlindKeys(MessageKind kind, std::string_view caption, std::string_view text,
                                Buttons buttons) override {
            messages.push_back({kind, std::string(caption), std::string(text), true, buttons});
            return boxes.askAmidBlindKeys(kind, caption, text, buttons);
        }
        QtPrompter boxes;
    } blind;
    blind.boxes.setBlindKeyDelay(std::chrono::hours(1));  // the test lets the box take keys
    options.login = [](Session& s, Prompter& p, StartupWork& w) {
        const fs::path farm = s.folders.cDataRoot / "Isletme" / "K1";
        fs::create_directories(farm / "Data");
        EXPECT_TRUE(DbfTable::create(farm / "K1.DBF", IRASKDBFSTRUCT()));
        return dialogLogin(s, p, w);
    };
    const auto postBlind = [](QWidget* target) {
        for (const char c : std::string("QX57\r")) {
            const int key = c == '\r' ? int(Qt::Key_Return) : QChar(c).unicode();
            QCoreApplication::postEvent(target,
                                        new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
            QCoreApplication::postEvent(target,
                                        new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
        }
    };
    bool loggedIn = false, asked = false;
    test::whenModal<ISLETMEGIRDLG>([&](ISLETMEGIRDLG* d) {
        EXPECT_TRUE(blind.messages.empty());
        QTest::keyClicks(d->passwordBox(), QStringLiteral("QX57"));
        QTest::keyClick(d->passwordBox(), Qt::Key_Return);
        loggedIn = d->LOGONOK();
    });
    test::whenModal<QMessageBox>([&](QMessageBox* box) {
        asked = true;
        // Over the main window; the log-in is gone.
        bool shellShown = false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<SSHELLWINDOW*>(w) && w->isVisible()) shellShown = true;
            EXPECT_FALSE(qobject_cast<ISLETMEGIRDLG*>(w) && w->isVisible());
        }
        EXPECT_TRUE(shellShown);
        postBlind(box);
        QTest::qWait(100);
        EXPECT_TRUE(box->isVisible());
        box->findChild<BlindKeyGuard*>()->release();
        box->button(QMessageBox::No)->click();
    });
    shell = startApplication(session, blind, {"navo-qvz"}, options);
    ASSERT_TRUE(shell);
    EXPECT_TRUE(loggedIn);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked && QApplication::activeModalWidget() == nullptr; }));
    ASSERT_FALSE(blind.messages.empty());
    EXPECT_EQ(blind.messages.back().text.rfind(
                  "\"K1\" klasörü var, işletme listesinde yok: listeye eklensin mi?", 0),
              0u);
    const auto farms = readFarms(session.folders, blind);
    ASSERT_TRUE(farms);
    EXPECT_EQ(farms->size(), 1u);
    EXPECT_EQ(test::readFileBytes(farmTablePath(session.folders)).find("QX57"), std::string::npos);
}

TEST_F(ShellStart, CancelledLoginEndsWithoutAWindow) {
    loginAnswer = false;
    EXPECT_FALSE(start());
    EXPECT_EQ(logins, 1);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(ShellStart, SecondInstanceIsRefusedBeforeAnythingElse) {
    ASSERT_TRUE(start());
    Session second;
    ScriptedPrompter secondPrompter;
    auto other = startApplication(second, secondPrompter, {"navo-qvz"}, options);
    EXPECT_FALSE(other);
    EXPECT_EQ(logins, 1);
    ASSERT_EQ(secondPrompter.messages.size(), 1u);
    EXPECT_EQ(secondPrompter.last().text, kAlreadyRunningText);
}

TEST_F(ShellStart, CommandLineRationOpensAndTheMenusFollowItsSize) {
    // The data folder exists only after the folders are known: write the fixtures into a folder of
    // their own and name them on the command line.
    fs::create_directories(dir / "rasyonlar");
    test::writeRationFile(dir / "rasyonlar" / "UC YEM.RVD", test::threeFeedProblem());
    test::writeRationFile(dir / "rasyonlar" / "TEK.RVD", test::threeFeedProblem(1, 4));
    ASSERT_TRUE(start({"navo-qvz", (dir / "rasyonlar" / "UC YEM.RVD").string()}));
    EXPECT_EQ(errorsOf(prompter), "");
    EXPECT_EQ(shell->windowTitle().toStdString(),
              "NAVO_Qvz 2.7 - " + (dir / "rasyonlar" / "UC YEM.RVD").string());
    for (auto c : {"FILECLOSE", "KAYDET", "FKAYDET"}) EXPECT_TRUE(enabled(c)) << c;
    EXPECT_TRUE(session.problem.results().lCanSolve);

    // A one-feed ration: the file commands stay, the solution is off. The changed entry mode of the
    // open ration is asked about first.
    session.problem.markChanged(ProblemPart::EntryMode);
    prompter.queue(Answer::No);
    ASSERT_TRUE(shell->DOOPENFILE(dir / "rasyonlar" / "TEK.RVD"));
    EXPECT_EQ(prompter.last().text,
              "UC YEM.RVD dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?");
    EXPECT_TRUE(enabled("KAYDET"));
    EXPECT_FALSE(session.problem.results().lCanSolve);

    shell->runCommand("FILECLOSE");
    for (auto c : {"FILECLOSE", "KAYDET", "FKAYDET"}) EXPECT_FALSE(enabled(c)) << c;
    EXPECT_TRUE(session.problem.feedNames().empty());
    EXPECT_EQ(shell->windowTitle(),
              "NAVO_Qvz 2.7 - [Temel İşletme]> Optimal & Manuel Rasyon Hazırlama Programı");
}

// A relative name on the command line is the file in the folder the program was started from, even
// where the settings folder, which the start-up makes current, holds a file of that name.
TEST_F(ShellStart, ARelativeCommandLineNameOpensTheFileWhereTheProgramWasStarted) {
    const fs::path own = dir / "rasyonlar";
    fs::create_directories(own);
    test::writeRationFile(own / "ÖRNEK BOĞA RASYONU.RVD", test::threeFeedProblem());
    const fs::path settings = dir / "ev" / ".config" / "navo-qvz";
    fs::create_directories(settings);
    test::writeRationFile(settings / "ÖRNEK BOĞA RASYONU.RVD", test::threeFeedProblem(1, 4));
    fs::current_path(own);
    ASSERT_TRUE(start({"navo-qvz", "ÖRNEK BOĞA RASYONU.RVD"}));
    EXPECT_EQ(fs::current_path(), session.folders.cSettingsFolder);
    EXPECT_EQ(errorsOf(prompter), "");
    EXPECT_EQ(shell->windowTitle().toStdString(),
              "NAVO_Qvz 2.7 - " + (own / "ÖRNEK BOĞA RASYONU.RVD").string());
    EXPECT_EQ(session.problem.feedNames().size(), 3u);
}

// A file named on the command line that is not there is told with the whole path looked at, a relative
// name as taken from the folder the program was started in; the program opens without a ration.
TEST_F(ShellStart, AMissingCommandLineFileIsNamedWithTheWholePath) {
    const fs::path own = dir / "rasyonlar";
    fs::create_directories(own);
    fs::current_path(own);
    for (const auto& [argument, looked] :
         {std::pair<std::string, fs::path>{"YOK RASYON.RVD", own / "YOK RASYON.RVD"},
          {"../başka/YOK.MAK", dir / "başka" / "YOK.MAK"},
          {(dir / "YOK.RVD").string(), dir / "YOK.RVD"}}) {
        SCOPED_TRACE(argument);
        fs::current_path(own);
        options.lockFolder = dir / "kilit" / std::to_string(++counter);
        Session started;
        ScriptedPrompter said;
        const auto opened = startApplication(started, said, {"navo-qvz", argument}, options);
        ASSERT_TRUE(opened);
        EXPECT_EQ(errorsOf(said), looked.string() + " dosyası bulunamıyor...\n");
        EXPECT_EQ(said.last().caption, "Hata...");
        EXPECT_EQ(opened->windowTitle(),
                  "NAVO_Qvz 2.7 - [Temel İşletme]> Optimal & Manuel Rasyon Hazırlama Programı");
    }
}

// A sample ration named on the command line opens in its window, maximised over the work area: the
// frame's caption names the window and its file, and follows the window when it names another file,
// is restored and is closed.
class SampleFileAtStart : public ShellStart {
  protected:
    void opensNamed(const char* fileName, const char* window) {
        const fs::path file = dir / "rasyonlar" / fileName;
        fs::create_directories(file.parent_path());
        ASSERT_FALSE(file.extension() == ".MAK" ? createSampleFile(file).has_value()
                                                : createNasemSampleFile(file).has_value());
        ASSERT_TRUE(start({"navo-qvz", file.string()}));
        QApplication::processEvents();
        EXPECT_EQ(errorsOf(prompter), "");
        const QString idle = "NAVO_Qvz 2.7 - [Temel İşletme]> Optimal & Manuel Rasyon Hazırlama Programı";
        const QString caption = QString::fromUtf8(window);
        EXPECT_EQ(shell->windowTitle(), idle + " - [" + caption + " - " + QString::fromUtf8(fileName) + "]");
        // The shell's own enabling runs again (as after any command): the window stays named.
        shell->MI_ENADISABLE();
        EXPECT_EQ(shell->windowTitle(), idle + " - [" + caption + " - " + QString::fromUtf8(fileName) + "]");

        QMdiSubWindow* sub = shell->mdiArea()->currentSubWindow();
        ASSERT_NE(sub, nullptr);
        sub->widget()->setWindowTitle(caption);
        EXPECT_EQ(shell->windowTitle(), idle + " - [" + caption + "]");
        sub->showNormal();
        EXPECT_EQ(shell->windowTitle(), idle);
        sub->showMaximized();
        EXPECT_EQ(shell->windowTitle(), idle + " - [" + caption + "]");
        sub->close();
        QApplication::processEvents();
        EXPECT_EQ(shell->windowTitle().toStdString(), idle.toStdString()) << errorsOf(prompter);
    }
};

TEST_F(SampleFileAtStart, AnNrcSampleIsNamedInTheCaption) {
    opensNamed("ÖRNEK.MAK", "NRC-2001 Rasyon Değerlendirme Modülü");
}

TEST_F(SampleFileAtStart, ANasemSampleIsNamedInTheCaption) {
    opensNamed("ÖRNEK.NSM", "NASEM-2021 Rasyon Değerlendirme Modülü");
}

// "Dosya > Aç" opens each of the program's file types in its own window, as the command line does, and
// its dialog offers all of them at once; any other file is refused.
TEST_F(ShellStart, OpenOffersAndOpensEveryFileTypeOfTheProgram) {
    ASSERT_TRUE(start());
    const fs::path folder = dataFolder();
    test::writeRationFile(folder / "UC_YEM.RVD", test::threeFeedProblem());
    ASSERT_FALSE(createSampleFile(folder / "İNEK.MAK").has_value());
    ASSERT_FALSE(createNasemSampleFile(folder / "İNEK.NSM").has_value());
    std::ofstream(folder / "NOT.TXT") << "x";
    // The file chosen in the open dialog, and the filter the dialog starts with.
    const auto chooseInDialog = [&](const fs::path& file) {
        const auto filter = test::chooseInFileDialog(QString::fromStdString(file.string()));
        shell->runCommand("FILEOPEN");
        QApplication::processEvents();
        return *filter;
    };
    struct Case {
        const char* file;
        const char* window;  // the class of the window that shows it; "" for none
    };
    for (const Case& c : {Case{"NOT.TXT", ""}, Case{"UC_YEM.RVD", ""}, Case{"İNEK.MAK", "ORNEK_COZ_WIND"},
                          Case{"İNEK.NSM", "NAS_SAMPLE_DWINDOW"}}) {
        SCOPED_TRACE(c.file);
        prompter.messages.clear();
        const QString filter = chooseInDialog(folder / c.file);
        for (const char* pattern : {"*.RVD", "*.MAK", "*.NSM"})
            EXPECT_TRUE(filter.contains(pattern)) << pattern;
        const QString name = QString::fromUtf8(c.file);
        if (name.endsWith(".TXT")) {
            EXPECT_EQ(errorsOf(prompter), "NOT.TXT dosyası bir NAVO_Qvz 2.7 veri dosyası değil...\n");
            continue;
        }
        EXPECT_EQ(errorsOf(prompter), "");
        EXPECT_TRUE(shell->windowTitle().contains(name)) << shell->windowTitle().toStdString();
        QMdiSubWindow* sub = shell->mdiArea()->activeSubWindow();
        EXPECT_EQ(sub ? sub->widget()->objectName() : QString(), QString::fromUtf8(c.window));
    }
}

TEST_F(ShellStart, SaveWritesTheChangesAndDisabledCommandsDoNothing) {
    ASSERT_TRUE(start());
    const fs::path file = dataFolder() / "UC_YEM.RVD";
    test::writeRationFile(file, test::threeFeedProblem());
    EXPECT_FALSE(shell->runCommand("KAYDET"));  // no ration yet: the command is off
    shell->dialogs().chooseRationFile = [&](QWidget*, const QString&) {
        return QString::fromStdString(file.string());
    };
    ASSERT_TRUE(shell->runCommand("FILEOPEN"));
    EXPECT_EQ(shell->windowTitle(), "NAVO_Qvz 2.7 - [Temel İşletme]> UC_YEM.RVD");
    session.problem.setFeedCell(1, FeedColumn::Price, "     0.6500");
    // The key belongs to the action that runs the command.
    EXPECT_EQ(shell->action("KAYDET")->shortcut(), QKeySequence("Ctrl+K"));
    shell->action("KAYDET")->trigger();
    EXPECT_FALSE(session.problem.anyDataChanged());

    RationProblem back;
    ScriptedPrompter p;
    RationFileViews v;
    RationFileCommands reopen(back, p, v);
    shell->runCommand("FILECLOSE");
    ASSERT_TRUE(reopen.DOOPENFILE(file));
    EXPECT_EQ(back.feeds()[1][columnIndex(FeedColumn::Price)], "     0.6500");
}

TEST_F(ShellStart, ClosingWithAChangedRationAsksToSave) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "A.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start({"navo-qvz", (dir / "r" / "A.RVD").string()}));

    // Only the entry mode changed: that counts too. "No" to the exit question keeps everything.
    session.problem.markChanged(ProblemPart::EntryMode);
    prompter.queue(Answer::No);
    EXPECT_FALSE(shell->close());
    EXPECT_TRUE(shell->isVisible());
    EXPECT_EQ(prompter.last().caption, "Çıkış...");

    // Asked to save; "No" closes without saving.
    const auto before = prompter.messages.size();
    prompter.queue(Answer::Yes);
    prompter.queue(Answer::No);
    EXPECT_TRUE(shell->close());
    ASSERT_EQ(prompter.messages.size(), before + 2);
    EXPECT_EQ(prompter.messages[before + 1].text,
              "A.RVD dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?");
    EXPECT_FALSE(shell->fileCommands().isOpen());
}

TEST_F(ShellStart, AFailedSaveAtCloseKeepsTheProgramOpen) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "A.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start({"navo-qvz", (dir / "r" / "A.RVD").string()}));
    session.problem.setFeedCell(0, FeedColumn::Price, "     0.3300");
    // The ration's folder has gone: the save cannot be written.
    fs::remove_all(dir / "r");
    prompter.queue(Answer::Yes);
    prompter.queue(Answer::Yes);
    EXPECT_FALSE(shell->close());
    EXPECT_TRUE(shell->isVisible());
    EXPECT_TRUE(session.problem.lFeedsChanged());
    EXPECT_EQ(session.problem.feeds()[0][columnIndex(FeedColumn::Price)], "     0.3300");
}

TEST_F(ShellStart, MatrixChoiceIsAToggleOfFour) {
    ASSERT_TRUE(start());
    shell->runCommand("RMSEC_PRG");
    EXPECT_EQ(session.cRefMatrixType, "NQVZ27");
    EXPECT_TRUE(shell->action("RMSEC_PRG")->isChecked());
    shell->runCommand("RMSEC_NASEM");
    EXPECT_EQ(session.cRefMatrixType, "NASEM21");
    EXPECT_FALSE(shell->action("RMSEC_PRG")->isChecked());
    EXPECT_TRUE(shell->action("RMSEC_NASEM")->isChecked());
    shell->runCommand("RMSEC_NASEM");
    EXPECT_TRUE(session.cRefMatrixType.empty());
    EXPECT_FALSE(shell->action("RMSEC_NASEM")->isChecked());

    // A click on the menu item works as the command does: it checks, and a second click clears.
    shell->action("RMSEC_INRA")->trigger();
    EXPECT_EQ(session.cRefMatrixType, "INRA2018");
    EXPECT_TRUE(shell->action("RMSEC_INRA")->isChecked());
    EXPECT_TRUE(enabled("RM_YEDEKLE"));
    shell->action("RMSEC_INRA")->trigger();
    EXPECT_TRUE(session.cRefMatrixType.empty());
    EXPECT_FALSE(shell->action("RMSEC_INRA")->isChecked());
    EXPECT_FALSE(enabled("RM_YEDEKLE"));
}

// The report pad puts its own menu in place of the main menu and hands a fresh one back: the matrix
// chosen before is still chosen, checked and with its operations on, and one click clears it.
TEST_F(ShellStart, TheMatrixChoiceSurvivesTheReportPadsMenu) {
    ASSERT_TRUE(start());
    shell->action("RMSEC_NRC")->trigger();
    ASSERT_EQ(session.cRefMatrixType, "NRC2001");
    const fs::path file = dir / "RAPOR.TXT";
    std::ofstream(file) << "Rapor";
    session.lastReport.cLastReportFile = file.string();
    shell->REPORTPAD();
    ASSERT_TRUE(padModeOf(*shell).inPadMode());
    padModeOf(*shell).CHILDWINDOWS().front()->closePad();
    QCoreApplication::processEvents();
    ASSERT_FALSE(padModeOf(*shell).inPadMode());

    EXPECT_EQ(session.cRefMatrixType, "NRC2001");
    EXPECT_TRUE(shell->action("RMSEC_NRC")->isChecked());
    EXPECT_FALSE(shell->action("RMSEC_PRG")->isChecked());
    for (auto c : {"RM_YEDEKLE", "RM_YEDEKTEN_AL"}) EXPECT_TRUE(enabled(c)) << c;
    shell->action("RMSEC_NRC")->trigger();
    EXPECT_TRUE(session.cRefMatrixType.empty());
    EXPECT_FALSE(enabled("RM_YEDEKLE"));
}

TEST_F(ShellStart, HelpWithoutAHelpFileSaysSo) {
    ASSERT_TRUE(start());
    shell->runCommand("HELPINDEX");
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_NE(prompter.last().text.find("yardım dosyası yok"), std::string::npos);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(ShellStart, ActiveMatrixReportIsWrittenBesideTheRationAndShown) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start({"navo-qvz", (dir / "r" / "UC YEM.RVD").string()}));
    ASSERT_TRUE(enabled("AMATREPORT"));
    // The HTML viewer is chosen: the list report opens in the report pad, the choice stays.
    SETACTVIEWER(session.settings.aReportViewerFlags, 4);
    std::vector<fs::path> shown;
    shell->services().openReportPad = [&](SSHELLWINDOW&, const fs::path& file, PadChildren) {
        shown.push_back(file);
    };
    ASSERT_TRUE(shell->runCommand("AMATREPORT"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], dir / "r" / "UC YEM-AM.TXT");
    EXPECT_TRUE(fs::exists(dir / "r" / "UC YEM-AM.TXT"));
    EXPECT_NE(session.lastReport.cLastReportText.find("UC YEM.RVD MATRİSİ"), std::string::npos);
    EXPECT_EQ(GETACTVIEWER(session.settings.aReportViewerFlags), ReportViewer::Html);

    // The text editor in place of Notepad gets the path as one argument.
    SETACTVIEWER(session.settings.aReportViewerFlags, 2);
    std::vector<std::string> launched;
    shell->services().launch = [&](const std::vector<std::string>& command) {
        launched = command;
        return true;
    };
    shell->runCommand("CURRENTVIEWER");
    if (!launched.empty()) {
        EXPECT_EQ(launched.back(), (dir / "r" / "UC YEM-AM.TXT").string());
    }

    // A viewer that cannot be started is told, with the file's name.
    shell->services().launch = [&](const std::vector<std::string>&) { return false; };
    prompter.messages.clear();
    shell->runCommand("CURRENTVIEWER");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_NE(prompter.last().text.find("UC YEM-AM.TXT"), std::string::npos) << prompter.last().text;
    EXPECT_NE(prompter.last().text.find("başlatılamadı"), std::string::npos);

    // Its pad, with a typed note, gives way before the report is written again: İptal stops the
    // command and leaves the report and the pad as they were.
    shell->services().openReportPad = [](SSHELLWINDOW& s, const fs::path&, PadChildren children) {
        if (ReportPads* pads = s.reportPads()) pads->REPORTPAD(children == PadChildren::Keep);
    };
    SETACTVIEWER(session.settings.aReportViewerFlags, 1);
    ASSERT_TRUE(shell->runCommand("AMATREPORT"));
    ASSERT_EQ(padModeOf(*shell).CHILDWINDOWS().size(), 1u);
    PADWIN* pad = padModeOf(*shell).CHILDWINDOWS().front();
    pad->ODCRICHEDIT()->append("not");
    test::writeFileBytes(dir / "r" / "UC YEM-AM.TXT", "kalan");  // what a run of the command would replace
    prompter.queue(Answer::Cancel);
    ASSERT_TRUE(shell->runCommand("AMATREPORT"));
    EXPECT_EQ(prompter.last().text,
              "UC YEM-AM.TXT dosyasındaki metin değişmiş.\n\nDeğişiklikleri kaydetmek istiyor musunuz?");
    EXPECT_EQ(test::readFileBytes(dir / "r" / "UC YEM-AM.TXT"), "kalan");
    EXPECT_EQ(padModeOf(*shell).CHILDWINDOWS(), std::vector<PADWIN*>{pad});
    EXPECT_TRUE(pad->LCHANGE());
    prompter.queue(Answer::No);
    pad->closePad();
}

TEST_F(ShellStart, PriceListWithoutTheProgramMatrixSaysSo) {
    ASSERT_TRUE(start());
    shell->runCommand("HMFIATLIST");
    ASSERT_FALSE(prompter.messages.empty());
    EXPECT_EQ(prompter.last().text, "MATKUMAD7.DBF dosyası yok..!");
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(ShellStart, NewRationIsRegisteredCreatedAndOpened) {
    ASSERT_TRUE(start());
    shell->dialogs().askNewRation = newRationAnswer("R1", "Deneme", "deneme");
    shell->YENIDOSYAGIR();
    const fs::path file = dataFolder() / "DENEME.RVD";
    ASSERT_TRUE(fs::exists(file));
    ASSERT_TRUE(shell->fileCommands().isOpen());
    EXPECT_EQ(shell->fileCommands().oRationFile().path(), file);
    ASSERT_EQ(session.problem.rationParams().size(), 8u);
    EXPECT_EQ(session.problem.rationParams()[1], "1.000");
    EXPECT_EQ(session.problem.rationParams()[7], "1");
    EXPECT_EQ(shell->OCB()->currentText(), "    1.- R1");
    EXPECT_EQ(shell->windowTitle(), "NAVO_Qvz 2.7 - [Temel İşletme]> DENEME.RVD");

    // The same code again is refused before any file is written.
    const auto before = fs::last_write_time(file);
    shell->dialogs().askNewRation = [](QWidget*, const NewRationCreator& create) {
        NewRationRequest r;
        r.code = "r1";
        r.fileName = "baska";
        r.startDate = r.endDate = "";
        return create(r);
    };
    shell->YENIDOSYAGIR();
    EXPECT_FALSE(fs::exists(dataFolder() / "BASKA.RVD"));
    EXPECT_EQ(fs::last_write_time(file), before);
    EXPECT_EQ(shell->fileCommands().oRationFile().path(), file);
}

// A new ration over the unregistered ration that is open: Hayır leaves it open and as it was; Evet
// closes it, puts the new empty ration in its place under its own name and opens it, registered.
TEST_F(ShellStart, ANewRationOverTheOpenUnregisteredFileReplacesItOnlyAfterYes) {
    ASSERT_TRUE(start());
    const fs::path file = dataFolder() / "VAR.RVD";
    test::writeRationFile(file, test::threeFeedProblem());
    ASSERT_TRUE(shell->DOOPENFILE(file));
    const std::string before = test::readFileBytes(file);
    shell->dialogs().askNewRation = newRationAnswer("V1", "Yeni", "var");

    prompter.messages.clear();
    prompter.queue(Answer::No);
    shell->YENIDOSYAGIR();
    ASSERT_EQ(prompter.messages.size(), 1u);
    // This program's own window is no other program: the question says nothing of one.
    EXPECT_EQ(prompter.last().text, "VAR.RVD Dosyası mevcut!\n\nÜzerine yazılsın mı?");
    EXPECT_EQ(test::readFileBytes(file), before);
    ASSERT_TRUE(shell->fileCommands().isOpen());
    EXPECT_EQ(session.problem.feeds().size(), 3u);

    prompter.messages.clear();
    prompter.queue(Answer::Yes);
    shell->YENIDOSYAGIR();
    ASSERT_EQ(prompter.messages.size(), 1u) << prompter.last().text;
    EXPECT_NE(test::readFileBytes(file), before);
    ASSERT_TRUE(shell->fileCommands().isOpen());
    EXPECT_EQ(shell->fileCommands().oRationFile().path(), file);
    EXPECT_TRUE(session.problem.feeds().empty());
    EXPECT_EQ(shell->OCB()->currentText(), "    1.- V1");
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(ShellStart, NavigationBarItemsFollowTheRationAndRunTheirCommands) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start());
    OKOLBARDLG* panel = shell->GETOBDLG();
    ASSERT_TRUE(panel);
    auto item = [&](const char* header, const char* name) {
        OUTLOOKBARHEADER* h = panel->bar()->GETHEADERFROMSYMBOL(header);
        return h ? h->GETITEMFROMSYMBOL(name) : nullptr;
    };
    ASSERT_TRUE(item("VERI_RAPOR", "AMATREPORT"));
    EXPECT_FALSE(item("VERI_RAPOR", "AMATREPORT")->ISENABLED());
    EXPECT_TRUE(item("VERI_RAPOR", "HMFIATLIST")->ISENABLED());

    ASSERT_TRUE(shell->DOOPENFILE(dir / "r" / "UC YEM.RVD"));
    EXPECT_EQ(panel->bar()->ACTIVEHEADER(), "AKTIF_PROBLEM_GIRISLERI");
    ASSERT_TRUE(item("VERI_RAPOR", "AMATREPORT")->ISENABLED());
    std::vector<fs::path> shown;
    shell->services().openReportPad = [&](SSHELLWINDOW&, const fs::path& file, PadChildren) {
        shown.push_back(file);
    };
    panel->OLBITEMCLICKED(item("VERI_RAPOR", "AMATREPORT"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], dir / "r" / "UC YEM-AM.TXT");

    // The price list from the bar: without the program matrix it says so.
    panel->OLBITEMCLICKED(item("VERI_RAPOR", "HMFIATLIST"));
    EXPECT_EQ(prompter.last().text, "MATKUMAD7.DBF dosyası yok..!");
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(ShellStart, OptimalSolutionAsksTheParametersWritesTheReportAndShowsIt) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start({"navo-qvz", (dir / "r" / "UC YEM.RVD").string()}));
    ASSERT_TRUE(enabled("OPTIMAL_COZUM"));
    std::vector<fs::path> shown;
    shell->services().openReportPad = [&](SSHELLWINDOW&, const fs::path& file, PadChildren) {
        shown.push_back(file);
    };

    // Cancelled parameters: no report, no status.
    int asked = 0;
    shell->dialogs().askReportParameters = [&](QWidget*, RationProblem&, const UnitSettings&) {
        ++asked;
        return std::optional<ReportParameters>();
    };
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(session.problem.results().cSolveStatus, "");

    shell->dialogs().askReportParameters = [&](QWidget*, RationProblem&, const UnitSettings&) {
        ++asked;
        ReportParameters p;
        p.CHAYSAX = "10.000";
        return std::optional<ReportParameters>(p);
    };
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(session.problem.results().cSolveStatus, "E");
    EXPECT_DOUBLE_EQ(session.problem.results().nOptimalCost, 5.687);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], dir / "r" / "UC YEM.TXT");
    EXPECT_TRUE(fs::exists(shown[0]));
    EXPECT_EQ(session.lastReport.cLastReportFile, shown[0].string());
    EXPECT_FALSE(session.lNewRationReport);
    EXPECT_EQ(errorsOf(prompter), "");
}

// A ration in the INRA nutrient system: "&Optimal" solves it and writes its report.
TEST_F(ShellStart, OptimalSolutionOfAnInraRation) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "INRA.RVD", test::inraThreeFeedProblem());
    ASSERT_TRUE(start({"navo-qvz", (dir / "r" / "INRA.RVD").string()}));
    ASSERT_EQ(session.problem.nutrientSystem(), NutrientSystem::Inra);
    ASSERT_TRUE(enabled("OPTIMAL_COZUM"));
    std::vector<fs::path> shown;
    shell->services().openReportPad = [&](SSHELLWINDOW&, const fs::path& file, PadChildren) {
        shown.push_back(file);
    };
    shell->dialogs().askReportParameters = [&](QWidget*, RationProblem&, const UnitSettings&) {
        return std::optional<ReportParameters>(ReportParameters{});
    };
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(session.problem.results().cSolveStatus, "E");
    EXPECT_DOUBLE_EQ(session.problem.results().nOptimalCost, 5.687);
    ASSERT_EQ(shown.size(), 1u);
    std::ifstream in(shown[0], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("Optimum Çözüm Bulundu."), std::string::npos);
    EXPECT_NE(text.find("FA003-Mısır silajı"), std::string::npos);
    EXPECT_EQ(errorsOf(prompter), "");
}

// The steps of the optimal solution around its report: cancelled parameters leave the ration as it
// was; once they are confirmed the rows and the status take the solution, and the windows' result
// lists stay as they were; only a written report is shown.
TEST_F(ShellStart, OptimalSolutionWritesTheRationOnlyOnceTheParametersAreConfirmed) {
    struct FakeReport final : OptimiserReport {
        bool confirm = true, writes = true;
        int* written = nullptr;
        bool askParameters() override { return confirm; }
        bool write(const SolveOutcome&) override {
            ++*written;
            return writes;
        }
    };
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start({"navo-qvz", (dir / "r" / "UC YEM.RVD").string()}));
    std::vector<fs::path> shown;
    shell->services().openReportPad = [&](auto&, const fs::path& file, PadChildren) {
        shown.push_back(file);
    };
    bool confirm = false, writes = true;
    int written = 0;
    shell->services().makeOptimiserReport = [&](auto&) {
        auto report = std::make_unique<FakeReport>();
        report->confirm = confirm;
        report->writes = writes;
        report->written = &written;
        return std::unique_ptr<OptimiserReport>(std::move(report));
    };
    const auto optimalAmount = [](const TextRows& rows) {
        return rows[0][columnIndex(FeedColumn::OptimalAmount)];
    };

    const TextRows feeds = session.problem.feeds();
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(session.problem.feeds(), feeds);
    EXPECT_EQ(session.problem.results().cSolveStatus, "");
    EXPECT_EQ(written, 0);

    confirm = true;
    writes = false;
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(written, 1);
    EXPECT_EQ(session.problem.results().cSolveStatus, "E");
    EXPECT_NE(optimalAmount(session.problem.feeds()), optimalAmount(feeds));
    EXPECT_TRUE(shown.empty());

    writes = true;
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(written, 2);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(session.problem.results().aFeedResults.empty());
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(ShellStart, MatrixBackupNeedsAChosenMatrixAndRestoreAsksFirst) {
    ASSERT_TRUE(start());
    EXPECT_FALSE(enabled("RM_YEDEKLE"));
    const fs::path farm = session.folders.cFarmFolder;
    test::writeDescriptions(farm, LibraryType::NQVZ27, {{"KM", "%"}, {"HP", "%"}});
    test::writeMatrix(farm, LibraryType::NQVZ27, {{{"KOD", "1"}, {"YM_ADI", "Arpa"}}},
                      {{"KOD", 'N', 3, 0}, {"YM_ADI", 'C', 30, 0}, {"KM", 'C', 11, 0}, {"HP", 'C', 11, 0}});
    shell->runCommand("RMSEC_PRG");
    ASSERT_TRUE(enabled("RM_YEDEKLE"));
    ASSERT_TRUE(enabled("RM_YEDEKTEN_AL"));
    shell->dialogs().chooseMatrixFolder = [&](QWidget*, const QString& startFolder) {
        EXPECT_EQ(startFolder.toStdString(), session.folders.matrixBackupFolder().string());
        return QString::fromStdString((dir / "yedek").string());
    };
    ASSERT_TRUE(shell->runCommand("RM_YEDEKLE"));
    EXPECT_TRUE(fs::exists(dir / "yedek" / "NQVZBMDESC7.DBF"));
    // Each ends with a notice that it is done.
    EXPECT_EQ(prompter.last().text, "MATKUMAD7.DBF ve NQVZBMDESC7.DBF dosyaları '" +
                                        (dir / "yedek").string() +
                                        "' dizinine yedeklendi. Yedekleme tamamlandı.");
    prompter.queue(Answer::No);
    shell->runCommand("RM_YEDEKTEN_AL");
    EXPECT_TRUE(prompter.last().asked);
    prompter.queue(Answer::Yes);
    shell->runCommand("RM_YEDEKTEN_AL");
    EXPECT_EQ(prompter.last().text, "MATKUMAD7.DBF ve NQVZBMDESC7.DBF dosyaları '" +
                                        (dir / "yedek").string() +
                                        "' dizinindeki yedekten geri yüklendi. Geri yükleme tamamlandı.");
    shell->runCommand("RMSEC_PRG");
    EXPECT_FALSE(enabled("RM_YEDEKLE"));
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(ShellStart, ChildWindowsOpenOnceAndCloseEachOther) {
    ASSERT_TRUE(start());
    int made = 0;
    auto make = [&] {
        ++made;
        return new QWidget;
    };
    QMdiSubWindow* a = shell->openChildWindow("BYM_GIR_WIN", make, SSHELLWINDOW::ChildShow::Tiled);
    ASSERT_TRUE(a);
    EXPECT_EQ(shell->GETDATAWINDOWS().size(), 1);
    // Again: the same window, nothing closed, nothing made.
    EXPECT_EQ(shell->openChildWindow("BYM_GIR_WIN", make, SSHELLWINDOW::ChildShow::Tiled), a);
    EXPECT_EQ(made, 1);
    // Another window closes the first.
    QPointer<QMdiSubWindow> first = a;
    QMdiSubWindow* b =
        shell->openChildWindow("NQVZ_COMPACT_WIN", make, SSHELLWINDOW::ChildShow::MaximisedFullWidth);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(shell->GETDATAWINDOWS().size(), 1);
    EXPECT_FALSE(shell->SHOWLEFTPANE());
    b->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell->GETDATAWINDOWS().isEmpty());
    EXPECT_TRUE(shell->SHOWLEFTPANE());
}

TEST_F(ShellStart, AFullWidthWindowClosedAndOpenedAgainBeforeTheEventLoopKeepsTheBarHidden) {
    ASSERT_TRUE(start());
    const auto make = [] { return new QWidget; };
    QPointer<QMdiSubWindow> first =
        shell->openChildWindow("NQVZ_COMPACT_WIN", make, SSHELLWINDOW::ChildShow::MaximisedFullWidth);
    ASSERT_TRUE(first);
    // The user closes the window and opens it again before its deletion has run: a new window comes,
    // and the old one going afterwards does not bring the navigation bar back over it.
    first->close();
    // Closed is no longer open, even before the deletion has run.
    EXPECT_EQ(shell->GETDATAWINDOW("NQVZ_COMPACT_WIN"), nullptr);
    QMdiSubWindow* second =
        shell->openChildWindow("NQVZ_COMPACT_WIN", make, SSHELLWINDOW::ChildShow::MaximisedFullWidth);
    EXPECT_NE(second, first.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    ASSERT_EQ(shell->GETDATAWINDOWS().size(), 1);
    EXPECT_EQ(shell->GETDATAWINDOWS().front(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(shell->SHOWLEFTPANE());
    second->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell->SHOWLEFTPANE());
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(ShellStart, TheReportOpensInTheReportPadAndThePadGivesTheMenuBack) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start({"navo-qvz", (dir / "r" / "UC YEM.RVD").string()}));
    shell->dialogs().askReportParameters = [](QWidget*, RationProblem&, const UnitSettings&) {
        return std::optional<ReportParameters>(ReportParameters{});
    };
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    ASSERT_TRUE(padModeOf(*shell).inPadMode());
    ASSERT_EQ(padModeOf(*shell).CHILDWINDOWS().size(), 1u);
    PADWIN* pad = padModeOf(*shell).CHILDWINDOWS().front();
    EXPECT_TRUE(pad->padText().contains("OPTİMAL & MANUEL RASYON HAZIRLAMA PROGRAMI"));
    EXPECT_EQ(pad->CFNAME(), "UC YEM.TXT");
    EXPECT_EQ(shell->action("KAYDET"), nullptr);  // the pad's menu is shown

    pad->closePad();
    QCoreApplication::processEvents();
    EXPECT_FALSE(padModeOf(*shell).inPadMode());
    ASSERT_TRUE(shell->action("KAYDET"));
    EXPECT_TRUE(enabled("KAYDET"));
    EXPECT_TRUE(enabled("OPTIMAL_COZUM"));
}

// A status message covered by a hover text (of a menu item or a button) shows again when the hover text
// goes: the pad's save message after a question, with the pointer still on the Kaydet button.
TEST_F(ShellStart, AStatusMessageComesBackWhenAHoverTextGoes) {
    ASSERT_TRUE(start());
    const QString saved = "Dosya başarıyla kaydedildi: /veri/NOT.TXT";
    shell->setStatusMessage(saved);
    QStatusTipEvent hover("Açık dosyadaki değişiklikleri kaydet");
    QCoreApplication::sendEvent(shell.get(), &hover);
    EXPECT_EQ(shell->statusBar()->currentMessage(), hover.tip());
    QStatusTipEvent gone{QString()};
    QCoreApplication::sendEvent(shell.get(), &gone);
    EXPECT_EQ(shell->statusBar()->currentMessage(), saved);
}

// Optimal run again while its report's pad holds a typed note: the pad's question comes before
// anything is solved. İptal, or a Farklı Kaydet left without a name, stops the command (nothing solved,
// asked or written; the pad as it was); Evet and a name keep the note in that file, which the next
// solve does not write, and the pad in front shows the new report. No question names another program.
TEST_F(ShellStart, OptimalAgainOverAPadsNoteStopsOrKeepsTheNoteInAFileOfItsOwn) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start({"navo-qvz", (dir / "r" / "UC YEM.RVD").string()}));
    test::ScriptedPadDialogs padDialogs;
    shell->services().makeReportPads = [&](PadShell& hooks) -> std::unique_ptr<ReportPads> {
        return std::make_unique<ReportPadMode>(
            hooks, PadServices{prompter, session.lastReport, session.folders, padDialogs});
    };
    int asked = 0;
    shell->dialogs().askReportParameters = [&](QWidget*, RationProblem&, const UnitSettings&) {
        ++asked;
        return std::optional<ReportParameters>(ReportParameters{});
    };
    const fs::path report = dir / "r" / "UC YEM.TXT";
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    ASSERT_EQ(padModeOf(*shell).CHILDWINDOWS().size(), 1u);
    PADWIN* pad = padModeOf(*shell).CHILDWINDOWS().front();
    pad->ODCRICHEDIT()->append("Not: sakla");
    const QString noted = pad->padText();
    const std::string written = test::readFileBytes(report);
    const int solves = session.problem.results().nSolveCount;
    const std::string question =
        "UC YEM.TXT dosyasındaki metin değişmiş.\n\nDeğişiklikleri kaydetmek istiyor musunuz?";
    prompter.messages.clear();

    for (const Answer answer : {Answer::Cancel, Answer::Yes}) {  // Evet: the file dialog is left
        prompter.queue(answer);
        ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
        QCoreApplication::processEvents();
        ASSERT_EQ(prompter.messages.size(), 1u);
        EXPECT_EQ(prompter.last().text, question);
        prompter.messages.clear();
        EXPECT_EQ(session.problem.results().nSolveCount, solves);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(test::readFileBytes(report), written);
        ASSERT_EQ(padModeOf(*shell).CHILDWINDOWS(), std::vector<PADWIN*>{pad});
        EXPECT_EQ(pad->padText(), noted);
        EXPECT_TRUE(pad->LCHANGE());
    }
    // Offered in the farm's folder, not beside the ration, where the report lies.
    EXPECT_EQ(padDialogs.offered, std::vector<std::string>{(dataFolder() / "UC YEM.TXT").string()});

    // Evet and a name in the farm's folder: the note goes there, and the solve goes on.
    const fs::path note = dataFolder() / "UC YEM notlarım.TXT";
    padDialogs.saves = {QString::fromStdString(note.string())};
    prompter.queue(Answer::Yes);
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    QCoreApplication::processEvents();
    EXPECT_EQ(prompter.messages.size(), 1u) << prompter.last().text;
    for (const auto& m : prompter.messages) EXPECT_EQ(m.text.find("başka bir programda"), std::string::npos);
    EXPECT_EQ(QString::fromStdString(*readPadTextFile(note)), noted);
    EXPECT_EQ(session.problem.results().nSolveCount, solves + 1);
    EXPECT_EQ(asked, 2);
    ASSERT_EQ(padModeOf(*shell).CHILDWINDOWS().size(), 1u);
    PADWIN* shown = padModeOf(*shell).CHILDWINDOWS().front();
    EXPECT_EQ(shown->CFNAME(), "UC YEM.TXT");
    EXPECT_FALSE(shown->padText().contains("Not: sakla"));
    EXPECT_EQ(shown->padText().toStdString(), padTextFromReport(test::readFileBytes(report)));

    // The next solve writes its report, not the note's file.
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(QString::fromStdString(*readPadTextFile(note)), noted);
    EXPECT_EQ(asked, 3);
}

TEST_F(ShellStart, FilesDroppedOnTheShellOpenInReportPads) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(shell->acceptDrops());
    const fs::path file = dir / "NOT.TXT";
    std::ofstream(file) << "Bırakılan rapor";
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string())),
                  QUrl::fromLocalFile(QString::fromStdString((dir / "yok.txt").string()))});
    // A drop follows the drag's entry, as it does on the desktop.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shell.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(shell.get(), &drop);
    ASSERT_EQ(padModeOf(*shell).CHILDWINDOWS().size(), 1u);  // the missing file is passed over
    EXPECT_TRUE(padModeOf(*shell).CHILDWINDOWS().front()->padText().contains("Bırakılan rapor"));
}

TEST_F(ShellStart, AReportPadThatKeepsItsTextKeepsTheProgramOpen) {
    ASSERT_TRUE(start());
    dropReport();
    ASSERT_EQ(padModeOf(*shell).CHILDWINDOWS().size(), 1u);
    padModeOf(*shell).CHILDWINDOWS().front()->LCHANGE(true);

    // The pad's save question is cancelled: the pad keeps its text and the exit is not even asked.
    const auto before = prompter.messages.size();
    prompter.queue(Answer::Cancel);
    EXPECT_FALSE(shell->close());
    ASSERT_EQ(prompter.messages.size(), before + 1);
    EXPECT_EQ(prompter.last().caption, "Uyarı...");
    EXPECT_EQ(padModeOf(*shell).CHILDWINDOWS().size(), 1u);
}

TEST_F(ShellStart, OptimalSolutionWithNoRationOpenDoesNothing) {
    ASSERT_TRUE(start());
    ASSERT_FALSE(shell->fileCommands().isOpen());
    session.problem.setNutrientSystem(NutrientSystem::None);
    const auto before = prompter.messages.size();
    shell->OPTIMAL_COZUM();
    EXPECT_EQ(prompter.messages.size(), before);
}

TEST_F(ShellStart, MatrixChoiceWithTheReportPadMenuShownDoesNothing) {
    ASSERT_TRUE(start());
    const fs::path file = dir / "RAPOR.TXT";
    std::ofstream(file) << "Rapor";
    session.lastReport.cLastReportFile = file.string();
    shell->REPORTPAD();
    ASSERT_TRUE(padModeOf(*shell).inPadMode());
    ASSERT_EQ(shell->action("RMSEC_PRG"), nullptr);
    shell->runCommand("RMSEC_PRG");
    EXPECT_TRUE(session.cRefMatrixType.empty());
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A command whose rule fails is off in the menu, on the toolbar and in the navigation bar alike, and
// the shell follows a ration whose feeds are deleted without being told.
TEST_F(ShellStart, ACommandsStateIsTheSameInTheMenuTheToolbarAndTheNavigationBar) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start());
    OKOLBARDLG* panel = shell->GETOBDLG();
    ASSERT_TRUE(panel);
    auto barItem = [&](const char* header, const char* name) {
        return panel->bar()->GETHEADERFROMSYMBOL(header)->GETITEMFROMSYMBOL(name);
    };
    auto button = [&](const char* command) {
        return shell->toolbar()->widgetForAction(shell->action(command));
    };
    auto expectEverywhere = [&](bool on) {
        EXPECT_EQ(shell->isCommandEnabled("OPTIMAL_COZUM"), on);
        EXPECT_EQ(enabled("OPTIMAL_COZUM"), on);
        ASSERT_TRUE(button("OPTIMAL_COZUM"));
        EXPECT_EQ(button("OPTIMAL_COZUM")->isEnabled(), on);
        EXPECT_EQ(barItem("COZUM", "OPTIMAL_COZUM")->ISENABLED(), on);
    };
    expectEverywhere(false);
    EXPECT_FALSE(shell->runCommand("OPTIMAL_COZUM"));

    ASSERT_TRUE(shell->DOOPENFILE(dir / "r" / "UC YEM.RVD"));
    expectEverywhere(true);
    EXPECT_TRUE(barItem("IKILI_PENCERELER", "YM_BM_GIRIS")->ISENABLED());

    // Down to one feed: the solution goes off everywhere; the active-matrix report keeps its state.
    session.problem.deleteFeed(2);
    session.problem.deleteFeed(1);
    expectEverywhere(false);
    EXPECT_FALSE(session.problem.results().lCanSolve);
    EXPECT_TRUE(enabled("AMATREPORT"));
    EXPECT_TRUE(barItem("VERI_RAPOR", "AMATREPORT")->ISENABLED());

    EXPECT_TRUE(barItem("AKTIF_PROBLEM_GIRISLERI", "BM_GIRIS")->ISENABLED());
    // A second feed again: the solution comes back everywhere, and no window had to ask for it.
    session.problem.addFeed({padRight("Yulaf", 30)}, "Yulaf");
    expectEverywhere(true);
    // The comparison window's command follows its rule like the other window commands.
    EXPECT_TRUE(enabled("YM_BM_GIRIS"));
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// A window's menu runs its own command with itself as context, and the shell's for what it lacks.
TEST_F(ShellStart, AWindowsMenuRunsItsOwnCommandsAndTheShellsAsFallback) {
    ASSERT_TRUE(start());
    QWidget window;
    QWidget* ranOn = nullptr;
    CommandRegistry own;
    Command save;
    save.id = "KAYDET";  // the shell has a KAYDET too, which is off without a ration
    save.run = [&](CommandContext& c) { ranOn = c.window; };
    own.add("BYM_GIR_WIN", save);
    ASSERT_TRUE(shell->runCommand(*own.lookup("BYM_GIR_WIN", "KAYDET"), &window));
    EXPECT_EQ(ranOn, &window);

    const Command* help = programCommands().lookup("BYM_GIR_WIN", "HELPINDEX");
    ASSERT_TRUE(help);
    ASSERT_TRUE(shell->runCommand(*help, &window));
    EXPECT_NE(prompter.last().text.find("yardım dosyası yok"), std::string::npos);
    EXPECT_FALSE(shell->runCommand(*programCommands().lookup("BYM_GIR_WIN", "KAYDET"), &window));
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

using test::DescRow;
using test::num;

// The farm's base library: the three feeds of the ration fixture, Arpa with another price than the
// ration's and the silage a roughage, with the nutrient descriptions in field order.
void writeFarmLibrary(const fs::path& farmFolder) {
    test::writeMatrix(farmFolder, LibraryType::NQVZ27,
                      {{{"KOD", "1"},
                        {"YM_ADI", "Arpa"},
                        {"GRUBU", "Kesif"},
                        {"FIATI", num("0.4500")},
                        {"KM", num("87.0000")},
                        {"NE_L", num("1.9000")},
                        {"HP", num("95.0000")}},
                       {{"KOD", "2"},
                        {"YM_ADI", "Soya küspesi"},
                        {"GRUBU", "Kesif"},
                        {"KM", num("89.0000")},
                        {"NE_L", num("2.1000")},
                        {"HP", num("480.0000")}},
                       {{"KOD", "3"},
                        {"YM_ADI", "Mısır silajı"},
                        {"GRUBU", "Kaba"},
                        {"KM", num("32.0000")},
                        {"NE_L", num("1.2000")},
                        {"HP", num("150.0000")}}});
    test::writeDescriptions(farmFolder, LibraryType::NQVZ27,
                            {{"KM", "%", 2},
                             {"TSBM", "%", 2},
                             {"NE_Y", "Mcal/Kg", 3},
                             {"NE_K", "Mcal/Kg", 3},
                             {"NE_L", "Mcal/Kg", 3},
                             {"ME_RU", "Mcal/Kg", 3},
                             {"HP", "g/Kg", 1}});
}

// Writes settings into the store before the program starts, as an earlier run would have left them.
void presetSettings(const fs::path& home, const std::vector<std::pair<std::string, std::string>>& values) {
    ScriptedPrompter quiet;
    REGFREECONTROL store(home / ".config" / "navo-qvz", kSettingsStoreName, quiet);
    ASSERT_TRUE(store.RESULT());
    for (const auto& [key, value] : values) ASSERT_TRUE(store.PUTSTR(key, value));
    ASSERT_TRUE(store.KAPAT());
}

std::string trimmedCell(const std::string& s) {
    return trimText(s);
}

// With "Hazır Matris" set, an opened ration takes its prices and values from the farm's library.
TEST_F(ShellStart, TheReadyMatrixSettingGivesAnOpenedRationTheLibrarysPrices) {
    fs::create_directories(dir / "ev" / ".config" / "navo-qvz");
    presetSettings(dir / "ev", {{"ORrmdo", "1"}});
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start());
    ASSERT_TRUE(session.settings.lReadyMatrixSource);
    writeFarmLibrary(session.folders.cFarmFolder);

    ASSERT_TRUE(shell->DOOPENFILE(dir / "r" / "UC YEM.RVD"));
    EXPECT_EQ(errorsOf(prompter), "");
    const RationProblem& p = session.problem;
    EXPECT_EQ(trimmedCell(p.feeds()[0][columnIndex(FeedColumn::Price)]),
              "0.4500");  // the library's, not 0.3000
    EXPECT_EQ(trimmedCell(p.feeds()[2][columnIndex(FeedColumn::Price)]),
              "0.1500");                                  // the library has none: the file's
    EXPECT_EQ(numberTextValue(p.matrix()[3][1]), 480.0);  // HP of the soya meal
    EXPECT_TRUE(p.lMatrixChanged());                      // the rebuilt ration is offered for saving
    // Only looked at, it is offered for saving with the reason the user did not make.
    prompter.queue(Answer::No);
    ASSERT_TRUE(shell->FILECLOSE());
    EXPECT_EQ(prompter.last().text,
              "UC YEM.RVD dosyasındaki veriler değişti (fiyatlar kitaplıktan güncellendi)...\n\n"
              "Kaydetmek istiyor musunuz?");
    ASSERT_TRUE(shell->DOOPENFILE(dir / "r" / "UC YEM.RVD"));

    // A feed the library does not know is put to the user: dropped here, the ration opens without it.
    for (const auto part : {ProblemPart::Matrix, ProblemPart::Feeds, ProblemPart::Nutrients})
        session.problem.clearChanged(part);
    RationData other = test::threeFeedProblem();
    other.aFeedNames[1] = "Bilinmeyen yem";
    other.aFeedRows[1][columnIndex(FeedColumn::Name)] = padRight("Bilinmeyen yem", 30);
    test::writeRationFile(dir / "r" / "DORT.RVD", other);
    std::vector<QString> asked;
    shell->nameMatcher().show = [&](CB_HSEC& d) {
        asked.push_back(d.windowTitle());
        return 2;  // "Atla..."
    };
    prompter.queue(Answer::No);  // the rebuilt first ration is not saved
    ASSERT_TRUE(shell->DOOPENFILE(dir / "r" / "DORT.RVD"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Yem Maddeleri Eşleştirme");
    EXPECT_EQ(session.problem.feedNames(), (std::vector<std::string>{"Arpa", "Mısır silajı"}));
}

// Without the setting the ration keeps its own prices, library or not.
TEST_F(ShellStart, WithoutTheReadyMatrixSettingTheRationKeepsItsOwnPrices) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start());
    writeFarmLibrary(session.folders.cFarmFolder);
    ASSERT_TRUE(shell->DOOPENFILE(dir / "r" / "UC YEM.RVD"));
    EXPECT_EQ(trimmedCell(session.problem.feeds()[0][columnIndex(FeedColumn::Price)]), "0.3000");
    EXPECT_FALSE(session.problem.lMatrixChanged());
}

// A ration in the farm's register gets its chosen feeds split by the library's roughage list.
TEST_F(ShellStart, ARegisteredRationsReportListsItsRoughageUnderKabaYemler) {
    ASSERT_TRUE(start());
    writeFarmLibrary(session.folders.cFarmFolder);
    test::writeRationFile(dataFolder() / "UC YEM.RVD", test::threeFeedProblem());
    RegisterRecord record;
    record.RASCODE = "UC-1";
    record.RASNAME = "Üç yem";
    record.RASVTYPE = "NRC";
    record.FILENAME = "UC YEM.RVD";
    ASSERT_EQ(ADDFEEDKOD(session.folders, session.farm, prompter, record), AddRationStatus::Added);
    ASSERT_TRUE(shell->DOOPENFILE(dataFolder() / "UC YEM.RVD"));
    shell->services().openReportPad = [](SSHELLWINDOW&, const fs::path&, PadChildren) {};
    shell->dialogs().askReportParameters = [](QWidget*, RationProblem&, const UnitSettings&) {
        return std::optional<ReportParameters>(ReportParameters{});
    };
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    const std::string& text = session.lastReport.cLastReportText;
    const auto roughages = text.find("KABA YEMLER:");
    const auto concentrates = text.find("KESİF YEMLER:");
    ASSERT_NE(roughages, std::string::npos);
    ASSERT_NE(concentrates, std::string::npos);
    const auto silage = text.find("Mısır silajı", roughages);
    EXPECT_LT(silage, concentrates);
    EXPECT_GT(text.find("Soya küspesi", roughages), concentrates);
    EXPECT_TRUE(session.lRoughageSplit);
    EXPECT_EQ(errorsOf(prompter), "");
}

// A new ration is made for one animal: the report dialog offers 1 and the report counts one head.
TEST_F(ShellStart, ANewRationsReportCountsOneAnimal) {
    ASSERT_TRUE(start());
    shell->dialogs().askNewRation = newRationAnswer("Y1", "Yeni", "yeni");
    shell->YENIDOSYAGIR();
    ASSERT_TRUE(shell->fileCommands().isOpen());
    EXPECT_EQ(session.problem.rationParams()[1], "1.000");
    // The feeds and nutrients the entry windows would add.
    RationData filled = test::threeFeedProblem();
    filled.aRationParams = session.problem.rationParams();
    session.problem.replaceData(std::move(filled));
    shell->MI_ENADISABLE();
    shell->services().openReportPad = [](SSHELLWINDOW&, const fs::path&, PadChildren) {};
    // The real report dialog, confirmed as it opens.
    QString shownCount;
    test::whenModal<GRPARMGIR_WIN>([&](GRPARMGIR_WIN* d) {
        shownCount = d->HAYSAY()->text();
        d->okButton()->click();
    });
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(shownCount, "1.000");
    const std::string& text = session.lastReport.cLastReportText;
    EXPECT_NE(text.find("1 Hay."), std::string::npos);
    EXPECT_EQ(text.find("1000 Hay."), std::string::npos);
}

// A 500 kg mixer kept in the settings: the report dialog starts on it, and picking the mixer by
// keyboard and confirming with Return gives a report of 500 kg loads.
TEST_F(ShellStart, TheSettingsMixerCapacityGivesItsMixerReport) {
    fs::create_directories(dir / "ev" / ".config" / "navo-qvz");
    presetSettings(dir / "ev", {{"ORMixCapa", "500.00"}, {"ORRapFor", "1,"}});
    ASSERT_TRUE(start());
    shell->dialogs().askNewRation = newRationAnswer("Y1", "Yeni", "yeni");
    shell->YENIDOSYAGIR();
    ASSERT_TRUE(shell->fileCommands().isOpen());
    RationData filled = test::threeFeedProblem();
    filled.aRationParams = session.problem.rationParams();
    session.problem.replaceData(std::move(filled));
    shell->MI_ENADISABLE();
    shell->services().openReportPad = [](SSHELLWINDOW&, const fs::path&, PadChildren) {};
    QString shownCapacity;
    test::whenModal<GRPARMGIR_WIN>([&](GRPARMGIR_WIN* d) {
        shownCapacity = d->CB_KKAPAS()->currentText();
        QTest::keyClick(d->RB_KKAPAS(), Qt::Key_Space);
        d->CB_KKAPAS()->setFocus();
        QTest::keyClick(d->CB_KKAPAS(), Qt::Key_Return);
    });
    ASSERT_TRUE(shell->runCommand("OPTIMAL_COZUM"));
    EXPECT_EQ(shownCapacity, "  500");
    const std::string& text = session.lastReport.cLastReportText;
    const auto at = text.find("TOPLAM (Kg)");
    ASSERT_NE(at, std::string::npos);
    const std::string total = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(total.find(" 500.00 "), std::string::npos) << total;
    EXPECT_NE(text.find("Karıştı-"), std::string::npos);
}

// Report sections "2,5" stored without a trailing comma turn on both sections.
TEST_F(ShellStart, StoredReportSectionsCountTheirLastItem) {
    fs::create_directories(dir / "ev" / ".config" / "navo-qvz");
    presetSettings(dir / "ev", {{"ORRapFor", "2,5"}});
    ASSERT_TRUE(start());
    EXPECT_EQ(session.settings.aReportSectionFlags,
              (std::array<bool, 6>{false, true, false, false, true, false}));
}

// Ctrl+E and the toolbar's report-editor button with no report yet open an empty untitled pad.
TEST_F(ShellStart, TheReportEditorWithoutAReportOpensAnEmptyUntitledPad) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(session.lastReport.cLastReportFile.empty());
    QAction* viewer = shell->action("CURRENTVIEWER");
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->shortcut(), QKeySequence("Ctrl+E"));
    ASSERT_TRUE(shell->toolbar()->widgetForAction(viewer));
    viewer->trigger();
    ASSERT_TRUE(padModeOf(*shell).inPadMode());
    ASSERT_EQ(padModeOf(*shell).CHILDWINDOWS().size(), 1u);
    EXPECT_EQ(padModeOf(*shell).CHILDWINDOWS().front()->CFNAME(), "Adsız1");
    EXPECT_TRUE(padModeOf(*shell).CHILDWINDOWS().front()->padText().isEmpty());
}

// The help opens in the desktop's program at the topic's anchor, through a small page that moves on to
// it (the desktop's opener drops a URL's anchor); with no program for HTML pages, in the program's own
// reader at the topic.
TEST_F(ShellStart, TheHelpOpensAtItsTopic) {
    fs::create_directories(dir / "kur" / "help");
    std::ofstream(dir / "kur" / "help" / "NAVO_Qvz27.html")
        << "<html><body><h2 id=\"icindekiler\">İçindekiler</h2><p><a href=\"#dizin\">Dizin</a></p>"
        << std::string(200, '\n')
        << "<h2 id=\"dizin\">Dizin</h2><h2 id=\"rapor-editoru\">Rapor</h2></body></html>";
    ASSERT_TRUE(start());
    shell->services().helpTopicFolder = dir / "run";
    std::vector<std::string> targets;  // where the opened pages move on to
    bool opens = true;
    shell->services().helpOpener = [&](const std::string& opened) {
        EXPECT_EQ(fs::path(opened).parent_path(), dir / "run");
        std::ifstream in(opened);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        const auto at = text.find("url=");
        targets.push_back(at == std::string::npos ? text : text.substr(at + 4, text.find('"', at) - at - 4));
        return std::vector<std::string>{opens ? "true" : "false"};
    };
    const std::string page =
        QUrl::fromLocalFile(QString::fromStdString((dir / "kur" / "help" / "NAVO_Qvz27.html").string()))
            .toString(QUrl::FullyEncoded)
            .toStdString();
    shell->runCommand("HELPINDEX");
    shell->runCommand("HELPCONTENTS");
    const auto before = prompter.messages.size();
    dropReport();  // the report pad's context help
    padModeOf(*shell).RE_CONTEXTHELP();
    EXPECT_EQ(targets,
              (std::vector<std::string>{page + "#dizin", page + "#icindekiler", page + "#rapor-editoru"}));
    EXPECT_EQ(prompter.messages.size(), before);
    QTest::qWait(300);  // the openers have ended with 0
    EXPECT_FALSE(shell->helpReader());

    opens = false;  // no program for HTML pages
    padModeOf(*shell).RE_CONTEXTHELP();
    EXPECT_EQ(prompter.messages.size(), before);
    QTRY_VERIFY(shell->helpReader());
    navo::HelpReader* reader = shell->helpReader();
    ASSERT_TRUE(reader);
    EXPECT_TRUE(reader->isVisible());
    EXPECT_EQ(reader->browser()->source().toString(QUrl::FullyEncoded).toStdString(),
              page + "#rapor-editoru");
    EXPECT_TRUE(reader->browser()->toPlainText().contains(QStringLiteral("İçindekiler")));
    EXPECT_TRUE(reader->browser()->isReadOnly());
    // Another topic moves the same reader.
    shell->runCommand("HELPCONTENTS");
    QTRY_COMPARE(reader->browser()->source().fragment(), QStringLiteral("icindekiler"));
    EXPECT_EQ(shell->helpReader(), reader);

    // F1 in a modal dialog: the reader opens over the dialog, which would block a window of the shell.
    QPointer<navo::HelpReader> shellReader = reader;
    NavoDialog dialog(shell.get());
    dialog.setHelpTopic("HelpIndex");
    QPointer<navo::HelpReader> overDialog;
    test::whenModal<NavoDialog>([&](NavoDialog* d) {
        QTest::keyClick(d, Qt::Key_F1);
        QTRY_VERIFY(shell->helpReader() && shell->helpReader()->parentWidget() == d);
        overDialog = shell->helpReader();
        d->reject();
    });
    dialog.exec();
    ASSERT_TRUE(overDialog);
    EXPECT_EQ(overDialog->parentWidget(), &dialog);
    EXPECT_EQ(overDialog->browser()->source().fragment(), QStringLiteral("dizin"));
    QTRY_VERIFY(!shellReader);  // one reader at a time
}

// F1 in a dialog of the start that no window owns (the log-in, the update check) opens the help before
// the shell exists; afterwards such a dialog reaches the shell's help.
TEST_F(ShellStart, F1InADialogOfTheStartOpensTheHelp) {
    fs::create_directories(dir / "kur" / "help");
    std::ofstream(dir / "kur" / "help" / "NAVO_Qvz27.html")
        << "<html><body><h2 id=\"dizin\">Dizin</h2></body></html>";
    QPointer<navo::HelpReader> atLogin;
    options.login = [&](Session& s, Prompter& p, StartupWork& w) {
        QDialog login;
        EXPECT_TRUE(openDialogHelp(&login));
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* reader = qobject_cast<navo::HelpReader*>(top)) atLogin = reader;
        return baseFarmLogin(s, p, w);
    };
    ASSERT_TRUE(start());
    ASSERT_TRUE(atLogin);
    EXPECT_EQ(atLogin->browser()->source().fragment(), QStringLiteral("dizin"));
    atLogin->close();

    shell->services().helpOpener = nullptr;
    QDialog later;
    EXPECT_TRUE(openDialogHelp(&later));
    ASSERT_TRUE(shell->helpReader());
    EXPECT_EQ(shell->helpReader()->browser()->source().fragment(), QStringLiteral("dizin"));
    shell.reset();
    EXPECT_FALSE(openDialogHelp(&later));
}

// F1 in each of the program's own dialogs, opened as a user opens it, shows the shipped help at the
// dialog's own section or item, one that the page's index links to: the log-in, "Aç...", "Farklı
// Kaydet", the settings, the report data, the register in both modes, the new data file, both farm
// dialogs, both user dialogs and the about box.
TEST_F(ShellStart, F1InEachDialogOpensItsOwnPlaceInTheHelp) {
    const fs::path shipped = fs::path(NAVO_SHIPPED_DATA_DIR).parent_path() / "help" / "NAVO_Qvz27.html";
    fs::create_directories(dir / "kur" / "help");
    fs::copy_file(shipped, dir / "kur" / "help" / "NAVO_Qvz27.html");
    std::ifstream pageIn(shipped);
    const std::string page{std::istreambuf_iterator<char>(pageIn), {}};
    DialogHelpKey::install();  // as the program's start does: F1 in Qt's own dialogs too
    // F1 where the dialog's focus is; the anchor the help reader (over the dialog) then shows.
    const auto f1In = [](QDialog* d) {
        QWidget* focus = d->focusWidget();
        QTest::keyClick(focus ? focus : d, Qt::Key_F1);
        const auto* reader = d->findChild<navo::HelpReader*>();
        return reader ? reader->browser()->source().fragment().toStdString() : std::string("(yardım yok)");
    };

    std::string atLogIn;
    options.login = dialogLogin;
    test::whenModal<ISLETMEGIRDLG>([&](ISLETMEGIRDLG* d) {
        atLogIn = f1In(d);
        QTest::keyClicks(d->passwordBox(), QStringLiteral("qx57"));
        QTest::keyClick(d->passwordBox(), Qt::Key_Return);
    });
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start({"navo-qvz", (dir / "r" / "UC YEM.RVD").string()}));
    EXPECT_EQ(atLogIn, "baslangic");
    shell->services().helpOpener = nullptr;  // the program's own reader shows the help
    // A ration file of the farm that its register lacks, for the register's completion mode.
    test::writeRationFile(dataFolder() / "KAYITSIZ.RVD", test::threeFeedProblem());

    struct Case {
        const char* command;
        const char* title;  // the dialog's caption (a solve shows its progress box first)
        const char* anchor;
    };
    const Case cases[] = {
        {"FILEOPEN", "Aç...", "ac"},
        {"FKAYDET", "Farklı Kaydet", "farkli-kaydet"},
        {"OAYARYAP", "Ayarlar Diyalogu", "ayarlar"},
        {"OPTIMAL_COZUM", "Rapor Verileri", "rapor-verileri"},
        {"EXDORASBILGOR", "Kayıtlı Rasyon Bilgileri", "kayitli-rasyonlar"},
        {"EXDOKODEKLE", "Eksik Rasyon Bilgisi Ekle Diyaloğu", "rasyon-bilgisi-ekle"},
        {"YENIDOSYAGIR", "Yeni Veri Dosyası Aç", "yeni-veri-dosyasi"},
        {"TEMELISLBILDEG", "Temel İşletme Bilgileri", "temel-isletme"},
        {"YENIISLETMEAC", "Yeni İşletme Aç", "yeni-isletme"},
        {"ADDNEWUSER", "Yeni Kullanıcı Ekle", "yeni-kullanici"},
        {"CHANGEUANDP", "Ad ve Parola Değiştir", "ad-parola"},
        {"OHAKKINDA", "Hakkında...", "hakkinda"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::string shown = "(diyalog yok)";
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || d->windowTitle() != QString::fromUtf8(c.title)) return;
            poll.stop();
            shown = f1In(d);
            d->reject();
        });
        poll.start();
        ASSERT_TRUE(shell->runCommand(c.command));
        poll.stop();
        EXPECT_EQ(shown, c.anchor) << c.title;
        EXPECT_NE(page.find("id=\"" + std::string(c.anchor) + "\""), std::string::npos);
    }
    EXPECT_NE(page.find("id=\"baslangic\""), std::string::npos);
    EXPECT_EQ(errorsOf(prompter), "");
}

// An opener that fails only after seconds (the desktop's generic opener without a browser): the program
// goes on meanwhile, and the reader shows the page once the opener has failed. An opener still running
// after its patience counts as showing the page. Escape and Ctrl+W close the reader.
TEST_F(ShellStart, TheReaderShowsTheHelpWhenTheOpenerFailsLate) {
    fs::create_directories(dir / "kur" / "help");
    std::ofstream(dir / "kur" / "help" / "NAVO_Qvz27.html")
        << "<html><body><h2 id=\"dizin\">Dizin</h2><h2 id=\"icindekiler\">İçindekiler</h2></body></html>";
    ASSERT_TRUE(start());
    shell->services().helpTopicFolder = dir / "run";
    const fs::path opener = dir / "opener";
    const auto failingAfter = [&](const char* seconds) {
        std::ofstream(opener)
            << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nsleep " << seconds
            << "\nexit 4\n";
        fs::permissions(opener, fs::perms::owner_all);
        shell->services().helpOpener = [&](const std::string& page) {
            return std::vector<std::string>{opener.string(), page};
        };
    };

    failingAfter("3");
    testing::internal::CaptureStderr();
    shell->runCommand("HELPINDEX");
    EXPECT_FALSE(shell->helpReader());  // the opener still runs: nothing waited for it
    QTRY_VERIFY_WITH_TIMEOUT(shell->helpReader(), 15000);
    // The opener's complaint is in the program's log, not on the terminal.
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("xdg-open"), std::string::npos);
    std::ifstream logged(dir / "navo-qvz.log");
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(logged), {}).find("xdg-open: no method available"),
              std::string::npos);
    QPointer<navo::HelpReader> reader = shell->helpReader();
    EXPECT_TRUE(reader->isVisible());
    EXPECT_EQ(reader->browser()->source().fragment(), QStringLiteral("dizin"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(reader));
    QTest::keyClick(reader->browser(), Qt::Key_Escape);
    QTRY_VERIFY(!reader);

    // An opener that cannot start at all: the reader at once.
    shell->services().helpOpener = [&](const std::string&) {
        return std::vector<std::string>{(dir / "no-such-opener").string()};
    };
    shell->runCommand("HELPCONTENTS");
    reader = shell->helpReader();
    ASSERT_TRUE(reader);
    ASSERT_TRUE(QTest::qWaitForWindowActive(reader));
    QTest::keyClick(reader->browser(), Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY(!reader);

    // Still running after the patience: the page counts as shown, and no reader follows.
    failingAfter("1");
    shell->services().helpOpenerPatience = std::chrono::milliseconds(100);
    shell->runCommand("HELPINDEX");
    QTest::qWait(1800);
    EXPECT_FALSE(shell->helpReader());
}

// The nutrient decimals come from the library of the ration that is open.
TEST_F(ShellStart, TheNutrientDecimalsFollowTheOpenRationsLibrary) {
    fs::create_directories(dir / "r");
    test::writeRationFile(dir / "r" / "UC YEM.RVD", test::threeFeedProblem());
    ASSERT_TRUE(start());
    EXPECT_TRUE(session.aNutrientDecimals.empty());
    // A farm without a library opens the ration without a word about it.
    ASSERT_TRUE(shell->DOOPENFILE(dir / "r" / "UC YEM.RVD"));
    EXPECT_TRUE(session.aNutrientDecimals.empty());
    EXPECT_EQ(errorsOf(prompter), "");
    shell->runCommand("FILECLOSE");

    writeFarmLibrary(session.folders.cFarmFolder);
    ASSERT_TRUE(shell->DOOPENFILE(dir / "r" / "UC YEM.RVD"));
    // One record for each nutrient field of the library's matrix, each with its own decimals.
    auto decimalsOf = [&](const std::string& name) -> std::optional<int> {
        for (const auto& d : session.aNutrientDecimals)
            if (d.abbreviation == name) return d.decimals;
        return std::nullopt;
    };
    ASSERT_FALSE(session.aNutrientDecimals.empty());
    EXPECT_EQ(session.aNutrientDecimals[0], (NutrientDecimals{1, "KM", 2}));
    EXPECT_EQ(decimalsOf("NE_L"), 3);
    EXPECT_EQ(decimalsOf("HP"), 1);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

// "&Matris Yazımı" opens the chosen library in its editor, whose menu stands in for the shell's while
// it is open; a second call brings the same editor forward, and closing gives the shell's menu back.
TEST_F(ShellStart, TheLibraryEditorOpensOncePerLibraryWithItsOwnMenu) {
    ASSERT_TRUE(start());
    writeFarmLibrary(session.folders.cFarmFolder);
    EXPECT_FALSE(enabled("RM_YAZIM"));
    shell->runCommand("RMSEC_PRG");
    ASSERT_TRUE(enabled("RM_YAZIM"));
    ASSERT_TRUE(shell->runCommand("RM_YAZIM"));
    QMdiSubWindow* sub = shell->GETDATAWINDOW("RM_EDIT_WINDOW:MATKUMAD7.DBF");
    ASSERT_TRUE(sub);
    auto* editor = qobject_cast<RM_EDIT_WINDOW*>(sub->widget());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), "Kuru Madde Esaslı Referans Matris Yazımı");
    EXPECT_EQ(editor->model().rowCount(), 3);
    EXPECT_FALSE(shell->SHOWLEFTPANE());
    EXPECT_EQ(shell->action("KAYDET"), nullptr);
    EXPECT_EQ(shell->windowMenuOwner(), editor);
    EXPECT_EQ(shell->menuBar()->actions().front()->text(), "&Dosya");
    ASSERT_TRUE(shell->runCommand("RM_YAZIM"));
    EXPECT_EQ(shell->GETDATAWINDOWS().size(), 1);

    // The editor's help runs in the shell: no help file here, and it says so.
    editor->action("CONTEXTHELP")->trigger();
    EXPECT_NE(prompter.last().text.find("yardım dosyası yok"), std::string::npos);

    // Saving through the editor's menu, then closing it through its menu.
    editor->grid()->goTo(0, 3);
    editor->model().setData(editor->model().index(0, 3), "12,5");
    editor->action("PBKAYDET")->trigger();
    EXPECT_EQ(prompter.last().text, "Değişiklikler Referans Matris'e kaydedildi...");
    prompter.queue(Answer::No);  // no backup
    editor->action("CLOSE")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell->GETDATAWINDOWS().isEmpty());
    EXPECT_TRUE(shell->SHOWLEFTPANE());
    ASSERT_TRUE(shell->action("RM_YAZIM"));
    EXPECT_TRUE(enabled("RM_YAZIM"));
    EXPECT_TRUE(shell->action("RMSEC_PRG")->isChecked());

    // A library the farm lacks is created first, on the shipped description table, and opens with its
    // one record.
    fs::copy_file(fs::path(NAVO_SHIPPED_DATA_DIR) / "NASEMBMDESC.DBF",
                  session.folders.cFarmFolder / "NASEMBMDESC.DBF", fs::copy_options::overwrite_existing);
    shell->runCommand("RMSEC_NASEM");
    ASSERT_TRUE(shell->runCommand("RM_YAZIM"));
    sub = shell->GETDATAWINDOW("RM_EDIT_WINDOW:NASEMKUMAD.DBF");
    ASSERT_TRUE(sub) << errorsOf(prompter);
    EXPECT_EQ(qobject_cast<RM_EDIT_WINDOW*>(sub->widget())->model().rowCount(), 1);
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shell->action("RM_YAZIM"));
}

// A user's walk through the editor of the program's library: type, copy and paste, move, find, column
// arithmetic, save, close, and open it again to find every change.
TEST_F(ShellStart, TheLibraryEditorWalkKeepsEveryChangeAcrossAReopening) {
    ASSERT_TRUE(start());
    writeFarmLibrary(session.folders.cFarmFolder);
    shell->runCommand("RMSEC_PRG");
    ASSERT_TRUE(shell->runCommand("RM_YAZIM"));
    auto editorOf = [&] {
        QMdiSubWindow* sub = shell->GETDATAWINDOW("RM_EDIT_WINDOW:MATKUMAD7.DBF");
        return sub ? qobject_cast<RM_EDIT_WINDOW*>(sub->widget()) : nullptr;
    };
    RM_EDIT_WINDOW* editor = editorOf();
    ASSERT_TRUE(editor);
    const LibraryTable& table = editor->table();
    const int price = static_cast<int>(table.columnOf("FIATI").value());
    const int km = static_cast<int>(table.columnOf("KM").value());
    const int name = static_cast<int>(table.columnOf("YM_ADI").value());
    auto shown = [&](int row, int column) { return editor->model().index(row, column).data().toString(); };

    // Typing "0,5" into the price of the silage.
    editor->grid()->goTo(2, price);
    QTest::keyClicks(editor->grid(), "0");
    QLineEdit* cellEditor = nullptr;
    for (QLineEdit* e : editor->grid()->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) cellEditor = e;
    ASSERT_TRUE(cellEditor);
    QTest::keyClicks(cellEditor, ",5");
    QTest::keyClick(cellEditor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(shown(2, price), "0.5000");
    // Copy the barley's dry matter into the soya's.
    editor->grid()->goTo(0, km);
    editor->action("COPY")->trigger();
    editor->grid()->goTo(1, km);
    editor->action("PASTE")->trigger();
    EXPECT_EQ(shown(1, km), "87.0000");
    // Move the silage to the top, then find the soya by its name.
    editor->grid()->goTo(2, km);
    editor->action("YMSEC")->trigger();
    editor->grid()->goTo(0, km);
    editor->action("YMKAYDIR")->trigger();
    EXPECT_EQ(shown(0, name), "Mısır silajı");
    QTest::keyClicks(editor->searchEdit(), "soya");
    EXPECT_EQ(editor->grid()->currentIndex().row(), 2);
    // Add 1 to the dry matter of every feed.
    editor->dialogs().columnArithmetic = [](QWidget*, const std::vector<std::string>&, const std::string&) {
        return ColumnArithmeticAnswer{"N", "+", "1"};
    };
    editor->grid()->goTo(0, km);
    prompter.queue(Answer::Yes);
    editor->action("COLMATHBM")->trigger();
    EXPECT_EQ(shown(0, km), "33.0000");
    // Close: save, and back up.
    prompter.queue(Answer::Yes);
    prompter.queue(Answer::Yes);
    editor->action("CLOSE")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shell->GETDATAWINDOWS().isEmpty());
    EXPECT_TRUE(fs::exists(session.folders.matrixBackupFolder() / "MATKUMAD7.DBF"));

    ASSERT_TRUE(shell->runCommand("RM_YAZIM"));
    editor = editorOf();
    ASSERT_TRUE(editor);
    EXPECT_EQ(shown(0, name), "Mısır silajı");
    EXPECT_EQ(shown(0, price), "0.5000");
    EXPECT_EQ(shown(0, km), "33.0000");
    EXPECT_EQ(shown(1, km), "88.0000");
    EXPECT_EQ(shown(2, km), "88.0000");
    EXPECT_EQ(shown(2, 0), "3");
}

QStringList menuTitles(QMenuBar* bar) {
    QStringList titles;
    for (QAction* a : bar->actions()) titles << a->text();
    return titles;
}

// The frame follows the active child: the editor's menu while it is active, a feed window's while that
// one is, and the shell's own once the editor is gone.
TEST_F(ShellStart, TheFrameShowsTheMenuOfTheActiveChildEditorOrFeedWindow) {
    ASSERT_TRUE(start());
    writeFarmLibrary(session.folders.cFarmFolder);
    shell->runCommand("RMSEC_PRG");
    ASSERT_TRUE(shell->runCommand("RM_YAZIM"));
    QMdiSubWindow* editorSub = shell->GETDATAWINDOW("RM_EDIT_WINDOW:MATKUMAD7.DBF");
    ASSERT_TRUE(editorSub);
    auto* editor = qobject_cast<RM_EDIT_WINDOW*>(editorSub->widget());
    const QStringList editorMenu{"&Dosya", "Ya&zım", "&Araçlar", "&Pencere", "&Yardım"};
    EXPECT_EQ(menuTitles(shell->menuBar()), editorMenu);

    // A feed window beside the editor.
    session.problem.replaceData(test::threeFeedProblem());
    auto* feeds = new BYM_GIR_WIN(*shell);
    QMdiSubWindow* feedSub = shell->mdiArea()->addSubWindow(feeds);
    feedSub->show();
    shell->mdiArea()->setActiveSubWindow(feedSub);
    EXPECT_EQ(shell->windowMenuOwner(), feeds);
    EXPECT_EQ(menuTitles(shell->menuBar()), (QStringList{"&Pencere", "Ya&zım", "&Araçlar", "&Yardım"}));
    EXPECT_EQ(editor->action("CUT"), nullptr);
    ASSERT_TRUE(feeds->menuAction("CUT"));

    // Back to the editor: its menu, toolbar and the states it gave its commands.
    shell->mdiArea()->setActiveSubWindow(editorSub);
    EXPECT_EQ(shell->windowMenuOwner(), editor);
    EXPECT_EQ(menuTitles(shell->menuBar()), editorMenu);
    EXPECT_EQ(feeds->menuAction("CUT"), nullptr);
    ASSERT_TRUE(editor->action("CUT"));
    EXPECT_EQ(editor->action("CUT")->shortcut(), QKeySequence("Ctrl+X"));
    EXPECT_FALSE(editor->action("YMKAYDIR")->isEnabled());
    editor->action("YMSEC")->trigger();
    shell->mdiArea()->setActiveSubWindow(feedSub);
    shell->mdiArea()->setActiveSubWindow(editorSub);
    EXPECT_TRUE(editor->action("YMKAYDIR")->isEnabled());
    // The editor's toolbar in the frame (the feed window's may still wait for its deletion).
    QToolBar* toolbar = nullptr;
    for (QToolBar* t : shell->findChildren<QToolBar*>("windowToolbar"))
        if (!t->actions().isEmpty() && t->actions().front()->objectName() == "CLOSE") toolbar = t;
    EXPECT_TRUE(toolbar);

    // The editor closes: the feed window that stays takes the frame; once it goes too, the shell's.
    editor->action("CLOSE")->trigger();  // nothing changed: no question
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(shell->windowMenuOwner(), feeds);
    feedSub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(shell->windowMenuOwner(), nullptr);
    EXPECT_TRUE(shell->action("RM_YAZIM"));
    EXPECT_TRUE(shell->toolbar());
}

// A shell that goes while a full-width editor, a feed window and a closed window waiting for its
// deletion are still open takes them with it cleanly, before anything of its own is gone.
TEST_F(ShellStart, AShellWithOpenChildrenIsDestroyedCleanly) {
    ASSERT_TRUE(start());
    writeFarmLibrary(session.folders.cFarmFolder);
    shell->runCommand("RMSEC_PRG");
    ASSERT_TRUE(shell->runCommand("RM_YAZIM"));
    QPointer<QMdiSubWindow> editorSub = shell->GETDATAWINDOW("RM_EDIT_WINDOW:MATKUMAD7.DBF");
    ASSERT_TRUE(editorSub);
    EXPECT_FALSE(shell->SHOWLEFTPANE());
    session.problem.replaceData(test::threeFeedProblem());
    QPointer<QMdiSubWindow> feedSub = shell->mdiArea()->addSubWindow(new BYM_GIR_WIN(*shell));
    feedSub->setAttribute(Qt::WA_DeleteOnClose);
    feedSub->show();
    QPointer<QMdiSubWindow> closedSub = shell->mdiArea()->addSubWindow(new BYM_GIR_WIN(*shell));
    closedSub->setAttribute(Qt::WA_DeleteOnClose);
    closedSub->show();
    closedSub->close();  // its deletion is still waiting in the event queue
    ASSERT_TRUE(closedSub);
    shell.reset();
    EXPECT_FALSE(editorSub);
    EXPECT_FALSE(feedSub);
    EXPECT_FALSE(closedSub);
}

}  // namespace
}  // namespace navo

namespace navo {
namespace {

TEST_F(ShellStart, ARationChosenInTheCodeComboOpensAfterTheHandlerReturns) {
    ASSERT_TRUE(start());
    shell->dialogs().askNewRation = newRationAnswer("R1", "Önce", "once");
    shell->YENIDOSYAGIR();
    shell->dialogs().askNewRation = newRationAnswer("R2", "Sonra", "sonra");
    shell->YENIDOSYAGIR();
    ASSERT_EQ(shell->fileCommands().oRationFile().path(), dataFolder() / "SONRA.RVD");
    const int first = shell->OCB()->findText("    1.- R1");
    ASSERT_GE(first, 0);
    shell->OCB()->setCurrentIndex(first);
    shell->LISTBOXSELECT();
    // Nothing is opened inside the selection's handler ...
    EXPECT_EQ(shell->fileCommands().oRationFile().path(), dataFolder() / "SONRA.RVD");
    // ... the chosen ration opens right after it.
    QApplication::processEvents();
    EXPECT_EQ(shell->fileCommands().oRationFile().path(), dataFolder() / "ONCE.RVD");
}

// Switching ration through the combo while an entry window is open: the combo shows the ration that
// opened, not "< Rasyon kodu >".
TEST_F(ShellStart, TheCodeComboShowsARationChosenWhileAWindowIsOpen) {
    ASSERT_TRUE(start());
    shell->dialogs().askNewRation = newRationAnswer("R1", "Önce", "once");
    shell->YENIDOSYAGIR();
    shell->dialogs().askNewRation = newRationAnswer("R2", "Sonra", "sonra");
    shell->YENIDOSYAGIR();
    shell->runCommand("YM_GIRIS");
    QApplication::processEvents();
    const int first = shell->OCB()->findText("    1.- R1");
    ASSERT_GE(first, 0);
    shell->OCB()->setCurrentIndex(first);
    shell->LISTBOXSELECT();
    QApplication::processEvents();
    ASSERT_EQ(shell->fileCommands().oRationFile().path(), dataFolder() / "ONCE.RVD");
    EXPECT_EQ(shell->OCB()->currentText().trimmed().toStdString(), "1.- R1");
}

// The save question names the file as it is, Turkish letters and all, however the ration was opened.
TEST_F(ShellStart, TheSaveQuestionKeepsTheTurkishLettersOfTheFileName) {
    ASSERT_TRUE(start());
    shell->openFirstWindow = false;
    shell->dialogs().askNewRation = newRationAnswer("ÖRNEK SÜT", "Örnek süt", "örnek süt boğa");
    shell->YENIDOSYAGIR();
    const fs::path file = shell->fileCommands().oRationFile().path();
    ASSERT_EQ(file.filename().string(), "ÖRNEK SÜT BOĞA.RVD");
    shell->FILECLOSE();
    for (const bool throughCombo : {false, true}) {
        if (throughCombo) {
            shell->OCB()->setCurrentIndex(1);
            shell->LISTBOXSELECT();
            QApplication::processEvents();
        } else {
            ASSERT_TRUE(shell->DOOPENFILE(file));
        }
        ASSERT_TRUE(shell->fileCommands().isOpen());
        session.problem.setRationParams({"G", "7"});
        prompter.queue(Answer::No);
        shell->FILECLOSE();
        EXPECT_EQ(prompter.last().text.substr(0, prompter.last().text.find(" dosyasındaki")),
                  "ÖRNEK SÜT BOĞA.RVD")
            << throughCombo;
    }
}

// The save question of a changed ration, when the ration is closed and when the program is left, for
// each answer: Cancel (also Escape and the title bar's close button) keeps the ration open with its
// changes, the file untouched and the program running, and brings back the feed window the close took
// away; Yes saves; No closes without saving. The question names the file as its caption does.
struct RationSaveCase {
    bool leave;  // leaving the program (after "Evet" to the exit question), else Dosya > Kapat
    Answer answer;
};

class RationSaveQuestion : public ShellStart, public ::testing::WithParamInterface<RationSaveCase> {};

TEST_P(RationSaveQuestion, CancelKeepsTheRationYesSavesNoDrops) {
    const RationSaveCase c = GetParam();
    fs::create_directories(dir / "r");
    const fs::path file = dir / "r" / "ÖRNEK SÜT RASYONU.RVD";
    test::writeRationFile(file, test::threeFeedProblem());
    const std::string before = test::readFileBytes(file);
    ASSERT_TRUE(start({"navo-qvz", file.string()}));
    shell->runCommand("YM_GIRIS");
    ASSERT_NE(shell->GETDATAWINDOW("BYM_GIR_WIN"), nullptr);
    session.problem.setFeedCell(0, FeedColumn::Price, "     0.3300");

    if (c.leave) prompter.queue(Answer::Yes);  // "çıkmak istediğinizden emin misiniz?"
    prompter.queue(c.answer);
    const bool closed = c.leave ? shell->close() : shell->FILECLOSE();
    const test::ShownMessage& asked = prompter.last();
    EXPECT_EQ(asked.caption, "Uyarı...");
    EXPECT_EQ(asked.text,
              "ÖRNEK SÜT RASYONU.RVD dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?");
    EXPECT_EQ(asked.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(closed, c.answer != Answer::Cancel);
    EXPECT_EQ(shell->fileCommands().isOpen(), c.answer == Answer::Cancel);

    RationProblem back;
    ScriptedPrompter quiet;
    RationFileViews views;
    RationFileCommands reread(back, quiet, views);
    ASSERT_TRUE(reread.DOOPENFILE(file));
    const std::string price = back.feeds()[0][columnIndex(FeedColumn::Price)];
    if (c.answer == Answer::Yes) {
        EXPECT_EQ(price, "     0.3300");
        return;
    }
    reread.CLOSEDATA();
    EXPECT_EQ(test::readFileBytes(file), before);
    if (c.answer != Answer::Cancel) return;
    // The program and the ration stay as they were, the change still to be saved, in the feed window.
    EXPECT_TRUE(shell->isVisible());
    EXPECT_TRUE(session.problem.lFeedsChanged());
    EXPECT_EQ(session.problem.feeds()[0][columnIndex(FeedColumn::Price)], "     0.3300");
    QApplication::processEvents();
    QMdiSubWindow* feeds = shell->GETDATAWINDOW("BYM_GIR_WIN");
    ASSERT_NE(feeds, nullptr);
    EXPECT_EQ(shell->mdiArea()->activeSubWindow(), feeds);
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, RationSaveQuestion,
    ::testing::Values(RationSaveCase{false, Answer::Cancel}, RationSaveCase{false, Answer::No},
                      RationSaveCase{false, Answer::Yes}, RationSaveCase{true, Answer::Cancel},
                      RationSaveCase{true, Answer::No}, RationSaveCase{true, Answer::Yes}));

TEST_F(ShellStart, TheCodeComboKeepsTheOpenRationsCodeAsWindowsComeAndGo) {
    ASSERT_TRUE(start());
    shell->dialogs().askNewRation = newRationAnswer("R1", "Önce", "once");
    shell->YENIDOSYAGIR();
    const QString code = shell->OCB()->currentText();
    ASSERT_EQ(code.trimmed(), "1.- R1");
    // The feed window brings its own menu; opening the nutrient window closes it, the shell's menu
    // comes back for a moment and the nutrient window's follows.
    shell->runCommand("YM_GIRIS");
    shell->runCommand("BM_GIRIS");
    QApplication::processEvents();
    EXPECT_EQ(shell->OCB()->currentText().toStdString(), code.toStdString());
    shell->CLOSECHILDREN();
    QApplication::processEvents();
    EXPECT_EQ(shell->OCB()->currentText().toStdString(), code.toStdString());
}

TEST_F(ShellStart, TheShellsButtonsLeaveItsToolbarAsAWindowShowsItsMenu) {
    ASSERT_TRUE(start());
    shell->dialogs().askNewRation = newRationAnswer("R1", "Önce", "once");
    shell->YENIDOSYAGIR();
    shell->runCommand("YM_GIRIS");
    // At once, not only when the shell's old menu bar is deleted: only the ration-code band stays.
    ASSERT_NE(shell->toolbar(), nullptr);
    for (QAction* a : shell->toolbar()->actions())
        EXPECT_TRUE(qobject_cast<QWidgetAction*>(a)) << a->objectName().toStdString();
    EXPECT_EQ(shell->OCB()->currentText().trimmed(), "1.- R1");
}

}  // namespace
}  // namespace navo
