#include "ui/library/nutrient_column_editor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/app/session.h"
#include "core/library/reference_matrix.h"
#include "ui/common/busy_pointer.h"
#include "ui/common/dialog_font.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/common/window_host.h"
#include "ui/library/nutrient_column_model.h"
#include "ui/library/nutrient_property_dialog.h"
#include "ui/models/column_fit.h"

namespace navo {

namespace {

// The items of `RM_BM_CON_MENU` (popup "Yazım"): number and command, whose action runs the editor's
// method of its name. Number 0: a separator.
struct ContextItem {
    int number;
    TableCommand command;
};
using W = BM_EDIT_WIN;
const ContextItem kContextItems[] = {
    {1670,
     {{"BMEDIT", "Besin Mad. Özellik &Yazımı", "", "", "Seçili BM özelliklerini diyaoğda yaz"},
      windowCommand<&W::BMEDIT>()}},
    {0, {}},
    {1672,
     {{"PBEKLE", "Yeni Besin Mad. &Ekle", "", "", "Yeni besin madesi ekle"}, windowCommand<&W::PBEKLE>()}},
    {1673,
     {{"INSBLNKREC", "Araya Yeni Besin Mad. &Gir", "", "", "Araya yeni besin maddesi gir"},
      windowCommand<&W::INSBLNKREC>()}},
    {1674,
     {{"PBSIL", "Besin Maddesi &Sil", "", "", "Seçili besin maddesi özelliklerini sil"},
      windowCommand<&W::PBSIL>()}},
    {0, {}},
    {1676, {{"BMSSEC", "Se&ç...", "", "", "Kaydırılacak besin maddesini seç"}, windowCommand<&W::BMSSEC>()}},
    // "Kay&dır" moves the picked nutrient: it starts off and waits for one.
    {1677,
     {{"BMSKAYDIR", "Kay&dır", "", "", "Seçili besin maddesini kaydır"},
      windowCommand<&W::BMSKAYDIR>(),
      [](const CommandState& s) -> std::optional<bool> { return s.window.rowPicked; }}},
};

// The menu layout of those items.
const std::vector<MenuEntry>& contextLayout() {
    static const std::vector<MenuEntry> layout = [] {
        std::vector<MenuEntry> entries;
        for (const ContextItem& item : kContextItems)
            entries.push_back({.number = item.number, .command = item.command.row.id});
        return entries;
    }();
    return layout;
}

// The buttons: name, text, tooltip.
struct ButtonItem {
    const char* name;
    const char* text;
    const char* tip;
    void (BM_EDIT_WIN::*method)();
};
const ButtonItem kButtons[] = {
    {"PBKAYDET", "&Kaydet", "Kaydet", &BM_EDIT_WIN::PBKAYDET},
    {"PBCIKIS", "&Çıkış...", "Çıkış...", &BM_EDIT_WIN::PBCIKIS},
    {"PBEKLE", "&Ekle...", "Ekle", &BM_EDIT_WIN::PBEKLE},
    {"PBGIR", "&Gir...", "Gir", &BM_EDIT_WIN::PBGIR},
    {"PBSIL", "Sil...", "Sil", &BM_EDIT_WIN::PBSIL},
};

// The command whose rule a button follows ("&Gir..." inserts a row); the save and exit buttons have none.
std::string_view buttonCommand(std::string_view button) {
    return button == "PBGIR" ? "INSBLNKREC" : button;
}

constexpr int kNameColumn = 1;

const char* editorCaption(LibraryType type) {
    return perLibrary<const char*>(
        type, "Program RM Besin Maddesi Tanımları Yazımı", "NRC-2001 RM Besin Maddesi Tanımları Yazımı",
        "INRA-2018 RM Besin Maddesi Tanımları Yazımı", "NASEM-2021 RM Besin Maddesi Tanımları Yazımı");
}

}  // namespace

BMS_BBROWSER::BMS_BBROWSER(QWidget* parent) : FrozenColumnsView({}, parent) {
    frozenView()->horizontalHeader()->setHighlightSections(false);
    for (QTableView* view : {static_cast<QTableView*>(this), frozenView()}) {
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& p) { emit contextMenuWanted(view->viewport()->mapToGlobal(p)); });
    }
}

