/*
 * Lets the user describe a dairy animal, compose a sample ration for it, run the NRC 2001 model on
 * the pair and read, print or save the outcome. The window, the grid's model and the model run
 * share one ration object, `ration_`, and its state callback makes `refreshState` redraw labels,
 * captions, totals and command states. Handlers that calculate, save or close first commit the
 * open cell editor, since a value still being typed is not yet in the ration. A run turns the
 * ration and the ticked sections into report text and requirement rows, which can then be handed
 * to the open ration problem. `file_` names the open sample file and `kept_` holds it against
 * other programs, so the two have to change together.
 */
#include "ui/nutrition/nrc/nrc_sample_window.h"

#include <QBrush>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include <set>

#include "core/app/help.h"
#include "core/app/session.h"
#include "core/app/shell_rules.h"
#include "core/common/atomic_file.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/prompter.h"
#include "core/common/turkish_text.h"
#include "core/common/utf8_text.h"
#include "core/entry/requirement_transfer.h"
#include "core/farms/ration_register.h"
#include "core/library/reference_matrix.h"
#include "core/nutrition/nrc/nrc_sample_file.h"
#include "core/nutrition/nrc/nrc_sample_run.h"
#include "core/nutrition/sample_ration_limits.h"
#include "core/platform/file_helpers.h"
#include "ui/common/about_box.h"
#include "ui/common/child_window.h"
#include "ui/common/dialog_base.h"
#include "ui/common/dialog_font.h"
#include "ui/common/entry_dialogs.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/icons.h"
#include "ui/common/number_box_typing.h"
#include "ui/common/qt_prompter.h"
#include "ui/common/qt_text.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/dialogs/picker_dialogs.h"
#include "ui/models/column_fit.h"
#include "ui/models/frozen_columns_view.h"
#include "ui/nutrition/nrc/nrc2001_dialog.h"
#include "ui/reports/fitted_print.h"
#include "ui/reports/report_font.h"
#include "ui/windows/animal_description_panel.h"
#include "ui/windows/entry_grid.h"

