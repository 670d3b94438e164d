// F1 in every dialog class of the program: a table of them all, each made over a window with a help
// section of its own, and the section F1 opens in it: the dialog's own where the help has one, else the
// window's. A check over the sources of src/ui finds any dialog class the table leaves out. Over the same
// table: every control of every dialog is reached by the keyboard, and every dialog fits the screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../farms/farms_fixture.h"
#include "../nutrition/model_dialog_cases.h"
#include "../windows/fake_window_host.h"
#include "core/app/help.h"
#include "core/library/library_fixture.h"
#include "ui/common/about_box.h"
#include "ui/common/calendar.h"
#include "ui/common/dialog_base.h"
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
#include "ui/farms/unlisted_farms.h"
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

using DialogMaker = std::function<std::unique_ptr<QDialog>(QWidget* owner)>;

struct Row {
    const char* className;
    DialogMaker make;
    const char* topic;  // the dialog's own section; null: the help has none, F1 opens its window's
};

class DialogHelpTable : public test::FarmsUiTest {
  protected:
    std::vector<Row> dialogTable();

    test::FakeWindowHost host;
    RationProblem problem;
    Settings settings;
    std::string userId;
    const NutrientLibrary nutrients;
    const LibraryTable library = test::libraryTable(LibraryType::NQVZ27, {{{"YM_ADI", "Arpa"}}});
    const std::vector<std::string> nutrientValues = {"Kuru Madde", "KM", "%", "2"};
};

// A dialog of class D made with these arguments after its owner (std::ref for what it refers to).
template <class D, class... Args>
DialogMaker dialogOf(Args... args) {
    return [=](QWidget* owner) { return std::make_unique<D>(owner, args...); };
}

