/*
 * Runs the window of a NASEM sample ration: feed grid, animal description, intake choice and
 * report options around one ration object. User actions typically commit an open cell edit and
 * then change ration_; refresh() copies the ration's state back to the widgets, also when the
 * ration reports a change other than to cells. Menu items and grid keys go through the host's
 * command registry, whose rules read commandState(). Closing passes through SONKONT(), which may
 * offer to save and can stop the close. At registration the window's commands must be added before
 * the context menu copies them.
 */
#include "ui/nutrition/nasem/nasem_window.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "core/app/session.h"
#include "core/app/shell_rules.h"
#include "core/common/number_entry_rule.h"
#include "core/common/prompter.h"
#include "core/common/utf8_text.h"
#include "core/platform/desktop_programs.h"
#include "ui/common/child_window.h"
#include "ui/common/dialog_base.h"
#include "ui/common/number_box_typing.h"
#include "ui/common/problem_notifier.h"
#include "ui/common/qt_text.h"
#include "ui/common/shared_commands.h"
#include "ui/dialogs/picker_dialogs.h"
#include "ui/models/nasem_ration_model.h"
#include "ui/nutrition/nasem/nasem_animal_dialog.h"
#include "ui/reports/report_font.h"
#include "ui/windows/animal_description_panel.h"
#include "ui/windows/entry_window.h"

namespace navo {

namespace {

// The enumerator's value serves directly as the model's column number; currentColumn() casts the
// other way, so the enum order and the model's column order must stay the same.
constexpr int kAmountColumn = static_cast<int>(NasemColumn::RYM_MIKT);

// The window's fonts: 1 (9 pt bold), 2 (9 pt bold underlined), 3 (8 pt bold underlined), 4 (8 pt bold).
QFont windowFont(int points, bool bold, bool underline) {
    QFont f;
    f.setPointSize(points);
    f.setBold(bold);
    f.setUnderline(underline);
    return f;
}

QLabel* label(const char* text, const QFont& font, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setFont(font);
    return l;
}

QPushButton* button(const char* name, const char* text, const QFont& font, const char* tip, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setFont(font);
    if (tip) b->setToolTip(QString::fromUtf8(tip));
    return b;
}

// The column of one part of the window, without margins, under its centred heading in font 2 (named
// `name`, given back in `shown` when asked for).
QVBoxLayout* headedColumn(QWidget* part, const char* name, const char* heading, QLabel** shown = nullptr) {
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* title = label(heading, windowFont(9, true, true), part);
    title->setObjectName(name);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    if (shown) *shown = title;
    return layout;
}

// The description shown by the program's animal dialog, nothing when it was cancelled.
std::optional<AnimalDescription> describeInDialog(QWidget* owner, Prompter& prompter) {
    // The null problem keeps this use of the dialog apart from the open ration: the description
    // comes back only as the return value, and HAYVAN_TANIMLARI() hands it to the sample ration.
    NasemAnimalDialog dialog(owner, prompter, nullptr);
    dialog.exec();
    if (dialog.RESULT() != 1) return std::nullopt;
    return dialog.animalDescription();
}

const std::vector<MenuEntry>& contextLayout() {
    // Each command id listed here must also be registered under kOwner, because
    // registerNasemWindowCommands() looks it up there and dereferences the result without a test.
    static const std::vector<MenuEntry> layout = {
        menuSub(17437, "&Yazım", "Edit information"),
        // The clipboard items show the keys the grid answers.
        menuItem(17438, "CUT", {}, "Panoya kopyala ve sil"),
        menuItem(17439, "COPY", {}, "Panoya kopyala"),
        menuItem(17440, "PASTE", {}, "Poanodan yapıştır"),
        menuSeparator(),
        menuItem(17442, "ADDSAMPLEFEED", "Yem Maddesi &Ekle", "Yeni yem/maddeleri ekle"),
        menuItem(17443, "DELETEFEEDING", "Yem Maddesi &Sil", "Seçili yem maddesini sil"),
    };
    return layout;
}

}  // namespace

// ---- The grid

void NasemRationGrid::keyPressEvent(QKeyEvent* event) {
    // Keys are taken over only while no cell editor is open; otherwise they go on to EntryGrid.
    // The modifiers are compared for equality, so Ctrl+C gives COPY but Ctrl+Shift+C is passed on.
    // The grid only emits the id; the window's runCommand() decides whether the command may run.
    if (state() != QAbstractItemView::EditingState) {
        QString command;
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) command = "DELETEFEEDING";
        if (event->modifiers() == Qt::ControlModifier) {
            if (event->key() == Qt::Key_X) command = "CUT";
            if (event->key() == Qt::Key_C) command = "COPY";
            if (event->key() == Qt::Key_V) command = "PASTE";
        }
        if (!command.isEmpty()) {
            event->accept();
            emit cellCommand(command);
            return;
        }
    }
    EntryGrid::keyPressEvent(event);
}

// ---- Construction

NAS_SAMPLE_DWINDOW::NAS_SAMPLE_DWINDOW(WindowHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName(qtText(kOwner));
    setWindowTitle(QString::fromUtf8(kCaption));
    // Both function members are defaults that a caller can replace after construction. An empty
    // animalDialog makes HAYVAN_TANIMLARI() do nothing, and an empty hasWordPad counts as no
    // WordPad in viewerClicked().
    animalDialog = [this](QWidget* owner) { return describeInDialog(owner, host_.prompter()); };
    hasWordPad = [] { return HASWORDPAD(); };

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    root->addWidget(buildBasisAndAnimal());
    auto* body = new QHBoxLayout;
    body->addWidget(buildRationSide(), 3);
    body->addWidget(buildReportChoice());
    body->addWidget(buildResults(), 4);
    root->addLayout(body, 1);

    // Registered after the builders, because refresh() touches widgets from all of them. A change
    // of kind Cells is left out, so editing a cell does not by itself rewrite the rest of the
    // window.
    listener_ = ration_.addListener([this](const NasemChange& c) {
        if (c.kind != NasemChange::Kind::Cells) refresh();
    });
    // The transfer button follows the ration problem: opened, closed or reshaped.
    connect(&host_.problemNotifier(), &ProblemNotifier::changed, this, [this] { refresh(); });
    // The items an open cell editor switched off ("Yem Maddesi Sil") come back as it closes.
    connect(grid_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this] { applyStates(kOwner, actions_); });
    refresh();
    // Giving the window the focus puts it in the grid, so the keyboard works on the feeds at once.
    setFocusProxy(grid_);
    resize(1400, 640);
}

