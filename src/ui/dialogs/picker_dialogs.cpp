/*
 * Runs the dialogs in which the user ticks feeds or nutrients to add, and returns the ticked ones.
 * The feed pickers refill one list per group: each refill moves the old ticks into a store kept by
 * record and takes back those the new rows hold, so the final pick is that store plus the current
 * ticks. Typing in the feed list opens a search box that moves the current row. The nutrient
 * picker has one fixed list and returns positions. Closing without adding asks about existing
 * ticks, and a closing flag stops a second pass through the close.
 */
#include "ui/dialogs/picker_dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/dialog_font.h"
#include "ui/common/icons.h"
#include "ui/common/qt_text.h"
#include "ui/dialogs/tick_grid.h"

namespace navo {

namespace {

constexpr int kNameColumn = 2;  // the column made current after a fill (INRA: the feed code)

QFont hintFont() {
    return dialogFont(9);
}

// The first heading is the tick column, which gets no text from rowCells. The remaining headings
// must keep the order of its cells.
QStringList feedColumns(PickerMode mode) {
    if (mode == PickerMode::Inra)
        return {QString::fromUtf8("Seç"),
                QStringLiteral("No"),
                QStringLiteral("Yem Mad. Kodu"),
                QString::fromUtf8("Yem Maddesi Adı"),
                QString::fromUtf8("Biçim-Muhafaza"),
                QStringLiteral("Fiyatı")};
    QStringList columns{QString::fromUtf8("Seç"), QStringLiteral("Kod"),
                        QString::fromUtf8("Yem Maddesi Adı")};
    if (mode == PickerMode::Base) columns << QStringLiteral("Fiyatı");
    return columns;
}

// Goes by position with feedColumns; outside INRA mode the fourth entry is for the price column
// that Base mode adds.
std::vector<Qt::Alignment> feedAlignments(PickerMode mode) {
    if (mode == PickerMode::Inra)
        return {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignCenter,
                Qt::AlignLeft,   Qt::AlignCenter, Qt::AlignRight};
    return {Qt::AlignCenter, Qt::AlignCenter, Qt::AlignLeft, Qt::AlignRight};
}

// Cell 0 lands in grid column 1, after the tick column. An INRA row thus has five cells for six
// headings, and its feed code, cell 1, is in kNameColumn, 2.
QStringList rowCells(const PickerRow& r, PickerMode mode) {
    const QString code = qtText(pickerCodeText(r.record));
    if (mode == PickerMode::Inra)
        return {code, qtText(r.inraCode), qtText(r.name), qtText(r.cutPres), qtText(r.price)};
    if (mode == PickerMode::Base) return {code, qtText(r.name), qtText(r.price)};
    return {code, qtText(r.name)};
}

}  // namespace

// ---------------------------------------------------------------- both feed pickers

FeedPickerDialog::FeedPickerDialog(QWidget* owner, std::vector<LibraryFeed> library, PickerMode mode,
                                   const QString& searchCaption)
    : TickDialog(owner, new TickGrid(nullptr, true)), library_(std::move(library)), mode_(mode) {
    setWindowTitle(QStringLiteral("Yem Maddesi Ekle"));
    setWindowIcon(navoIcon("HAVUCH"));
    grid_->setSpaceTicks(false);
    grid_->setColumns(feedColumns(mode), feedAlignments(mode));
    // The feed name takes the spare width; the INRA code column pushes it from column 2 to column
    // 3.
    grid_->stretchColumn(mode == PickerMode::Inra ? 3 : 2);
    grid_->setMinimumSize(mode == PickerMode::Inra ? 760 : 440, 360);
    connect(grid_, &TickGrid::rowClicked, this, [this](int row) {
        toggle(row);
        // Leaves the tick column even when the click was on it, since SEARCH looks for ticks
        // instead of text while column 0 is current.
        grid_->setCurrentCell(row, kNameColumn);
        grid_->setFocus();
    });
    connect(grid_, &TickGrid::textTyped, this, &FeedPickerDialog::SEARCHOPEN);

    searchCaption_ = new QLabel(searchCaption, this);
    searchField_ = new QLineEdit(this);
    searchField_->setToolTip(QStringLiteral("Arama harfi girişi"));
    searchField_->setMaximumWidth(160);
    searchButton_ = new QToolButton(this);
    searchButton_->setIcon(navoIcon("RSEARCH"));
    searchButton_->setToolTip(QStringLiteral("Ara"));
    connect(searchButton_, &QToolButton::clicked, this, &FeedPickerDialog::SEARCH);
    // textEdited reports the user's edits only, not setText; SEARCHOPEN therefore resets the
    // search itself.
    connect(searchField_, &QLineEdit::textEdited, this, [this] { search_.textChanged(); });
    // Both widgets are watched because focus may leave the search box from either one; the keys
    // are handled for the field alone.
    for (QWidget* w : {static_cast<QWidget*>(searchField_), static_cast<QWidget*>(searchButton_)})
        w->installEventFilter(this);
}

// A derived constructor calls this after making its choice controls and before its first fill.
void FeedPickerDialog::build(QLayout* choiceControls) {
    // The handler added below relies on the clear-all button being last here, so the add and
    // cancel buttons may join the vector only afterwards.
    std::vector<QPushButton*> buttons = markButtons();
    // "Hep. Kaldır" takes back the ticks made under the other groups too.
    connect(buttons.back(), &QPushButton::clicked, this, [this] { tickedElsewhere_.clear(); });
    QPushButton* add = columnButton("Ekle... ", "Ekle");
    QPushButton* cancel = columnButton("İptal... ", "İptal");
    connect(add, &QPushButton::clicked, this, &FeedPickerDialog::PBEKLE);
    connect(cancel, &QPushButton::clicked, this, &FeedPickerDialog::PBIPTAL);
    buttons.insert(buttons.end(), {add, cancel});
    auto* hint =
        new QLabel(QString::fromUtf8("Tek tıklama ile seçim, harf + buton/enter tuşu ile arama."), this);
    hint->setFont(hintFont());

    auto* top = new QHBoxLayout;
    top->addLayout(choiceControls);
    top->addSpacing(8);
    top->addWidget(searchCaption_);
    top->addWidget(searchField_);
    top->addWidget(searchButton_);
    top->addStretch();
    layOut(top, hint, buttons);
    // The search widgets are in the layout but start hidden, until typing in the grid opens them.
    SEARCHCLOSE();
}

void FeedPickerDialog::fill(std::vector<PickerRow> rows) {
    // The ticks of the list that goes are kept by record: a feed ticked under one group stays picked
    // under another, and shows its tick again wherever a list holds it.
    for (const std::uint32_t record : tickedRecords(rows_, ticks_))
        if (std::find(tickedElsewhere_.begin(), tickedElsewhere_.end(), record) == tickedElsewhere_.end())
            tickedElsewhere_.push_back(record);
    // Must follow the loop above, which still needs the old rows together with their ticks. The
    // new tick list has one entry for each new row.
    rows_ = std::move(rows);
    ticks_ = TickList(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const auto kept = std::find(tickedElsewhere_.begin(), tickedElsewhere_.end(), rows_[i].record);
        if (kept == tickedElsewhere_.end()) continue;
        ticks_.set(i, true);
        // From here the tick list alone speaks for this record. Say record 7 is ticked, stored
        // while another group is shown, and then listed again: it gets its tick back and leaves
        // the store. If the user now unticks it, it is really dropped; a leftover entry would
        // still add it, and a tick kept in both places would add it twice.
        tickedElsewhere_.erase(kept);
    }
    std::vector<QStringList> shown;
    for (const auto& r : rows_) shown.push_back(rowCells(r, mode_));
    grid_->setRows(shown);
    grid_->showTicks(ticks_);
    if (!rows_.empty()) grid_->setCurrentCell(0, kNameColumn);
    grid_->setFocus();
}

void FeedPickerDialog::PBEKLE() {
    // Set before the dialog closes, so that a reject arriving during the close returns at once and
    // does not ask the closing question.
    closing_ = true;
    picked_.clear();
    if (tickFlag_) {
        // Records from earlier lists come first, then the ticks of the current list in the order
        // tickedRecords gives. fill keeps the two sets apart, so no duplicate test is needed here.
        picked_ = tickedElsewhere_;
        for (const std::uint32_t record : tickedRecords(rows_, ticks_)) picked_.push_back(record);
    }
    // RESULT is read after picked_ is final: with nothing picked the dialog ends with 0, like a
    // cancel.
    tickFlag_ = false;
    done(RESULT());
}

void FeedPickerDialog::SONKONT() {
    picked_.clear();
    // Ticks under other groups count too, even when the current list has none. Without the flag or
    // any tick the dialog closes with no question.
    if (!tickFlag_ || (!ticks_.any() && tickedElsewhere_.empty())) return;
    const Answer a =
        prompter().ask(MessageKind::Question, "Uyarı...",
                       "Seçilen yem maddeleri var!\r\n\r\nAktif matrise ekleyecek misiniz?", Buttons::YesNo);
    // Yes takes the same way as the add button, which also ends the dialog; any other answer
    // leaves picked_ empty.
    if (a == Answer::Yes) PBEKLE();
}

void FeedPickerDialog::PBIPTAL() {
    reject();
}

void FeedPickerDialog::reject() {
    if (closing_) return;
    // Set before the question is asked, so a further close request cannot bring up a second one.
    closing_ = true;
    SONKONT();
    // After Yes, PBEKLE has already ended and hidden the dialog with its own result; a second
    // done(0) would overwrite that 1.
    if (isVisible()) done(0);
}

// ---- the search box

bool FeedPickerDialog::searchOpen() const {
    // Asks about the field's own hidden state, so the answer does not depend on the dialog being
    // on screen.
    return !searchField_->isHidden();
}

void FeedPickerDialog::SEARCHOPEN(const QString& first) {
    // With no rows or no current column there is nothing to search in, and the typed text is
    // ignored.
    if (rows_.empty() || grid_->currentColumn() < 0) return;
    search_.textChanged();
    // The text that opened the box becomes the start of the search text, so the first letter is
    // not lost.
    searchField_->setText(first);
    searchCaption_->show();
    searchField_->show();
    searchButton_->show();
    searchField_->setFocus();
}

void FeedPickerDialog::SEARCHCLOSE() {
    searchCaption_->hide();
    searchField_->hide();
    searchButton_->hide();
}

void FeedPickerDialog::SEARCH() {
    const int column = grid_->currentColumn();
    std::optional<std::size_t> row;
    if (!rows_.empty() && column >= 0) {
        // The current column decides what is searched: the tick column looks at ticks, any other
        // column at text.
        const SearchColumn kind = column == 0 ? SearchColumn::Tick : SearchColumn::Text;
        // Without a current row the grid gives -1, which the cast to an unsigned position would
        // turn into a huge number; the search then begins from row 0.
        const int current = std::max(grid_->currentRow(), 0);
        row = search_.search(rows_, ticks_, kind, searchField_->text().toStdString(),
                             static_cast<std::size_t>(current));
    } else {
        // No search could run, so the stored search state is reset and the beep below reports the
        // failure.
        search_.textChanged();
    }
    if (row)
        grid_->goToRow(static_cast<int>(*row));
    else
        prompter().beep();
    // Hit or miss, the focus goes back to the field, so the user can search again or go on typing.
    searchField_->setFocus();
}

bool FeedPickerDialog::eventFilter(QObject* watched, QEvent* e) {
    if (watched == searchField_ && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                SEARCH();
                // Taking the key here keeps it from the dialog, where Enter could press the
                // default button.
                return true;
            case Qt::Key_Escape:
                // Esc closes only the search box; passed on, it would reach the dialog's reject
                // and start the closing question.
                SEARCHCLOSE();
                grid_->setFocus();
                return true;
            case Qt::Key_Up:
                // The arrow and page keys move the list while the focus stays in the field.
                grid_->goToRow(grid_->currentRow() - 1);
                return true;
            case Qt::Key_Down:
                grid_->goToRow(grid_->currentRow() + 1);
                return true;
            case Qt::Key_PageUp:
            case Qt::Key_PageDown: {
                // A page is the number of rows that fit the view, at least one; the inner max
                // prevents a division by zero. A view 360 high with rows of 20 gives 18.
                const int page = std::max(1, grid_->viewport()->height() / std::max(1, grid_->rowHeight(0)));
                const int target = grid_->currentRow() + (key->key() == Qt::Key_PageUp ? -page : page);
                // Page Up from row 5 with a page of 18 aims at -13 and stops at row 0.
                grid_->goToRow(std::clamp(target, 0, grid_->rowCount() - 1));
                return true;
            }
            default:
                break;
        }
    }
    if ((watched == searchField_ || watched == searchButton_) && e->type() == QEvent::FocusOut) {
        // Moving to another control of the dialog closes the box; switching windows does not.
        QWidget* next = QApplication::focusWidget();
        // The field and its button count as one box, so moving between them keeps it open. The
        // event is not consumed: it goes on to the base class.
        if (next && next != searchField_ && next != searchButton_ && isAncestorOf(next)) SEARCHCLOSE();
    }
    return PromptingDialog::eventFilter(watched, e);
}