QModelIndex BMS_BBROWSER::selectableCell(const QModelIndex& at) const {
    if (!at.isValid() || (at.flags() & Qt::ItemIsSelectable)) return at;
    const QModelIndex sameColumn = at.siblingAtColumn(currentIndex().column());
    if (currentIndex().isValid() && (sameColumn.flags() & Qt::ItemIsSelectable)) return sameColumn;
    for (int c = 0; c < model()->columnCount(); ++c)
        if (!isColumnHidden(c) && (at.siblingAtColumn(c).flags() & Qt::ItemIsSelectable))
            return at.siblingAtColumn(c);
    return at;
}

bool BMS_BBROWSER::eventFilter(QObject* watched, QEvent* event) {
    // A press on the frozen "No" column, which cannot be selected, would clear the selection: it moves
    // to the row instead. A right press goes on to its context menu.
    if (watched == frozenView()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QModelIndex at = frozenView()->indexAt(press->position().toPoint());
        const QModelIndex cell = selectableCell(at);
        if (at.isValid() && cell != at) {
            setCurrentIndex(cell);
            return true;
        }
    }
    return FrozenColumnsView::eventFilter(watched, event);
}

void BMS_BBROWSER::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        return;
    }
    // Shift+F10 opens the context menu at the current cell, as a right click there does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        emit contextMenuWanted(currentCellOnScreen());
        return;
    }
    const QString text = event->text();
    if (!text.trimmed().isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        emit typed(text);
        return;
    }
    FrozenColumnsView::keyPressEvent(event);
}

BM_EDIT_WIN::BM_EDIT_WIN(QWidget* owner, DescriptionList list, NutrientSaveFolders folders,
                         Prompter& prompter, const CommandRegistry& commands, CommandRunner runCommand,
                         const QString& caption)
    : QWidget(owner),
      list_(std::move(list)),
      folders_(std::move(folders)),
      prompter_(prompter),
      commands_(commands),
      runCommand_(std::move(runCommand)) {
    setObjectName("BM_EDIT_WIN");
    setWindowTitle(qtText("Besin Maddesi Ekle-Sil"));
    setProgramIcon(this);
    askProperties = [](QWidget* parent, const std::vector<std::string>& values, Prompter& answerer,
                       const QString& typed) { return BM_EKLE_DLG::ask(parent, values, answerer, typed); };

    model_ = new NutrientColumnModel(list_, this);
    grid_ = new BMS_BBROWSER(this);
    grid_->setObjectName("BROWSER");
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->horizontalHeader()->setSectionsMovable(false);
    grid_->verticalHeader()->hide();
    grid_->setStyleSheet("QTableView { gridline-color: rgb(190, 190, 190); }");
    grid_->horizontalHeader()->setHighlightSections(false);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { BMEDIT(); });
    connect(grid_, &BMS_BBROWSER::enterPressed, this, &BM_EDIT_WIN::BMEDIT);
    connect(grid_, &BMS_BBROWSER::typed, this, &BM_EDIT_WIN::editTyped);

    // The context menu from the registry's commands of the editor; the host runs them with the editor
    // as their window.
    menu_ = new QMenu(qtText("Yazım"), this);
    menu_->setObjectName("RM_BM_CON_MENU");
    menuActions_ = buildCommandContextMenu(commands, kNutrientColumnEditorOwner, contextLayout(), menu_,
                                           [this](const Command& command) {
                                               if (runCommand_) runCommand_(command, this);
                                           });
    // A right press has made the clicked cell current already.
    connect(grid_, &BMS_BBROWSER::contextMenuWanted, menu_, [this](const QPoint& at) { menu_->popup(at); });

    auto* buttons = new QHBoxLayout;
    const QFont buttonFont = dialogFont(QFont::Bold);
    for (const ButtonItem& b : kButtons) {
        auto* button = new QPushButton(qtText(b.text), this);
        button->setObjectName(b.name);
        button->setToolTip(qtText(b.tip));
        button->setFont(buttonFont);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, method = b.method] { (this->*method)(); });
        buttons->addWidget(button);
        buttons_.emplace(b.name, button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    // `POSTINIT`: the caption of the library, the rows, the current column on the name.
    setWindowTitle(caption);
    showRows(std::size_t{0});
    fitColumns(*grid_, {});
    // The name takes the room the other columns leave.
    grid_->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    resize(560, 520);
    grid_->setFocus();
}