NAS_SAMPLE_DWINDOW::~NAS_SAMPLE_DWINDOW() {
    // The total box loses the focus as the window goes: its leaving must not reach a window no longer
    // whole.
    sleIntake_->disconnect(this);
    // The callback captures this and calls refresh(), so it has to be gone before the widgets that
    // refresh() writes to are deleted.
    ration_.removeListener(listener_);
    // The grid and its model go before the ration they show.
    delete grid_->footer();
    // Deleted by hand because Qt would remove child widgets only in the QWidget destructor, which
    // runs after this class's members, ration_ among them, are already destroyed.
    delete grid_;
    delete model_;
}

QWidget* NAS_SAMPLE_DWINDOW::buildBasisAndAnimal() {
    auto* top = new QWidget(this);
    auto* layout = new QHBoxLayout(top);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* left = new QVBoxLayout;
    auto* basis = new QGroupBox(QString::fromUtf8("Giriş Esası:"), top);
    basis->setObjectName("GB_BASE");
    basis->setFont(windowFont(9, true, false));
    auto* basisLayout = new QVBoxLayout(basis);
    rbDm_ = new QRadioButton(QString::fromUtf8("Kuru Madde (KM)"), basis);
    rbDm_->setObjectName("RB_DMBASED");
    rbAf_ = new QRadioButton(QString::fromUtf8("Havada Kuru (HK)"), basis);
    rbAf_->setObjectName("RB_ADBASED");
    for (QRadioButton* b : {rbDm_, rbAf_}) {
        b->setFont(QFont());
        basisLayout->addWidget(b);
    }
    // clicked is used rather than toggled: setChecked() does not emit it, so refresh() can set the
    // buttons without starting another change of basis.
    connect(rbDm_, &QRadioButton::clicked, this, [this] { basisClicked(true); });
    connect(rbAf_, &QRadioButton::clicked, this, [this] { basisClicked(false); });
    left->addWidget(basis);
    pbHayTan_ = button("PBHAYTAN", "Yeni Hayvan Tanımı", windowFont(9, true, false), nullptr, top);
    connect(pbHayTan_, &QPushButton::clicked, this, [this] { HAYVAN_TANIMLARI(); });
    left->addWidget(pbHayTan_);
    layout->addLayout(left);

    descBox_ = new QGroupBox(QString::fromUtf8("Hayvan Tanımı:"), top);
    descBox_->setObjectName("GB_ADESCRIP");
    // The number of labels comes from the size of descLabels_, and the copy below has no bounds
    // check, so addDescriptionLines() must not return more labels than it was asked for.
    const auto lines = addDescriptionLines(descBox_, static_cast<int>(descLabels_.size()));
    for (QLabel* line : lines) line->setMinimumWidth(200);
    std::copy(lines.begin(), lines.end(), descLabels_.begin());
    layout->addWidget(descBox_, 1);
    return top;
}

QWidget* NAS_SAMPLE_DWINDOW::buildRationSide() {
    auto* side = new QWidget(this);
    // The heading starts empty because its text depends on the basis; ftRation_ keeps the label so
    // that BUTTONSTATUSMESS() can fill it.
    QVBoxLayout* layout = headedColumn(side, "FT_RATION", "", &ftRation_);
    layout->addLayout(buildRationGrid(side), 1);
    layout->addLayout(buildIntakeBoxes(side));
    // Comes after buildIntakeBoxes(), which creates the total box that the entry rules are
    // attached to.
    connectIntakeEntry();
    return side;
}

QLayout* NAS_SAMPLE_DWINDOW::buildRationGrid(QWidget* side) {
    // The model comes first because the grid is constructed on a reference to it. The grid also
    // receives the session's cell clipboard, the same object that CUT(), COPY() and PASTE() pass
    // to the ration.
    model_ = new NasemRationModel(ration_, this);
    grid_ = new NasemRationGrid(*model_, host_.prompter(), host_.session().uCellClipboard, {}, side);
    grid_->setObjectName("SUB_FORM_NASEM");
    QFont captions = windowFont(8, true, false);
    grid_->horizontalHeader()->setFont(captions);
    grid_->footer()->setFont(captions);
    // Every column in view beside the row numbers: the grid never has to scroll sideways, also when a
    // column widens to a longer value.
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->fitColumns();
    // Adds up everything that takes width: with a row header of 30, a frame of 1 on each side, a
    // scroll bar of 16, the spare 4 and columns of 600 in total, the minimum is 30 + 2 + 16 + 4 +
    // 600 = 652. The scroll bar is counted even while it is hidden, so its appearance does not
    // cover the last column.
    const auto fitGridWidth = [this] {
        int width = grid_->verticalHeader()->sizeHint().width() + 2 * grid_->frameWidth() +
                    grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        for (int c = 0; c < model_->columnCount(); ++c) width += grid_->columnWidth(c);
        grid_->setMinimumWidth(width);
    };
    fitGridWidth();
    // The sum is taken again at each change of a column's width; the first call above covers the
    // state before the connection exists.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, fitGridWidth);
    connect(grid_, &EntryGrid::contextMenuWanted, this, &NAS_SAMPLE_DWINDOW::showContextMenu);
    // Grid keys go through runCommand(), so they obey the same enabling rules as the menu items.
    connect(grid_, &NasemRationGrid::cellCommand, this,
            [this](const QString& c) { runCommand(c.toStdString()); });
    auto* gridAndFooter = new QVBoxLayout;
    gridAndFooter->setSpacing(0);
    gridAndFooter->addWidget(grid_, 1);
    gridAndFooter->addWidget(grid_->footer());
    grid_->footer()->show();
    return gridAndFooter;
}

