// The windows' questions whose "Evet" deletes or overwrites data have "Hayır" as their default: an Enter
// pressed without reading keeps what the user has. Each row reaches its question through the window's
// own command and answers "Hayır".
#include <gtest/gtest.h>
#include <QApplication>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/program_commands.h"
#include "core/app/ration_fixture.h"
#include "core/entry/nutrient_rows.h"
#include "core/entry/ratio_rows.h"
#include "core/farms/farm_table.h"
#include "core/library/library_fixture.h"
#include "core/nutrition/nasem/nasem_sample_ration.h"
#include "fake_window_host.h"
#include "support/farm_folders.h"
#include "support/nasem_animals.h"
#include "ui/farms/register_dialog.h"
#include "ui/library/library_editor_window.h"
#include "ui/library/library_grid.h"
#include "ui/nutrition/nasem/nasem_window.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"
#include "ui/reports/report_pad.h"
#include "ui/windows/feed_window.h"
#include "ui/windows/row_commands.h"

namespace navo {
namespace {

namespace fs = std::filesystem;
using test::ScriptedPrompter;

// The rows need only that a file of this name exists, so its one byte of content has no meaning.
// The stream is a temporary and closes at the end of its statement, so the file is on disk when
// the function returns.
void put(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "x";
}

// The report pad's "Farklı Kaydet" dialog, answering one file.
class OneSave final : public PadFileDialogs {
  public:
    explicit OneSave(QString file) : file_(std::move(file)) {}
    // The suggested name and folder are ignored, so the pad gets the same existing file whatever
    // it proposes.
    SaveChoice saveAs(QWidget*, const QString&, const QString&) override { return {file_, 1}; }
    QString open(QWidget*, const QString&) override { return {}; }

