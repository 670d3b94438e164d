/*
 * Offers the lamb's live weight and daily gain as two dependent lists and returns the chosen pair.
 * The weight list is filled once; every change of it rebuilds the gain list from the model's
 * table. Both lists carry their integers as item data, so inputs() never parses the displayed
 * text.
 */
#include "ui/nutrition/inra/inra_lamb_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app/help.h"

namespace navo {

InraLambDialog::InraLambDialog(QWidget* owner) : FormDialog(owner, "Büyüyen/Besi ", kHelpInraLamb, "NVTTOD") {
    setEnterMovesFocus(true);
    weight_ = new QComboBox(this);
    for (int w : inraLambWeights()) weight_->addItem(QString::number(w), w);
    gain_ = new QComboBox(this);
    // The first fill is explicit, because the weight list got its selection before the signal is
    // connected below. Both boxes must exist by now.
    fillGains();
    connect(weight_, &QComboBox::currentIndexChanged, this, &InraLambDialog::fillGains);
    makeOkCancel(kTippedButtons);

    auto* grid = new QGridLayout;
    addLabelledRow(grid, 0, 0, "Canlı ağırlık (kg):", weight_);
    addLabelledRow(grid, 1, 0, "Ort. ağırlık artışı (g/gün):", gain_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton());
    buttons->addWidget(cancelButton());
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(grid);
    whole->addLayout(buttons);
}

void InraLambDialog::fillGains() {
    // Gains of the previous weight are dropped first, and the selection returns to the first gain
    // of the new one.
    gain_->clear();
    for (int g : inraLambGains(weight_->currentData().toInt())) gain_->addItem(QString::number(g), g);
    gain_->setCurrentIndex(0);
}

InraLambInputs InraLambDialog::inputs() const {
    return {weight_->currentData().toInt(), gain_->currentData().toInt()};
}

std::optional<InraLambInputs> askInraLamb(QWidget* owner) {
    return confirmed<&InraLambDialog::inputs>(owner);
}

}  // namespace navo