QLayout* NAS_SAMPLE_DWINDOW::buildIntakeBoxes(QWidget* side) {
    auto* intake = new QGridLayout;
    const QFont bold8 = windowFont(8, true, false);
    auto* totalLabel = label("Toplam KMT (kg/gün)", windowFont(8, true, true), side);
    totalLabel->setObjectName("FT_TINT_UNIT");
    intake->addWidget(totalLabel, 0, 0, 1, 2);
    pbYyuz_ = button("PBYYUZ", "%100'e Ayarla", bold8, nullptr, side);
    // Created without a text because the caption changes with the basis; BUTTONSTATUSMESS() sets
    // it in the first refresh().
    pbKmtYuz_ = button("PBKMTYUZ", "", bold8, nullptr, side);
    connect(pbYyuz_, &QPushButton::clicked, this, [this] { PBYYUZ(); });
    connect(pbKmtYuz_, &QPushButton::clicked, this, [this] { PBKMTYUZ(); });
    intake->addWidget(pbYyuz_, 0, 2);
    intake->addWidget(pbKmtYuz_, 0, 3);

    const auto numberBox = [&](const char* name, bool readOnly) {
        auto* e = new QLineEdit(side);
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        e->setReadOnly(readOnly);
        e->setMaximumWidth(110);
        return e;
    };
    const auto sourceBox = [&](const char* name, const char* text, NasemIntakeSource source) {
        auto* b = new QCheckBox(QString::fromUtf8(text), side);
        b->setObjectName(name);
        // The check boxes act as a choice of one: a click first toggles the box, then
        // intakeClicked() passes on the source whatever the new check mark is, and refresh() sets
        // the marks of the three boxes from the ration.
        connect(b, &QCheckBox::clicked, this, [this, source] { intakeClicked(source); });
        return b;
    };
    sleIntake_ = numberBox("SLE_TINTAKE", false);
    cbUser_ = sourceBox("CB_USERSPECIFIED", "Kullanıcı Tanımlı", NasemIntakeSource::CB_USERSPECIFIED);
    intake->addWidget(sleIntake_, 1, 0);
    intake->addWidget(cbUser_, 1, 1, 1, 3);
    // An estimate takes two lines: its caption, then its box with the choice to use it.
    const auto addEstimate = [&](int line, const char* captionName, const char* caption, const char* boxName,
                                 const char* choiceName, NasemIntakeSource source) {
        auto* captionLabel = label(caption, QFont(), side);
        captionLabel->setObjectName(captionName);
        intake->addWidget(captionLabel, line, 0, 1, 4);
        // Estimates are read-only; refresh() fills them from the ration, and the user can only
        // choose to use one.
        auto* box = numberBox(boxName, true);
        auto* choice = sourceBox(choiceName, "Bu Tahmini Kullan", source);
        intake->addWidget(box, line + 1, 0);
        intake->addWidget(choice, line + 1, 1, 1, 3);
        return std::pair{box, choice};
    };
    std::tie(sleEstimate1_, cbEstimate1_) =
        addEstimate(2, "FT_ESTINT_BON_ANIMAL", "Hayvan Bilgine Göre KMT Tahmini", "SLE_EINTBONANIM",
                    "CB_UTHIS_ESTIM1", NasemIntakeSource::CB_UTHIS_ESTIM1);
    std::tie(sleEstimate2_, cbEstimate2_) =
        addEstimate(4, "FT_ESTINT_BON_ANIMAL_FIBER", "Hayvan/Yem (lif) Bilgisine Göre KMT Tahmini",
                    "SLE_ESTINT_BON_ANIMAL_FIBER", "CB_UTHIS_ESTIM2", NasemIntakeSource::CB_UTHIS_ESTIM2);
    intake->setColumnStretch(1, 1);
    return intake;
}

void NAS_SAMPLE_DWINDOW::connectIntakeEntry() {
    // Only ".,0123456789" enter while typing, so a letter typed over the total leaves it, as in every
    // number box; a paste is read whole by the one number rule. Leaving a changed box applies the total.
    keepTypedNumber(*sleIntake_, [](std::string_view typed) { return CHGALPHA2(typed); });
    // The box's text is read rather than the signal's: the rule above may have rewritten a paste.
    connect(sleIntake_, &QLineEdit::textEdited, this, [this] {
        // The comparison guards only the first edit. If the box shows 20 and the user types 21,
        // the flag is set; going back to 20 is then still passed to typeIntake(), so the ration
        // does not keep the 21 as the typed text.
        const std::string text = sleIntake_->text().toStdString();
        // An edit that leaves the total the box showed changes nothing.
        if (!intakeEdited_ && trimBlanks(text) == trimBlanks(ration_.SLE_TINTAKE())) return;
        intakeEdited_ = true;
        ration_.typeIntake(text);
    });
    connect(sleIntake_, &QLineEdit::editingFinished, this, [this] {
        // Qt also emits editingFinished when Enter is pressed or the focus leaves an unchanged
        // box; without a recorded edit there is nothing to apply.
        if (!intakeEdited_) return;
        // Cleared before anything else happens, for two reasons. A message from leaveIntake() can
        // take the focus and emit this signal again, which then returns at the test above. And
        // refresh() leaves a focused box alone while the flag is set, so the ration's total would
        // not be written back.
        intakeEdited_ = false;
        // A figure still open in a cell has to be in the ration before the new total is applied to
        // it.
        writeBackPendingEdits();
        const bool taken = ration_.leaveIntake(host_.prompter());
        refresh();
        // The box shows again the total it held, selected: the next figure typed replaces it.
        if (!taken) selectRefusedBox(sleIntake_);
    });
}