// ---------------------------------------------------------------- the base picker

DATADLGSENSITIVESEARCH::DATADLGSENSITIVESEARCH(QWidget* owner, std::vector<LibraryFeed> library,
                                               PickerMode mode)
    : FeedPickerDialog(owner, std::move(library), mode, QStringLiteral("Yem Mad.:")) {
    groups_ = new QComboBox(this);
    groups_->setToolTip(QStringLiteral("Yem maddesi grubu seçimi"));
    groups_->setMinimumWidth(180);
    // Reads the member through this->, because the parameter of the same name was moved from in
    // the initializer list.
    for (const auto& g : pickerGroups(this->library(), mode)) groups_->addItem(qtText(g));
    auto* choice = new QHBoxLayout;
    choice->addWidget(groups_);
    build(choice);
    // The list follows the group once the combo has finished its own change.
    connect(groups_, &QComboBox::currentIndexChanged, this, &DATADLGSENSITIVESEARCH::FILLGYEMMAD,
            Qt::QueuedConnection);
    // The first item added made itself current before the signal was connected, so the first list
    // has to be filled by a direct call.
    FILLGYEMMAD();
}

// Also runs after each group change. fill carries the ticks over, so changing the group loses no
// choice.
void DATADLGSENSITIVESEARCH::FILLGYEMMAD() {
    fill(pickerRowsOfGroup(library(), groups_->currentText().toStdString(), mode()));
}

