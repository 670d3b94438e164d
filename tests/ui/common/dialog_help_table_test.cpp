// F1 in every dialog class of the program: a table of them all, each made over a window with a help
// section of its own, and the section F1 opens in it: the dialog's own where the help has one, else the
// window's. A check over the sources of src/ui finds any dialog class the table leaves out.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "../farms/farms_fixture.h"
#include "../nutrition/model_dialog_cases.h"
#include "../windows/fake_window_host.h"
#include "core/app/help.h"
#include "core/library/library_fixture.h"
#include "ui/common/about_box.h"
#include "ui/common/calendar.h"
#include "ui/common/entry_dialogs.h"
#include "ui/common/help_key.h"
#include "ui/common/matching_dialogs.h"
#include "ui/common/progress_box.h"
#include "ui/common/settings_dialog.h"
#include "ui/common/side_button_edits.h"
#include "ui/controls/feed_views.h"
#include "ui/controls/hyperlink.h"
#include "ui/controls/tip_of_day.h"
#include "ui/dialogs/group_dialogs.h"
#include "ui/dialogs/list_chooser_dialogs.h"
#include "ui/dialogs/picker_dialogs.h"
#include "ui/dialogs/viewer_dialogs.h"
#include "ui/farms/datafile_dialog.h"
#include "ui/farms/farm_dialog.h"
#include "ui/farms/farm_ration_detail.h"
#include "ui/farms/login_dialog.h"
#include "ui/farms/register_dialog.h"
#include "ui/farms/user_dialogs.h"
#include "ui/library/feed_record_dialog.h"
#include "ui/library/nutrient_property_dialog.h"
#include "ui/nutrition/nasem/nasem_matrix_view.h"
#include "ui/nutrition/nrc/nrc_sample_window.h"
#include "ui/reports/pad_font.h"
#include "ui/reports/report_pad.h"
#include "ui/reports/report_parameter_dialog.h"
#include "ui/update/startup_update_check.h"
#include "ui/update/update_window.h"
#include "ui/windows/intake_percent_dialog.h"

namespace navo {
namespace {

namespace fs = std::filesystem;

// The window the dialogs are opened from: one of the program's, with a section of its own.
constexpr const char* kOwnerTopic = "Yem Maddesi Verileri";

class OwnerWindow : public QWidget, public HostedWindow, public HelpTopicOwner {
  public:
    explicit OwnerWindow(WindowHost& host) : host_(host) {}
    WindowHost& host() const override { return host_; }
    const char* helpTopic() const override { return kOwnerTopic; }

  private:
    WindowHost& host_;
};

class DialogHelpTable : public test::FarmsUiTest {
  protected:
    test::FakeWindowHost host;
    RationProblem problem;
    Settings settings;
    std::string userId;
};

using DialogMaker = std::function<std::unique_ptr<QDialog>(QWidget* owner)>;

struct Row {
    const char* className;
    DialogMaker make;
    const char* topic;  // the dialog's own section; null: the help has none, F1 opens its window's
};

// A dialog of class D made with these arguments after its owner (std::ref for what it refers to).
template <class D, class... Args>
DialogMaker dialogOf(Args... args) {
    return [=](QWidget* owner) { return std::make_unique<D>(owner, args...); };
}

// The dialog classes that are never shown as they are: bases of the dialogs below, and Qt dialogs
// inside one of the program's (the report pad's font chooser) or made only through the program's file
// choosers (whose F1 the file dialogs' test checks at each caller).
const std::set<std::string> kNotShownAlone = {
    "NavoDialog",  "NEWDIALOGWINDOW",     "WorkBox",           "FeedTableView", "PromptingDialog",
    "TickDialog",  "FeedPickerDialog",    "GridViewer",        "ListViewer",    "FormDialog",
    "ModelDialog", "EmbeddedFontChooser", "ProgramFileDialog",
};

// The names of the classes that `src/ui` declares as dialogs: derived, directly or through one another,
// from one of Qt's dialog classes.
std::set<std::string> dialogClassesInSources() {
    const fs::path ui = fs::path(NAVO_TEST_DATA_DIR) / ".." / ".." / "src" / "ui";
    const std::regex declaration(R"(class\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{)");
    const std::regex base(R"((?:public|protected|private)?\s*(\w+))");
    std::map<std::string, std::vector<std::string>> basesOf;
    for (const auto& entry : fs::recursive_directory_iterator(ui)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (auto it = std::sregex_iterator(text.begin(), text.end(), declaration);
             it != std::sregex_iterator(); ++it) {
            std::string list = (*it)[2];
            for (auto b = std::sregex_iterator(list.begin(), list.end(), base); b != std::sregex_iterator();
                 ++b)
                if ((*b)[1] != "public" && (*b)[1] != "protected" && (*b)[1] != "private")
                    basesOf[(*it)[1]].push_back((*b)[1]);
        }
    }
    std::set<std::string> dialogs = {"QDialog",          "QFileDialog",   "QFontDialog",     "QColorDialog",
                                     "QMessageBox",      "QInputDialog",  "QProgressDialog", "QPrintDialog",
                                     "QPageSetupDialog", "QErrorMessage", "QWizard"};
    const std::size_t qtDialogs = dialogs.size();
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [name, bases] : basesOf)
            for (const std::string& b : bases)
                if (dialogs.count(b) && dialogs.insert(name).second) grew = true;
    }
    std::set<std::string> ours;
    std::size_t skipped = 0;
    for (const std::string& d : dialogs)
        if (basesOf.count(d))
            ours.insert(d);
        else
            ++skipped;
    EXPECT_EQ(skipped, qtDialogs);
    return ours;
}