QWidget* NAS_SAMPLE_DWINDOW::buildReportChoice() {
    auto* choice = new QWidget(this);
    QVBoxLayout* layout = headedColumn(choice, "FT_SELECT_REPORTS", "Rapor Seçimi");
    static const std::array<std::array<const char*, 3>, 9> kSections = {{
        {"CB_AINPUTS", "1.- Hayvan Bilgisi Girişi", "Hayvan tanımları"},
        {"CB_DSUMMARY", "2.- Diyet Özeti", "Diyet özeti"},
        {"CB_INGMNUT_CONT", "3.- Yem Mad. Makro BM Kat.", "Yem maddesi makro BM katkıları"},
        {"CB_ESUPLAY", "4.- Enerji Desteği", "Enerji kaynakları"},
        {"CB_FACID_SUPLY", "5.- Yağ Asiti Desteği", "Yağ asiti kaynakları"},
        {"CB_PAND_AASUPLY_REQ", "6.- Prot. AA Desteği ve İhti.", "Protein-amino asit kaynağı ve ihtiyaçları"},
        {"CB_VM_SUPPLY", "7.- Min. Vit Desteği ve İhti.", "Mineral ve vitamin kaynak ve ihtiyaçları"},
        {"CB_EINPACT", "8.- Çevresel Etki", "Çevresel etki"},
        {"CB_ING_MIN_CONT", "9.- Yem Mad. Mineral Katkısı", "Yem maddesi mineral katkıları"},
    }};
    // The table's order fixes both the place on screen and the index in sections_, so sections_
    // needs room for all nine rows.
    for (std::size_t i = 0; i < kSections.size(); ++i) {
        auto* b = new QCheckBox(QString::fromUtf8(kSections[i][1]), choice);
        b->setObjectName(kSections[i][0]);
        b->setToolTip(QString::fromUtf8(kSections[i][2]));
        sections_[i] = b;
        layout->addWidget(b);
    }
    const QFont bold8 = windowFont(8, true, false);
    pbSelectAll_ = button("PBSECKALDIR", "Hepsini Seç", bold8, "Tüm rapor çeşitlerini seç/kaldır", choice);
    pbReport_ = button("PB_GREPORT", "&Rapor Al...", bold8, "Seçenekleri dikkate alarak rapor al", choice);
    connect(pbSelectAll_, &QPushButton::clicked, this, [this] { selectAllSections(); });
    connect(pbReport_, &QPushButton::clicked, this, [this] { NASEM_HESAPYURUT(); });
    layout->addWidget(pbSelectAll_);
    layout->addWidget(pbReport_);

    auto* viewers = new QGroupBox(choice);
    viewers->setObjectName("GB_RGOZLEM");
    auto* viewerLayout = new QVBoxLayout(viewers);
    static const std::array<std::array<const char*, 2>, 4> kViewers = {{
        {"RB_MPEN", "Modül Penceresi"},
        {"RB_OREDITOR", "NAVO Rapor Editörü"},
        {"RB_WNOTEPAD", "Metin Düzenleyici"},
        {"RB_WWORDPAD", "Kelime İşlemci"},
    }};
    for (std::size_t i = 0; i < kViewers.size(); ++i) {
        auto* b = new QRadioButton(QString::fromUtf8(kViewers[i][1]), viewers);
        b->setObjectName(kViewers[i][0]);
        b->setAutoExclusive(false);  // the window keeps exactly one on (a missing WordPad moves the choice)
        // The row number is cast to the enum, and refresh() does the same when it sets the marks,
        // so kViewers must follow the order of the NasemReportViewer enumerators.
        const auto viewer = static_cast<NasemReportViewer>(i);
        connect(b, &QRadioButton::clicked, this, [this, viewer] { viewerClicked(viewer); });
        viewers_[i] = b;
        viewerLayout->addWidget(b);
    }
    layout->addWidget(viewers);
    layout->addStretch(1);
    return choice;
}

QWidget* NAS_SAMPLE_DWINDOW::buildResults() {
    auto* results = new QWidget(this);
    QVBoxLayout* layout = headedColumn(results, "FT_RESULTS", "Sonuçlar");
    // The report is fixed-width text: a fixed-pitch font, lines never wrapped.
    report_ = new QPlainTextEdit(results);
    report_->setObjectName("REREPORT");
    report_->setReadOnly(true);
    report_->setLineWrapMode(QPlainTextEdit::NoWrap);
    report_->setFont(CREATEFONT(12, 12));
    layout->addWidget(report_, 1);

    const QFont bold9 = windowFont(9, true, false);
    auto* buttons = new QHBoxLayout;
    pbTransfer_ = button("PBTNUTNEEDS", "BM İhtiyaçlarını Aktar", bold9,
                         "Besin maddesi ihtiyaçlarını LP modülüne aktar", results);
    pbPrinter_ = button("PBYAYARI", "Yazıcı Ayarları", bold9, "Yazıcı ayarları", results);
    pbPrint_ = button("PBYAZDIR", "&Yazdır", bold9, "Aktüel raporu yazdır", results);
    pbExit_ = button("PBCIKIS", "&Çıkış...", bold9, "Nasem modülünden çık", results);
    connect(pbExit_, &QPushButton::clicked, this, [this] { PBCIKIS(); });
    buttons->addWidget(pbTransfer_);
    buttons->addStretch(1);
    buttons->addWidget(pbPrinter_);
    buttons->addWidget(pbPrint_);
    buttons->addStretch(1);
    buttons->addWidget(pbExit_);
    layout->addLayout(buttons);
    connect(pbTransfer_, &QPushButton::clicked, this, [this] { BMIHTIYACAKTAR(); });
    connect(pbPrinter_, &QPushButton::clicked, this, [this] { FILEPRINTERSETUP(); });
    connect(pbPrint_, &QPushButton::clicked, this, [this] { FILEPRINT(); });
    // The print button follows the text of the pane directly, without waiting for a refresh();
    // refresh() applies the same test, which also covers the start, when no text has changed yet.
    connect(report_, &QPlainTextEdit::textChanged, this,
            [this] { pbPrint_->setEnabled(!report_->document()->isEmpty()); });
    return results;
}

// ---- What the window shows

void NAS_SAMPLE_DWINDOW::BUTTONSTATUSMESS() {
    // The captions and hints that depend on the basis are set together here, so one call after a
    // change of basis keeps them in agreement. refresh() makes that call, and this method itself
    // changes nothing in the ration.
    const bool dm = ration_.DMBASE();
    ftRation_->setText(QString::fromUtf8(dm ? "Rasyon Listesi (KM):" : "Rasyon Listesi (HK):"));
    pbYyuz_->setToolTip(QString::fromUtf8(dm ? "% değerlerini '(DM/DMI)x100' olarak hesapla"
                                             : "% değerleri '(AD/ADI) x 100' olarak hesapla!"));
    pbKmtYuz_->setText(QString::fromUtf8(dm ? "KMT %'si" : "HKT %'si"));
    pbKmtYuz_->setToolTip(
        QString::fromUtf8(dm ? "% değerleri kullanarak toplam KM'den KM miktarlarını hesapla!"
                             : "% değerlerini kullanarak toplam HK'dan HK miktarları hesapla!"));
}

