#include "ui/nutrition/nrc/nrc_choice_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app/help.h"

namespace navo {

NrcChoiceDialog::NrcChoiceDialog(QWidget* owner)
    : FormDialog(owner, "Tahmin Modeli Seçimi", kHelpNrcModelChoice, "COWCOW") {
    struct Box {
        const char* caption;
        const char* tip;
        const char* colour;
    };
    // Each box on a colour of its own: light green, blue, yellow.
    const Box boxes[] = {
        {"Süt Sığırı-1989", "NRC-1989 süt sığırı besin maddesi ihtiyaçları tahmini", "#c8f0c8"},
        {"Süt Sığırı-2001", "NRC-2001 süt sığırı besin maddesi ihtiyaçları tahmini", "#c0d8f8"},
        {"Besi Sığırı-2000", "NRC-2000 besi sığırı besin maddesi ihtiyaçları tahmini", "#f8f0a8"},
    };
    auto* column = new QVBoxLayout;
    // One model is always chosen: a click on another box moves the tick, a click on the ticked one
    // keeps it, so that OK always runs a model.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    for (int i = 0; i < 3; ++i) {
        auto* b = new QCheckBox(QString::fromUtf8(boxes[i].caption), this);
        b->setToolTip(QString::fromUtf8(boxes[i].tip));
        b->setAutoFillBackground(true);
        b->setStyleSheet(QString("QCheckBox { background-color: %1; padding: 2px; }").arg(boxes[i].colour));
        group->addButton(b, i + 1);
        boxes_[i] = b;
        column->addWidget(b);
    }
    boxes_[0]->setChecked(true);
    auto* row = new QHBoxLayout(this);
    row->addLayout(column);
    row->addLayout(okCancelColumn(kTippedButtons));
}

bool NrcChoiceDialog::accepting() {
    for (int i = 0; i < 3; ++i)
        if (boxes_[i]->isChecked()) {
            choice_ = i + 1;
            break;
        }
    return true;
}

int chooseNrcModel(QWidget* owner) {
    return confirmed<&NrcChoiceDialog::ISTYPE>(owner).value_or(0);
}

}  // namespace navo