// ---------------------------------------------------------------- the INRA picker

INR_DDLGSENSITIVESEARCH::INR_DDLGSENSITIVESEARCH(QWidget* owner, std::vector<LibraryFeed> library)
    : FeedPickerDialog(owner, std::move(library), PickerMode::Inra, QStringLiteral("Yem Mad. Ara:")) {
    types_ = new QComboBox(this);
    types_->setToolTip(QStringLiteral("Yem maddesi tipi seçimi"));
    for (const auto& t : inraFeedTypes()) types_->addItem(qtText(t));
    groups_ = new QComboBox(this);
    groups_->setToolTip(QStringLiteral("Yem maddesi grbu seçimi"));
    groups_->setMinimumWidth(200);
    // Stays disabled until a type that has groups is chosen. The constructor fills no list, so the
    // picker starts without rows.
    groups_->setEnabled(false);
    auto* choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Tipi:"), this));
    choice->addWidget(types_);
    choice->addWidget(new QLabel(QStringLiteral("Grubu:"), this));
    choice->addWidget(groups_);
    build(choice);
    // activated comes from the user's choice only, even when the same entry is picked again;
    // changes made by code do not raise it.
    connect(types_, &QComboBox::activated, this, &INR_DDLGSENSITIVESEARCH::typeChosen);
    connect(groups_, &QComboBox::activated, this, &INR_DDLGSENSITIVESEARCH::groupChosen);
}