void NAS_SAMPLE_DWINDOW::refresh() {
    {
        // The blockers last until the end of the inner block and keep the buttons silent while the
        // program, not the user, sets them.
        const QSignalBlocker b1(rbDm_), b2(rbAf_);
        rbDm_->setChecked(ration_.DMBASE());
        rbAf_->setChecked(!ration_.DMBASE());
    }
    BUTTONSTATUSMESS();
    // Writes only a text that differs, because setText() moves the cursor and drops the selection
    // even when the content stays the same.
    const auto show = [](QLineEdit* e, const std::string& text) {
        const QString shown = qtText(trimBlanks(text));
        if (e->text() != shown) e->setText(shown);
    };
    // While the user is typing a total, focus and flag are both set and the box is left alone; in
    // the other cases it shows the ration's value. A refresh caused by something else therefore
    // does not overwrite a half-typed figure.
    if (!sleIntake_->hasFocus() || !intakeEdited_) show(sleIntake_, ration_.SLE_TINTAKE());
    show(sleEstimate1_, ration_.SLE_EINTBONANIM());
    show(sleEstimate2_, ration_.SLE_ESTINT_BON_ANIMAL_FIBER());
    const auto source = ration_.intakeSource();
    // One source is compared with three boxes, so at most one ends up checked. This also restores
    // the mark when a click on the box already chosen has just cleared it.
    for (auto [box, s] : {std::pair{cbUser_, NasemIntakeSource::CB_USERSPECIFIED},
                          std::pair{cbEstimate1_, NasemIntakeSource::CB_UTHIS_ESTIM1},
                          std::pair{cbEstimate2_, NasemIntakeSource::CB_UTHIS_ESTIM2}}) {
        const QSignalBlocker quiet(box);
        box->setChecked(source == s);
    }
    // `SETANIDESCS`: line i in label i; the labels after the last line are emptied.
    const auto& lines = ration_.aAnimalDescLines();
    // With 4 lines and 6 labels, labels 4 and 5 are emptied, which removes the rest of a longer
    // earlier description. Lines beyond the number of labels are not shown.
    for (std::size_t i = 0; i < descLabels_.size(); ++i)
        descLabels_[i]->setText(i < lines.size() ? qtText(lines[i]) : QString());
    // The report sections can be chosen once an animal is described (`OPENREPSECE`).
    for (QCheckBox* s : sections_) s->setEnabled(!lines.empty());
    pbSelectAll_->setEnabled(!lines.empty());
    // The transfer needs rows from a run and an open ration problem; printing, a report in the pane.
    pbTransfer_->setEnabled(transferReady());
    pbPrint_->setEnabled(!report_->document()->isEmpty());
    // Automatic exclusion is switched off for these buttons, so each one is set explicitly: the
    // one whose index equals viewer_ goes on and the others go off, including the one just clicked
    // if the choice was moved.
    for (std::size_t i = 0; i < viewers_.size(); ++i) {
        const QSignalBlocker quiet(viewers_[i]);
        viewers_[i]->setChecked(static_cast<NasemReportViewer>(i) == viewer_);
    }
    applyStates(kOwner, actions_);
}

void NAS_SAMPLE_DWINDOW::applyStates(std::string_view owner, const CommandActions& actions) const {
    // The registry's rules are applied first, and the loop then switches off each action whose
    // command has no run function. The order matters: a rule that says "on" would otherwise enable
    // an item with nothing behind it.
    applyCommandStates(host_.commands(), owner, commandState(), actions);
    for (const auto& [id, a] : actions)
        if (const Command* c = host_.commands().lookup(owner, id); c && !c->run) a->setEnabled(false);
}

CommandState NAS_SAMPLE_DWINDOW::commandState() const {
    // Starts from the facts about the open ration problem and adds those of this window. The
    // enabling rules see only this snapshot, so it is built afresh for each check.
    CommandState s{rationCommandFacts(host_.rationOpen(), host_.session().problem)};
    s.window.kind = kOwner;
    // The pointer tests cover a call before buildRationSide() has made the grid; both facts are
    // then false.
    s.window.selection = grid_ && grid_->currentIndex().isValid();
    s.window.editing = grid_ && grid_->isEditing();
    // The cell clipboard is a variant whose monostate alternative means empty; any other
    // alternative counts as something to paste.
    s.window.clipboardFull = !std::holds_alternative<std::monostate>(host_.session().uCellClipboard);
    s.window.sampleFileOpen = !ration_.sampleFile().empty();
    // Either sign is enough: the ration's own flag or at least one description line.
    s.window.sampleAnimal = ration_.lSampleAnimalDefined() || !ration_.aAnimalDescLines().empty();
    s.window.sampleFeeds = ration_.rowCount() > 0;
    return s;
}

// ---- Menus

const std::vector<MenuEntry>& NAS_SAMPLE_DWINDOW::menuLayout() const {
    return windowMenuLayout();
}

const std::vector<MenuEntry>& NAS_SAMPLE_DWINDOW::windowMenuLayout() {
    // The list is built once and shared by all windows. The function is static because
    // registerNasemWindowCommands() needs the layout without having a window.
    static const std::vector<MenuEntry> layout = {
        menuSub(24908, "&Dosya"),
        menuItem(24909, "FILENEW2"),
        menuSeparator(),
        menuItem(32000, "FILEOPEN"),
        menuItem(24912, "FILECLOSE"),
        menuSeparator(),
        menuItem(24914, "FILESAVE"),
        menuItem(24915, "FILESAVEAS"),
        menuSeparator(),
        menuItem(24917, "FILEPRINT"),
        menuItem(24918, "FILEPRINTERSETUP"),
        menuSeparator(),
        menuItem(24920, "FILEEXIT"),
        menuSub(24921, "Ya&zım", " "),
        menuItem(24922, "CUT"),
        menuItem(24923, "COPY"),
        menuItem(24924, "PASTE", {}, "Panodan yepıştır"),
        menuSeparator(),
        menuItem(24926, "ADDSAMPLEFEED"),
        menuItem(24927, "DELETEFEEDING"),
        menuSub(24928, "&Araçlar"),
        menuItem(24929, "SYEMLERIGOR"),
        menuSub(24930, "&Pencere", "Alt pencereyi düzenle"),
        menuItem(24931, "WINDOWCASCADE", "&Küçük", "Alt pencereleri küçük olarak düzenle"),
        menuItem(24932, "WINDOWTILE", "&Dizili", "Alt pencereleri dizili şekilde düzenle"),
        menuSub(24933, "&Yardım"),
        menuItem(24934, "HELPINDEX", "&İndeks", "Yardım indeksi"),
        menuItem(24935, "CONTEXTHELP"),
        menuSeparator(),
        menuItem(24937, "HELPABOUT"),
    };
    return layout;
}

