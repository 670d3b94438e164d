#include "ui/library/library_editor_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/common/messages.h"
#include "core/common/utf8_text.h"
#include "core/entry/cell_rules.h"
#include "core/platform/desktop_programs.h"
#include "core/platform/environment.h"
#include "core/platform/launcher.h"
#include "ui/common/dialog_font.h"
#include "ui/common/entry_dialogs.h"
#include "ui/common/icons.h"
#include "ui/common/matching_dialogs.h"
#include "ui/common/qt_text.h"
#include "ui/dialogs/list_chooser_dialogs.h"
#include "ui/library/feed_record_dialog.h"
#include "ui/library/library_editor_menu.h"
#include "ui/library/library_grid.h"
#include "ui/models/library_table_model.h"

namespace navo {

namespace {

const std::string kWarning = "Uyarı...";
// What a read-only library's grid tells a user who types into it.
const char* const kReadOnlyHint =
    "Bu matris tabloda değiştirilemez; yem maddesini çift tıklayarak formunda yazınız...";

std::string typeText(LibraryType type) {
    return std::string(libraryLayout(type).typeText);
}

LibraryEditorDialogs programDialogs() {
    LibraryEditorDialogs d;
    d.columnArithmetic = [](QWidget* owner, const std::vector<std::string>& fields, const std::string& type) {
        COLONMATHS dialog(owner, fields, type);
        dialog.exec();
        return ColumnArithmeticAnswer{dialog.CVTYPE().toStdString(), dialog.COPERAT().toStdString(),
                                      dialog.CVALUEX().toStdString()};
    };
    d.macroValue = [](QWidget* owner, const std::string& prompt, const std::string& initial) {
        MBM_WIND dialog(owner, qtText(prompt), qtText(initial));
        dialog.exec();
        return dialog.CTXTVAL().toStdString();
    };
    d.chooseOne = [](QWidget* owner, const std::string& caption, const std::vector<std::string>& items) {
        return QtListChooser(owner).chooseOne(caption, items);
    };
    d.markSome = [](QWidget* owner, const std::string& caption, const std::vector<std::string>& items) {
        return QtListChooser(owner).markSome(caption, items);
    };
    d.feedForm = [](QWidget* owner, Prompter& prompter, const LibraryTable& table, std::size_t row,
                    bool newFeed) {
        FeedRecordDialog dialog(owner, prompter, table, row,
                                newFeed ? FeedFormMode::New : FeedFormMode::Edit);
        dialog.exec();
        return dialog.result();
    };
    d.launch = [](const std::vector<std::string>& command) {
        TKTASK task;
        task.COMMANDLINE(command);
        return task.LAUNCH();
    };
    d.calculator = calculatorCommand(systemEnvironment());
    return d;
}

}  // namespace

RM_EDIT_WINDOW::RM_EDIT_WINDOW(LibraryTable table, LibraryEditorServices services, LibraryEditorHost host,
                               const QString& caption, QWidget* parent)
    : QWidget(parent),
      table_(std::make_unique<LibraryTable>(std::move(table))),
      services_(std::move(services)),
      host_(std::move(host)),
      dialogs_(programDialogs()) {
    setObjectName("RM_EDIT_WINDOW");
    setWindowTitle(caption);
    setProgramIcon(this);
    const LibraryType type = table_->type();
    const LibraryEditorLayout& layout = table_->layout();

    // The top strip: write mode, the note on dry matter, the search, and the two buttons.
    auto* modeLabel = new QLabel("Yazım modu:", this);
    const QFont bold = dialogFont(8, QFont::Bold);
    modeLabel->setFont(bold);
    writeMode_ = new QComboBox(this);
    writeMode_->setObjectName("CB_OEDIT");
    writeMode_->setToolTip("İlmecin hareket modunu değiştir");
    note_ = new QLabel(
        "Not: Bu matriste; KM dışındaki tüm besin maddeleri (%HP, %NDF hariç) kuru madde esasında "
        "girilmelidir.",
        this);
    note_->setObjectName("FT_RM_DM");
    note_->setWordWrap(true);
    search_ = new QLineEdit(this);
    search_->setObjectName("SLE_ARA");
    search_->setToolTip("Aranacak hammadde adı girişi");
    searchButton_ = new QToolButton(this);
    searchButton_->setObjectName("PBARA");
    searchButton_->setIcon(navoIcon("RSearch"));
    searchButton_->setToolTip("Arama yap");
    auto* exitButton = new QPushButton("Çıkış...", this);
    exitButton->setObjectName("PBCIKIS");
    exitButton->setFont(bold);
    auto* saveButton = new QPushButton("Kaydet", this);
    saveButton->setObjectName("PBKAYDET");
    saveButton->setFont(bold);

    auto* strip = new QHBoxLayout;
    strip->addWidget(modeLabel);
    strip->addWidget(writeMode_);
    strip->addWidget(note_, 1);
    strip->addWidget(search_);
    strip->addWidget(searchButton_);
    strip->addWidget(exitButton);
    strip->addWidget(saveButton);

    model_ = new LibraryTableModel(*table_, this);
    // A typed value that is no number the cell takes is refused as in every grid: the cell keeps its
    // value. The message waits until the edit has ended: a box opened while the view stores the editor's
    // text runs events that close and delete that editor under the view.
    model_->onRefused = [this] {
        QMetaObject::invokeMethod(
            this, [this] { ERRMESS(services_.prompter, kErrorCaption, kMismatchError); },
            Qt::QueuedConnection);
    };
    grid_ = new LibraryGrid(this);
    grid_->setObjectName("BROWSER");
    grid_->setLibraryModel(model_, static_cast<int>(layout.frozenColumns), layout.readOnly);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->addLayout(strip);
    column->addWidget(grid_, 1);

    buildContextMenu();

    if (type == LibraryType::NRC2001) note_->hide();
    refreshCommandStates();

    if (type == LibraryType::NQVZ27) {
        writeMode_->addItem("Excel", static_cast<int>(LibraryGrid::WriteMode::Excel));
        writeMode_->addItem("Duyarlı", static_cast<int>(LibraryGrid::WriteMode::Sensitive));
        writeMode_->addItem("Sürekli", static_cast<int>(LibraryGrid::WriteMode::Permanent));
        writeMode_->setCurrentIndex(0);
    } else {
        writeMode_->setEnabled(false);
    }

    connect(writeMode_, &QComboBox::activated, this, &RM_EDIT_WINDOW::LISTBOXSELECT);
    connect(search_, &QLineEdit::textEdited, this, &RM_EDIT_WINDOW::PBARA);
    connect(searchButton_, &QToolButton::clicked, this, [this] { search(true); });
    // Enter in the box moves on to the next match, as the button does.
    connect(search_, &QLineEdit::returnPressed, this, [this] { search(true); });
    connect(exitButton, &QPushButton::clicked, this, &RM_EDIT_WINDOW::CLOSE);
    connect(saveButton, &QPushButton::clicked, this, &RM_EDIT_WINDOW::PBKAYDET);
    connect(grid_, &LibraryGrid::captionClicked, this, &RM_EDIT_WINDOW::CAPTIONCLICK);
    connect(grid_, &QAbstractItemView::doubleClicked, this, &RM_EDIT_WINDOW::RMEDIT);
    connect(grid_->frozenView(), &QAbstractItemView::doubleClicked, this, &RM_EDIT_WINDOW::RMEDIT);
    // A read-only library changes through its feed form only; typing into its grid says so.
    connect(grid_, &LibraryGrid::readOnlyTyped, this, [this] { showStatus(kReadOnlyHint); });
    connect(grid_, &LibraryGrid::contextMenuWanted, this,
            [this](const QPoint& at) { contextMenu_->popup(at); });
    connect(grid_, &LibraryGrid::deleteKeyPressed, this, [this] {
        // In the base library the Delete key deletes the feed; elsewhere it clears the cell.
        if (table_->type() == LibraryType::NQVZ27)
            YMDELETE();
        else
            FDELETE();
    });

    grid_->goTo(0, 1);
    grid_->setFocus();
}

RM_EDIT_WINDOW::~RM_EDIT_WINDOW() {
    // The views and the model go before the table they show.
    closing_ = true;
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
    delete grid_;
    delete model_;
    // The popup's menu bar has no parent among the widgets shown.
    delete contextBar_;
}

const std::vector<MenuEntry>& RM_EDIT_WINDOW::menuLayout() const {
    return STANDARDSHELLMENU();
}

const std::vector<ToolbarEntry>& RM_EDIT_WINDOW::toolbarLayout() const {
    return STANDARDSHELLMENU_TOOLBAR();
}

void RM_EDIT_WINDOW::menuInstalled(const CommandActions& actions) {
    actions_ = actions;
    refreshCommandStates();
}

CommandState RM_EDIT_WINDOW::commandState() const {
    CommandState s;
    const LibraryType type = table_->type();
    s.window.kind = kOwner;
    s.window.selection = grid_ && currentCell().isValid();
    s.window.clipboardFull = !std::holds_alternative<std::monostate>(services_.clipboard);
    s.window.readOnly = type == LibraryType::NRC2001;
    s.window.rowsFixed = type == LibraryType::INRA2018;
    s.window.rowPicked = rowPicked_;
    s.window.dcadColumns = type == LibraryType::NQVZ27 || type == LibraryType::INRA2018;
    s.window.calculator = !dialogs_.calculator.empty();
    return s;
}

void RM_EDIT_WINDOW::refreshCommandStates() {
    if (!host_.commands) return;
    const CommandState state = commandState();
    for (const auto& [owner, actions] :
         {std::pair{kOwner, &actions_}, std::pair{kContextOwner, &contextActions_}}) {
        applyCommandStates(*host_.commands, owner, state, *actions);
        // A command without an action stays off.
        for (const auto& [id, a] : *actions) {
            const Command* c = host_.commands->lookup(owner, id);
            if (!c || !c->run) a->setEnabled(false);
        }
    }
}

void RM_EDIT_WINDOW::buildContextMenu() {
    const auto run = [this](const Command& command) { runMenuCommand(command); };
    contextBar_ = new QMenuBar;
    contextActions_ =
        buildCommandMenu(*host_.commands, kContextOwner, DW_CONT_MENU(), contextBar_, {}, nullptr, run);
    contextMenu_ = contextBar_->actions().front()->menu();
}

QAction* RM_EDIT_WINDOW::action(std::string_view command) const {
    auto it = actions_.find(command);
    return it == actions_.end() ? nullptr : it->second;
}

QAction* RM_EDIT_WINDOW::contextAction(std::string_view command) const {
    auto it = contextActions_.find(command);
    return it == contextActions_.end() ? nullptr : it->second;
}

void RM_EDIT_WINDOW::runMenuCommand(const Command& command) {
    if (host_.runCommand) host_.runCommand(command, this);
}

void RM_EDIT_WINDOW::showStatus(const QString& text) {
    if (host_.showStatus) host_.showStatus(text);
}

QModelIndex RM_EDIT_WINDOW::currentCell() const {
    return grid_->currentIndex();
}

// ---- Saving and closing.

void RM_EDIT_WINDOW::PBKAYDET() {
    grid_->commitEdit();
    if (!table_->changed()) {
        showStatus(table_->layout().readOnly ? QString("Henüz bir değişiklik olmadı... ") + kReadOnlyHint
                                             : QString("Henüz bir değişiklik olmadı..."));
        return;
    }
    KAYDET();
}

bool RM_EDIT_WINDOW::KAYDET() {
    if (!table_->changed()) return true;
    if (table_->RMATRIXKAYDI(services_.prompter, services_.farmFolder)) return true;
    // A cell whose text the table cannot hold is selected for the next text.
    if (const auto cell = table_->unheldTextCell()) {
        grid_->goTo(static_cast<int>(cell->first), static_cast<int>(cell->second));
        grid_->setFocus();
    }
    return false;
}

bool RM_EDIT_WINDOW::SONKONT() {
    grid_->commitEdit();
    if (table_->changed() && !saveBeforeClosing(services_.prompter, kWarning,
                                                "\nReferans matris değişti.\nKaydetmek istiyor musunuz?",
                                                [this] { return KAYDET(); }))
        return false;
    if (table_->saved() && services_.prompter.ask(MessageKind::Question, kWarning,
                                                  "RM ve BM kontrol veritabanı dosyaları yedeklensin mi?",
                                                  Buttons::YesNo) == Answer::Yes)
        RMYEDEKLE(services_.prompter, table_->type(), services_.farmFolder, services_.backupFolder,
                  services_.farmCode);
    return true;
}

void RM_EDIT_WINDOW::CLOSE() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void RM_EDIT_WINDOW::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // A cancelled question, or a save the user asked for that failed, keeps the window and the changes.
    if (!SONKONT()) {
        event->ignore();
        return;
    }
    closing_ = true;
    event->accept();
}