namespace navo {

namespace {

// Title of the window's warnings and questions; failures to read, create or write a file come
// under "Hata..." instead.
const std::string kWarning = "Uyarı...";

// `NRC_ORNK_MENU`.
const std::vector<MenuEntry> kMenu = {
    {.text = "&Dosya", .level = 0, .submenu = true},
    {.number = 20120, .command = "FILENEW"},
    {},
    {.number = 20122, .command = "FILEOPEN"},
    {.number = 20123, .command = "FILECLOSE"},
    {},
    {.number = 20125, .command = "FILESAVE"},
    {.number = 20126, .command = "FILESAVEAS"},
    {},
    {.number = 20128, .command = "FILEPRINT"},
    {.number = 20129, .command = "FILEPRINTERSETUP"},
    {},
    {.number = 20131, .command = "PBCIKIS"},
    {.text = "Ya&zım", .level = 0, .submenu = true},
    {.number = 20133, .command = "ORNKYMEKLE"},
    {.number = 20134, .command = "YEMMADSIL"},
    {.text = "&Araçlar", .level = 0, .submenu = true},
    {.number = 20136, .command = "SYEMLERIGOR"},
    {.text = "&Pencere", .hint = "Arrange child windows", .level = 0, .submenu = true},
    {.number = 20138, .command = "WINDOWCASCADE"},
    {.number = 20139, .command = "WINDOWTILE"},
    {.text = "&Yardım", .level = 0, .submenu = true},
    {.number = 20141, .command = "HELPINDEX"},
    {.number = 20142, .command = "CONTEXTHELP"},
    {},
    {.number = 20144, .command = "HELPABOUT"},
};

// Each id has to match a command registered for this window at the end of the file, since the
// toolbar carries only ids and its own tooltips. The entries without an id split the row into
// groups.
const std::vector<ToolbarEntry> kToolbar = {
    {"FILENEW", "Yeni rasyon veri dosyası aç"},
    {},
    {"FILEOPEN", "Dosya aç"},
    {"FILECLOSE", "Dosya kapat"},
    {"FILESAVE", "Değişiklikleri açık veri dosyasına kaydet"},
    {},
    {"FILEPRINT", "Rasyon sonuçlarını yazdır"},
    {},
    {"ORNKYMEKLE", "Yem maddesi ekle"},
    {"YEMMADSIL", "Seçili yem maddesini sil"},
    {},
    {"SYEMLERIGOR", "Seçilen yem maddeleri matrisini gör"},
    {},
    {"HELPINDEX", "Yardım indeksi"},
};

// `NRC_ORNK_CONT_MENU` of the grid.
const std::vector<MenuEntry> kContextMenu = {
    {.number = 20049, .text = "&Yazım", .level = 0, .submenu = true},
    {.number = 20050, .command = "CUT", .hint = "Panoya kopyala ve sil"},
    {.number = 20051, .command = "COPY", .hint = "Panoya kopyala"},
    {.number = 20052, .command = "PASTE", .hint = "Panodan kopyala"},
    {},
    {.number = 20054, .command = "ORNKYMEKLE", .hint = "BM ihtiyaç tahmini amaçlı örnek yem maddeleri seç"},
    {.number = 20055, .command = "YEMMADSIL", .hint = "Seçilen yem maddesini sil"},
};

// The report sections: box name, caption and tooltip.
struct SectionBox {
    const char* name;
    const char* caption;
    const char* tip;
};
// The order counts: `buildReportChoice` fills `sections_` in this sequence, while the loops over
// the sections number them from 1 to 11. Those numbers go to `sampleSectionAllowed` and to the
// model run, so moving an entry here ties its caption to another section of the report.
const std::array<SectionBox, 11> kSections = {{
    {"CB_OZTRAP", "Özet rapor", "Özet rapor"},
    {"CB_ENPROSUPLY", "Enerji ve protein, sağ.", "Rasyonla sağlanan enerji ve protein miktarları"},
    {"CB_IBAA_SUPLY", "İnce barsakta AA, sağ.", "Rasyonla ince barsakta sağlanan amino asit miktarları"},
    {"CB_DMI", "Kuru madde girişi", "Kuru madde tüketimi"},
    {"CB_MEINTREQ", "Yaşama payı ihtiyaçları", "Yaşam payı ihtiyaçları"},
    {"CB_GROWTHREQ", "Büyüme ihtiyaçları", "Büyüme ihtiyaçları"},
    {"TARGWGHT_ADG", "Hedef CA ve CAA", "Hedef/ergin canlı ağırlık ve canlı ağırlık artışı"},
    {"CB_PREGREQ", "Gebelik ihtiyaçları", "Gebelik ihtiyaçları"},
    {"CB_LACTREQ", "Laktasyon ihtiyaçları", "Laktasyon ihtiyaçları"},
    {"CB_RESRVREQ", "Rezerv ihtiyaçları", "Vucut rezerv ihtiyaçları"},
    {"CB_MIWITREQ", "Min./Wit. ihtiyaçları", "Mineral/Vitamin ihtiyaçları"},
}};

// The explanation under the grid: six lines, each after a line break and six blanks.
QString explanationText() {
    static const char* const lines[] = {
        "Önce, hayvan tanımı yapınız. Sonra yem maddesi (YM) ekleyiniz. YM miktarlarını girdikten sonra",
        "<% 100> butonu ile  % YM değerlerini  hesaplayınız. Bu  % değerler bağımsız olarak  da girilebilir.",
        "Sonra <KMT/HKT Tahmini>  komutunu yürüterek KMT/HKT ihtiyacını hesaplayınız. Buna bağlı",
        "olarak, %  değerlerle, YM  miktarları  yeniden hesaplanacaktır. Bu arada  geçici raporları gözden",
        "geçiriniz. Toplam miktar sabit kalıncaya kadar bu işlemi tekrar ediniz. Daha sonra seçim yaparak",
        "istenilen rapor alınabilir. YM fiyatları girilirse rasyon maliyeti de ayrıca hesaplanır."};
    // Since every line is preceded by its break, the text opens with an empty line, which leaves a
    // gap above the first sentence in the label.
    QString text;
    for (const char* line : lines) text += "\n      " + QString::fromUtf8(line);
    return text;
}

// Every property of the font set, so that none is taken over from a group box's bold underlined title.
QFont whole(QFont f) {
    f.setResolveMask(QFont::AllPropertiesResolved);
    return f;
}

// The underline is set even when it is false, and before `whole` marks the properties as resolved.
// A button or label inside a group box with an underlined title thus keeps its own plain look.
QFont boldFont(int points, bool underline = false) {
    QFont f = dialogFont(points, QFont::Bold);
    f.setUnderline(underline);
    return whole(f);
}

// The caption of a part of the window ("Rapor:", "Sonuçlar:"), in font 1.
QLabel* partCaption(const char* name, const char* text, QWidget* parent) {
    auto* caption = new QLabel(QString::fromUtf8(text), parent);
    caption->setObjectName(name);
    caption->setFont(boldFont(10, true));
    return caption;
}

// The matrix viewer's records 1, 3, ... (rows 0, 2, ...) on grey.
QVariant greyOddRecord(const GridCell& cell) {
    return cell.row % 2 == 0 ? QVariant(QBrush(QColor(128, 128, 128))) : QVariant();
}

// The library's descriptive fields in the matrix viewer: field name, caption and alignment.
struct LeadColumn {
    const char* name;
    const char* caption;
    Qt::Alignment alignment;
};
// These five take the first positions of a feed row, and the nutrients follow from index 5. The
// captions start with a line break so that they sit on the second line, level with the unit in the
// two-line nutrient headers.
const std::array<LeadColumn, 5> kLeadColumns = {{
    {"Code", "\nKod", Qt::AlignCenter},
    {"Feed_Name", "\nYem Maddesi Adı", Qt::AlignLeft | Qt::AlignVCenter},
    {"Category", "\nYem Mad. Grubu", Qt::AlignLeft | Qt::AlignVCenter},
    {"EnEqClass", "\nEnerji Sınıfı", Qt::AlignLeft | Qt::AlignVCenter},
    {"ForageDesc", "\nKaba Yem Tanımı", Qt::AlignLeft | Qt::AlignVCenter},
}};

}  // namespace

// ---- The total-amount dialog.

TOP_DEGISTIR_WIN::TOP_DEGISTIR_WIN(QWidget* owner) : QDialog(owner) {
    setObjectName("TOP_DEGISTIR_WIN");
    setWindowTitle("Toplam Miktarı Gir/Değiştir");
    setProgramIcon(this);
    auto* label = new QLabel("Toplam miktar\n(Kg/gün):", this);
    label->setObjectName("FT_TMIKTAR");
    edit_ = new QLineEdit(this);
    edit_->setObjectName("SLE_TOPMIKT");
    // The total keeps ".,0123456789"; a letter typed over it gives it back.
    keepTypedNumber(*edit_, [](std::string_view typed) { return CHGALPHA2(typed); });
    // Routes the edit's events through `eventFilter`, which needs the focus loss to normalise the
    // number.
    edit_->installEventFilter(this);
    auto* ok = new QPushButton("Tamam", this);
    ok->setObjectName("PBTAMAM");
    ok->setToolTip("Tamam");
    ok->setFont(boldFont(8));
    ok->setDefault(true);
    auto* cancel = new QPushButton("İptal", this);
    cancel->setObjectName("PBIPTAL");
    cancel->setFont(boldFont(8));
    auto* box = new QGroupBox(this);
    box->setObjectName("GB_TDEG");
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addWidget(label);
    boxLayout->addWidget(edit_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(box, 1);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TOP_DEGISTIR_WIN::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, [this] {
        // The total is empty unless `PBTAMAM` accepted one; clearing it here keeps that true after
        // a cancel as well.
        total_.clear();
        reject();
    });
}

// Only the focus loss of a filled edit is acted on, and the decimals are counted before the text
// is normalised: a text with more decimals than the rule allows would otherwise be shortened
// without the user noticing.
bool TOP_DEGISTIR_WIN::eventFilter(QObject* watched, QEvent* event) {
    // `EDITFOCUSCHANGE`: the typed number normalised when the edit loses the focus; a text that is no
    // number, or too long a one, stays as typed for "Tamam" to refuse, never cut.
    if (watched == edit_ && event->type() == QEvent::FocusOut && !edit_->text().isEmpty() &&
        typedDecimals(edit_->text().toStdString()) <= sampleTotalRule().decimals)
        if (const auto typed = typedNumberText(edit_->text().toStdString(), 3, NumberSign::Unsigned))
            edit_->setText(qtText(*typed));
    // The event is passed on in either case, so the edit still does its own work on losing the
    // focus.
    return QDialog::eventFilter(watched, event);
}

// Without a prompter set here, `PBTAMAM` makes a `QtPrompter` of its own at the first refusal. The
// pointer is kept, not owned, so the prompter has to outlive the dialog.
void TOP_DEGISTIR_WIN::setPrompter(Prompter* prompter) {
    prompter_ = prompter;
}

// Closes the dialog only with a total that passes both tests: the text must parse as an unsigned
// number and the range rule must find no problem. Any other text leaves the dialog open with the
// edit untouched, so the user can correct what was typed.
void TOP_DEGISTIR_WIN::PBTAMAM() {
    const std::string text = edit_->text().toStdString();
    // A total that is no number, one with a sign or one past the range is refused by name, as typed.
    const std::optional<std::string> typed = typedNumberText(text, 3, NumberSign::Unsigned);
    // The two tests can disagree: when the rule names no problem but the text still gives no
    // number, the message falls back to the general range refusal, so a refusal is not shown
    // without a reason.
    if (const auto problem = typedTotalProblem(sampleTotalRule(), text); problem || !typed) {
        if (!prompter_) ownPrompter_ = std::make_unique<QtPrompter>(this);
        Prompter& p = prompter_ ? *prompter_ : *ownPrompter_;
        p.show(MessageKind::Information, "Uyarı...",
               problem.value_or(numberRangeRefusal(sampleTotalRule(), text)));
        selectRefusedBox(edit_);
        return;
    }
    edit_->setText(qtText(*typed));
    // Stored before `accept`, because the caller reads the total as soon as `exec` returns.
    total_ = trimText(*typed);
    accept();
}

// ---- The chosen-feed matrix viewer.

OMAT_SHOW_WIND::OMAT_SHOW_WIND(QWidget* owner, WindowHost& host, const std::vector<SampleFeedRow>& feeds)
    : QDialog(owner) {
    setObjectName("OMAT_SHOW_WIND");
    setWindowTitle("Yem Maddeleri-Besin Maddesi Matrisi");
    setProgramIcon(this);
    // The nutrient columns: each distinct abbreviation of the description table with its unit.
    std::vector<std::pair<std::string, std::string>> nutrients;
    // When the library tables cannot be opened, `nutrients` stays empty and the viewer still
    // opens, with the five descriptive columns alone.
    ReferenceMatrixServers& servers = host.libraryServers();
    if (servers.BMDATAFOPEN2()) {
        std::set<std::string> seen;
        // Seeding the set with the descriptive field names keeps a description record of the same
        // name from adding a second column for it. The same set then drops repeated abbreviations,
        // so the first record of each gives the unit.
        for (const auto& lead : kLeadColumns) seen.insert(lead.name);
        DbfTable& desc = *servers.oNutrientDescServer;
        for (desc.goTop(); !desc.eof(); desc.skip()) {
            const std::string abbreviation = trimText(asString(desc.fieldGet("ABRRE")));
            if (abbreviation.empty() || !seen.insert(abbreviation).second) continue;
            nutrients.emplace_back(abbreviation, trimText(asString(desc.fieldGet("UNIT"))));
        }
        servers.closeAll();
    }
    // Feed values are matched to headers by position alone, so a feed row must list its nutrients
    // in the order in which the description table first names them. With 3 nutrients there are 8
    // columns, and value 6 of a feed falls under nutrient 1, counting both from 0.
    const std::size_t columns = kLeadColumns.size() + nutrients.size();
    std::vector<std::vector<std::string>> rows;
    for (const auto& feed : feeds) {
        // The row starts as empty texts of full width. A feed with fewer values leaves its last
        // cells blank, and values beyond the known columns are dropped by the loop's double bound.
        std::vector<std::string> row(columns);
        for (std::size_t i = 0; i < columns && i < feed.size(); ++i) {
            // The code is shown as a whole number, the other descriptive fields as trimmed text
            // and the nutrients with four decimals, so a nutrient value of 12.5 reads with the
            // decimals 5000.
            if (i == 0)
                row[i] = formatFixed(asNumber(feed[i]), 0);
            else if (i < kLeadColumns.size())
                row[i] = trimText(asString(feed[i]));
            else
                row[i] = formatFixed(asNumber(feed[i]), 4);
        }
        rows.push_back(std::move(row));
    }
    source_ = std::make_unique<GridListSource>(columns, std::move(rows));
    // The model works on the list held by `source_`, so the list has to exist before it and
    // outlast it; the destructor sees to the second half.
    model_ = new GridTableModel(*source_, this);
    std::vector<GridColumn> table;
    for (std::size_t i = 0; i < kLeadColumns.size(); ++i) {
        GridColumn c;
        c.header = fixedHeader(QString::fromUtf8(kLeadColumns[i].caption));
        c.source = i;
        c.alignment = kLeadColumns[i].alignment;
        table.push_back(c);
    }
    // Nutrient `k` reads source column 5 + `k`, the same offset with which the rows were filled
    // above. The header puts the abbreviation and a comma on the first line and the unit on the
    // second.
    for (std::size_t k = 0; k < nutrients.size(); ++k) {
        GridColumn c;
        c.header = fixedHeader(qtText(nutrients[k].first) + ",\n" + qtText(nutrients[k].second));
        c.source = kLeadColumns.size() + k;
        table.push_back(c);
    }
    for (GridColumn& c : table) c.background = greyOddRecord;
    model_->setColumns(std::move(table));
    // Code and name stay in view while the nutrient columns scroll sideways.
    auto* view = new FrozenColumnsView({}, this);
    view->setObjectName("BROWSER");
    view->setModel(model_);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionsMovable(false);
    fitColumns(*view, {});
    view->setFrozenColumns(2);
    // Starts on the name of the first feed; with no feeds there is no cell to select and the step
    // is skipped.
    if (model_->rowCount() > 0) view->setCurrentIndex(model_->index(0, 1));
    view->setFocus();
    auto* ok = new QPushButton("Tamam", this);
    ok->setObjectName("PBTAMAM");
    ok->setToolTip("Tamam");
    ok->setFont(boldFont(8));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    letTabLeaveGrids(*this);
    resize(900, 560);
}

// The model is a child of the dialog, so Qt would delete it only in the base class destructor,
// after the member `source_` has gone. Deleting it here first keeps it from outliving the list it
// reads.
OMAT_SHOW_WIND::~OMAT_SHOW_WIND() {
    delete model_;
}

// ---- The window.

namespace {

// Gives the window its modal choices as a set of functions, so the handlers see only results: an
// empty optional or an empty path means that the user gave up, and the handler then leaves things
// as they were. Two of the functions hold `host` by reference, so the host has to outlive the
// window.
NrcSampleDialogs programDialogs(WindowHost& host) {
    NrcSampleDialogs d;
    d.describeAnimal = [&host](QWidget* owner, const Nrc2001PageValues& remembered) {
        QtNrc2001Dialogs dialogs(owner, host.prompter(), "Hayvan, Çevre ve Menajman Verileri Girişi");
        return dialogs.describeAnimal(remembered);
    };
    // The picker is handed over to the caller, which keeps it for the time of one choice and
    // accepts a null one as no choice.
    d.feedPicker = [](QWidget* owner) -> std::unique_ptr<FeedPicker> {
        return std::make_unique<QtFeedPicker>(owner);
    };
    d.newFileName = [](QWidget* owner) -> std::optional<std::string> {
        YENIDOSYAWINDOW dialog(owner);
        if (dialog.exec() != 1) return std::nullopt;
        return dialog.CDOSYA().toStdString();
    };
    d.openFile = [](QWidget* owner, const std::filesystem::path& folder) {
        return std::filesystem::path(chooseFileToOpen(owner, "Aç...", QString::fromStdString(folder.string()),
                                                      {QString::fromUtf8(kNrcSampleFileFilter)},
                                                      kHelpNrcSampleFiles)
                                         .toStdString());
    };
    d.saveFileAs = [](QWidget* owner, const std::filesystem::path& proposed) {
        // The window asks itself before it writes over a file.
        return std::filesystem::path(
            chooseFileToSave(owner, "Farklı Kaydet", QString::fromStdString(proposed.string()),
                             {QString::fromUtf8(kNrcSampleFileFilter)}, kHelpNrcSampleFiles)
                .path.toStdString());
    };
    // The total is copied out before the local dialog is destroyed. Anything but an accepted
    // dialog gives no value, which `PBTMDEGIS` takes as a cancel.
    d.totalAmount = [&host](QWidget* owner) -> std::optional<std::string> {
        TOP_DEGISTIR_WIN dialog(owner);
        dialog.setPrompter(&host.prompter());
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.STOTMIKT();
    };
    d.choosePrinter = [](QWidget* owner, QPrinter& printer) {
        QPrintDialog dialog(&printer, owner);
        return dialog.exec() == QDialog::Accepted;
    };
    return d;
}

}  // namespace

// The order matters: the model and the grid come first because `buildRationSide` places the grid
// and its footer. The state callback is set only after the controls exist, since `refreshState`
// writes to the buttons, the description labels and the basis choice.
ORNEK_COZ_WIND::ORNEK_COZ_WIND(WindowHost& host, QWidget* parent)
    : QWidget(parent), host_(host), dialogs_(programDialogs(host)) {
    setObjectName("ORNEK_COZ_WIND");
    setProgramIcon(this);
    model_ = new NrcSampleGridModel(ration_, this);
    grid_ = new EntryGrid(*model_, host.prompter(), host.session().uCellClipboard, EntryHooks{}, this);
    grid_->setObjectName("BROWSER");
    grid_->setAlternatingRowColors(true);
    buildControls();
    connect(grid_, &EntryGrid::contextMenuWanted, this, &ORNEK_COZ_WIND::showContextMenu);
    ration_.onStateChanged = [this] {
        // Once the window is going down, a change in the ration must not reach controls that may
        // no longer be there.
        if (!closing_) refreshState();
    };
    updateCaption();
    refreshState();
}

ORNEK_COZ_WIND::~ORNEK_COZ_WIND() {
    // Both steps cut the tie from the ration back to the window before the grid goes, so that
    // nothing the grid does while it is deleted can lead to `refreshState` on a half-destroyed
    // window.
    closing_ = true;
    ration_.onStateChanged = nullptr;
    // The views and the model go before the list they show.
    delete grid_;
    delete model_;
}

Prompter& ORNEK_COZ_WIND::prompter() const {
    return host_.prompter();
}

// The top row spans the window; the three parts under it share the width 3 : 1 : 5. Of 900 pixels
// free to share, the ration would get about 300, the report choice 100 and the report 500, as far
// as their minimum sizes allow.
void ORNEK_COZ_WIND::buildControls() {
    // Built in the order of the tab chain: the animal above, then the ration, the report choice and the
    // report side by side.
    QLayout* top = buildBasisAndAnimal();
    auto* body = new QHBoxLayout;
    body->addLayout(buildRationSide(), 3);
    body->addLayout(buildReportChoice(), 1);
    body->addLayout(buildResults(), 5);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addLayout(body, 1);
}

// Makes a button that runs a member function of the window and enters it in `buttons_`. The object
// name is the key under which `button` finds it later, so a renamed button needs the same change
// wherever it is looked up.
QPushButton* ORNEK_COZ_WIND::makeButton(const char* name, const char* caption, const char* tip,
                                        void (ORNEK_COZ_WIND::*slot)(), const QFont& font) {
    auto* b = new QPushButton(QString::fromUtf8(caption), this);
    b->setObjectName(name);
    b->setToolTip(QString::fromUtf8(tip));
    b->setFont(font);
    connect(b, &QPushButton::clicked, this, slot);
    buttons_.push_back(b);
    return b;
}

QLayout* ORNEK_COZ_WIND::buildBasisAndAnimal() {
    const QFont f1 = boldFont(10, true);
    auto* basis = new QGroupBox("Esas:", this);
    basis->setObjectName("GBESASI");
    basis->setFont(f1);
    dmBase_ = new QRadioButton("Kuru madde (KM)", basis);
    dmBase_->setObjectName("RB_DMBASE");
    asFed_ = new QRadioButton("Havada kuru (HK)", basis);
    asFed_->setObjectName("RB_ASFEED");
    // The group box has a bold underlined title font that its children would take over; the
    // window's own font, with every property marked as set, keeps the two choices plain.
    for (auto* rb : {dmBase_, asFed_}) rb->setFont(whole(font()));
    auto* basisLayout = new QVBoxLayout(basis);
    basisLayout->addWidget(dmBase_);
    basisLayout->addWidget(asFed_);
    dmBase_->setChecked(true);
    // Bound to `clicked`, which Qt sends for a user's click but not for `setChecked`.
    // `refreshState` can therefore set the buttons from the ration without starting a change of
    // basis again.
    connect(dmBase_, &QRadioButton::clicked, this, [this] { basisClicked(true); });
    connect(asFed_, &QRadioButton::clicked, this, [this] { basisClicked(false); });
    auto* describe = makeButton("PBHAYTAN", "Yeni Tanım...", "Yeni hayvan tanımı işlemleri",
                                &ORNEK_COZ_WIND::PBHAYTAN, boldFont(8));

    auto* animal = new QGroupBox("Hayvan Tanımı:", this);
    animal->setObjectName("GB_HTANIMI");
    animal->setFont(f1);
    const QFont f2 = boldFont(10);
    // As many lines are made as `descLabels_` has places, so the copy fills the array exactly;
    // `refreshState` writes the texts into them later.
    const auto lines = addDescriptionLines(animal, static_cast<int>(descLabels_.size()), &f2);
    std::copy(lines.begin(), lines.end(), descLabels_.begin());
    auto* leftTop = new QVBoxLayout;
    leftTop->addWidget(basis);
    leftTop->addWidget(describe);
    auto* top = new QHBoxLayout;
    top->addLayout(leftTop);
    top->addWidget(animal, 1);
    return top;
}

QLayout* ORNEK_COZ_WIND::buildRationSide() {
    const QFont f3 = boldFont(8);
    heading_ = partCaption("FT_YMGIRIS", "Rasyon Listesi (KM):", this);
    auto* gridButtons = new QHBoxLayout;
    gridButtons->addWidget(makeButton("PBYYUZ", "% 100", "% değerleri (KM/KMT) x 100 olarak  hesapla",
                                      &ORNEK_COZ_WIND::PBYYUZ, f3));
    gridButtons->addWidget(makeButton("PBKMTYUZ", "KMT %'si",
                                      "KM miktarlarını, % değerler kullanarak, toplam KMT'den,  hesapla",
                                      &ORNEK_COZ_WIND::PBKMTYUZ, f3));
    gridButtons->addWidget(makeButton("PBTMDEGIS", "Top. Mik. Değiştir", "Toplam miktarı değiştir",
                                      &ORNEK_COZ_WIND::PBTMDEGIS, f3));
    auto* explanationCaption = partCaption("FT_ACIKCAP", "Açıklama:", this);
    auto* explanation = new QLabel(explanationText(), this);
    explanation->setObjectName("FT_ACIKLAMA");
    explanation->setAutoFillBackground(true);
    explanation->setStyleSheet("QLabel { background: rgb(255, 255, 225); }");
    // The footer row right under the grid: the totals of amount, share and cost, and the intake that
    // "KMT Tahmini" writes into the amount column.
    auto* gridAndFooter = new QVBoxLayout;
    gridAndFooter->setSpacing(0);
    gridAndFooter->addWidget(grid_, 1);
    gridAndFooter->addWidget(grid_->footer());
    // The totals belong to this window's layout in every state, so the footer is shown outright,
    // even before there are feeds.
    grid_->footer()->show();
    auto* left = new QVBoxLayout;
    left->addWidget(heading_);
    left->addLayout(gridAndFooter, 1);
    left->addLayout(gridButtons);
    left->addWidget(explanationCaption);
    left->addWidget(explanation);
    return left;
}

QLayout* ORNEK_COZ_WIND::buildReportChoice() {
    const QFont f3 = boldFont(8);
    auto* choicesCaption = partCaption("FT_STERCIHI", "Rapor:", this);
    auto* choices = new QGroupBox(this);
    choices->setObjectName("GBTERCIH");
    auto* choicesLayout = new QVBoxLayout(choices);
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kSections[i].caption), choices);
        box->setObjectName(kSections[i].name);
        box->setToolTip(QString::fromUtf8(kSections[i].tip));
        choicesLayout->addWidget(box);
        sections_[i] = box;
    }
    auto* middle = new QVBoxLayout;
    middle->addWidget(choicesCaption);
    middle->addWidget(choices);
    auto* all = makeButton("PBSECKALDIR", "Hep. Seç", "Tüm seçelenkleri seç/kaldır ",
                           &ORNEK_COZ_WIND::PBSECKALDIR, f3);
    // Stays off until `OPENREPSECE` finds a described animal, because which sections may be ticked
    // depends on the animal.
    all->setEnabled(false);
    middle->addWidget(all);
    middle->addWidget(makeButton("PBKMTHES", "KMT Tahmini", "Toplam kuru madde tüketimini (KMT)  tahmin et",
                                 &ORNEK_COZ_WIND::PBKMTHES, f3));
    middle->addWidget(makeButton("PBRAPOR", "Rapor Al", "Tercihlere göre sonuçları ekrana getir",
                                 &ORNEK_COZ_WIND::PBRAPOR, f3));
    middle->addStretch(1);
    return middle;
}