void INR_DDLGSENSITIVESEARCH::typeChosen() {
    const std::string type = types_->currentText().trimmed().toStdString();
    const auto& entries = inraGroupsOfType(type);
    // Holds back the combo's signals while its items are replaced, so no listener sees a
    // half-built list.
    groups_->blockSignals(true);
    groups_->clear();
    for (const auto& g : entries) groups_->addItem(qtText(g.caption));
    groups_->setCurrentIndex(entries.empty() ? -1 : 0);
    groups_->blockSignals(false);
    groups_->setEnabled(!entries.empty());
    // The list follows the type's own code, not the group now shown at index 0; that group's feeds
    // appear once the user picks it, even though it is already current.
    SYMGRUP(inraDirectCode(type));
}

void INR_DDLGSENSITIVESEARCH::groupChosen() {
    // Looks up the same entries, with the same trimmed type text, that typeChosen put in the
    // combo; the combo index therefore fits the entry index.
    const auto& entries = inraGroupsOfType(types_->currentText().trimmed().toStdString());
    const int i = groups_->currentIndex();
    // An empty combo has index -1, which must not be used as a position.
    if (i < 0 || static_cast<std::size_t>(i) >= entries.size()) return;
    SYMGRUP(entries[static_cast<std::size_t>(i)].code);
}

void INR_DDLGSENSITIVESEARCH::SYMGRUP(const std::string& code) {
    // The search box belongs to the rows about to go, so it closes before they are replaced.
    SEARCHCLOSE();
    // A type without a group chosen lists nothing, under the column headings; the feeds ticked before
    // stay picked.
    if (code.empty()) {
        fill({});
        return;
    }
    fill(pickerRowsOfInraGroup(library(), inraGroupOfCode(library(), code)));
}