// ---- The cell clipboard.

void RM_EDIT_WINDOW::CUT() {
    model_->cutCell(currentCell(), services_.clipboard);
}

void RM_EDIT_WINDOW::COPY() {
    model_->copyCell(currentCell(), services_.clipboard);
}

void RM_EDIT_WINDOW::PASTE() {
    // A value the cell does not take is refused as every grid refuses a paste, and said.
    if (model_->pasteCell(currentCell(), services_.clipboard) == CellPaste::Refused)
        ERRMESS(services_.prompter, kErrorCaption, kMismatchError);
}

void RM_EDIT_WINDOW::FDELETE() {
    model_->clearCell(currentCell());
}

// ---- Rows.

void RM_EDIT_WINDOW::YMDELETE() {
    const QModelIndex cell = currentCell();
    if (!cell.isValid() || table_->layout().readOnly) return;
    if (services_.prompter.ask(MessageKind::Question, kWarning, "Seçili yem maddesi siliniyor!",
                               Buttons::YesNoDefaultNo) != Answer::Yes)
        return;
    const int stand = model_->deleteRow(cell.row());
    grid_->goTo(stand, cell.column());
}

void RM_EDIT_WINDOW::YMSEC() {
    const QModelIndex cell = currentCell();
    if (!cell.isValid()) return;
    table_->YMSEC(static_cast<std::size_t>(cell.row()));
    rowPicked_ = true;
    refreshCommandStates();
}