std::string shippedHelpPage() {
    std::ifstream in(fs::path(NAVO_TEST_DATA_DIR) / ".." / ".." / "help" / std::string(kHelpFileName));
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(DialogHelpTable, F1InEveryDialogOpensItsOwnSectionOrItsWindows) {
    DialogHelpKey::install();
    const NutrientLibrary nutrients;
    const LibraryTable library = test::libraryTable(LibraryType::NQVZ27, {{{"YM_ADI", "Arpa"}}});
    const std::vector<std::string> nutrientValues = {"Kuru Madde", "KM", "%", "2"};
    const FarmsContext farms = context();
    const std::vector<Row> table = {
        // Farms, users, files and settings.
        {"ISLETMEGIRDLG", dialogOf<ISLETMEGIRDLG>(farms), kHelpLogIn},
        {"LOGONDIALOG", dialogOf<LOGONDIALOG>(std::cref(folders), std::ref(prompter)), kHelpLogIn},
        {"NEWPASSWORDDIALOG", dialogOf<NEWPASSWORDDIALOG>(std::cref(folders), std::ref(prompter), std::ref(userId), QString(), true), kHelpNewUser},
        {"ISLETME_DETAY_DLG", dialogOf<ISLETME_DETAY_DLG>(farms, true), kHelpBaseFarm},
        {"DATAFILE_DETAY", dialogOf<DATAFILE_DETAY>(farms), kHelpNewDataFile},
        {"IRASKODAD_EKLE_DLG", dialogOf<IRASKODAD_EKLE_DLG>(farms, true), kHelpRegisterView},
        {"ISLETME_RASYON_DETAY", dialogOf<ISLETME_RASYON_DETAY>(farms, fs::path("A.RVD")), nullptr},
        {"AYARLAR_DLG_WIND", dialogOf<AYARLAR_DLG_WIND>(std::cref(folders), std::ref(settings), std::ref(prompter)), kHelpSettings},
        {"NQVZHAKKINDA", dialogOf<NQVZHAKKINDA>(), kHelpAbout},
        {"YENIDOSYAWINDOW", dialogOf<YENIDOSYAWINDOW>(), nullptr},
        {"MBM_WIND", dialogOf<MBM_WIND>(QString("Değer:"), QString("1")), nullptr},
        {"QVFOLDERDIALOGWINDOW",
         [](QWidget* owner) {
             auto d = std::make_unique<QVFOLDERDIALOGWINDOW>(owner, QString("/tmp"), QString());
             d->setHelpTopic(kHelpMatrixBackup);  // as the backup and restore commands open it
             return d;
         },
         kHelpMatrixBackup},
        {"CB_HSEC", dialogOf<CB_HSEC>(QString("Arpa"), QStringList{"Arpa Ezme"}), nullptr},
        {"COLONMATHS", dialogOf<COLONMATHS>(std::vector<std::string>{"KM"}, std::string("NQVZ27")), nullptr},
        {"DLGPECALENDAR", [](QWidget* owner) { return std::make_unique<DLGPECALENDAR>(owner, nullptr); }, nullptr},
        {"ACTALERT", dialogOf<ACTALERT>(), nullptr},
        {"ALERT", dialogOf<ALERT>(), nullptr},
        // Pickers, choosers, groups and viewers of the ration windows.
        {"DATADLGSENSITIVESEARCH", dialogOf<DATADLGSENSITIVESEARCH>(std::vector<LibraryFeed>{}), nullptr},
        {"INR_DDLGSENSITIVESEARCH", dialogOf<INR_DDLGSENSITIVESEARCH>(std::vector<LibraryFeed>{}), nullptr},
        {"BBESMADEKLE_DLG", dialogOf<BBESMADEKLE_DLG>(std::cref(nutrients)), nullptr},
        {"INRA_BBESMADEKLE_DLG", dialogOf<INRA_BBESMADEKLE_DLG>(std::cref(nutrients)), nullptr},
        {"BCHOICE", dialogOf<BCHOICE>(QString("Seçim"), std::vector<std::string>{"A"}), nullptr},
        {"BMARKTOPBOT", dialogOf<BMARKTOPBOT>(QString("Seçim"), std::vector<std::string>{"A"}), nullptr},
        {"GRUP_ATAMA_DLG", dialogOf<GRUP_ATAMA_DLG>(QString("Arpa"), std::vector<std::string>{"Kaba"}), nullptr},
        {"GRUP_BELIR_DLG", dialogOf<GRUP_BELIR_DLG>(GroupDefinitionInput{}), nullptr},
        {"HANYM_KATILIYOR_DDLG", dialogOf<HANYM_KATILIYOR_DDLG>(ShareTable{}), nullptr},
        {"YM_BM_MUHT_GOR_DLG", dialogOf<YM_BM_MUHT_GOR_DLG>(std::vector<CompositionRow>{}), nullptr},
        {"ADESC_SHOWWIN", dialogOf<ADESC_SHOWWIN>(std::vector<std::string>{}), nullptr},
        {"RS_VERIGOR", dialogOf<RS_VERIGOR>(std::vector<RequirementDatum>{}), nullptr},
        {"KMTEMNIYET_DLG", dialogOf<KMTEMNIYET_DLG>(), nullptr},
        {"YZDE_GRUP_GIR", dialogOf<YZDE_GRUP_GIR>(std::cref(problem), std::ref(prompter)), nullptr},
        {"BM_MUHT_GOR_WIN", dialogOf<BM_MUHT_GOR_WIN>(std::cref(problem), std::string("Arpa")), nullptr},
        {"HYM_KATILIYOR_WIN", dialogOf<HYM_KATILIYOR_WIN>(std::cref(problem), std::string("KM"), std::string("1")), nullptr},
        // Reports.
        {"GRPARMGIR_WIN", dialogOf<GRPARMGIR_WIN>(std::ref(problem), UnitSettings{}), kHelpReportData},
        {"MARGINDIALOG", dialogOf<MARGINDIALOG>(), nullptr},
        {"PadFontDialog", dialogOf<PadFontDialog>(QFont(), QColor(Qt::black)), nullptr},
        // The feed library and its nutrient columns.
        {"FeedRecordDialog", dialogOf<FeedRecordDialog>(std::ref(prompter), std::cref(library), std::size_t{0}, FeedFormMode::Edit),
         nullptr},
        {"YARDIM_DLG", dialogOf<YARDIM_DLG>(), nullptr},
        {"BM_EKLE_DLG", dialogOf<BM_EKLE_DLG>(nutrientValues, std::ref(prompter)), kHelpNutrientProperty},
        // The sample-ration windows' dialogs.
        {"TOP_DEGISTIR_WIN", dialogOf<TOP_DEGISTIR_WIN>(), nullptr},
        {"OMAT_SHOW_WIND", dialogOf<OMAT_SHOW_WIND>(std::ref(host), std::vector<SampleFeedRow>{}), nullptr},
        {"NSM_OMAT_SHOW_WIND", dialogOf<NSM_OMAT_SHOW_WIND>(), nullptr},
        // The update.
        {"FTPWIN", [this](QWidget* owner) { return std::make_unique<FTPWIN>(host, owner); }, "Programı Güncelle"},
        {"DLGSETUPDATEURL",
         [this](QWidget* owner) { return std::make_unique<DLGSETUPDATEURL>(folders, prompter, owner); },
         kHelpStartupUpdate},
        {"COPYNEWDLL",
         [this](QWidget* owner) {
             return std::make_unique<COPYNEWDLL>(UpdateClient(UpdateServer{}), "NQvz27-setup2.exe", 10,
                                                 root() / "NVT-Setup", prompter, owner);
         },
         kHelpStartupUpdate},
        // Spare controls.
        {"NEWDATADIALOG", dialogOf<NEWDATADIALOG>(), nullptr},
        {"WINTIPOFDAY", dialogOf<WINTIPOFDAY>(), nullptr},
    };
    // The requirement models' dialogs, with the topic of their first page (their own test goes through
    // every page).
    const std::map<std::string, std::string> modelDialogs = {
        {"NrcChoiceDialog", "NRC model choice"},
        {"Nrc89TypeDialog", "NRC 1989 type"},
        {"Nrc89AnimalDialog", "NRC 1989 cow"},
        {"Nrc2001Dialog", "NRC 2001"},
        {"BeefTypeDialog", "beef type"},
        {"LiveWeightEstimateDialog", "beef weight estimate"},
        {"BeefInputDialog", "beef grow-finish"},
        {"InraTypeDialog", "INRA type"},
        {"InraKindChooser", "INRA sheep chooser"},
        {"InraDairyCowDialog", "INRA dairy cow"},
        {"InraBeefCowDialog", "INRA suckler cow"},
        {"InraReferenceTypeDialog", "INRA reference type"},
        {"InraGrowFinishAnimalDialog", "INRA grow-finish"},
        {"InraCullCowDialog", "INRA cull cow"},
        {"InraEweDialog", "INRA ewe"},
        {"InraLambDialog", "INRA lamb"},
        {"InraDairyGoatDialog", "INRA dairy goat"},
        {"InraYoungGoatDialog", "INRA young goat"},
        {"NasemAnimalDialog", "NASEM animal"},
    };
    const std::vector<test::Case> modelCases = test::modelDialogCases();

    // Every dialog class of the sources is in one of the tables.
    std::set<std::string> listed(kNotShownAlone);
    for (const Row& row : table) EXPECT_TRUE(listed.insert(row.className).second) << row.className;
    for (const auto& [name, modelCase] : modelDialogs) listed.insert(name);
    const std::set<std::string> found = dialogClassesInSources();
    for (const std::string& name : found)
        EXPECT_TRUE(listed.count(name)) << name << " is missing from the table";
    for (const std::string& name : listed) EXPECT_TRUE(found.count(name)) << name << " is no dialog class";

    const std::string page = shippedHelpPage();
    ASSERT_FALSE(page.empty());
    OwnerWindow window(host);
    auto* pane = new QWidget(&window);  // a dialog is owned by a control inside its window
    const auto check = [&](const std::string& name, QDialog& dialog, const char* own) {
        SCOPED_TRACE(name);
        const char* expected = own ? own : kOwnerTopic;
        host.help.clear();
        QTest::keyClick(&dialog, Qt::Key_F1);
        EXPECT_EQ(host.help, std::vector<std::string>{expected});
        EXPECT_TRUE(hasHelpSection(expected));
        EXPECT_NE(page.find("id=\"" + helpAnchor(expected) + "\""), std::string::npos) << expected;
    };
    for (const Row& row : table) {
        auto dialog = row.make(pane);
        check(row.className, *dialog, row.topic);
    }
    for (const auto& [name, caseName] : modelDialogs) {
        const auto c = std::find_if(modelCases.begin(), modelCases.end(),
                                    [&](const test::Case& m) { return m.dialog == caseName; });
        ASSERT_NE(c, modelCases.end()) << caseName;
        auto dialog = c->make(pane, prompter);
        check(name, *dialog, c->topics.front());
    }
}

}  // namespace
}  // namespace navo
