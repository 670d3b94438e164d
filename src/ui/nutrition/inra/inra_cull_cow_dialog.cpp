#include "ui/nutrition/inra/inra_cull_cow_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "ui/common/icons.h"

namespace navo {

namespace {

void fill(QComboBox* box, const std::vector<double>& items, int decimals) {
    box->clear();
    for (double v : items) box->addItem(QString::number(v, 'f', decimals));
    box->setCurrentIndex(0);
}

std::size_t position(const QComboBox* box) {
    return static_cast<std::size_t>(std::max(0, box->currentIndex()));
}

}  // namespace

InraCullCowDialog::InraCullCowDialog(QWidget* owner) : NavoDialog(owner) {
    setWindowTitle("Iskarta İnek");
    setHelpTopic(kHelpInraCullCow);
    setWindowIcon(navoIcon("NVTTOD"));
    setEnterMovesFocus(true);
    type_ = new QComboBox(this);
    type_->addItems({"Etçi ırk", "Sütçü ırk"});
    type_->setToolTip("Irk tipi seçimi");
    weight_ = new QComboBox(this);
    gain_ = new QComboBox(this);
    condition_ = new QComboBox(this);
    age_ = new QComboBox(this);
    size_ = new QComboBox(this);
    size_->setToolTip("Boy");
    for (const auto& s : inraCullCowSizes()) size_->addItem(QString::fromStdString(s));
    fill(condition_, inraCullCowTables(true).conditions, 1);
    fillBreedLists(true);
    connect(type_, &QComboBox::activated, this, [this] { fillBreedLists(type_->currentIndex() == 0); });

    ok_ = makeButton("Tamam");
    cancel_ = makeButton("İptal");
    cancel_->setToolTip("İptal");
    connect(ok_, &QPushButton::clicked, this, [this] {
        InraCullCowChoice c;
        c.beef = type_->currentIndex() == 0;
        c.weight = position(weight_);
        c.gain = position(gain_);
        c.condition = position(condition_);
        c.age = position(age_);
        c.size = position(size_);
        inputs_ = inraCullCowInputs(c);
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    const auto labelled = [this, grid](int row, int column, const char* label, QComboBox* box) {
        auto* text = new QLabel(QString::fromUtf8(label), this);
        text->setBuddy(box);
        grid->addWidget(text, row, column);
        grid->addWidget(box, row, column + 1);
    };
    labelled(0, 0, "Tipi:", type_);
    labelled(0, 2, "Boy (Cesamet) :", size_);
    labelled(1, 0, "Canlı ağırlık (kg):", weight_);
    labelled(2, 0, "Ağırlık artışı (kg/gün):", gain_);
    labelled(3, 0, "Kondisyon skoru (0-5):", condition_);
    labelled(4, 0, "Yaş (yıl):", age_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(grid);
    whole->addLayout(buttons);
}

void InraCullCowDialog::fillBreedLists(bool beef) {
    const auto& t = inraCullCowTables(beef);
    fill(weight_, t.weights, 0);
    fill(gain_, t.gains, 1);
    fill(age_, t.ages, 0);
}

std::optional<InraCullCowInputs> askInraCullCow(QWidget* owner) {
    InraCullCowDialog dialog(owner);
    if (dialog.execCentred() != QDialog::Accepted) return std::nullopt;
    return dialog.inputs();
}

}  // namespace navo