QLayout* ORNEK_COZ_WIND::buildResults() {
    const QFont f3 = boldFont(8);
    auto* resultsCaption = partCaption("FT_ASONUC", "Sonuçlar:", this);
    report_ = new QPlainTextEdit(this);
    report_->setObjectName("REREPORT");
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setFont(CREATEFONT(12, 12));
    auto* transfer = makeButton("PBIAKTAR", "BM İhtiyaçlarını Aktar",
                                "BM ihtiyaçlarını optimal çözüm için, ilgili girişlere aktar",
                                &ORNEK_COZ_WIND::PBIAKTAR, f3);
    transfer->setStatusTip("Hesaplanan BM ihtiyaçlarını optimal çözüm için, ilgili girişlere aktar");
    // There is nothing to hand over yet; `HESAPYURUT` turns the button on after a run that
    // succeeded while a ration is open.
    transfer->setEnabled(false);
    auto* reportButtons = new QHBoxLayout;
    reportButtons->addWidget(transfer);
    reportButtons->addStretch(1);
    reportButtons->addWidget(
        makeButton("PBYAYARI", "Yazıcı Ayarı", "Yazıcı ayarı", &ORNEK_COZ_WIND::FILEPRINTERSETUP, f3));
    auto* print =
        makeButton("PBYAZDIR", "Yazdır", "Raporu mevcut yazıcıya gönder", &ORNEK_COZ_WIND::FILEPRINT, f3);
    print->setStatusTip("Sonuçları yazdır");
    reportButtons->addWidget(print);
    reportButtons->addWidget(makeButton("PBCIKIS", "Çıkış...", "Program modülününden çık",
                                        &ORNEK_COZ_WIND::PBCIKIS, boldFont(10)));
    auto* right = new QVBoxLayout;
    right->addWidget(resultsCaption);
    right->addWidget(report_, 1);
    right->addLayout(reportButtons);
    return right;
}