BM_EDIT_WIN::~BM_EDIT_WIN() = default;

QPushButton* BM_EDIT_WIN::button(const char* name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : it->second;
}

QAction* BM_EDIT_WIN::menuAction(std::string_view command) const {
    auto it = menuActions_.find(command);
    return it == menuActions_.end() ? nullptr : it->second;
}

std::size_t BM_EDIT_WIN::currentRow() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? static_cast<std::size_t>(current.row()) : 0;
}

void BM_EDIT_WIN::setCurrentRow(std::size_t row) {
    if (list_.size() == 0) return;
    row = std::min(row, list_.size() - 1);
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : kNameColumn;
    grid_->setCurrentIndex(model_->index(static_cast<int>(row), column == 0 ? kNameColumn : column));
}

void BM_EDIT_WIN::showRows(std::optional<std::size_t> current) {
    const std::size_t keep = current.value_or(currentRow());
    const int column = grid_->currentIndex().isValid() ? grid_->currentIndex().column() : kNameColumn;
    model_->refresh();
    if (list_.size() > 0) {
        const std::size_t row = std::min(keep, list_.size() - 1);
        grid_->setCurrentIndex(model_->index(static_cast<int>(row), column == 0 ? kNameColumn : column));
    }
    refreshCommandStates();
    grid_->setFocus();
}

CommandState BM_EDIT_WIN::commandState() const {
    CommandState s;
    s.window.kind = kNutrientColumnEditorOwner;
    s.window.selection = grid_->currentIndex().isValid();
    s.window.rowsFixed = list_.structureFixed();
    s.window.rowPicked = list_.canMove();
    return s;
}

void BM_EDIT_WIN::refreshCommandStates() {
    const CommandState state = commandState();
    applyCommandStates(commands_, kNutrientColumnEditorOwner, state, menuActions_);
    for (const auto& [name, button] : buttons_)
        if (const auto on =
                commandRuleAnswer(commands_, kNutrientColumnEditorOwner, buttonCommand(name), state))
            button->setEnabled(*on);
}

void BM_EDIT_WIN::PBEKLE() {
    const auto row = list_.BMEKLE();
    if (!row) return;
    model_->refresh();
    const QModelIndex added = model_->index(static_cast<int>(*row), kNameColumn);
    grid_->setCurrentIndex(added);
    // The new last row in full view, also when a scroll bar appeared with it.
    grid_->doItemsLayout();
    grid_->scrollTo(added, QAbstractItemView::EnsureVisible);
    refreshCommandStates();
    grid_->setFocus();
}

void BM_EDIT_WIN::PBGIR() {
    INSBLNKREC();
}

void BM_EDIT_WIN::INSBLNKREC() {
    const BusyPointer busy;
    if (const auto row = list_.INSBLNKREC(currentRow())) showRows(row);
}

void BM_EDIT_WIN::PBSIL() {
    if (list_.size() == 0) return;
    const auto row = list_.BMDELETE(prompter_, currentRow());
    showRows(row);
}

void BM_EDIT_WIN::BMEDIT() {
    editRow({});
}

void BM_EDIT_WIN::editTyped(const QString& text) {
    editRow(text);
}

void BM_EDIT_WIN::editRow(const QString& typed) {
    if (list_.size() == 0 || !askProperties) return;
    const std::size_t row = currentRow();
    const auto change = askProperties(this, list_.dialogValues(row), prompter_, typed);
    if (change) list_.BMEDIT(prompter_, row, *change);
    showRows(row);
}

void BM_EDIT_WIN::BMSSEC() {
    list_.BMSSEC(prompter_, currentRow());
    refreshCommandStates();
}