void RM_EDIT_WINDOW::YMKAYDIR() {
    const QModelIndex cell = currentCell();
    const int column = cell.isValid() ? cell.column() : 1;
    const auto at = model_->moveChosenRowTo(cell.isValid() ? cell.row() : 0);
    rowPicked_ = false;
    refreshCommandStates();
    if (at) grid_->goTo(*at, column);
}

void RM_EDIT_WINDOW::GOTOP() {
    grid_->goTo(0, std::max(currentCell().column(), 0));
}

void RM_EDIT_WINDOW::GOPREVIOUS() {
    grid_->goTo(currentCell().row() - 1, std::max(currentCell().column(), 0));
}

void RM_EDIT_WINDOW::GONEXT() {
    grid_->goTo(currentCell().row() + 1, std::max(currentCell().column(), 0));
}

void RM_EDIT_WINDOW::GOBOTTOM() {
    grid_->goTo(model_->rowCount() - 1, std::max(currentCell().column(), 0));
}

void RM_EDIT_WINDOW::PBARA() {
    search(false);
}

void RM_EDIT_WINDOW::search(bool next) {
    const std::string text = trimText(search_->text().toStdString());
    if (text.empty() || model_->rowCount() == 0) return;
    // Typing follows the text from the top; the button moves on to the next match after the cursor.
    const QModelIndex cell = currentCell();
    const std::size_t start = next && cell.isValid() ? static_cast<std::size_t>(cell.row()) + 1 : 0;
    if (const auto row = table_->findFeed(text, start)) {
        grid_->goTo(static_cast<int>(*row), 1);
    } else {
        services_.prompter.show(MessageKind::Information, "Duyuru...", "Yem maddesi bulunamadı...");
    }
    search_->setFocus();
}