// ---------------------------------------------------------------- the nutrient picker

BBESMADEKLE_DLG::BBESMADEKLE_DLG(QWidget* owner, const NutrientLibrary& library)
    : TickDialog(owner, new TickGrid(nullptr, true)) {
    setWindowTitle(QString::fromUtf8("Besin Maddesi Ekleme Diyaloğu"));
    // One tick for each nutrient in library order. The rows below keep that order, so a ticked row
    // is also the position in the library that the caller gets back.
    ticks_ = TickList(library.names.size());
    grid_->setColumns({QString::fromUtf8("Seç"), QStringLiteral("No:"),
                       QString::fromUtf8("Besin Maddesi Adı"), QStringLiteral("Birim")},
                      {Qt::AlignCenter, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft});
    grid_->stretchColumn(2);
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < library.names.size(); ++i)
        rows.push_back({qtText(rowNumberText(i)), qtText(library.names[i]), qtText(shownUnitOf(library, i))});
    grid_->setRows(rows);
    grid_->setMinimumSize(340, 330);
    // A click toggles the row and stays there, while the space bar goes through CHKSELECT, which
    // also moves on.
    connect(grid_, &TickGrid::rowClicked, this, [this](int row) { toggle(row); });
    connect(grid_, &TickGrid::spacePressed, this, &BBESMADEKLE_DLG::CHKSELECT);

    std::vector<QPushButton*> buttons = markButtons();
    QPushButton* add = columnButton("Ekle ", "Seçili besin maddelerini ekle");
    QPushButton* cancel = columnButton("İptal ", "İptal");
    connect(add, &QPushButton::clicked, this, &BBESMADEKLE_DLG::PBEKLE);
    connect(cancel, &QPushButton::clicked, this, &BBESMADEKLE_DLG::PBIPTAL);
    buttons.insert(buttons.end(), {add, cancel});
    layOut(nullptr, new QLabel(QString::fromUtf8("Tek tıklama veya boşluk tuşu ile seçim"), this), buttons);
    grid_->goToRow(0);
    grid_->setFocus();
}

void BBESMADEKLE_DLG::CHKSELECT() {
    // Read before anything moves: from row 3, row 3 is toggled and row 4 becomes current, so
    // repeated presses tick neighbouring rows.
    const int row = grid_->currentRow();
    toggle(row);
    grid_->goToRow(row + 1);
}

void BBESMADEKLE_DLG::PBEKLE() {
    // As in the feed pickers, this makes a reject during the close return at once.
    closing_ = true;
    picked_.clear();
    if (tickFlag_) picked_ = ticks_.tickedRows();
    tickFlag_ = false;
    done(NRESULT());
}

void BBESMADEKLE_DLG::PBIPTAL() {
    reject();
}

void BBESMADEKLE_DLG::reject() {
    if (closing_) return;
    closing_ = true;
    // If the question is not asked or is answered No, the empty list is the answer the caller
    // reads.
    picked_.clear();
    if (tickFlag_ && ticks_.any() &&
        prompter().ask(MessageKind::Question, "Uyarı...",
                       "Seçilen besin maddeleri var!\r\n\r\nAktif matrise eklensin mi?",
                       Buttons::YesNo) == Answer::Yes) {
        PBEKLE();
        // PBEKLE has already ended the dialog with its result; going on to done(0) would replace
        // it.
        return;
    }
    done(0);
}

// ---------------------------------------------------------------- the interfaces

std::vector<std::uint32_t> QtFeedPicker::pickFeeds(const std::vector<LibraryFeed>& library, PickerMode mode) {
    // The dialog gets its own copy of the library and lives only for this call. The result code is
    // not needed, since an unconfirmed close leaves picked() empty.
    if (mode == PickerMode::Inra) {
        INR_DDLGSENSITIVESEARCH d(owner_, library);
        d.execCentred();
        return d.picked();
    }
    DATADLGSENSITIVESEARCH d(owner_, library, mode);
    d.execCentred();
    return d.picked();
}

std::vector<std::size_t> QtNutrientPicker::pickNutrients(const NutrientLibrary& library) {
    // Both branches work alike; the caller must pass the library that fits the inra_ setting,
    // because the positions returned refer to that library.
    if (inra_) {
        INRA_BBESMADEKLE_DLG d(owner_, library);
        d.execCentred();
        return d.picked();
    }
    BBESMADEKLE_DLG d(owner_, library);
    d.execCentred();
    return d.picked();
}

}  // namespace navo