const std::vector<ToolbarEntry>& NAS_SAMPLE_DWINDOW::toolbarLayout() const {
    static const std::vector<ToolbarEntry> layout = {
        {"FILENEW2", "Yeni veri dosya oluştur"},
        {},
        {"FILEOPEN", "Dosya aç"},
        {"FILECLOSE", "Açık veri dosyasını kapat"},
        {"FILESAVE", "Kaydet"},
        {},
        {"FILEPRINT", "Yazdır"},
        {},
        {"CUT", "Panoya kopyala ve sil"},
        {"COPY", "Kopyala"},
        {"PASTE", "Panodan yapıştır"},
        {},
        {"ADDSAMPLEFEED", "Yem Maddesi Ekle"},
        {"DELETEFEEDING", "Seçili yem maddesini sil"},
        {},
        {"HELPINDEX", "Yardım indeksi"},
    };
    return layout;
}

void NAS_SAMPLE_DWINDOW::menuInstalled(const CommandActions& actions) {
    // The constructor's refresh() ran before there were any actions to set, so the states are
    // applied at once here. The map is kept because later refreshes, and the closing of a cell
    // editor, set the same actions again.
    actions_ = actions;
    applyStates(kOwner, actions_);
}

QAction* NAS_SAMPLE_DWINDOW::menuAction(std::string_view command) const {
    const auto it = actions_.find(command);
    // A command that has no action in the installed menu gives null, which the caller has to test
    // for.
    return it == actions_.end() ? nullptr : it->second;
}

CommandActions NAS_SAMPLE_DWINDOW::buildContextMenu(QMenu* menu) {
    // The callback holds a QPointer instead of this: it turns null if the window is destroyed
    // while the menu still exists, and the command is then dropped.
    QPointer<NAS_SAMPLE_DWINDOW> self = this;
    const CommandActions actions = buildCommandContextMenu(host_.commands(), kContextOwner, contextLayout(),
                                                           menu, [self](const Command& c) {
                                                               if (self) self->host().runCommand(c, self);
                                                           });
    // Uses the context menu's own owner, so the copies registered for it, with their own enabling
    // rules, decide the states.
    applyStates(kContextOwner, actions);
    return actions;
}

void NAS_SAMPLE_DWINDOW::showContextMenu(const QPoint& globalPos) {
    QMenu menu(this);
    buildContextMenu(&menu);
    // Blocks until the menu is closed, which is why a menu on the stack is enough; the states set
    // in buildContextMenu() are those at the moment of opening.
    menu.exec(globalPos);
}

void NAS_SAMPLE_DWINDOW::runCommand(std::string_view id) {
    const CommandRegistry& r = host_.commands();
    // The context menu's version of a command goes first, and the window's is the fallback. For
    // Ctrl+V this means the PASTE copy whose rule asks for feeds in the ration.
    const Command* c = r.find(kContextOwner, id);
    if (!c) c = r.lookup(kOwner, id);
    if (!c) return;
    // Only an explicit "false" stops the command. A missing rule, or a rule that returns no value,
    // lets it run.
    if (c->enabled)
        if (const auto on = c->enabled(commandState()); on && !*on) return;
    host_.runCommand(*c, this);
}

// ---- Clicks

void NAS_SAMPLE_DWINDOW::basisClicked(bool dryMatter) {
    // The open cell was typed under the old basis, so it has to reach the ration before the basis
    // changes. Afterwards refresh() puts the radio buttons on the basis that ration_ really has,
    // also if setBasis() kept the old one.
    writeBackPendingEdits();
    ration_.setBasis(dryMatter, host_.prompter());
    refresh();
}

void NAS_SAMPLE_DWINDOW::intakeClicked(NasemIntakeSource source) {
    // A half-typed amount is committed first, so that the chosen source meets the figures the user
    // sees in the grid.
    writeBackPendingEdits();
    ration_.chooseIntakeSource(source, host_.prompter());
    refresh();
}

void NAS_SAMPLE_DWINDOW::viewerClicked(NasemReportViewer viewer) {
    // The check runs at each click on WordPad. If it fails, the user is warned and the choice
    // moves to the report editor; refresh() then takes the mark off the button that was clicked.
    if (viewer == NasemReportViewer::RB_WWORDPAD && !(hasWordPad && hasWordPad())) {
        host_.prompter().show(MessageKind::Warning, kNasemCaption,
                              "Kelime işlemci sisteminizde yok!\nŞimdi NAVO Rapor Editörüne ayarlayalım...");
        viewer = NasemReportViewer::RB_OREDITOR;
    }
    viewer_ = viewer;
    refresh();
}

// ---- Commands

void NAS_SAMPLE_DWINDOW::POSTINIT() {
    viewer_ = NasemReportViewer::RB_MPEN;
    // The rows have to be rebuilt before they are counted and before an index is taken from the
    // model. With at least one feed the cursor starts on the amount of the first; an empty ration
    // gets no current cell.
    ration_.rebuild();
    if (ration_.rowCount() > 0) grid_->setCurrentIndex(model_->index(0, kAmountColumn));
    refresh();
}

void NAS_SAMPLE_DWINDOW::HAYVAN_TANIMLARI() {
    // A missing dialog function or a cancelled dialog leaves the present description as it is.
    if (!animalDialog) return;
    const auto described = animalDialog(this);
    if (!described) return;
    // There is no refresh() here, unlike in the click handlers: the labels follow through the
    // listener set in the constructor, so the ration has to report the change.
    ration_.describeAnimal(*described);
}

void NAS_SAMPLE_DWINDOW::ADDSAMPLEFEED() {
    writeBackPendingEdits();
    // The program's own picker is made in any case but used only if no feedPicker has been set
    // from outside.
    QtFeedPicker programPicker(this);
    FeedPicker& picker = feedPicker ? *feedPicker : programPicker;
    // Taken before the call, the old row count is also the index of the first added row: with 3
    // feeds the rows are 0 to 2, and the first new one is row 3. This relies on new feeds being
    // appended at the end.
    const std::size_t first = ration_.rowCount();
    // Any result other than 1 leaves the current cell and the focus where they were.
    if (addNasemFeeds(ration_, host_.libraryServers(), picker) != 1) return;
    grid_->setCurrentIndex(model_->index(static_cast<int>(first), kAmountColumn));
    grid_->setFocus();
}

int NAS_SAMPLE_DWINDOW::currentRow() const {
    // Without a current cell the first feed stands in, and -1 means that there are no feeds at
    // all. DELETEFEEDING() tests for the -1; the clipboard methods ask currentColumn() first, so
    // they get a row here only from a valid index.
    const QModelIndex current = grid_->currentIndex();
    if (current.isValid()) return current.row();
    return ration_.rowCount() > 0 ? 0 : -1;
}

