/*
 * Describes a cull cow through lists alone and hands on positions, not the displayed numbers. The
 * breed type decides which tables fill the weight, gain and age lists, and OK passes the type with
 * the chosen positions to the core, which looks the values up. The items must therefore stay in
 * table order.
 */
#include "ui/nutrition/inra/inra_cull_cow_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "ui/common/qt_text.h"

namespace navo {

namespace {

// The decimals shape only the shown text: 650 with 0 decimals reads "650". The old items go first,
// so none of the other breed's remain.
void fill(QComboBox* box, const std::vector<double>& items, int decimals) {
    box->clear();
    for (double v : items) box->addItem(QString::number(v, 'f', decimals));
    box->setCurrentIndex(0);
}

std::size_t position(const QComboBox* box) {
    // An empty list has index -1, which would become a huge position when cast; it counts as 0
    // instead.
    return static_cast<std::size_t>(std::max(0, box->currentIndex()));
}

}  // namespace

InraCullCowDialog::InraCullCowDialog(QWidget* owner)
    : FormDialog(owner, "Iskarta İnek", kHelpInraCullCow, "NVTTOD") {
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
    // Filled once, from the beef tables, and not refilled when the type changes.
    fill(condition_, inraCullCowTables(true).conditions, 1);
    fillBreedLists(true);
    // `activated` answers the user's choice only, not an index set by code, hence the explicit
    // first fill above. Choosing the same type again also resets the three lists.
    connect(type_, &QComboBox::activated, this, [this] { fillBreedLists(type_->currentIndex() == 0); });

    // "Tamam" has no tip of its own.
    makeOkCancel({{"Tamam", ""}, {"İptal", "İptal"}, false});

    auto* grid = new QGridLayout;
    addLabelledRow(grid, 0, 0, "Tipi:", type_);
    addLabelledRow(grid, 0, 2, "Boy (Cesamet) :", size_);
    addLabelledRow(grid, 1, 0, "Canlı ağırlık (kg):", weight_);
    addLabelledRow(grid, 2, 0, "Ağırlık artışı (kg/gün):", gain_);
    addLabelledRow(grid, 3, 0, qtText(inraCaption(kInraCullCowConditionScale) + ":"), condition_);
    addLabelledRow(grid, 4, 0, "Yaş (yıl):", age_);
    // A stretch on the left only pushes the buttons to the right edge, where okCancelRow would
    // centre them.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(grid);
    whole->addLayout(buttons);
}

bool InraCullCowDialog::accepting() {
    InraCullCowChoice c;
    // Beef must stay the first item: this test and the refill above both rely on index 0.
    c.beef = type_->currentIndex() == 0;
    c.weight = position(weight_);
    c.gain = position(gain_);
    c.condition = position(condition_);
    c.age = position(age_);
    c.size = position(size_);
    inputs_ = inraCullCowInputs(c);
    return true;
}

void InraCullCowDialog::fillBreedLists(bool beef) {
    const auto& t = inraCullCowTables(beef);
    fill(weight_, t.weights, 0);
    fill(gain_, t.gains, 1);
    fill(age_, t.ages, 0);
}

std::optional<InraCullCowInputs> askInraCullCow(QWidget* owner) {
    return confirmed<&InraCullCowDialog::inputs>(owner);
}

}  // namespace navo
