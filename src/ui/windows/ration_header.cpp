#include "ui/windows/ration_header.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/entry/solve_display.h"
#include "ui/common/qt_text.h"
#include "ui/windows/cost_status_bar.h"

namespace navo {

RationHeader::RationHeader(const RationHeaderShape& shape, QWidget* parent) : QWidget(parent) {
    setObjectName("rationHeader");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(4);
    costBar_ = new CostStatusBar(shape.sharesInBar, this);
    if (shape.costBoxes < 7)
        for (const char* name : {"SLE_KCOZUM_MAL", "SLE_KCOZUM_FARKI", "SLE_MCOZUM_MAL", "SLE_MCOZ_FARKI"})
            if (QLineEdit* box = costBar_->box(name)) box->hide();
    // The cost boxes of a whole-ration header are cyan; the current-ration difference reads as the
    // other boxes' tips do.
    for (QLineEdit* box : costBar_->findChildren<QLineEdit*>())
        box->setStyleSheet("QLineEdit { background: rgb(200,255,255); }");
    if (QLineEdit* box = costBar_->box("SLE_MCOZ_FARKI")) box->setToolTip("Çözüm-mevcut çözüm maliyet farkı");
    outer->addWidget(costBar_);
    if (!shape.sharesInBar) {
        shares_ = new QWidget(this);
        auto* column = new QVBoxLayout(shares_);
        column->setContentsMargins(0, 0, 0, 0);
        const auto share = [this, column](const char* caption, const char* name, const char* tip) {
            column->addWidget(new QLabel(caption, shares_));
            auto* box = new QLineEdit(shares_);
            box->setObjectName(name);
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus);
            box->setToolTip(QString::fromUtf8(tip));
            box->setFixedWidth(80);
            box->setStyleSheet("QLineEdit { background: rgb(200,255,255); }");
            column->addWidget(box);
        };
        share("Kaba Yem (%):", "SLE_KABYEM", "KM'de % Kaba yem oranı:");
        share("Kesif Yem (%):", "SLE_KESYEM", "KM'de % Kesif yem oranı");
        column->addStretch(1);
    }

    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    auto* basis = new QVBoxLayout;
    basis->addWidget(new QLabel(QString::fromUtf8(shape.modeCaption), this));
    modeCombo_ = new QComboBox(this);
    modeCombo_->setObjectName("CB_FMODE");
    modeCombo_->setToolTip(QString::fromUtf8(shape.modeTip));
    modeCombo_->addItem("Havada kuru", 1);
    modeCombo_->addItem("KM esasında", 2);
    basis->addWidget(modeCombo_);
    details_ = new QPushButton("Üretici Detayı", this);
    details_->setObjectName(shape.detailsName);
    details_->setToolTip("İşletme - rasyon detay bilgileri gör");
    basis->addWidget(details_);
    layout->addLayout(basis);
    connect(details_, &QPushButton::clicked, this, &RationHeader::detailsRequested);
    connect(modeCombo_, &QComboBox::activated, this,
            [this](int index) { emit entryModeChosen(modeCombo_->itemData(index).toInt()); });

    auto* animals = new QGroupBox("Hayvan tanımı:", this);
    auto* lines = new QGridLayout(animals);
    lines->setContentsMargins(4, 2, 4, 2);
    lines->setVerticalSpacing(2);
    // The lines are read at a glance: a size above the dialog text, so that the dots of Ü, Ö and İ stand
    // clear of the line above.
    QFont lineFont = font();
    lineFont.setPointSizeF(std::max(lineFont.pointSizeF() * 10.0 / 9.0, 10.0));
    // Columns of three lines, filled from top to bottom.
    for (int i = 0; i < shape.animalLines; ++i) {
        auto* line = new QLabel(animals);
        line->setObjectName(QString("FT_ANIDESC%1").arg(i + 1));
        line->setFont(lineFont);
        lines->addWidget(line, i % 3, i / 3);
        animalLines_.push_back(line);
    }
    layout->addWidget(animals, 1);
    outer->addLayout(layout);
}

void RationHeader::showShares(const RationProblem& problem) {
    if (!shares_) return;
    const CostBoxTexts t = costBoxTexts(problem);
    const auto put = [this](const char* name, const std::string& text) {
        if (auto* box = shares_->findChild<QLineEdit*>(name)) box->setText(qtText(text));
    };
    put("SLE_KABYEM", t.roughageShare);
    put("SLE_KESYEM", t.concentrateShare);
}

void RationHeader::showAnimalLines(const std::vector<std::string>& lines) {
    // Lines beyond the given ones are cleared, so no older description stays under a shorter one.
    for (std::size_t i = 0; i < animalLines_.size(); ++i)
        animalLines_[i]->setText(i < lines.size() ? qtText(lines[i]) : QString());
}

QString RationHeader::animalLine(int i) const {
    return i >= 0 && static_cast<std::size_t>(i) < animalLines_.size()
               ? animalLines_[static_cast<std::size_t>(i)]->text()
               : QString();
}

}  // namespace navo
