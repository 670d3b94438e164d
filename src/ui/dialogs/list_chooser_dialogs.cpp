#include "ui/dialogs/list_chooser_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/qt_text.h"
#include "ui/dialogs/tick_grid.h"

namespace navo {

namespace {

TickGrid* chooserGrid(QWidget* owner, const std::vector<std::string>& items) {
    auto* grid = new TickGrid(owner, true);
    grid->setColumns({QString::fromUtf8("Seç"), QStringLiteral("No:"), QString::fromUtf8("İsim")},
                     {Qt::AlignCenter, Qt::AlignRight, Qt::AlignLeft});
    grid->setRows(numberedRows(items));
    grid->setMinimumSize(300, 280);
    return grid;
}

QLabel* hint(QWidget* owner, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), owner);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// The grid and its hint on the left, the buttons on the right.
void layOut(QDialog* d, TickGrid* grid, QLabel* hintLabel, const std::vector<QPushButton*>& buttons) {
    auto* left = new QVBoxLayout;
    left->addWidget(grid, 1);
    left->addWidget(hintLabel);
    auto* right = new QVBoxLayout;
    right->addStretch();
    for (QPushButton* b : buttons) right->addWidget(b);
    right->addStretch();
    auto* layout = new QHBoxLayout(d);
    layout->addLayout(left, 1);
    layout->addLayout(right);
}

}  // namespace

std::vector<QStringList> numberedRows(const std::vector<std::string>& items) {
    std::vector<QStringList> rows;
    for (std::size_t i = 0; i < items.size(); ++i)
        rows.push_back({qtText(rowNumberText(i)), qtText(items[i])});
    return rows;
}

// ---------------------------------------------------------------- BCHOICE

BCHOICE::BCHOICE(QWidget* owner, const QString& caption, const std::vector<std::string>& items)
    : NavoDialog(owner), grid_(chooserGrid(this, items)), ticks_(items.size()) {
    setWindowTitle(caption);
    QPushButton* ok = makeButton(QStringLiteral("Tamam "));
    ok->setToolTip(QStringLiteral("Tamam"));
    QPushButton* cancel = makeButton(QString::fromUtf8("İptal "));
    cancel->setToolTip(QString::fromUtf8("İptal"));
    connect(ok, &QPushButton::clicked, this, &BCHOICE::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &BCHOICE::PBIPTAL);
    connect(grid_, &TickGrid::rowClicked, this, &BCHOICE::CHKSELECT);
    connect(grid_, &TickGrid::spacePressed, this, &BCHOICE::CHKSELECT);
    layOut(this, grid_, hint(this, "Tek tıklama ve boşluk tuşu ile seçim"), {ok, cancel});
    grid_->goToRow(0);
    grid_->setFocus();
}

void BCHOICE::CHKSELECT(int row) {
    if (row < 0) return;
    chooseSingle(ticks_, static_cast<std::size_t>(row));
    grid_->showTicks(ticks_);
}

void BCHOICE::PBTAMAM() {
    const auto rows = ticks_.tickedRows();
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
    QPushButton* all = makeButton(QString::fromUtf8("Hep. Seç"));
    all->setToolTip(QString::fromUtf8("Hepsini seç"));
    QPushButton* none = makeButton(QString::fromUtf8("Hep. Kaldır"));
    none->setToolTip(QString::fromUtf8("Hepsini kaldır"));
    QPushButton* ok = makeButton(QStringLiteral("Tamam"));
    ok->setToolTip(QStringLiteral("Tamam"));
    QPushButton* cancel = makeButton(QString::fromUtf8("İptal"));
    cancel->setToolTip(QString::fromUtf8("İptal"));
    for (QPushButton* b : {all, none}) b->setAutoDefault(false);
    connect(all, &QPushButton::clicked, this, &TickDialog::PBHSEC);
    connect(none, &QPushButton::clicked, this, &TickDialog::PBHKALDIR);
    connect(ok, &QPushButton::clicked, this, &BMARKTOPBOT::PBTAMAM);
    connect(cancel, &QPushButton::clicked, this, &BMARKTOPBOT::PBIPTAL);
    connect(grid_, &TickGrid::rowClicked, this, &BMARKTOPBOT::CHKSELECT);
    connect(grid_, &TickGrid::spacePressed, this, &BMARKTOPBOT::CHKSELECT);
    layOut(this, grid_, hint(this, "Tek tıklama ve boşluk tuşu ile seçim."), {all, none, ok, cancel});
    grid_->goToRow(0);
    grid_->setFocus();
}

void BMARKTOPBOT::PBTAMAM() {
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
    if (d.NSELECTED() == 0) return std::nullopt;
    return d.NSELECTED() - 1;
}

std::vector<std::size_t> QtListChooser::markSome(const std::string& caption,
                                                 const std::vector<std::string>& items) {
    BMARKTOPBOT d(owner_, qtText(caption), items);
    d.execCentred();
    std::vector<std::size_t> rows;
    for (std::size_t n : d.ANSELECTED()) rows.push_back(n - 1);
    return rows;
}

}  // namespace navo