std::optional<NasemColumn> NAS_SAMPLE_DWINDOW::currentColumn() const {
    const QModelIndex current = grid_->currentIndex();
    // No value without a current cell: unlike the row, the column has no substitute, so the
    // clipboard methods then do nothing.
    if (!current.isValid()) return std::nullopt;
    return static_cast<NasemColumn>(current.column());
}

void NAS_SAMPLE_DWINDOW::DELETEFEEDING() {
    // Delete in an open cell editor edits the cell; it never deletes the feed.
    if (grid_->isEditing()) return;
    writeBackPendingEdits();
    const int row = currentRow();
    if (row < 0) return;
    // Remembered before the question and the deletion, since the grid's current index may change
    // with the rows. The cursor then lands in the same column of the next feed, or on the amount
    // if no cell was current.
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : kAmountColumn;
    // The default button is No, so pressing Enter by habit keeps the feed.
    if (host_.prompter().ask(MessageKind::Question, kNasemCaption, kNasemDeleteQuestion,
                             Buttons::YesNoDefaultNo) != Answer::Yes)
        return;
    // deleteFeed() gives the row to go to. The second test is needed because no row is left to
    // select after the last feed has gone.
    const auto next = ration_.deleteFeed(static_cast<std::size_t>(row), host_.prompter());
    if (next && ration_.rowCount() > 0)
        grid_->setCurrentIndex(model_->index(static_cast<int>(*next), column));
    grid_->setFocus();
}

void NAS_SAMPLE_DWINDOW::CUT() {
    // Commits first, so that the clipboard receives the figure just typed and not the one before
    // it.
    writeBackPendingEdits();
    if (const auto column = currentColumn())
        ration_.CUT(static_cast<std::size_t>(currentRow()), *column, host_.session().uCellClipboard);
}

void NAS_SAMPLE_DWINDOW::COPY() {
    writeBackPendingEdits();
    if (const auto column = currentColumn())
        ration_.COPY(static_cast<std::size_t>(currentRow()), *column, host_.session().uCellClipboard);
}

void NAS_SAMPLE_DWINDOW::PASTE() {
    // The open editor is committed before the paste; a later commit would otherwise put the old
    // typed text over the pasted value. The prompter goes along because the ration may have to
    // tell the user something about the pasted value.
    writeBackPendingEdits();
    if (const auto column = currentColumn())
        ration_.PASTE(static_cast<std::size_t>(currentRow()), *column, host_.session().uCellClipboard,
                      host_.prompter());
}

void NAS_SAMPLE_DWINDOW::PBYYUZ() {
    // The calculation reads the ration, not the editor, so a figure still being typed has to be
    // stored first.
    writeBackPendingEdits();
    ration_.PBYYUZ(host_.prompter());
}

void NAS_SAMPLE_DWINDOW::PBKMTYUZ() {
    writeBackPendingEdits();
    ration_.PBKMTYUZ(host_.prompter());
}

void NAS_SAMPLE_DWINDOW::CONTEXTHELP() {
    host_.showHelp(kHelpTopic);
}

void NAS_SAMPLE_DWINDOW::HELPABOUT() {
    host_.OHAKKINDA();
}

