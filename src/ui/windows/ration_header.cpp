/*
 * Builds the header above a ration's grids: cost boxes, entry-basis choice, details button,
 * roughage and concentrate shares, and the animal description lines. The shape passed to the
 * constructor selects a compact or a full arrangement, and the widgets are created first and then
 * laid out for one of the two. User actions leave as signals. Texts come in later through
 * showShares and showAnimalLines, which overwrite the existing boxes and labels.
 */
#include "ui/windows/ration_header.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/entry/solve_display.h"
#include "ui/common/qt_text.h"
#include "ui/windows/cost_status_bar.h"

namespace navo {

namespace {

const char* const kCyan = "QLineEdit { background: rgb(200,255,255); }";

}  // namespace

RationHeader::RationHeader(const RationHeaderShape& shape, QWidget* parent) : QWidget(parent) {
    setObjectName("rationHeader");
    // Any count below 7 selects the compact form with the three-box bar; 7 or more gives the
    // seven-box bar.
    const bool compact = shape.costBoxes < 7;
    // A compact header ignores sharesInBar, as its bar never carries the shares. The test before
    // makeShares is the exact opposite of this one, so the shares are made either in the bar or as
    // separate boxes, not both.
    costBar_ = new CostStatusBar(shape.sharesInBar && !compact, this,
                                 compact ? CostStatusBar::Boxes::Three : CostStatusBar::Boxes::Seven);
    // The cost boxes of a whole-ration header are cyan; the current-ration difference reads as the
    // other boxes' tips do.
    for (QLineEdit* box : costBar_->findChildren<QLineEdit*>()) {
        box->setStyleSheet(kCyan);
        if (compact) box->setAlignment(Qt::AlignCenter);
    }
    if (QLineEdit* box = costBar_->box("SLE_MCOZ_FARKI")) box->setToolTip("Çözüm-mevcut çözüm maliyet farkı");
    if (!shape.sharesInBar || compact) makeShares(shape, compact);

    auto* basis = new QVBoxLayout;
    basis->addWidget(new QLabel(QString::fromUtf8(shape.modeCaption), this));
    modeCombo_ = new QComboBox(this);
    modeCombo_->setObjectName("CB_FMODE");
    modeCombo_->setToolTip(QString::fromUtf8(shape.modeTip));
    // The item data carries the mode number, which differs from the index: the first entry has
    // index 0 but mode 1.
    modeCombo_->addItem("Havada kuru", 1);
    modeCombo_->addItem("KM esasında", 2);
    basis->addWidget(modeCombo_);
    details_ = new QPushButton("Üretici Detayı", this);
    details_->setObjectName(shape.detailsName);
    details_->setToolTip("İşletme - rasyon detay bilgileri gör");
    connect(details_, &QPushButton::clicked, this, &RationHeader::detailsRequested);
    // QComboBox sends activated for a user's choice, not when code sets the index, so showing a
    // ration's mode in the combo does not emit entryModeChosen.
    connect(modeCombo_, &QComboBox::activated, this,
            [this](int index) { emit entryModeChosen(modeCombo_->itemData(index).toInt()); });
    QWidget* animals = makeAnimalBox(shape, compact);

    if (compact) {
        // The costs over the entry basis, the button, the shares and the status button; the animal
        // lines beside both.
        QToolButton* status = costBar_->statusButton();
        status->setAutoRaise(false);
        status->setStyleSheet("QToolButton { background: rgb(255,255,0); }");
        status->setToolTip("Çözüm durumu");
        auto* outer = new QHBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* left = new QGridLayout;
        left->setVerticalSpacing(2);
        // The bar spans all four columns of the row below it: basis, details button, shares and
        // status button.
        left->addWidget(costBar_, 0, 0, 1, 4);
        left->addLayout(basis, 1, 0);
        left->addWidget(details_, 1, 1, Qt::AlignBottom);
        // Not null here: the compact form makes the separate shares above.
        left->addWidget(shares_, 1, 2);
        left->addWidget(status, 1, 3, Qt::AlignVCenter);
        outer->addLayout(left);
        outer->addWidget(animals, 1);
        return;
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);
    outer->addWidget(costBar_);
    basis->addWidget(details_);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(basis);
    layout->addWidget(animals, 1);
    outer->addLayout(layout);
}

void RationHeader::makeShares(const RationHeaderShape& shape, bool sideBySide) {
    shares_ = new QWidget(this);
    auto* row = new QBoxLayout(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, shares_);
    row->setContentsMargins(0, 0, 0, 0);
    const auto share = [this, row](const char* caption, const char* name, const char* tip) {
        auto* cell = new QVBoxLayout;
        cell->addWidget(new QLabel(QString::fromUtf8(caption), shares_));
        auto* box = new QLineEdit(shares_);
        // showShares finds the boxes by these object names; a renamed box would silently keep its
        // old text.
        box->setObjectName(name);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->setToolTip(QString::fromUtf8(tip));
        box->setAlignment(Qt::AlignCenter);
        box->setFixedWidth(80);
        box->setStyleSheet(kCyan);
        cell->addWidget(box);
        row->addLayout(cell);
    };
    share(shape.roughageCaption, "SLE_KABYEM", shape.roughageTip);
    share(shape.concentrateCaption, "SLE_KESYEM", shape.concentrateTip);
    // Stacked boxes are pushed to the top, so spare height does not spread them apart.
    if (!sideBySide) row->addStretch(1);
}

QWidget* RationHeader::makeAnimalBox(const RationHeaderShape& shape, bool compact) {
    auto* animals = new QGroupBox("Hayvan tanımı:", this);
    animals->setObjectName("GB_HTANIM");
    if (compact) {
        // The compact header's animal box is magenta, its lines bold.
        QPalette magenta = animals->palette();
        // A child widget does not paint its Window colour by itself, so the automatic fill below
        // is needed for the magenta to show.
        magenta.setColor(QPalette::Window, QColor(255, 0, 255));
        animals->setPalette(magenta);
        animals->setAutoFillBackground(true);
    }
    auto* lines = new QGridLayout(animals);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setVerticalSpacing(2);
    // The lines are read at a glance: a size above the dialog text, so that the dots of Ü, Ö and İ stand
    // clear of the line above.
    QFont lineFont = font();
    // Scales by 10/9 with a floor of 10 points: 9 becomes 10, 12 becomes about 13.3, and 8 would
    // give 8.9 and is raised to 10. A font sized in pixels reports -1 and also ends at 10.
    lineFont.setPointSizeF(std::max(lineFont.pointSizeF() * 10.0 / 9.0, 10.0));
    lineFont.setBold(compact);
    // Columns of three lines, filled from top to bottom.
    for (int i = 0; i < shape.animalLines; ++i) {
        auto* line = new QLabel(animals);
        // Names count from 1 while animalLines_ counts from 0, so animalLine(0) reads FT_ANIDESC1.
        line->setObjectName(QString("FT_ANIDESC%1").arg(i + 1));
        line->setFont(lineFont);
        lines->addWidget(line, i % 3, i / 3);
        animalLines_.push_back(line);
    }
    return animals;
}

void RationHeader::showShares(const RationProblem& problem) {
    // There are no separate boxes when the cost bar carries the shares.
    if (!shares_) return;
    const CostBoxTexts t = costBoxTexts(problem);
    const auto put = [this](const char* name, const std::string& text) {
        if (auto* box = shares_->findChild<QLineEdit*>(name)) box->setText(qtText(text));
    };
    put("SLE_KABYEM", t.roughageShare);
    put("SLE_KESYEM", t.concentrateShare);
}

// With 6 labels and 4 lines, the last two labels are emptied; lines beyond the number of labels
// are not shown.
void RationHeader::showAnimalLines(const std::vector<std::string>& lines) {
    // Lines beyond the given ones are cleared, so no older description stays under a shorter one.
    for (std::size_t i = 0; i < animalLines_.size(); ++i)
        animalLines_[i]->setText(i < lines.size() ? qtText(lines[i]) : QString());
}

QString RationHeader::animalLine(int i) const {
    // An index outside the labels, negative ones included, gives an empty text instead of reading
    // past the vector.
    return i >= 0 && static_cast<std::size_t>(i) < animalLines_.size()
               ? animalLines_[static_cast<std::size_t>(i)]->text()
               : QString();
}

}  // namespace navo