  private:
    QString file_;
};

// A ration window on a fake host whose ration has a group and a ratio besides its feeds and nutrients.
void onFeedWindow(test::FakeWindowHost& host, const std::function<void(EntryWindow&)>& act) {
    // The ration is filled before the window is built on the host, so the window opens with its
    // rows in place. The three-feed ration brings no groups or ratios of its own, which makes the
    // added group and the added ratio row 0 of their lists.
    RationProblem& p = host.data.problem;
    p.replaceData(test::threeFeedProblem());
    TextRow group(kFullRowCells, kBlankCell);
    group[columnIndex(GroupColumn::Name)] = padRight("Tahıl", 20);
    p.addGroup(group);
    TextRow ratio(kFullRowCells, kBlankCell);
    ratio[0] = padRight("NE_L", 15);
    ratio[1] = padRight("HP", 15);
    p.addRatio(ratio);
    BYM_GIR_WIN window(host);
    // The window lives on this stack frame, so `act` must finish its work before it returns and
    // must not keep the reference.
    act(window);
    window.close();
}

struct Row {
    const char* place;
    std::function<void(test::FakeWindowHost&)> run;
    // Compared with starts_with, so a question may go on with further text after this.
    std::string question;  // the start of the question
};

TEST(LossQuestionsOfWindows, DefaultToNo) {
    const Row rows[] = {
        {"a register row and its file",
         [](test::FakeWindowHost& host) {
             // The startup checks get the prompter of FarmFolders and the dialog gets the host's.
             // A question asked by the checks therefore cannot use up the "Hayır" queued for the
             // delete question.
             test::FarmFolders f;
             f.placeSampleRations();
             farmStartupChecks(f.folders, f.farm, f.prompter);
             selectFarm(f.folders, f.farm, "Temel");
             IRASKODAD_EKLE_DLG d(nullptr, {f.folders, f.farm, host.prompts}, true);
             // A failed ASSERT in a lambda leaves only the lambda. The loop below still looks for
             // the question and then fails on its absence too.
             ASSERT_TRUE(d.ready());
             d.show();
             d.grid()->setCurrentIndex(d.model()->index(0, 0));
             d.deleteButton()->click();
             d.reject();
         },
         "Seçili rasyon kaydı siliniyor!"},
        {"a feed of the ration",
         [](test::FakeWindowHost& host) {
             onFeedWindow(host, [](EntryWindow& w) { deleteFeedAsked(w, 0); });
         },
         "Seçili Yem Maddesi Siliniyor!"},
        {"a group of the ration",
         [](test::FakeWindowHost& host) {
             onFeedWindow(host, [](EntryWindow& w) { deleteGroupAsked(w, 0); });
         },
         "Seçili yem maddesi grubu siliniyor!"},
        {"a nutrient of the ration",
         [](test::FakeWindowHost& host) {
             // Row 2 is NE_L. The nutrient window's delete refuses a reserved row such as KM with
             // a warning, so the row chosen here has to be an ordinary one.
             onFeedWindow(host, [](EntryWindow& w) { deleteNutrientAsked(w, 2, NutrientGrid::Window); });
         },
         std::string(kDeleteNutrientQuestion)},
        {"a ratio of the ration",
         [](test::FakeWindowHost& host) {
             onFeedWindow(host, [](EntryWindow& w) { deleteRatioAsked(w, 0); });
         },
         std::string(kDeleteRatioQuestion)},
        {"a feed of the library",
         [](test::FakeWindowHost& host) {
             // The clipboard and the frame are declared before the window, so they are destroyed
             // after it.
             DbfValue clipboard;
             LibraryEditorHost frame;
             frame.commands = &programCommands();
             RM_EDIT_WINDOW w(
                 test::libraryTable(LibraryType::NQVZ27, {{{"YM_ADI", "Arpa"}}}),
                 {host.prompts, clipboard, host.data.dir.path() / "farm", host.data.dir.path() / "yedek", {}},
                 frame, "Kuru Madde Esaslı Referans Matris Yazımı");
             w.grid()->goTo(0, 1);
             w.YMDELETE();
         },
         "Seçili yem maddesi siliniyor!"},
        {"a feed of the NASEM sample",
         [](test::FakeWindowHost& host) {
             NAS_SAMPLE_DWINDOW w(host);
             // The sample needs a feed and a current row first: the command deletes the selected
             // feed.
             w.ration().addFeeds({test::nasemFeed("Arpa", 88)});
             w.grid()->setCurrentIndex(w.grid()->model()->index(0, 0));
             w.DELETEFEEDING();
         },
         std::string(kNasemDeleteQuestion)},
        {"a NASEM sample file",
         [](test::FakeWindowHost& host) {
             put(host.data.folders.cFarmDataFolder / "inek.NSM");
             NAS_SAMPLE_DWINDOW w(host);
             // The extension is typed in small letters, while the file on disk and the question
             // have "inek.NSM". The row therefore also needs the typed name to come out with that
             // extension.
             w.fileDialogs.askNewName = [] { return std::optional<QString>(QStringLiteral("inek.nsm")); };
             w.FILENEW2();
         },
         "inek.NSM dosyası mevcut!"},
        {"a feed of the NRC sample",
         [](test::FakeWindowHost& host) {
             ORNEK_COZ_WIND w(host);
             w.ration().addFeeds({{DbfValue(1.0), DbfValue(std::string("Arpa"))}});
             w.YEMMADSIL();
         },
         "Seçili yem maddesi siliniyor!"},
        {"an NRC sample file, new",
         [](test::FakeWindowHost& host) {
             put(host.data.folders.cFarmDataFolder / "BIR.MAK");
             ORNEK_COZ_WIND w(host);
             // The name comes without an extension, and the question names BIR.MAK: the window
             // adds the extension before it looks for the file.
             w.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("BIR"); };
             w.FILENEW();
         },
         "BIR.MAK dosyası mevcut!"},
        {"an NRC sample file, saved as",
         [](test::FakeWindowHost& host) {
             const fs::path folder = host.data.folders.cFarmDataFolder;
             put(folder / "YEDEK.MAK");
             ORNEK_COZ_WIND w(host);
             w.dialogs().newFileName = [](QWidget*) { return std::optional<std::string>("BIR"); };
             // Saving under another name starts from an open sample, so one is made first. The
             // folder holds no BIR.MAK, so this step has nothing to overwrite and the queued
             // answer is left for FILESAVEAS.
             ASSERT_TRUE(w.FILENEW());
             // "yedek" has to become YEDEK.MAK, in capitals and with its extension, to meet the
             // file placed above.
             w.dialogs().saveFileAs = [&folder](QWidget*, const fs::path&) { return folder / "yedek"; };
             w.FILESAVEAS();
         },
         "YEDEK.MAK dosyası mevcut!"},
        {"a report file",
         [](test::FakeWindowHost& host) {
             const fs::path existing = host.data.folders.cFarmDataFolder / "ESKI.TXT";
             put(existing);
             LastReport last;
             OneSave dialogs(QString::fromStdString(existing.string()));
             PADWIN pad(PadServices{host.prompts, last, host.data.folders, dialogs});
             // The pad's own name differs from the chosen file, so the save would overwrite a file
             // other than the pad's.
             pad.setName("YENI.TXT");
             pad.RTFSAVEAS();
         },
         "ESKI.TXT Dosyası mevcut."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.place);
        // Each row gets a host of its own, so messages, files and ration rows of one case cannot
        // answer for another.
        test::FakeWindowHost host;
        // Set before the row runs, because the rows place their files in this folder and the
        // windows are built on this host.
        host.data.folders.cFarmDataFolder = host.data.dir.path() / "Data";
        fs::create_directories(host.data.folders.cFarmDataFolder);
        host.prompts.queue(Answer::No);
        row.run(host);
        const auto& asked = host.prompts.messages;
        // Other messages may come before or after the question, so the whole list is searched and
        // plain notices are skipped by `asked`.
        const auto question = std::find_if(asked.begin(), asked.end(), [&](const test::ShownMessage& m) {
            return m.asked && m.text.starts_with(row.question);
        });
        // Must stop here when nothing was found, since the next line reads through the iterator.
        // It also ends the test, so the remaining rows do not run.
        ASSERT_NE(question, asked.end());
        EXPECT_EQ(question->buttons, Buttons::YesNoDefaultNo) << question->text;
    }
}

}  // namespace
}  // namespace navo