// Searches by object name and gives null for a name that no button has. The callers in this file
// use the result without a test, so the names they pass have to be spelled as in the `makeButton`
// calls.
QPushButton* ORNEK_COZ_WIND::button(std::string_view name) const {
    for (QPushButton* b : buttons_)
        if (b->objectName() == QLatin1String(name.data(), static_cast<int>(name.size()))) return b;
    return nullptr;
}

// ---- Menus and states.

const std::vector<MenuEntry>& ORNEK_COZ_WIND::menuLayout() const {
    return kMenu;
}

const std::vector<ToolbarEntry>& ORNEK_COZ_WIND::toolbarLayout() const {
    return kToolbar;
}

// The actions arrive after the window is built, so the constructor's own refresh had no menu
// entries to set. Keeping the map and refreshing again brings the menu and toolbar in line with
// the ration.
void ORNEK_COZ_WIND::menuInstalled(const CommandActions& actions) {
    actions_ = actions;
    refreshState();
}

QAction* ORNEK_COZ_WIND::action(std::string_view command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

// Gathers the facts by which the registry turns this window's commands on or off. It is computed
// afresh at each call, so a handler can also use it as its own check, as `ORNKYMEKLE` does.
CommandState ORNEK_COZ_WIND::commandState() const {
    CommandState s{rationCommandFacts(host_.rationOpen(), host_.session().problem)};
    s.window.kind = kNrcSampleOwner;
    s.window.selection = grid_->currentIndex().isValid();
    s.window.editing = grid_->isEditing();
    s.window.clipboardFull = !std::holds_alternative<std::monostate>(host_.session().uCellClipboard);
    s.window.sampleFileOpen = file_.has_value();
    // Either sign of an animal is enough: the model inputs being set, or description lines being
    // there to show.
    s.window.sampleAnimal = ration_.lSampleAnimalSet() || !ration_.aAniDescLines().empty();
    s.window.sampleFeeds = ration_.rowCount() > 0 || !ration_.feedRows().empty();
    return s;
}

void ORNEK_COZ_WIND::runMenuCommand(const Command& command) {
    host_.runCommand(command, this);
}

// Builds the menu anew for each right click and sets the command states just before it opens, so
// the entries reflect the selection and clipboard of that moment.
void ORNEK_COZ_WIND::showContextMenu(const QPoint& globalPos) {
    QMenu menu(this);
    // The guarded pointer turns null when the window is destroyed, so a chosen command is run only
    // while there is a window to run it on.
    QPointer<ORNEK_COZ_WIND> self = this;
    const CommandActions actions = buildCommandContextMenu(host_.commands(), kNrcSampleOwner, kContextMenu,
                                                           &menu, [self](const Command& c) {
                                                               if (self) self->runMenuCommand(c);
                                                           });
    applyCommandStates(host_.commands(), kNrcSampleOwner, commandState(), actions);
    menu.exec(globalPos);
}

// Brings everything on display in line with the ration: captions, animal lines, basis, totals and
// command states. It is safe to repeat, since it reads the ration and changes only controls, and
// the handlers call it after a change that the ration's own callback may not cover.
void ORNEK_COZ_WIND::refreshState() {
    BUTTONSTATUSMESS();
    // `SETANIDESCS`.
    const auto& lines = ration_.aAniDescLines();
    // Labels beyond the last line are emptied, so a shorter description leaves no lines of the
    // animal before it.
    for (std::size_t i = 0; i < descLabels_.size(); ++i)
        descLabels_[i]->setText(i < lines.size() ? qtText(lines[i]) : QString());
    // Qt does not let the ticked button of an exclusive pair be unticked directly; the call that
    // passes true moves the tick. Both calls are needed, because either button may be the one to
    // receive it.
    dmBase_->setChecked(ration_.lDmBase());
    asFed_->setChecked(!ration_.lDmBase());
    if (grid_->footer()) grid_->footer()->update();
    emit model_->footersChanged();
    applyCommandStates(host_.commands(), kNrcSampleOwner, commandState(), actions_);
}

// Words the buttons for the current basis. The young calf is handled first and leaves early:
// `HESAPYURUT` writes no estimated total back for it, so its button speaks of a calculation and
// not of an intake estimate. When another animal follows, the lower part sets the usual words
// again.
void ORNEK_COZ_WIND::BUTTONSTATUSMESS() {
    QPushButton* estimate = button("PBKMTHES");
    if (sampleAnimalType(ration_.aAniDescLines()) == Nrc2001Animal::YoungCalf) {
        estimate->setText("Hesapla");
        estimate->setToolTip("Hesap yürüt ve durum raporu ver");
        return;
    }
    const bool dm = ration_.lDmBase();
    heading_->setText(dm ? "Rasyon Listesi (KM):" : "Rasyon Listesi (HK):");
    estimate->setText(dm ? "KMT Tahmini" : "HKT Tahmini");
    estimate->setToolTip(dm ? "Toplam kuru madde tüketimini (KMT) tahmin et!"
                            : "Toplam havada kuru tüketimi (HKT) tahmin et!");
    button("PBYYUZ")->setToolTip(dm ? "% değerleri '(KM/KMT) x 100' olarak hesapla!"
                                    : "% değerleri '(HK/HKT) x 100' olarak hesapla!");
    QPushButton* fromPercent = button("PBKMTYUZ");
    fromPercent->setText(dm ? "KMT %'si" : "HKT %'si");
    fromPercent->setToolTip(dm ? "KM miktarlarını, % değerleri kullanarak, toplam KMT'den, hesapla!"
                               : "HK miktarlarını, % değerler kullanarak, toplam HKT'den, hesapla!");
}

// Fits the report choice to the animal and does nothing before one is described. It has to run
// after the ration has taken over the new description, because it reads the animal's type from the
// ration's lines.
void ORNEK_COZ_WIND::OPENREPSECE() {
    if (ration_.aAniDescLines().empty()) return;
    button("PBSECKALDIR")->setEnabled(true);
    const auto animal = sampleAnimalType(ration_.aAniDescLines());
    // Sections 1 and 11 are left out, so their boxes stay available for every animal type; the
    // nine between them depend on `sampleSectionAllowed`.
    for (int k = 2; k <= 10; ++k) {
        const bool allowed = sampleSectionAllowed(animal, k);
        section(k)->setEnabled(allowed);
        // A section the animal has not is not asked for.
        if (!allowed) section(k)->setChecked(false);
    }
}

void ORNEK_COZ_WIND::updateCaption() {
    QString caption = QString::fromUtf8(kNrcSampleCaption);
    if (file_) caption += " - " + QString::fromStdString(file_->filename().string());
    setWindowTitle(caption);
}

void ORNEK_COZ_WIND::basisClicked(bool dmBase) {
    // The open cell is committed before the basis changes, so a number being typed is counted on
    // the basis under which the user typed it.
    grid_->commitOpenEditor();
    ration_.setDmBase(dmBase, prompter());
    refreshState();
}

// ---- The animal, the grid's buttons and the runs.

void ORNEK_COZ_WIND::PBHAYTAN() {
    // The sample's animal transfers nothing here: like a report it keeps its own inputs, and the ration's
    // record changes only when its rows are transferred.
    Session& session = host_.session();
    // The dialog starts from pages put together from the ration problem's inputs and those
    // remembered for reports. A cancel returns before anything is stored, so the animal and the
    // remembered pages both stay.
    const auto pages = dialogs_.describeAnimal(
        this,
        nrc2001OfferedPages(ModelMode::Report, session.problem.modelInputs(), session.reportModelInputs));
    if (!pages) return;
    // Only the session's report inputs are updated, which is what offers these pages again at the
    // next description.
    session.reportModelInputs.aNrc01PageInputs = nrc2001Remembered(*pages);
    ration_.describe(sampleAnimalFromPages(*pages));
    OPENREPSECE();
    refreshState();
}

void ORNEK_COZ_WIND::PBYYUZ() {
    grid_->commitOpenEditor();
    ration_.CALCPRCDM(prompter());
}

void ORNEK_COZ_WIND::PBKMTYUZ() {
    grid_->commitOpenEditor();
    ration_.CALCACTDM(prompter());
}

// Checks for an animal first and for feeds second, before asking for the amount, so the user is
// not made to type a total that could not be spread over anything.
void ORNEK_COZ_WIND::PBTMDEGIS() {
    grid_->commitOpenEditor();
    if (!ration_.lSampleAnimalSet()) {
        prompter().show(MessageKind::Information, kWarning, kNoAnimalDescribed);
        return;
    }
    if (ration_.feedRows().empty()) {
        prompter().show(MessageKind::Information, kWarning, kNoFeedsChosen);
        return;
    }
    const auto total = dialogs_.totalAmount(this);
    if (!total) return;
    ration_.distributeTotal(SDAYA(*total, 3), prompter());
    // The new amounts differ from what the file holds, so the ration is marked as unsaved and
    // closing will ask about it.
    ration_.setChanged(true);
}

// The button's caption is its state: "Hep. Seç" ticks the sections allowed for the animal and
// turns to "Hep. Kaldır", whose click unticks all boxes, allowed or not. Boxes ticked by hand do
// not change the caption. A changed wording has to be changed in `FILECLOSE` too, which puts the
// first caption back.
void ORNEK_COZ_WIND::PBSECKALDIR() {
    QPushButton* b = button("PBSECKALDIR");
    if (b->text() == "Hep. Seç") {
        b->setText("Hep. Kaldır");
        const auto animal = sampleAnimalType(ration_.aAniDescLines());
        for (int k = 1; k <= 11; ++k)
            if (sampleSectionAllowed(animal, k)) section(k)->setChecked(true);
    } else {
        b->setText("Hep. Seç");
        for (QCheckBox* box : sections_) box->setChecked(false);
    }
}

// Differs from `PBRAPOR` only in the flag set before the run: here the predicted intake is also
// written back as the new total, while there the amounts stay as entered.
void ORNEK_COZ_WIND::PBKMTHES() {
    dmiEstimate_ = true;
    HESAPYURUT();
}

void ORNEK_COZ_WIND::PBRAPOR() {
    dmiEstimate_ = false;
    HESAPYURUT();
}

// Prepares the run, collects the ticked sections, shows the report and passes the results on.
// `dmiEstimate_` is an input set by the caller, and both ways out set it back to true, so a report
// run does not affect the next one.
void ORNEK_COZ_WIND::HESAPYURUT() {
    grid_->commitOpenEditor();
    const auto prepared = prepareSampleRun(ration_);
    // The preparation gives either a refusal text or a setup. On a refusal the former report, the
    // stored requirements and the transfer button are left as they were.
    if (const auto* refusal = std::get_if<std::string_view>(&prepared)) {
        prompter().show(MessageKind::Warning, kWarning, *refusal);
        dmiEstimate_ = true;
        return;
    }
    const SampleRunSetup& setup = std::get<SampleRunSetup>(prepared);
    // The numbers are collected in rising order: with boxes 1 and 4 ticked the model gets 1, 4.
    // With none ticked the list is empty and the run still goes ahead.
    std::vector<int> choices;
    for (int k = 1; k <= 11; ++k)
        if (section(k)->isChecked()) choices.push_back(k);
    const SampleModelResult result = runSampleModel(setup, ration_, choices, dmiEstimate_, prompter());
    QString text = qtText(result.SREPORT);
    text.replace("\r\n", "\n");
    report_->setPlainText(text);
    QPushButton* transfer = button("PBIAKTAR");
    // A refused run has no requirements to hand on.
    transfer->setEnabled(result.ran && host_.rationOpen());
    // A refused run empties the stored rows, so an earlier run's requirements cannot be handed
    // over in its place. Without an open ration they are left alone, as the transfer button is off
    // then.
    if (host_.rationOpen()) reqRows_ = result.ran ? result.ABMREQM : RequirementSet{};
    // Three conditions guard the write-back: the run succeeded, an estimate was asked for, and the
    // animal is not a young calf. The report is already on show by then, so it describes the
    // amounts from before the rescaling, and another run is needed to see the effect of the new
    // ones.
    if (result.ran && dmiEstimate_ && sampleAnimalType(ration_.aAniDescLines()) != Nrc2001Animal::YoungCalf) {
        ration_.distributeTotal(sampleRescaledTotal(setup, ration_, result.DMITAHMIN), prompter());
    }
    dmiEstimate_ = true;
}

void ORNEK_COZ_WIND::PBIAKTAR() {
    // Tested again because the ration can be closed between the run that enabled the button and
    // this click.
    if (!host_.rationOpen()) return;
    transferRequirements(host_.session().problem, RequirementModelId::NrcDairy2001,
                         sampleTransferSet(reqRows_, ration_), prompter());
}

void ORNEK_COZ_WIND::PBCIKIS() {
    // Inside the main window the widget sits in a sub-window, which is the one to close, or an
    // empty frame would remain. Qt passes that close on to the inner widget, so `closeEvent` asks
    // about unsaved data on both paths.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

// ---- Feeds.

void ORNEK_COZ_WIND::ORNKYMEKLE() {
    if (!commandState().window.sampleAnimal) return;
    grid_->commitOpenEditor();
    auto picker = dialogs_.feedPicker(this);
    // The columns are fitted again only when feeds were added; a cancelled choice leaves the
    // widths alone.
    if (picker && addSampleFeeds(ration_, host_.libraryServers(), *picker)) grid_->fitColumns();
}

void ORNEK_COZ_WIND::YEMMADSIL() {
    grid_->commitOpenEditor();
    if (ration_.rowCount() == 0) return;
    // With no current cell the index gives row -1, which becomes 0, so the first feed is the one
    // to be deleted. The column is raised to the amount column at least, where the cursor lands
    // afterwards.
    const int row = std::max(grid_->currentIndex().row(), 0);
    const int column = std::max(grid_->currentIndex().column(), static_cast<int>(RYM_MIKT));
    if (prompter().ask(MessageKind::Question, kWarning, "Seçili yem maddesi siliniyor!",
                       Buttons::YesNoDefaultNo) != Answer::Yes)
        return;
    ration_.removeRows(static_cast<std::size_t>(row), 1);
    // The shares are recalculated from the feeds that remain, as the removed amount no longer
    // counts in the total.
    ration_.CALCPRCDM(prompter());
    if (ration_.rowCount() > 0)
        grid_->setCurrentIndex(
            model_->index(std::min(row, static_cast<int>(ration_.rowCount()) - 1), column));
    grid_->setFocus();
}

void ORNEK_COZ_WIND::SYEMLERIGOR() {
    OMAT_SHOW_WIND viewer(this, host_, ration_.feedRows());
    viewer.exec();
}

void ORNEK_COZ_WIND::CUT() {
    grid_->CUT();
}

void ORNEK_COZ_WIND::COPY() {
    grid_->COPY();
}

void ORNEK_COZ_WIND::PASTE() {
    grid_->PASTE();
}

// ---- Help and printing.

void ORNEK_COZ_WIND::CONTEXTHELP() {
    host_.showHelp(kNrcSampleHelpTopic);
}

void ORNEK_COZ_WIND::HELPABOUT() {
    host_.OHAKKINDA();
}

void ORNEK_COZ_WIND::FILEPRINT() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName("NRC2001");
    printer.setOutputFileName(
        QString::fromStdString(printFileTarget(host_.session().folders.cDataRoot, "NRC2001").string()));
    // Set after the file name, because Qt can choose the output format from the name's suffix; in
    // this order the native format is the one that holds.
    printer.setOutputFormat(QPrinter::NativeFormat);
    if (!dialogs_.choosePrinter(this, printer)) return;
    printFitted(*report_->document(), printer);
}

void ORNEK_COZ_WIND::FILEPRINTERSETUP() {
    QPrinter printer(QPrinter::HighResolution);
    QPageSetupDialog dialog(&printer, this);
    dialog.exec();
}

// ---- Files.

bool ORNEK_COZ_WIND::writeTo(const std::filesystem::path& path, Prompter& tell, bool fresh) {
    if (const auto error = writeSampleFile(path, ration_, fresh)) {
        tell.show(MessageKind::Error, "Hata...", error->message);
        return false;
    }
    ration_.setChanged(false);
    return true;
}

// Reads first and replaces later: the file and its library rows are complete before the current
// file is closed, so a failure up to that point leaves the window as it was. An empty path and the
// file already open give false without a message. A file without records leaves the ration in
// place, on which `FILENEW` relies when it saves a ration composed beforehand.
bool ORNEK_COZ_WIND::DOOPENFILE(const std::filesystem::path& path) {
    if (path.empty()) return false;
    if (file_ && *file_ == path) return false;
    // The identity is taken before the read. Should another program save the file while it is
    // being read, the older identity no longer matches, and the later save can notice the change.
    const auto asRead = fileIdentity(path);
    auto read = readSampleFile(path);
    if (const auto* error = std::get_if<SampleFileError>(&read)) {
        prompter().show(MessageKind::Error, "Hata...", error->message);
        return false;
    }
    auto& content = std::get<SampleFileContent>(read);
    std::optional<SampleLibraryRows> library;
    if (content.hasRecords) {
        library = READFMATERIAL(host_.libraryServers(), std::move(content.rows), prompter());
        // Without the library the feeds have no dry matter: the file is not taken.
        if (!library) return false;
    }
    // The last point at which the opening can be given up: the save question for the current file
    // comes here, and a cancel keeps that file and its ration.
    if (file_ && !FILECLOSE()) return false;
    file_ = path;
    kept_.keep(path, asRead);
    if (content.hasRecords) {
        // A file that does not state its basis is taken as dry matter.
        ration_.setBasisAsRead(content.dmBase.value_or(true));
        ration_.setAnimalAsRead(std::move(content.lines), std::move(content.animal));
        ration_.load(std::move(library->rows), std::move(library->feeds));
        // The ration counts as changed from the start when it already differs from its file: the
        // basis was assumed, the library altered the rows, or values were refused. This comes
        // after the loading, so it has the last word on the mark.
        ration_.setChanged(!content.dmBase || library->changed || !content.refused.empty());
        grid_->fitColumns();
        if (!content.refused.empty())
            prompter().show(MessageKind::Warning, kWarning, refusedValuesNotice(content.refused));
    }
    // `POSTINIT`: the next run is an intake estimate, the transfer waits for a run.
    dmiEstimate_ = true;
    button("PBIAKTAR")->setEnabled(false);
    OPENREPSECE();
    updateCaption();
    refreshState();
    // Comes last, so the file is already on display when the user learns that another program has
    // it open.
    if (const auto notice = heldElsewhereNotice(kept_))
        prompter().show(MessageKind::Information, kWarning, *notice);
    return true;
}

// Returns false when the file stays open, and callers must then stop what they were about to do.
// On success it puts the window back to its starting state, with no ration, report, file hold or
// transfer.
bool ORNEK_COZ_WIND::FILECLOSE() {
    grid_->commitOpenEditor();
    // A cancel, or a save that failed, keeps the file open with its changes.
    if (ration_.VGCHANGE() && file_ &&
        !saveBeforeClosing(
            prompter(), kWarning,
            file_->filename().string() + " dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?",
            [this] { return FILESAVE(); }))
        return false;
    ration_.clear();
    file_.reset();
    kept_.release();
    report_->clear();
    QPushButton* all = button("PBSECKALDIR");
    all->setText("Hep. Seç");
    all->setEnabled(false);
    button("PBIAKTAR")->setEnabled(false);
    dmiEstimate_ = true;
    updateCaption();
    refreshState();
    return true;
}

// Creates an empty sample file and opens it in the window, in this order: name, consent to
// overwrite, closing of the other file, creation, opening. `FILESAVE` also comes here for a ration
// without a file, so true has to mean that the ration got through as well.
bool ORNEK_COZ_WIND::FILENEW() {
    grid_->commitOpenEditor();
    const auto typed = dialogs_.newFileName(this);
    if (!typed) return false;
    std::string name = trimText(*typed);
    // A blank name makes no file.
    if (name.empty()) return false;
    // A typed extension is removed so that it does not appear twice: "deneme.mak" has 10
    // characters, its last four match in upper case, and 6 remain. A name of just four characters
    // is not shortened, since nothing would be left of it.
    if (name.size() > 4 && plainUpper(name.substr(name.size() - 4)) == ".MAK") name.resize(name.size() - 4);
    const std::filesystem::path path = host_.session().folders.cFarmDataFolder / (CHRCONT(name) + ".MAK");
    // A file there is asked about first, naming another program that has it open; the new empty table
    // replaces it under its save hold. The window's own file is replaced the same way; the window keeps
    // what it shows.
    const bool own = file_ && *file_ == path;
    KeptFile made;
    const auto create = [](const std::filesystem::path& f, Prompter& tell) {
        if (const auto error = createSampleFile(f)) {
            tell.show(MessageKind::Error, "Hata...", error->message);
            return false;
        }
        return true;
    };
    const OverwriteQuestion question{MessageKind::Question, std::string(kWarning),
                                     path.filename().string() + " dosyası mevcut!\n\nÜzerine yazılsın mı?"};
    const auto consent = askWriteOver(prompter(), path, question);
    if (!consent) return false;
    // Another open file is closed before anything is written: İptal at its save question leaves both
    // files as they were.
    if (!own && file_ && !FILECLOSE()) return false;
    // The window's own file is saved through the hold it already has, another one through the
    // temporary hold `made`. Only a failure gets a status line here; a refusal or a busy file
    // simply ends the command.
    switch (saveKeptFileAs(own ? kept_ : made, path, prompter(), create, question, *consent)) {
        case KeptSaveStatus::Saved:
            break;
        case KeptSaveStatus::Failed:
            host_.setStatusMessage("Dosya oluşturulamadı...");
            return false;
        case KeptSaveStatus::Declined:
        case KeptSaveStatus::Busy:
            return false;
    }
    // The temporary hold is given up before `DOOPENFILE` takes its own on the same path.
    made.release();
    if (own) {
        // `DOOPENFILE` refuses a path that is already open, so the window forgets its file first.
        // With no file open it also skips `FILECLOSE`, which would have emptied the ration that is
        // to be saved below.
        file_.reset();
        updateCaption();
    }
    if (!DOOPENFILE(path)) return false;
    // A ration composed while no file was open goes into the new file at once.
    if (ration_.lSampleAnimalSet())
        return kept_.save(prompter(), [this](const std::filesystem::path& f, Prompter& tell) {
            return writeTo(f, tell);
        }) == KeptSaveStatus::Saved;
    return true;
}

bool ORNEK_COZ_WIND::FILEOPEN() {
    const auto path = dialogs_.openFile(this, host_.session().folders.cFarmDataFolder);
    if (path.empty()) return false;
    return DOOPENFILE(path);
}

bool ORNEK_COZ_WIND::FILESAVE() {
    grid_->commitOpenEditor();
    // An unchanged ration counts as saved, so callers that only want to go on are not stopped.
    if (!ration_.VGCHANGE()) return true;
    if (!file_) return FILENEW();
    // Held against other programs' saves from the check to the rename: another program's save since this
    // window read the file is written over only when the user says so; Hayır keeps the changes here, to
    // be saved under another name.
    return kept_.save(prompter(), [this](const std::filesystem::path& f, Prompter& tell) {
        return writeTo(f, tell);
    }) == KeptSaveStatus::Saved;
}

// There are two ways to the new file. A changed ration is written to it directly, and the old file
// keeps its last saved content. An unchanged one is copied from the open file, and the copy is
// then opened like any other file.
bool ORNEK_COZ_WIND::FILESAVEAS() {
    grid_->commitOpenEditor();
    if (!file_) return false;
    const auto chosen = dialogs_.saveFileAs(this, *file_);
    std::filesystem::path path =
        chosen.empty() ? std::filesystem::path{} : std::filesystem::path(SCHARFROMBASE(chosen.string()));
    if (path.empty() || path.stem().empty()) {
        host_.setStatusMessage("Geçerli dosya adı girilmedi...");
        return false;
    }
    path.replace_extension(".MAK");
    // A file there in another letter case (the one the user chose, whose name the safe upper-case form
    // changed) is the one written over, under its own name: never a twin beside it.
    if (const auto existing = existingFileIn(path.parent_path(), path.filename().string())) path = *existing;
    // Compared both as text and through `samePath`, because one file can be written as two
    // different paths.
    if (path == *file_ || samePath(path, *file_)) {
        host_.setStatusMessage("Açık dosyayı kendi üzerine kaydetme teşbbüsü...");
        return false;
    }
    // The question comes before the target's save hold and names another program that has the file
    // open; the target is replaced whole, nothing deleted before the new file exists.
    const OverwriteQuestion question{MessageKind::Warning, std::string(kWarning),
                                     path.filename().string() + " dosyası mevcut!\n\nÜzerine yazılsın mı?"};
    if (ration_.VGCHANGE()) {
        if (saveKeptFileAs(
                kept_, path, prompter(),
                [this](const std::filesystem::path& f, Prompter& tell) { return writeTo(f, tell, true); },
                question) != KeptSaveStatus::Saved)
            return false;
        file_ = path;
        setWindowTitle("NAVO_Qvz 2.7 - " + QString::fromStdString(path.string()));
        refreshState();
        return true;
    }
    KeptFile copied;
    const auto copy = [this](const std::filesystem::path& target, Prompter& tell) {
        ReplacementFile replacement(target);
        // The steps depend on each other from left to right, and only the commit puts the copy in
        // place of the target; an earlier failure ends in the message with the target not
        // replaced.
        if (replacement.created() && replacement.copyFrom(*file_) && replacement.commit()) return true;
        tell.show(MessageKind::Error, "Hata...", "Dosyaya kaydetme sırasında hata!");
        return false;
    };
    if (saveKeptFileAs(copied, path, prompter(), copy, question) != KeptSaveStatus::Saved) return false;
    copied.release();
    host_.setStatusMessage("Dosya başarıyla kaydedildi...");
    // Letting go of the old file first spares `DOOPENFILE` the closing step. No changes are lost,
    // since this branch is reached only with an unchanged ration.
    file_.reset();
    kept_.release();
    return DOOPENFILE(path);
}

// True lets the window close. A changed ration brings up the question, worded by file name when
// there is one; anything but an explicit yes or no keeps the window open.
bool ORNEK_COZ_WIND::QUERYCLOSE() {
    grid_->commitOpenEditor();
    if (!ration_.VGCHANGE()) return true;
    const std::string text =
        file_ ? file_->filename().string() + " dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?"
              : "Aktif problem verileri değişti.\n\nDosyaya kaydetmek istiyor musunuz?";
    switch (prompter().ask(MessageKind::Question, kWarning, text, Buttons::YesNoCancel)) {
        case Answer::Yes:
            // The mark is checked after the save because `FILESAVE` can return true without
            // writing the ration: with no file and no animal set, `FILENEW` only creates the empty
            // file. The window then stays open and the data with it.
            return FILESAVE() && !ration_.VGCHANGE();
        case Answer::No:
            return true;
        default:
            return false;
    }
}

void ORNEK_COZ_WIND::closeEvent(QCloseEvent* event) {
    closeAfterAsking(event, closing_, [this] { return QUERYCLOSE(); });
    // The window is deleted later: its file is let go of now, so that an open that follows at once
    // does not find it held.
    if (event->isAccepted()) kept_.release();
}

// ---- Registration and opening.

ORNEK_COZ_WIND* openNrcSampleWindow(WindowHost& host, const std::optional<std::filesystem::path>& file) {
    ORNEK_COZ_WIND* window =
        openChildOf<ORNEK_COZ_WIND>(host, qtText(kNrcSampleOwner), ChildShow::MaximisedFullWidth);
    if (window && file) window->DOOPENFILE(*file);
    return window;
}

namespace {

// The sample-ration file commands.
void registerNrcSampleFileCommands(CommandRegistry& r) {
    using W = ORNEK_COZ_WIND;
    // Each row gives id, caption, shortcut, icon and tip, then the action and, for some, the
    // condition that enables it. New, open, print, printer setup and exit have no condition;
    // closing needs an open file, and saving needs an animal. The conditions read the facts set in
    // `commandState`.
    r.addTable(
        kNrcSampleOwner,
        {{{"FILENEW", "&Yeni...", "", "document-new", "Yeni rasyon veri dosyası oluştur ve kullanıma aç"},
          windowCommand<&W::FILENEW>()},
         {{"FILEOPEN", "&Aç...", "", "document-open", "Mevcur bir dosyayı kullanıma aç"},
          windowCommand<&W::FILEOPEN>()},
         {{"FILECLOSE", "Ka&pat", "", "document-close", "Açık veri dosyasını kapat"},
          windowCommand<&W::FILECLOSE>(),
          whenSampleFileOpen},
         {{"FILESAVE", "&Kaydet", "Ctrl+K", "document-save", "Değişiklikleri açık veri dosyasına kaydet"},
          windowCommand<&W::FILESAVE>(),
          whenSampleAnimal},
         {{"FILESAVEAS", "&Farklı Kaydet", "Ctrl+F", "document-save-as", "Açık veri dosyasını farklı kaydet"},
          windowCommand<&W::FILESAVEAS>(),
          whenSampleComplete},
         {{"FILEPRINT", "Ya&zdır", "", "document-print", "Hesap sonuçlarını yazdır"},
          windowCommand<&W::FILEPRINT>()},
         {{"FILEPRINTERSETUP", "Yazıcı Aya&rı"}, windowCommand<&W::FILEPRINTERSETUP>()},
         {{"PBCIKIS", "&Çıkış...", "Alt+F4", "", "Açık pencereyi kapat ve ana pencereye dön"},
          windowCommand<&W::PBCIKIS>()}});
}

// The feed rows, the feed-matrix viewer, the windows and the help; the grid's clipboard (its context
// menu's) on while there are feeds.
void registerNrcSampleEditCommands(CommandRegistry& r) {
    using W = ORNEK_COZ_WIND;
    const auto owner = kNrcSampleOwner;
    r.add(owner,
          sharedCommand("ORNKYMEKLE", windowCommand<&W::ORNKYMEKLE>(), SharedKey::None, whenSampleAnimal));
    r.add(owner,
          sharedCommand("YEMMADSIL", windowCommand<&W::YEMMADSIL>(), SharedKey::None, whenSampleFeeds));
    r.addTable(owner, {{{"SYEMLERIGOR", "&Seçilen YM Matrisi", "", "x-office-spreadsheet",
                         "Seçilen yem maddeleri matrisini gör"},
                        windowCommand<&W::SYEMLERIGOR>(),
                        whenSampleFeeds}});
    // Passed for the window and help commands, so that their shared definitions are looked up for
    // this particular window; the feed and clipboard commands are registered without a place.
    const auto place = CommandPlace::NrcSampleWindow;
    r.add(owner, sharedCommand(place, "WINDOWCASCADE", [](CommandContext& c) { c.host.WINDOWCASCADE(); }));
    r.add(owner, sharedCommand(place, "WINDOWTILE", [](CommandContext& c) { c.host.WINDOWTILE(); }));
    r.add(owner, sharedCommand(place, "HELPINDEX", [](CommandContext& c) { c.host.showHelp("HelpIndex"); }));
    r.add(owner, sharedCommand(place, "CONTEXTHELP", windowCommand<&W::CONTEXTHELP>(), SharedKey::None));
    r.add(owner, sharedCommand(place, "HELPABOUT", windowCommand<&W::HELPABOUT>(), SharedKey::None));
    for (const auto& [id, run] :
         {std::pair{"CUT", windowCommand<&W::CUT>()}, std::pair{"COPY", windowCommand<&W::COPY>()},
          std::pair{"PASTE", windowCommand<&W::PASTE>()}})
        r.add(owner, sharedCommand(id, run, SharedKey::None, whenSampleFeeds));
}

}  // namespace

void registerNrcSampleCommands(CommandRegistry& r) {
    // The shell's command gets only its action here and opens the window without a file. The
    // window's own commands are registered under its own owner name, the one `commandState` and
    // the menus use, which is why both layouts are added under that name too.
    r.setRun(kShellOwner, "NRCSAMPLEFEED",
             [](CommandContext& context) { openNrcSampleWindow(context.host); });
    registerNrcSampleFileCommands(r);
    registerNrcSampleEditCommands(r);
    r.addLayout(kNrcSampleOwner, kMenu);
    r.addLayout(kNrcSampleOwner, kContextMenu);
}

}  // namespace navo