// The dialog classes that are never shown as they are: bases of the dialogs below, and Qt dialogs
// inside one of the program's (the report pad's font chooser) or made only through the program's file
// choosers (whose F1 the file dialogs' test checks at each caller) or its prompter (the message box,
// whose F1 the help key's test checks).
const std::set<std::string> kNotShownAlone = {
    "NavoDialog",  "NEWDIALOGWINDOW",     "WorkBox",           "FeedTableView",   "PromptingDialog",
    "TickDialog",  "FeedPickerDialog",    "GridViewer",        "ListViewer",      "FormDialog",
    "ModelDialog", "EmbeddedFontChooser", "ProgramFileDialog", "ScreenFittedBox",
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

// Every dialog class of the program, made over `owner`'s window with what it needs of the fixture.
std::vector<Row> DialogHelpTable::dialogTable() {
    const FarmsContext farms = context();
    return {
        // Farms, users, files and settings.
        {"ISLETMEGIRDLG", dialogOf<ISLETMEGIRDLG>(farms), kHelpLogIn},
        {"LOGONDIALOG", dialogOf<LOGONDIALOG>(std::cref(folders), std::ref(prompter)), kHelpLogIn},
        {"NEWPASSWORDDIALOG",
         dialogOf<NEWPASSWORDDIALOG>(std::cref(folders), std::ref(prompter), std::ref(userId), QString(),
                                     true),
         kHelpNewUser},
        {"ISLETME_DETAY_DLG", dialogOf<ISLETME_DETAY_DLG>(farms, true), kHelpBaseFarm},
        {"UnlistedFarmDialog", dialogOf<UnlistedFarmDialog>(std::ref(prompter), std::string("K1")),
         kHelpUnlistedFarm},
        {"DATAFILE_DETAY", dialogOf<DATAFILE_DETAY>(farms), kHelpNewDataFile},
        {"IRASKODAD_EKLE_DLG", dialogOf<IRASKODAD_EKLE_DLG>(farms, true), kHelpRegisterView},
        {"ISLETME_RASYON_DETAY", dialogOf<ISLETME_RASYON_DETAY>(farms, fs::path("A.RVD")), nullptr},
        {"AYARLAR_DLG_WIND",
         dialogOf<AYARLAR_DLG_WIND>(std::cref(folders), std::ref(settings), std::ref(prompter)),
         kHelpSettings},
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
        {"DLGPECALENDAR", [](QWidget* owner) { return std::make_unique<DLGPECALENDAR>(owner, nullptr); },
         nullptr},
        {"ACTALERT", dialogOf<ACTALERT>(), nullptr},
        {"ALERT", dialogOf<ALERT>(), nullptr},
        // Pickers, choosers, groups and viewers of the ration windows.
        {"DATADLGSENSITIVESEARCH", dialogOf<DATADLGSENSITIVESEARCH>(std::vector<LibraryFeed>{}), nullptr},
        {"INR_DDLGSENSITIVESEARCH", dialogOf<INR_DDLGSENSITIVESEARCH>(std::vector<LibraryFeed>{}), nullptr},
        {"BBESMADEKLE_DLG", dialogOf<BBESMADEKLE_DLG>(std::cref(nutrients)), nullptr},
        {"INRA_BBESMADEKLE_DLG", dialogOf<INRA_BBESMADEKLE_DLG>(std::cref(nutrients)), nullptr},
        {"BCHOICE", dialogOf<BCHOICE>(QString("Seçim"), std::vector<std::string>{"A"}), nullptr},
        {"BMARKTOPBOT", dialogOf<BMARKTOPBOT>(QString("Seçim"), std::vector<std::string>{"A"}), nullptr},
        {"GRUP_ATAMA_DLG", dialogOf<GRUP_ATAMA_DLG>(QString("Arpa"), std::vector<std::string>{"Kaba"}),
         nullptr},
        {"GRUP_BELIR_DLG", dialogOf<GRUP_BELIR_DLG>(GroupDefinitionInput{}), nullptr},
        {"HANYM_KATILIYOR_DDLG", dialogOf<HANYM_KATILIYOR_DDLG>(ShareTable{}), nullptr},
        {"YM_BM_MUHT_GOR_DLG", dialogOf<YM_BM_MUHT_GOR_DLG>(std::vector<CompositionRow>{}), nullptr},
        {"ADESC_SHOWWIN", dialogOf<ADESC_SHOWWIN>(std::vector<std::string>{}), nullptr},
        {"RS_VERIGOR", dialogOf<RS_VERIGOR>(std::vector<RequirementDatum>{}), nullptr},
        {"KMTEMNIYET_DLG", dialogOf<KMTEMNIYET_DLG>(), nullptr},
        {"YZDE_GRUP_GIR", dialogOf<YZDE_GRUP_GIR>(std::cref(problem), std::ref(prompter)), nullptr},
        {"BM_MUHT_GOR_WIN", dialogOf<BM_MUHT_GOR_WIN>(std::cref(problem), std::string("Arpa")), nullptr},
        {"HYM_KATILIYOR_WIN",
         dialogOf<HYM_KATILIYOR_WIN>(std::cref(problem), std::string("KM"), std::string("1")), nullptr},
        // Reports.
        {"GRPARMGIR_WIN", dialogOf<GRPARMGIR_WIN>(std::ref(problem), UnitSettings{}), kHelpReportData},
        {"MARGINDIALOG", dialogOf<MARGINDIALOG>(), nullptr},
        {"PadFontDialog", dialogOf<PadFontDialog>(QFont(), QColor(Qt::black)), nullptr},
        // The feed library and its nutrient columns.
        {"FeedRecordDialog",
         dialogOf<FeedRecordDialog>(std::ref(prompter), std::cref(library), std::size_t{0},
                                    FeedFormMode::Edit),
         nullptr},
        {"YARDIM_DLG", dialogOf<YARDIM_DLG>(), nullptr},
        {"BM_EKLE_DLG", dialogOf<BM_EKLE_DLG>(nutrientValues, std::ref(prompter)), kHelpNutrientProperty},
        // The sample-ration windows' dialogs.
        {"TOP_DEGISTIR_WIN", dialogOf<TOP_DEGISTIR_WIN>(), nullptr},
        {"OMAT_SHOW_WIND", dialogOf<OMAT_SHOW_WIND>(std::ref(host), std::vector<SampleFeedRow>{}), nullptr},
        {"NSM_OMAT_SHOW_WIND", dialogOf<NSM_OMAT_SHOW_WIND>(), nullptr},
        // The update.
        {"FTPWIN", [this](QWidget* owner) { return std::make_unique<FTPWIN>(host, owner); },
         "Programı Güncelle"},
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
}

// The requirement models' dialogs by class, each with its case of the model dialogs' table.
const std::map<std::string, std::string> kModelDialogs = {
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

// The case of the model dialogs' table that makes the dialog class `name`.
const test::Case& modelCase(const std::vector<test::Case>& cases, const std::string& name) {
    const std::string& caseName = kModelDialogs.at(name);
    const auto c =
        std::find_if(cases.begin(), cases.end(), [&](const test::Case& m) { return m.dialog == caseName; });
    if (c == cases.end()) throw std::logic_error("no model dialog case " + caseName);
    return *c;
}

TEST_F(DialogHelpTable, F1InEveryDialogOpensItsOwnSectionOrItsWindows) {
    DialogHelpKey::install();
    const std::vector<Row> table = dialogTable();
    const std::vector<test::Case> modelCases = test::modelDialogCases();

    // Every dialog class of the sources is in one of the tables.
    std::set<std::string> listed(kNotShownAlone);
    for (const Row& row : table) EXPECT_TRUE(listed.insert(row.className).second) << row.className;
    for (const auto& [name, caseName] : kModelDialogs) listed.insert(name);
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
    for (const auto& [name, caseName] : kModelDialogs) {
        const test::Case& c = modelCase(modelCases, name);
        auto dialog = c.make(pane, prompter);
        check(name, *dialog, c.topics.front());
    }
}

// Whether `w` shows with its dialog: neither it nor a container between them was hidden, but for the
// pages of a tab widget, which show in turn.
bool shownWithDialog(const QWidget* w, const QWidget* dialog) {
    for (const QWidget* p = w; p && p != dialog; p = p->parentWidget()) {
        const bool hidden =
            p->testAttribute(Qt::WA_WState_ExplicitShowHide) && p->testAttribute(Qt::WA_WState_Hidden);
        if (hidden && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
    }
    return true;
}

// A control a user works: one that takes a choice, a text or a press. The parts of Qt's own composite
// controls (a list's line, a view's viewport, the calendar's buttons) are reached through them.
bool isControl(const QWidget* w, const QWidget* dialog) {
    for (const QWidget* p = w->parentWidget(); p && p != dialog; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
            qobject_cast<const QTabBar*>(p))
            return false;
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractSlider*>(w);
}

bool tabStop(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// A letter of its own: the control's caption's, or that of the label that names it.
bool hasLetter(const QWidget* w, const QWidget* dialog) {
    if (const auto* b = qobject_cast<const QAbstractButton*>(w);
        b && !QKeySequence::mnemonic(b->text()).isEmpty())
        return true;
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        if (label->buddy() == w && !QKeySequence::mnemonic(label->text()).isEmpty()) return true;
    return false;
}

// Whether the keyboard reaches `w`: a Tab stop, its own letter, the default button's Return, or, for a
// choice of an exclusive group, the arrow keys from another choice of the group that is reached.
bool reachedByKeyboard(const QWidget* w, const QWidget* dialog) {
    if (tabStop(w) || hasLetter(w, dialog)) return true;
    if (const auto* push = qobject_cast<const QPushButton*>(w); push && push->isDefault()) return true;
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    if (!b || !b->isCheckable()) return false;
    QList<QAbstractButton*> group;
    if (b->group() && b->group()->exclusive())
        group = b->group()->buttons();
    else if (b->autoExclusive())
        for (QAbstractButton* sibling :
             b->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
            if (sibling->autoExclusive()) group.push_back(sibling);
    return std::any_of(group.begin(), group.end(), [&](const QAbstractButton* other) {
        return other != b && (tabStop(other) || hasLetter(other, dialog));
    });
}

// The controls of `dialog` that no key reaches, as a user names them.
std::vector<std::string> unreachedControls(const QDialog& dialog) {
    std::vector<std::string> unreached;
    for (const QWidget* w : dialog.findChildren<QWidget*>()) {
        if (!isControl(w, &dialog) || !shownWithDialog(w, &dialog) || reachedByKeyboard(w, &dialog)) continue;
        QString name = w->objectName();
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) name += " \"" + b->text() + "\"";
        unreached.push_back(std::string(w->metaObject()->className()) + " " + name.toStdString());
    }
    return unreached;
}

// Every choice of every dialog is made without the mouse: each control is a Tab stop, has a letter of its
// own, or is a choice of a group that the keyboard reaches (the arrows move within it).
TEST_F(DialogHelpTable, EveryControlOfEveryDialogIsReachedByTheKeyboard) {
    OwnerWindow window(host);
    const auto check = [](const std::string& name, const QDialog& dialog) {
        EXPECT_EQ(unreachedControls(dialog), std::vector<std::string>{}) << name;
    };
    for (const Row& row : dialogTable()) check(row.className, *row.make(&window));
    const std::vector<test::Case> modelCases = test::modelDialogCases();
    for (const auto& [name, caseName] : kModelDialogs)
        check(name, *modelCase(modelCases, name).make(&window, prompter));
}

// Every dialog as a test makes it: the table's rows and the model dialogs, each by its class name.
std::vector<std::pair<std::string, std::function<std::unique_ptr<QDialog>()>>> everyDialog(
    const std::vector<Row>& table, Prompter& prompter, QWidget* owner) {
    std::vector<std::pair<std::string, std::function<std::unique_ptr<QDialog>()>>> all;
    for (const Row& row : table) all.emplace_back(row.className, [&row, owner] { return row.make(owner); });
    static const std::vector<test::Case> modelCases = test::modelDialogCases();
    for (const auto& [name, caseName] : kModelDialogs) {
        const test::Case* c = &modelCase(modelCases, name);
        all.emplace_back(
            name, [c, owner, &prompter]() -> std::unique_ptr<QDialog> { return c->make(owner, prompter); });
    }
    return all;
}

// The size a dialog shows at, its frame included.
QSize shownSize(const QDialog& dialog) {
    return dialog.size() + kWindowFrameAllowance;
}

// Every dialog fits a screen of 1024 x 768 whole, frame and all, its layout as it is. On smaller screens
// (800 x 600, 640 x 480) it fits the screen too: one whose contents cannot shows them in a scroll area,
// which holds every one of its controls, its buttons included.
TEST_F(DialogHelpTable, EveryDialogFitsTheScreen) {
    OwnerWindow window(host);
    const std::vector<Row> table = dialogTable();
    for (const auto& [name, make] : everyDialog(table, prompter, &window)) {
        SCOPED_TRACE(name);
        auto dialog = make();
        dialog->adjustSize();
        EXPECT_FALSE(fitDialogIntoArea(*dialog, QRect(0, 0, 1024, 768)));
        EXPECT_LE(shownSize(*dialog).width(), 1024) << shownSize(*dialog).width();
        EXPECT_LE(shownSize(*dialog).height(), 768) << shownSize(*dialog).height();
        for (const QSize screen : {QSize(800, 600), QSize(640, 480)}) {
            auto small = make();
            small->adjustSize();
            const QList<QWidget*> controls = small->findChildren<QWidget*>();  // before the fitting
            const bool scrolled = fitDialogIntoArea(*small, QRect(QPoint(0, 0), screen));
            EXPECT_LE(shownSize(*small).width(), screen.width());
            EXPECT_LE(shownSize(*small).height(), screen.height());
            if (!scrolled) {
                // Its layout fits: every control has the room it needs.
                EXPECT_GE(small->width(), small->minimumSizeHint().width());
                EXPECT_GE(small->height(), small->minimumSizeHint().height());
                continue;
            }
            const auto* area = small->findChild<QScrollArea*>();
            ASSERT_NE(area, nullptr);
            // Every widget of the dialog's window (not the lists' pop-ups, windows of their own).
            for (const QWidget* w : controls) {
                if (w->window() != small.get()) continue;
                EXPECT_TRUE(area->widget()->isAncestorOf(w))
                    << w->metaObject()->className() << " " << w->objectName().toStdString();
            }
        }
    }
}

// The NRC 1989 cow's dialog fits 800 x 600 with its layout; a dialog made too large for the screen it is
// shown on shows its contents in a scroll area, and a button that takes the focus is scrolled into view.
TEST_F(DialogHelpTable, ATooLargeDialogScrollsToTheFocusedButton) {
    OwnerWindow window(host);
    const std::vector<test::Case> modelCases = test::modelDialogCases();
    auto cow = modelCase(modelCases, "Nrc89AnimalDialog").make(&window, prompter);
    cow->adjustSize();
    EXPECT_FALSE(fitDialogIntoArea(*cow, QRect(0, 0, 800, 600)));

    NavoDialog dialog(&window);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(new QLineEdit(&dialog));  // takes the focus at the start, at the top
    auto* tall = new QWidget(&dialog);
    tall->setMinimumSize(300, 3000);
    column->addWidget(tall);
    auto* ok = new QPushButton("&Tamam", &dialog);
    column->addWidget(ok);
    dialog.show();  // on the test's screen, smaller than the dialog
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QRect screen = dialog.screen()->availableGeometry();
    EXPECT_LE(dialog.frameGeometry().height(), screen.height() + kWindowFrameAllowance.height());
    EXPECT_NE(dialog.findChild<QScrollArea*>(), nullptr);
    const auto inView = [&] {
        return dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size()));
    };
    EXPECT_FALSE(inView());
    ok->setFocus();
    EXPECT_TRUE(inView());
    dialog.hide();

    // A model dialog fitted to a small screen opens on the box it opens on, and its arrows still move from
    // box to box: the scroll area takes no key.
    auto beef = modelCase(modelCases, "BeefInputDialog").make(&window, prompter);
    beef->adjustSize();
    ASSERT_TRUE(fitDialogIntoArea(*beef, QRect(0, 0, 640, 480)));
    beef->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(beef.get()));
    QWidget* first = beef->focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->metaObject()->className(), std::string("navo::ModelNumberEdit"));
    QTest::keyClick(first, Qt::Key_Down);
    EXPECT_NE(beef->focusWidget(), first);
}

}  // namespace
}  // namespace navo