void BM_EDIT_WIN::BMSKAYDIR() {
    const BusyPointer busy;
    const std::size_t current = currentRow();
    const auto row = list_.BMSKAYDIR(current);
    showRows(row.value_or(current));
}

bool BM_EDIT_WIN::save() {
    finished_ = true;
    const NutrientSaveResult result = KAYDET(folders_, list_, prompter_);
    if (result == NutrientSaveResult::DescriptionsSaved || result == NutrientSaveResult::Rebuilt)
        emit librarySaved();
    return result != NutrientSaveResult::Failed;
}

void BM_EDIT_WIN::PBKAYDET() {
    // A failed save keeps the window and the edits, so that the user can save again once the reason
    // is gone (a library held by another program) or leave with "Çıkış...".
    if (!save()) {
        finished_ = false;
        return;
    }
    closeEditor();
}

void BM_EDIT_WIN::PBCIKIS() {
    closeEditor();
}

bool BM_EDIT_WIN::SONKONT() {
    if (list_.LBOSKAYIT()) list_.BOSKAYSIL();
    if (!list_.BMCHANGE() && !list_.ALAN3DEG()) return true;
    if (saveBeforeClosing(prompter_, "Uyarı...",
                          "Besin maddesi tanımları değişti.\n\nKaydetmek istiyor musunuz?",
                          [this] { return save(); }))
        return true;
    // The window stays with its edits (the blank rows, which hold nothing, are gone).
    finished_ = false;
    showRows(std::nullopt);
    return false;
}

void BM_EDIT_WIN::closeEditor() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void BM_EDIT_WIN::closeEvent(QCloseEvent* event) {
    // It saves at most once. A cancelled question, or a save that failed, keeps the window and the edits.
    if (!finished_ && !SONKONT()) {
        event->ignore();
        return;
    }
    finished_ = true;
    event->accept();
}

void registerNutrientColumnCommands(CommandRegistry& r) {
    const auto own = kNutrientColumnEditorOwner;
    for (const ContextItem& item : kContextItems)
        if (item.number != 0) r.add(own, commandOf(item.command.row, item.command.run, item.command.enabled));
    r.addLayout(own, contextLayout());
    // A library whose columns are fixed takes no new, deleted or picked column; these start on.
    for (const char* id : {"PBEKLE", "INSBLNKREC", "PBSIL", "BMSSEC"})
        r.setRule(own, id, [](const CommandState& s) -> std::optional<bool> { return !s.window.rowsFixed; });
    // The shell's command that opens the editor.
    r.setRun(kShellOwner, "RM_BMEDITWIN", [](CommandContext& context) { RM_BMEDITWIN(context.host); });
}

void RM_BMEDITWIN(WindowHost& host) {
    Session& session = host.session();
    const auto type = libraryTypeOfText(session.cRefMatrixType);
    if (!type) return;
    const QString name = "BM_EDIT_WIN";
    if (host.GETDATAWINDOW(name)) {
        host.openChildWindow(name, {}, ChildShow::Tiled);
        return;
    }
    // The other windows close first: one of them may still write the library.
    if (!host.CLOSEWINDOWSEXIST()) return;
    auto list = loadDescriptionList(host.libraryServers(), *type);
    if (!list) return;
    NutrientSaveFolders folders{farmTablesFolder(session), session.folders.tempDataFolder(),
                                session.folders.matrixBackupFolder(), session.farm.cFarmCode};
    host.openChildWindow(
        name,
        [&] {
            // The context menu's commands run on the host, with the editor as their window.
            WindowHost* to = &host;
            auto* editor = new BM_EDIT_WIN(
                nullptr, std::move(*list), std::move(folders), host.prompter(), host.commands(),
                [to](const Command& command, QWidget* window) { to->runCommand(command, window); },
                qtText(editorCaption(*type)));
            // The nutrient decimals the shell keeps may have changed with the descriptions.
            QObject::connect(editor, &BM_EDIT_WIN::librarySaved, host.dialogParent(),
                             [&host] { host.GETBMDESC(); });
            return editor;
        },
        ChildShow::Tiled);
}

}  // namespace navo
