/*
 * Shows a list of texts in a tick grid and hands back the positions the user chose. Both dialogs
 * build the grid from numbered rows and keep one tick per item, so grid row, tick index and item
 * index are the same number. Clicks and the space bar change the ticks; the OK button turns them
 * into 1-based answers, so that 0 or an empty list can stand for no choice. The chooser object
 * runs a dialog on the stack and converts the answers back to 0-based positions.
 */
#include "ui/dialogs/list_chooser_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/qt_text.h"
#include "ui/dialogs/tick_grid.h"

namespace navo {

namespace {

// The constructors below pass null as owner, because the grid is made while their base class is
// still to be constructed.
TickGrid* chooserGrid(QWidget* owner, const std::vector<std::string>& items) {
    auto* grid = new TickGrid(owner, true);
    grid->setColumns({QString::fromUtf8("Seç"), QStringLiteral("No:"), QString::fromUtf8("İsim")},
                     {Qt::AlignCenter, Qt::AlignRight, Qt::AlignLeft});
    grid->setRows(numberedRows(items));
    grid->setMinimumSize(300, 280);
    return grid;
}

}  // namespace

// Row i stays items[i], unsorted and unfiltered; the tick positions rely on that. The two cells
// leave out the tick column, so they belong under the second and third headings.
std::vector<QStringList> numberedRows(const std::vector<std::string>& items) {
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < items.size(); ++i)
        rows.push_back({qtText(rowNumberText(i)), qtText(items[i])});
    return rows;
}

// ---------------------------------------------------------------- BCHOICE

BCHOICE::BCHOICE(QWidget* owner, const QString& caption, const std::vector<std::string>& items)
    : TickDialog(owner, chooserGrid(nullptr, items)) {
    ticks_ = TickList(items.size());
    setWindowTitle(caption);
    QPushButton* ok = columnButton("Tamam ", "Tamam");
    QPushButton* cancel = columnButton("İptal ", "İptal");
    connect(ok, &QPushButton::clicked, this, &BCHOICE::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &BCHOICE::PBIPTAL);
    connect(grid_, &TickGrid::rowClicked, this, &BCHOICE::CHKSELECT);
    connect(grid_, &TickGrid::spacePressed, this, &BCHOICE::CHKSELECT);
    layOut(nullptr, new QLabel(QString::fromUtf8("Tek tıklama ve boşluk tuşu ile seçim"), this),
           {ok, cancel});
    grid_->goToRow(0);
    grid_->setFocus();
}

void BCHOICE::CHKSELECT(int row) {
    // A negative row would wrap to a huge index in the cast below.
    if (row < 0) return;
    chooseSingle(ticks_, static_cast<std::size_t>(row));
    grid_->showTicks(ticks_);
}

void BCHOICE::PBTAMAM() {
    const auto rows = ticks_.tickedRows();
    // Row 0 becomes 1. With nothing ticked the dialog is still accepted, but with answer 0, the
    // same as a cancel.
    nselected_ = rows.empty() ? 0 : static_cast<unsigned>(rows.front() + 1);
    accept();
}

void BCHOICE::PBIPTAL() {
    nselected_ = 0;
    reject();
}

// ---------------------------------------------------------------- BMARKTOPBOT

BMARKTOPBOT::BMARKTOPBOT(QWidget* owner, const QString& caption, const std::vector<std::string>& items)
    : TickDialog(owner, chooserGrid(nullptr, items)) {
    ticks_ = TickList(items.size());
    setWindowTitle(caption);
    std::vector<QPushButton*> buttons = markButtons(false);
    QPushButton* ok = columnButton("Tamam", "Tamam");
    QPushButton* cancel = columnButton("İptal", "İptal");
    buttons.insert(buttons.end(), {ok, cancel});
    connect(ok, &QPushButton::clicked, this, &BMARKTOPBOT::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &BMARKTOPBOT::PBIPTAL);
    connect(grid_, &TickGrid::rowClicked, this, &BMARKTOPBOT::CHKSELECT);
    connect(grid_, &TickGrid::spacePressed, this, &BMARKTOPBOT::CHKSELECT);
    layOut(nullptr, new QLabel(QString::fromUtf8("Tek tıklama ve boşluk tuşu ile seçim."), this), buttons);
    grid_->goToRow(0);
    grid_->setFocus();
}

void BMARKTOPBOT::PBTAMAM() {
    // Starts afresh, so a repeated run cannot append to older positions. Ticked rows 0 and 2 give
    // 1 and 3.
    anselected_.clear();
    for (std::size_t row : ticks_.tickedRows()) anselected_.push_back(row + 1);
    accept();
}

void BMARKTOPBOT::PBIPTAL() {
    anselected_.clear();
    reject();
}

// ---------------------------------------------------------------- the windows' chooser

std::optional<std::size_t> QtListChooser::chooseOne(const std::string& caption,
                                                    const std::vector<std::string>& items) {
    BCHOICE d(owner_, qtText(caption), items);
    d.execCentred();
    // Tested before the subtraction: the answer is unsigned, so 0 - 1 would wrap to a huge
    // position.
    if (d.NSELECTED() == 0) return std::nullopt;
    return d.NSELECTED() - 1;
}

std::vector<std::size_t> QtListChooser::markSome(const std::string& caption,
                                                 const std::vector<std::string>& items) {
    BMARKTOPBOT d(owner_, qtText(caption), items);
    d.execCentred();
    std::vector<std::size_t> rows;
    // Undoes the 1-based shift: 1 and 3 become rows 0 and 2 again.
    for (std::size_t n : d.ANSELECTED()) rows.push_back(n - 1);
    return rows;
}

}  // namespace navo