// ---- The feed-record forms.

void RM_EDIT_WINDOW::RMEDIT() {
    if (model_->rowCount() > 0) handOff(false);
}

void RM_EDIT_WINDOW::YM_EKLE() {
    handOff(true);
}

void RM_EDIT_WINDOW::YM_INS() {
    handOff(true);
}

void RM_EDIT_WINDOW::handOff(bool newFeed) {
    grid_->commitEdit();
    const QModelIndex cell = currentCell();
    const int row = cell.isValid() ? cell.row() : 0;
    const int column = cell.isValid() ? cell.column() : 1;
    const auto result =
        dialogs_.feedForm(this, services_.prompter, *table_, static_cast<std::size_t>(row), newFeed);
    if (!result) {
        grid_->goTo(row, column);
        return;
    }
    const FeedPlacement placement =
        newFeed ? FeedPlacement::NewFeed : (result->saveAs ? FeedPlacement::SaveAs : FeedPlacement::Save);
    const auto written = model_->placeFeed(row, placement, *result);
    grid_->goTo(written.value_or(row), column);
    grid_->setFocus();
}

// ---- Column arithmetic, linking, calculator, DCAD.

void RM_EDIT_WINDOW::COLMATHBM() {
    const QModelIndex cell = currentCell();
    if (!cell.isValid()) return;
    const auto column = static_cast<std::size_t>(cell.column());
    if (!table_->isArithmeticColumn(column)) {
        UYARI(services_.prompter, kWarning, "Önce sayısal bir kolon seçiniz!");
        return;
    }
    std::vector<std::string> fields;
    for (const DbfField& f : table_->fields()) fields.push_back(f.name);
    const ColumnArithmeticAnswer answer = dialogs_.columnArithmetic(this, fields, typeText(table_->type()));
    if (answer.operation.empty()) return;
    if (!table_->COLMATHBM(services_.prompter, column, answer.valueType, answer.operation, answer.value))
        return;
    model_->tableChanged();
    grid_->goTo(0, cell.column());
    grid_->setFocus();
}

