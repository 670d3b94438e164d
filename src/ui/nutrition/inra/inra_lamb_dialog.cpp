#include "ui/nutrition/inra/inra_lamb_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "ui/common/icons.h"

namespace navo {

InraLambDialog::InraLambDialog(QWidget* owner) : NavoDialog(owner) {
    setWindowTitle("Büyüyen/Besi ");
    setHelpTopic(kHelpInraLamb);
    setWindowIcon(navoIcon("NVTTOD"));
    setEnterMovesFocus(true);
    weight_ = new QComboBox(this);
    for (int w : inraLambWeights()) weight_->addItem(QString::number(w), w);
    gain_ = new QComboBox(this);
    fillGains();
    connect(weight_, &QComboBox::currentIndexChanged, this, &InraLambDialog::fillGains);
    ok_ = makeButton("Tamam");
    ok_->setToolTip("Tamam");
    ok_->setDefault(true);
    cancel_ = makeButton("İptal");
    cancel_->setToolTip("İptal");
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    const auto labelled = [this, grid](int row, const char* label, QComboBox* box) {
        auto* text = new QLabel(QString::fromUtf8(label), this);
        text->setBuddy(box);
        grid->addWidget(text, row, 0);
        grid->addWidget(box, row, 1);
    };
    labelled(0, "Canlı ağırlık (kg):", weight_);
    labelled(1, "Ort. ağırlık artışı (g/gün):", gain_);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* whole = new QHBoxLayout(this);
    whole->addLayout(grid);
    whole->addLayout(buttons);
}

void InraLambDialog::fillGains() {
    gain_->clear();
    for (int g : inraLambGains(weight_->currentData().toInt())) gain_->addItem(QString::number(g), g);
    gain_->setCurrentIndex(0);
}

InraLambInputs InraLambDialog::inputs() const {
    return {weight_->currentData().toInt(), gain_->currentData().toInt()};
}

std::optional<InraLambInputs> askInraLamb(QWidget* owner) {
    InraLambDialog dialog(owner);
    if (dialog.execCentred() != QDialog::Accepted) return std::nullopt;
    return dialog.inputs();
}

}  // namespace navo
