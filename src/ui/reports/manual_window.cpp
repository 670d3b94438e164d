#include "ui/reports/manual_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "core/app/session.h"
#include "core/common/messages.h"
#include "core/common/number_cell_text.h"
#include "core/common/number_entry_rule.h"
#include "core/common/utf8_text.h"
#include "core/db/dbf_table.h"
#include "core/entry/cell_rules.h"
#include "core/platform/desktop_programs.h"
#include "core/ration/library_reads.h"
#include "core/reports/manual_report.h"
#include "core/reports/ration_report_text.h"
#include "ui/common/about_box.h"
#include "ui/common/grid_style.h"
#include "ui/common/host_reports.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/common/shared_commands.h"
#include "ui/common/window_host.h"
#include "ui/dialogs/viewer_dialogs.h"
#include "ui/models/column_fit.h"
#include "ui/models/manual_ration_model.h"
#include "ui/models/number_cell_editor.h"
#include "ui/reports/report_pad.h"

namespace navo {

namespace {

// The cell commands that the grids' keys send.
QString cellCommandOf(const QKeyEvent* e) {
    if (e->matches(QKeySequence::Cut)) return QStringLiteral("CUT");
    if (e->matches(QKeySequence::Copy)) return QStringLiteral("COPY");
    if (e->matches(QKeySequence::Paste)) return QStringLiteral("PASTE");
    if (e->matches(QKeySequence::Delete)) return QStringLiteral("FDELETE");
    return {};
}

// The window menu `MAN_WIND_MENU`. Its bar stands below the main menu bar, so its headings take letters
// that no heading of the main bar has (Pencere E, Yazım Z, Araçlar L, Yardım I).
const std::vector<MenuEntry> kMenu = {
    {.text = "P&encere", .hint = "Pencereyi düzenle", .level = 0, .submenu = true},
    {.number = 29759, .command = "WINDOWCASCADE"},
    {.number = 29760, .command = "WINDOWTILE"},
    {},
    {.number = 29762, .command = "CLOSE"},
    {.text = "Ya&zım", .hint = "Yazım işlemleri", .level = 0, .submenu = true},
    {.number = 29764, .command = "CUT", .hint = "Kes ve panoya kopyala"},
    {.number = 29765, .command = "COPY"},
    {.number = 29766, .command = "PASTE"},
    {},
    {.number = 29768, .command = "YMSTOKKONT"},
    {.text = "Araç&lar", .level = 0, .submenu = true},
    {.number = 29770, .command = "WIN_HESMAK"},
    {},
    {.number = 29772, .command = "MAN_HESAP"},
    {.number = 29773, .command = "OHESAP_AC_KAPA"},
    {},
    {.number = 29775, .command = "MAN_RAPORAL"},
    {},
    {.number = 29777, .command = "HTANSHOW"},
    {.text = "Yard&ım", .level = 0, .submenu = true},
    {.number = 29779, .command = "HELPINDEX"},
    {.number = 29780, .command = "HELPCONTENTS"},
    {.number = 29781, .command = "CONTEXTHELP"},
    {},
    {.number = 29783, .command = "OHAKKINDA"},
};

const std::vector<ToolbarEntry> kToolbar = {
    {"CLOSE", "Pencereyi kapat"},
    {},
    {"CUT", "Kes"},
    {"COPY", "Kopyala"},
    {"PASTE", "Yapıştır"},
    {},
    {"WIN_HESMAK", "Hesap makinesi"},
    {"MAN_HESAP", "Hesapla"},
    {},
    {"MAN_RAPORAL", "Rapor Al"},
    {},
    {"HELPINDEX", "Yardım"},
};

// An item of the grids' context menus: its own text and hint, the command it sends.
struct ContextItem {
    int number = 0;  // 0: a separator
    const char* command = "";
    const char* text = "";
    const char* hint = "";
};

// `MAN_CON_MENU` of the feed grid.
const std::vector<ContextItem> kFeedContextMenu = {
    {29761, "CUT", "&Kes...", "Panoya kopyala ve sil"},
    {29762, "COPY", "Ko&pyala", "Panoya kopyala"},
    {29763, "PASTE", "&Yapıştır", "Panodan yapıştır"},
    {},
    {29765, "YMSTOKKONT", "Stokda &Var/Yok", "Seçili yem maddesi için stokda var/yok işareti koy..."},
};

// `MAN_CON_MENU2` of the result grid.
const std::vector<ContextItem> kResultContextMenu = {
    {15685, "MAN_HESAP", "&Hesapla", ""},
    {15686, "OHESAP_AC_KAPA", "&Otomatik Hesapla", "Otomaatik hesaplamayı aç/kapa"},
    {},
    {15688, "MAN_RAPORAL", "&Rapor Al...", "Manüel hesap raporu al"},
};

const QString kOutOfStock = QStringLiteral("Yem maddesi stokda yok!");

}  // namespace

void registerManualWindowCommands(CommandRegistry& r) {
    const auto owner = kManualWindowOwner;
    r.addLayout(owner, kMenu);
    // The shell's command that opens the window (or shows the open one).
    r.setRun(kShellOwner, "MANUEL_COZUM", [](CommandContext& context) {
        WindowHost& host = context.host;
        if (!host.rationOpen()) return;
        host.openChildWindow(
            QStringLiteral("NQVZ_MAN_DWINDOW"),
            [&host] { return new NQVZ_MAN_DWINDOW(host, host.prompter()); }, ChildShow::Tiled);
    });
    const auto shellCall = [](void (WindowHost::*method)()) {
        return [method](CommandContext& c) { (c.host.*method)(); };
    };
    const auto place = CommandPlace::ManualWindow;
    r.add(owner, sharedCommand(place, "WINDOWCASCADE", shellCall(&WindowHost::WINDOWCASCADE)));
    r.add(owner, sharedCommand(place, "WINDOWTILE", shellCall(&WindowHost::WINDOWTILE)));
    r.add(owner, sharedCommand(place, "CLOSE", windowCommand<&NQVZ_MAN_DWINDOW::CLOSE>()));
    // The cell keys belong to the feed grid (they come before the shell's keys there), so the items
    // only show them.
    r.add(owner, sharedCommand("CUT", windowCommand<&NQVZ_MAN_DWINDOW::CUT>(), SharedKey::ShownOnly));
    r.add(owner, sharedCommand("COPY", windowCommand<&NQVZ_MAN_DWINDOW::COPY>(), SharedKey::ShownOnly));
    r.add(owner, sharedCommand("PASTE", windowCommand<&NQVZ_MAN_DWINDOW::PASTE>(), SharedKey::ShownOnly));
    using W = NQVZ_MAN_DWINDOW;
    r.addTable(
        owner,
        {{{"FDELETE", "&Sil"}, windowCommand<&W::FDELETE>()},
         {{"YMSTOKKONT", "Stokda &Var/Yok", "", "", "Seçili yem maddesi için stokda var/yok işareti koy..."},
          windowCommand<&W::YMSTOKKONT>()}});
    r.add(owner, sharedCommand(place, "WIN_HESMAK", windowCommand<&W::WIN_HESMAK>()));
    r.addTable(owner,
               {{{"MAN_HESAP", "&Hesapla", "", "RUNMODE2", "Hesap yürüt"}, windowCommand<&W::MAN_HESAP>()}});
    Command automatic =
        commandOf({"OHESAP_AC_KAPA", "&Otomatik Hesapla", "", "", "Otomatik hesaplamayı aç/kapa"},
                  windowCommand<&W::OHESAP_AC_KAPA>());
    automatic.checkable = true;
    r.add(owner, std::move(automatic));
    r.addTable(owner, {{{"MAN_RAPORAL", "&Rapor Al...", "", "REPORT1", "Manüel çözüm raporu al"},
                        windowCommand<&W::MAN_RAPORAL>()},
                       {{"HTANSHOW", "Hayvan &Tanımını Göster", "", "", "Hayvan tanım verilerini gör"},
                        windowCommand<&W::HTANSHOW>(),
                        whenAnimalDescribed}});
    // F1 and F2 are the shell's keys; the window's items only show them.
    r.add(owner, sharedCommand(
                     place, "HELPINDEX", [](CommandContext& c) { c.host.showHelp("HelpIndex"); },
                     SharedKey::ShownOnly));
    r.add(owner, sharedCommand(
                     place, "HELPCONTENTS", [](CommandContext& c) { c.host.showHelp("HelpContents"); },
                     SharedKey::ShownOnly));
    r.add(owner, sharedCommand(place, "CONTEXTHELP", windowCommand<&NQVZ_MAN_DWINDOW::CONTEXTHELP>()));
    r.add(owner,
          sharedCommand(place, "OHAKKINDA", windowCommand<&NQVZ_MAN_DWINDOW::OHAKKINDA>(), SharedKey::None));
}

// ---- The amount editor

QWidget* ManualAmountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
    auto* edit = qobject_cast<QLineEdit*>(w);
    if (!edit) return w;
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only digits, "." and "," stay; the caret goes to the end.
    keepNumberKeys(*edit, KeyFilter::Unsigned);
    editor_ = edit;
    closing_ = false;
    return edit;
}

void ManualAmountDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const {
    // An amount keeps its value when the edit leaves no number in it (an emptied editor, a minus alone,
    // white space pasted); Delete and cut blank it.
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && editGivesNoNumber(edit->text().toStdString()))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

void ManualAmountDelegate::commitOpenEditor() {
    QLineEdit* edit = editor_;
    if (!edit) return;
    emit commitData(edit);
    // Enter has queued the view's own commit and close of this editor: closing it here too would hand
    // the view an editor it no longer holds.
    if (closing_) return;
    editor_ = nullptr;
    emit closeEditor(edit, QAbstractItemDelegate::NoHint);
}

void ManualAmountDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // The view has let the editor go: it is no longer one to commit.
    if (editor == editor_) {
        editor_ = nullptr;
        closing_ = false;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

bool ManualAmountDelegate::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == editor_) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) closing_ = true;
    }
    if (event->type() == QEvent::ShortcutOverride && watched == editor_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool commandKey = (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0;
        const bool editingKey = key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut) ||
                                key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) ||
                                key->matches(QKeySequence::Redo) || key->matches(QKeySequence::SelectAll);
        if (commandKey && !editingKey) {
            event->ignore();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

// ---- The feed grid

bool MAN_BBROWSER::event(QEvent* e) {
    // The cell keys come here before any key of the shell (Ctrl+X there ends the program).
    if (e->type() == QEvent::ShortcutOverride && !cellCommandOf(static_cast<QKeyEvent*>(e)).isEmpty()) {
        e->accept();
        return true;
    }
    return QTableView::event(e);
}

void MAN_BBROWSER::keyPressEvent(QKeyEvent* e) {
    const QString command = cellCommandOf(e);
    if (command.isEmpty()) {
        QTableView::keyPressEvent(e);
        return;
    }
    e->accept();
    emit cellKey(command);
}

void MAN_BBROWSER::mousePressEvent(QMouseEvent* e) {
    QTableView::mousePressEvent(e);
    const QModelIndex at = indexAt(e->position().toPoint());
    if (at.isValid() &&
        !(model()->flags(model()->index(at.row(), ManualFeedModel::kAmount)) & Qt::ItemIsEditable))
        emit outOfStockClicked();
}

// ---- The window

namespace {

// The look and behaviour both grids share.
void setUpManualGrid(QTableView* grid) {
    grid->horizontalHeader()->setSectionsMovable(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setAlternatingRowColors(true);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    styleGridCaptions(*grid,
                      QStringLiteral("QTableView { gridline-color: rgb(190, 190, 190); }"
                                     "QHeaderView::section { background-color: rgb(214, 228, 242); }"));
}

}  // namespace

NQVZ_MAN_DWINDOW::NQVZ_MAN_DWINDOW(WindowHost& host, Prompter& prompter, QWidget* parent)
    : QWidget(parent), host_(host), prompter_(prompter) {
    setObjectName("NQVZ_MAN_DWINDOW");
    setWindowTitle(QStringLiteral("Manuel Çözüm Penceresi"));
    setProgramIcon(this);
    RationProblem& problem = host_.session().problem;
    // A ration without manual amounts gets a blank one per feed; that is no change to save.
    problem.fillManualAmounts();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 2);
    layout->setSpacing(2);
    menuBar_ = new QMenuBar(this);
    layout->setMenuBar(menuBar_);
    toolbar_ = new QToolBar(this);
    toolbar_->setIconSize(QSize(20, 20));
    layout->addWidget(toolbar_);
    buildGrids(*layout, problem);
    lineUpGrids();
    buildMenus();
    connectGrids();

    applyCommandStates(host_.commands(), kManualWindowOwner,
                       CommandState{rationCommandFacts(host_.rationOpen(), problem)}, actions_);
    if (feedModel_->rowCount() > 0)
        feedGrid_->setCurrentIndex(feedModel_->index(0, ManualFeedModel::kAmount));
    setFocusProxy(feedGrid_);
    resize(900, 480);
}

void NQVZ_MAN_DWINDOW::buildGrids(QVBoxLayout& layout, RationProblem& problem) {
    feedModel_ = new ManualFeedModel(host_.problemNotifier(), this);
    // An amount that is no number is refused as in every grid, with the message the help names, once the
    // edit has ended: a box opened while the view stores the editor's text runs events that close and
    // delete that editor under the view.
    feedModel_->onRefused = [this](const std::string& typed) {
        QMetaObject::invokeMethod(
            this,
            [this, refusal = manualAmountRefusal(typed)] { ERRMESS(prompter_, kErrorCaption, refusal); },
            Qt::QueuedConnection);
    };
    feedGrid_ = new MAN_BBROWSER(this);
    feedGrid_->setObjectName("BROWSER1");
    feedGrid_->setModel(feedModel_);
    delegate_ = new ManualAmountDelegate(feedGrid_);
    feedGrid_->setItemDelegateForColumn(ManualFeedModel::kAmount, delegate_);
    feedGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    setUpManualGrid(feedGrid_);
    layout.addWidget(feedGrid_, 1);

    resultModel_ = new ManualResultModel(problem, this);
    const std::vector<ManualColumn>& columns = feedModel_->nutrientColumns();
    resultModel_->reset(columns, manualRequirementRow(problem, columns),
                        manualUpperLimitRow(problem, columns));
    resultGrid_ = new QTableView(this);
    resultGrid_->setObjectName("BROWSER2");
    resultGrid_->setModel(resultModel_);
    resultGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUpManualGrid(resultGrid_);
    resultGrid_->installEventFilter(this);
    feedGrid_->installEventFilter(this);
    const int resultHeight = resultGrid_->horizontalHeader()->sizeHint().height() +
                             resultModel_->rowCount() * resultGrid_->verticalHeader()->defaultSectionSize() +
                             2 * resultGrid_->frameWidth() +
                             resultGrid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resultGrid_->setFixedHeight(resultHeight);
    layout.addWidget(resultGrid_);
    // The ratios, feeds and groups outside their limits, named under the totals in the warning colour.
    limitBreaks_ = new QLabel(this);
    limitBreaks_->setObjectName("limitBreaks");
    limitBreaks_->setWordWrap(true);
    limitBreaks_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QPalette palette = limitBreaks_->palette();
    palette.setColor(QPalette::WindowText, kBrokenLimitTextColour);
    limitBreaks_->setPalette(palette);
    limitBreaks_->hide();
    layout.addWidget(limitBreaks_);
}

void NQVZ_MAN_DWINDOW::lineUpGrids() {
    // Both grids' columns line up, each as wide as the wider of the two needs it to show its values
    // whole (the grids' one rule), widening as amounts are typed and results computed.
    const auto lineUpColumns = [this] {
        for (int c = 0; c < feedModel_->columnCount() && c < resultModel_->columnCount(); ++c) {
            const int wanted =
                std::max(neededColumnWidth(*feedGrid_, c, 0, feedModel_->rowCount() - 1, {}),
                         neededColumnWidth(*resultGrid_, c, 0, resultModel_->rowCount() - 1, {}));
            const int width = std::max(wanted, feedGrid_->columnWidth(c));
            feedGrid_->setColumnWidth(c, width);
            resultGrid_->setColumnWidth(c, width);
        }
    };
    lineUpColumns();
    for (QAbstractItemModel* m :
         {static_cast<QAbstractItemModel*>(feedModel_), static_cast<QAbstractItemModel*>(resultModel_)}) {
        connect(m, &QAbstractItemModel::dataChanged, this, lineUpColumns);
        connect(m, &QAbstractItemModel::modelReset, this, lineUpColumns);
        connect(m, &QAbstractItemModel::rowsInserted, this, lineUpColumns);
    }
    // Both grids scroll together sideways: their columns line up.
    connect(feedGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, resultGrid_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(resultGrid_->horizontalScrollBar(), &QScrollBar::valueChanged, feedGrid_->horizontalScrollBar(),
            &QScrollBar::setValue);
}

void NQVZ_MAN_DWINDOW::connectGrids() {
    connect(feedGrid_, &MAN_BBROWSER::outOfStockClicked, this,
            [this] { host_.setStatusMessage(kOutOfStock); });
    connect(feedGrid_, &MAN_BBROWSER::cellKey, this,
            [this](const QString& c) { runCommand(c.toStdString()); });
    connect(feedGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { feedMenu_->popup(feedGrid_->viewport()->mapToGlobal(at)); });
    connect(resultGrid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { resultMenu_->popup(resultGrid_->viewport()->mapToGlobal(at)); });
    // A finished edit recomputes while the automatic computation is on; after the edit has closed.
    connect(delegate_, &QAbstractItemDelegate::closeEditor, this, [this] {
        computationPending_ = true;
        QMetaObject::invokeMethod(
            this, [this] { runPendingComputation(); }, Qt::QueuedConnection);
    });
}

NQVZ_MAN_DWINDOW::~NQVZ_MAN_DWINDOW() = default;

void NQVZ_MAN_DWINDOW::buildMenus() {
    const CommandRegistry& registry = host_.commands();
    const auto trigger = [this](const Command& c) { host_.runCommand(c, this); };
    actions_ = buildCommandMenu(registry, kManualWindowOwner, kMenu, menuBar_, kToolbar, toolbar_, trigger);

    const auto contextMenu = [&](const std::vector<ContextItem>& items, const char* title) {
        auto* menu = new QMenu(QString::fromUtf8(title), this);
        for (const ContextItem& item : items) {
            if (item.number == 0) {
                menu->addSeparator();
                continue;
            }
            const Command* command = registry.lookup(kManualWindowOwner, item.command);
            if (!command) continue;  // an item whose command nobody registered is left out
            QAction* a = menu->addAction(QString::fromUtf8(item.text));
            a->setObjectName(qtText(command->id));
            a->setStatusTip(QString::fromUtf8(item.hint));
            a->setData(item.number);
            a->setCheckable(command->checkable);
            connect(a, &QAction::triggered, this, [this, a, trigger, command] {
                // The check mark is set by the command itself, from the window menu's item.
                if (command->checkable) a->setChecked(!a->isChecked());
                trigger(*command);
            });
            if (command->checkable) autoContextAction_ = a;
        }
        return menu;
    };
    feedMenu_ = contextMenu(kFeedContextMenu, "&Yazım");
    resultMenu_ = contextMenu(kResultContextMenu, "Hesapla");
}

QAction* NQVZ_MAN_DWINDOW::action(std::string_view command) const {
    const auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

void NQVZ_MAN_DWINDOW::runCommand(std::string_view id) {
    if (const Command* c = host_.commands().lookup(kManualWindowOwner, id)) host_.runCommand(*c, this);
}

bool NQVZ_MAN_DWINDOW::eventFilter(QObject* watched, QEvent* e) {
    // Shift+F10 opens a grid's context menu at its current cell, as the menu key and a right-click do.
    if ((watched == feedGrid_ || watched == resultGrid_) && e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            auto* grid = static_cast<QTableView*>(watched);
            const QRect cell = grid->visualRect(grid->currentIndex());
            const QPoint at = cell.isValid() ? cell.center() : QPoint(0, 0);
            emit grid->customContextMenuRequested(at);
            return true;
        }
    }
    // The cell keys in the result grid act on the feed grid's current cell, as the menu's items do.
    if (watched == resultGrid_ && (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress)) {
        const QString command = cellCommandOf(static_cast<QKeyEvent*>(e));
        if (!command.isEmpty()) {
            e->accept();
            if (e->type() == QEvent::KeyPress) runCommand(command.toStdString());
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

// ---- Computation

bool NQVZ_MAN_DWINDOW::ISOTO_OPEN() const {
    const QAction* a = action("OHESAP_AC_KAPA");
    return a && a->isChecked();
}

void NQVZ_MAN_DWINDOW::showResult(const ManualRationResult& result) {
    feedModel_->setDryMatter(result.feedDryMatter);
    feedModel_->setLimitBreaks(result.feedBreaks, result.feedLimitsOnDryMatter);
    resultModel_->setResult(result);
    QStringList lines;
    for (const std::string& line : manualLimitBreakLines(result)) lines << qtText(line);
    limitBreaks_->setText(lines.join(QLatin1Char('\n')));
    limitBreaks_->setVisible(!lines.isEmpty());
    calcDone_ = true;
}

bool NQVZ_MAN_DWINDOW::MAN_HESAP() {
    return compute(ValuesNotice::Always);
}

bool NQVZ_MAN_DWINDOW::compute(ValuesNotice notice) {
    SONKONT2();
    computationPending_ = false;  // this computation covers the edit just committed
    const RationProblem& problem = host_.session().problem;
    const std::vector<ManualColumn>& columns = feedModel_->nutrientColumns();
    ManualRationInput input{manualFeeds(problem, columns, feedModel_->dryMatter()),
                            manualRequirementRow(problem, columns), manualUpperLimitRow(problem, columns),
                            true, manualLimits(problem, columns)};
    const ManualRationResult result = computeManualRation(input);
    if (result.refusal != ManualRefusal::None) {
        tellManualRefusal(prompter_, result.refusal);
        return false;
    }
    if (resultModel_->columnCount() != ManualResultModel::kFirstNutrient + static_cast<int>(columns.size()) ||
        !(resultModel_->row(ManualResultModel::kRequired) == input.requirement) ||
        !(resultModel_->row(ManualResultModel::kUpper) == input.upper))
        resultModel_->reset(columns, input.requirement, input.upper);
    showResult(result);
    // A feed without a value under an upper limit counts as 0 in the totals: the user is told, once for
    // the same list while the amounts are typed.
    std::string told = valuesMissingNotice(manualValuesMissing(problem, columns));
    if (!told.empty() && (notice == ValuesNotice::Always || told != valuesNotice_))
        UYARI(prompter_, std::nullopt, told);
    valuesNotice_ = std::move(told);
    // The keys go back to the feed grid; an editor of the grid that is still open keeps them (taking
    // its focus would close it under a commit the view has already queued).
    if (!feedGrid_->isAncestorOf(QApplication::focusWidget())) feedGrid_->setFocus();
    return true;
}

void NQVZ_MAN_DWINDOW::OHESAP_AC_KAPA() {
    QAction* a = action("OHESAP_AC_KAPA");
    if (!a) return;
    const bool on = !a->isChecked();
    a->setChecked(on);
    if (autoContextAction_) autoContextAction_->setChecked(on);
}

void NQVZ_MAN_DWINDOW::OTO_HESAP() {
    if (ISOTO_OPEN()) compute(ValuesNotice::WhenChanged);
}

void NQVZ_MAN_DWINDOW::runPendingComputation() {
    if (std::exchange(computationPending_, false)) OTO_HESAP();
}

bool NQVZ_MAN_DWINDOW::MAN_RAPORAL() {
    SONKONT2();
    Session& s = host_.session();
    if (!host_.rationOpen()) return false;
    // A report pad showing the ration's report gives way before the report is made; kept open, it
    // stops it.
    if (!host_.giveWayToReport(
            rationReportFile(host_.rationFile(), s.settings.aReportViewerFlags, s.folders.reportFolder())))
        return false;
    ShellReportQuestion question(host_);
    LibraryRoughageSource roughage(host_.libraryServers());
    ManualReportContext context{
        prompter_,  question,           s.problem,    &roughage,       s.folders,          s.farm,
        s.settings, host_.rationFile(), s.lastReport, s.reportSummary, s.cReportFarmTitle, s.lRoughageSplit,
        {}};
    const ManualReportRun run = navo::MAN_RAPORAL(context, feedModel_->dryMatter());
    if (run.result.refusal == ManualRefusal::None) {
        const std::vector<ManualColumn>& columns = feedModel_->nutrientColumns();
        resultModel_->reset(columns, manualRequirementRow(s.problem, columns),
                            manualUpperLimitRow(s.problem, columns));
        showResult(run.result);
    }
    // The shell shows the report, and closes this window, once the command has returned.
    if (run.written)
        QMetaObject::invokeMethod(
            host_.dialogParent(),
            [&host = host_, alive = QPointer<QWidget>(host_.dialogParent())] {
                if (alive) host.MCOZUM_RPAD();
            },
            Qt::QueuedConnection);
    return run.written;
}

// ---- Cell commands

int NQVZ_MAN_DWINDOW::currentAmountRow() const {
    const QModelIndex at = feedGrid_->currentIndex();
    if (!at.isValid() || at.column() != ManualFeedModel::kAmount) return -1;
    return at.row();
}

void NQVZ_MAN_DWINDOW::COPY() {
    const int row = currentAmountRow();
    if (row < 0) return;
    const auto& amounts = host_.session().problem.manualAmounts();
    host_.session().uCellClipboard =
        static_cast<std::size_t>(row) < amounts.size() ? amounts[static_cast<std::size_t>(row)] : kBlankCell;
}

void NQVZ_MAN_DWINDOW::CUT() {
    if (currentAmountRow() < 0) return;
    COPY();
    FDELETE();
}

void NQVZ_MAN_DWINDOW::PASTE() {
    const int row = currentAmountRow();
    const DbfValue& clip = host_.session().uCellClipboard;
    if (row < 0 || std::holds_alternative<std::monostate>(clip)) return;
    // A pasted text is taken as a typed one would be; one without a number is refused.
    const std::string pasted = asString(clip);
    const std::optional<std::string> cell = manualAmountCell(pasted);
    if (!cell) {
        ERRMESS(prompter_, kErrorCaption, manualAmountRefusal(pasted));
        return;
    }
    host_.session().problem.setManualAmount(static_cast<std::size_t>(row), *cell);
}

void NQVZ_MAN_DWINDOW::FDELETE() {
    const int row = currentAmountRow();
    if (row >= 0) host_.session().problem.setManualAmount(static_cast<std::size_t>(row), kBlankCell);
}

void NQVZ_MAN_DWINDOW::YMSTOKKONT() {
    const QModelIndex at = feedGrid_->currentIndex();
    if (!at.isValid()) return;
    RationProblem& problem = host_.session().problem;
    const auto row = static_cast<std::size_t>(at.row());
    problem.setStockFlag(row, !problem.feedInStock(row));
}

// ---- Other commands

void NQVZ_MAN_DWINDOW::HTANSHOW() {
    ADESC_SHOWWIN viewer(this, host_.session().problem.animalDesc());
    viewer.exec();
}

void NQVZ_MAN_DWINDOW::WIN_HESMAK() {
    startDesktopCalculator(prompter_);
}

void NQVZ_MAN_DWINDOW::OHAKKINDA() {
    NQVZHAKKINDA about(this);
    about.exec();
}

void NQVZ_MAN_DWINDOW::CONTEXTHELP() {
    host_.showHelp("HelpIndex");
}

void NQVZ_MAN_DWINDOW::SONKONT2() {
    delegate_->commitOpenEditor();
}

void NQVZ_MAN_DWINDOW::writeBackPendingEdits() {
    SONKONT2();
    runPendingComputation();
}

void NQVZ_MAN_DWINDOW::CLOSE() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void NQVZ_MAN_DWINDOW::closeEvent(QCloseEvent* event) {
    // An amount still being typed reaches the ration before the window goes.
    SONKONT2();
    event->accept();
}

}  // namespace navo