void RM_EDIT_WINDOW::BMBAGLA() {
    const QModelIndex cell = currentCell();
    if (!cell.isValid()) return;
    const auto row = static_cast<std::size_t>(cell.row());
    std::vector<std::size_t> candidates = table_->linkCandidates();
    auto namesOf = [this](const std::vector<std::size_t>& columns) {
        std::vector<std::string> names;
        for (std::size_t c : columns) names.push_back(table_->fields()[c].name);
        return names;
    };
    const auto chosen = dialogs_.chooseOne(this, "Makro BM Seçimi", namesOf(candidates));
    if (!chosen || *chosen >= candidates.size()) return;
    const std::size_t macro = candidates[*chosen];
    if (!table_->macroValueGiven(services_.prompter, row, macro)) return;
    const std::string old = trimText(table_->cellText(row, macro));
    std::string name;
    if (const auto nameColumn = table_->columnOf(table_->layout().nameField))
        name = trimText(table_->cellText(row, *nameColumn));
    const std::string typed =
        dialogs_.macroValue(this, name + "->" + table_->fields()[macro].name + " Değerini Giriniz:", old);
    if (isBlank(typed) || trimBlanks(typed) == old) return;
    if (!table_->macroValueTaken(services_.prompter, macro, typed)) return;
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(*chosen));
    const auto marked = dialogs_.markSome(this, "Bağlı BM'lerin Seçimi", namesOf(candidates));
    std::vector<std::size_t> linked;
    for (std::size_t i : marked)
        if (i < candidates.size()) linked.push_back(candidates[i]);
    if (linked.empty()) return;
    if (!table_->BMBAGLA(services_.prompter, row, macro, typed, linked)) return;
    model_->tableChanged();
}

void RM_EDIT_WINDOW::WIN_HESMAK() {
    if (dialogs_.calculator.empty()) {
        UYARI(services_.prompter, std::nullopt, "Hesap makinesi bulunamadı!");
        return;
    }
    if (!dialogs_.launch(dialogs_.calculator))
        ERRMESS(services_.prompter, std::nullopt, "Hesap makinesi başlatılamadı!");
}

void RM_EDIT_WINDOW::DCAD_HES() {
    if (!table_->DCAD_HES(services_.prompter)) return;
    model_->tableChanged();
    grid_->goTo(0, std::max(currentCell().column(), 0));
}

// ---- Captions and the write mode.

void RM_EDIT_WINDOW::CAPTIONCLICK(int column) {
    const NutrientDescription* d = table_->descriptionOf(static_cast<std::size_t>(column));
    if (!table_->isNutrientColumn(static_cast<std::size_t>(column)) || !d) return;
    services_.prompter.show(MessageKind::Information, "Besin maddesi...", d->name);
}

void RM_EDIT_WINDOW::LISTBOXSELECT(int item) {
    const auto mode = static_cast<LibraryGrid::WriteMode>(writeMode_->itemData(item).toInt());
    if (mode != grid_->writeMode()) grid_->setWriteMode(mode);
    grid_->setFocus();
}

}  // namespace navo