void NAS_SAMPLE_DWINDOW::PBCIKIS() {
    // The MDI child that holds the window closes with it; a bare window closes itself.
    if (QWidget* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow"))
        frame->close();
    else
        close();
}

void NAS_SAMPLE_DWINDOW::writeBackPendingEdits() {
    // Called at the start of the actions that read or change the ration, because an open editor
    // holds a figure that the ration does not know yet.
    if (grid_) grid_->commitOpenEditor();
}

bool NAS_SAMPLE_DWINDOW::FILESAVE() {
    // A saveFile function set from outside replaces the built-in saving. Its result matters:
    // SONKONT() takes false as "not saved" and keeps the window open.
    return saveFile ? saveFile(*this) : saveSample();
}

bool NAS_SAMPLE_DWINDOW::SONKONT() {
    // The order counts: an edit still open in a cell must be in the ration before VGCHANGE() is
    // asked, or closing would lose it without a question.
    writeBackPendingEdits();
    ration_.SONKONT();
    if (ration_.VGCHANGE()) {
        // Without a file the question speaks of the active problem; with one it names the file
        // without its folder, so /data/herd.dat appears as herd.dat.
        const std::filesystem::path& file = ration_.sampleFile();
        const std::string question =
            file.empty()
                ? "Aktif problem verileri değişti.\n\nDosyaya kaydetmek istiyor musunuz?"
                : file.filename().string() + " dosyasındaki veriler değişti...\n\nKaydetmek istiyor musunuz?";
        switch (host_.prompter().ask(MessageKind::Question, kNasemCaption, question, Buttons::YesNoCancel)) {
            case Answer::Yes:
                // A save that fails or is given up stops the closing, with the ration untouched.
                if (!FILESAVE()) return false;
                break;
            case Answer::No:
                break;
            // Cancel, and any answer other than Yes or No, keeps the window and its data.
            default:
                return false;
        }
    }
    // Reached when nothing had changed, after a successful save, or after No, which discards the
    // changes. Only now is the ration emptied and the hold on its file released; true lets the
    // caller go on.
    ration_.clear();
    kept_.release();
    return true;
}

void NAS_SAMPLE_DWINDOW::closeEvent(QCloseEvent* event) {
    // SONKONT() is handed over as the question, so its false keeps the window open. The test below
    // reads the event and not that result, because the event says whether the window really
    // closes.
    closeAfterAsking(event, closing_, [this] { return SONKONT(); });
    // The window is deleted later: its file is let go of now, so that an open that follows at once
    // does not find it held.
    if (event->isAccepted()) kept_.release();
}

// ---- Registration

NAS_SAMPLE_DWINDOW* openNasemWindow(WindowHost& host) {
    // The result can be null, which openNasemWindowOn() tests before it opens a file.
    return openChildOf<NAS_SAMPLE_DWINDOW>(host, QString::fromUtf8(NAS_SAMPLE_DWINDOW::kCaption),
                                           ChildShow::MaximisedFullWidth);
}

void openNasemWindowOn(WindowHost& host, const std::filesystem::path& file) {
    if (NAS_SAMPLE_DWINDOW* window = openNasemWindow(host)) window->DOOPENFILE(file);
}

namespace {

std::optional<bool> off(const CommandState&) {
    // An explicit "false" differs from no value: runCommand() refuses the command, whereas it
    // would let one with an empty result run.
    return false;
}

std::optional<bool> always(const CommandState&) {
    return true;
}

// Delete in an open cell editor belongs to the editor.
std::optional<bool> withFeedsNotEditing(const CommandState& s) {
    // Both facts come from commandState(). When an editor closes, the connection made in the
    // constructor applies the states again, so the item does not stay off.
    return s.window.sampleFeeds && !s.window.editing;
}

// The sample-ration file commands.
void registerNasemFileCommands(CommandRegistry& r) {
    using W = NAS_SAMPLE_DWINDOW;
    // Each row gives the id, caption, keys, icon name and hint, then the method to run and, where
    // needed, an enabling rule. Rows without a rule, such as FILEOPEN, set no condition here. Two
    // key sequences for one command are separated by a semicolon, as in FILEEXIT.
    r.addTable(W::kOwner,
               {{{"FILENEW2", "&Yeni...", "", "document-new", "Yeni veri dosyası oluştur"},
                 windowCommand<&W::FILENEW2>()},
                {{"FILEOPEN", "&Aç...", "", "document-open", "Mevcut bir veri dosyasını aç"},
                 windowCommand<&W::FILEOPEN>()},
                {{"FILECLOSE", "Ka&pat", "", "document-close", "Açık veri dosyasını kapat"},
                 windowCommand<&W::FILECLOSE>(),
                 whenSampleFileOpen},
                {{"FILESAVE", "&Kaydet", "Ctrl+K", "document-save", "Açık dosyadaki değişiklikleri kaydet"},
                 windowCommand<&W::FILESAVE>(),
                 whenSampleAnimal},
                {{"FILESAVEAS", "&Farklı Kaydet", "Ctrl+F", "", "Açık dosyayı farklı kaydet"},
                 windowCommand<&W::FILESAVEAS>(),
                 whenSampleComplete},
                // Printing goes through the window's print button.
                {{"FILEPRINT", "Ya&zdır...", "", "document-print", "Açık dosyayı yazdır"},
                 windowCommand<&W::FILEPRINT>(),
                 off},
                {{"FILEPRINTERSETUP", "Yazıcı Aya&rı", "", "", "Yazıcı ayar tercihleri"},
                 windowCommand<&W::FILEPRINTERSETUP>()},
                // Linux window managers take Alt+F4 for the whole top-level window: Ctrl+F4 too.
                {{"FILEEXIT", "&Çıkış...", "Alt+F4;Ctrl+F4", "application-exit", "Nasem modülünden çıkış"},
                 windowCommand<&W::PBCIKIS>()}});
}

// The clipboard, the feed rows, the feed-matrix viewer and the help of the window's menu.
void registerNasemEditCommands(CommandRegistry& r) {
    using W = NAS_SAMPLE_DWINDOW;
    const auto own = W::kOwner;
    // The clipboard items follow the rule of the grid's context menu: on while the grid lists feeds. The
    // grid handles their keys itself, so a text box of the window keeps its own copy and paste.
    const std::pair<const char*, CommandAction> clipboard[] = {{"CUT", windowCommand<&W::CUT>()},
                                                               {"COPY", windowCommand<&W::COPY>()},
                                                               {"PASTE", windowCommand<&W::PASTE>()}};
    // ShownOnly leaves the key beside the item as information; the key itself is answered in
    // NasemRationGrid::keyPressEvent(), which reaches these commands through runCommand().
    for (const auto& [id, run] : clipboard)
        r.add(own, sharedCommand(id, run, SharedKey::ShownOnly, whenSampleFeeds));
    Command add = sharedCommand("ADDSAMPLEFEED", windowCommand<&W::ADDSAMPLEFEED>());
    // Replaces whatever rule the shared command brings along: a feed can be added here even to an
    // empty ration and with no cell selected.
    add.enabled = always;
    r.add(own, std::move(add));
    // Here the key is bound to the item. Qt does not fire the shortcut of a disabled action, so
    // while the rule is false during editing, Delete reaches the cell editor.
    r.add(own, sharedCommand("DELETEFEEDING", windowCommand<&W::DELETEFEEDING>(), SharedKey::Bound,
                             withFeedsNotEditing));
    r.addTable(own,
               {// The feed-matrix viewer of the ration's feeds.
                {{"SYEMLERIGOR", "&Rasyon Yem Mad. Matrisi", "", "", "Seili yem maddeleri matrisi"},
                 windowCommand<&W::SYEMLERIGOR>(),
                 whenSampleFeeds}});
    const auto place = CommandPlace::NasemWindow;
    r.add(own, sharedCommand(place, "CONTEXTHELP", windowCommand<&W::CONTEXTHELP>(), SharedKey::None));
    r.add(own, sharedCommand(place, "HELPABOUT", windowCommand<&W::HELPABOUT>(), SharedKey::None));
}

}  // namespace

void registerNasemWindowCommands(CommandRegistry& r) {
    // Supplies the action for the shell's command; the returned window is not needed, since the
    // host keeps the child.
    r.setRun(kShellOwner, "NASEMSAMFEED", [](CommandContext& context) { openNasemWindow(context.host); });
    // Both calls must come before the loop below, which copies commands already registered under
    // kOwner.
    registerNasemFileCommands(r);
    registerNasemEditCommands(r);
    // The grid's context menu runs the menu's commands, its clipboard on while there are feeds; its layout
    // gives its own wording.
    const auto ctx = NAS_SAMPLE_DWINDOW::kContextOwner;
    for (const MenuEntry& m : contextLayout()) {
        // Separators and submenu headings have no command id and so nothing to register.
        if (m.command.empty()) continue;
        // A copy is taken, so the rule set on the next line affects the context menu alone.
        // Commands other than the three clipboard ones keep the window's rule; DELETEFEEDING, for
        // example, stays off while a cell is being edited.
        Command c = *r.find(NAS_SAMPLE_DWINDOW::kOwner, m.command);
        if (c.id == "CUT" || c.id == "COPY" || c.id == "PASTE") c.enabled = whenSampleFeeds;
        r.add(ctx, std::move(c));
    }
    r.addLayout(NAS_SAMPLE_DWINDOW::kOwner, NAS_SAMPLE_DWINDOW::windowMenuLayout());
    r.addLayout(ctx, contextLayout());
}

}  // namespace navo
