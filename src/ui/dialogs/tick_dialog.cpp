#include "ui/dialogs/tick_dialog.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace navo {

QPushButton* TickDialog::columnButton(const char* text, const char* tip) {
    QPushButton* b = makeButton(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(tip));
    b->setAutoDefault(false);
    return b;
}

std::vector<QPushButton*> TickDialog::markButtons(bool trailingBlank) {
    QPushButton* all = columnButton(trailingBlank ? "Hep. Seç " : "Hep. Seç", "Hepsini seç");
    QPushButton* none = columnButton(trailingBlank ? "Hep. Kaldır " : "Hep. Kaldır", "Hepsini kaldır");
    connect(all, &QPushButton::clicked, this, &TickDialog::PBHSEC);
    connect(none, &QPushButton::clicked, this, &TickDialog::PBHKALDIR);
    return {all, none};
}

void TickDialog::layOut(QLayout* above, QLabel* hint, const std::vector<QPushButton*>& buttons) {
    auto* left = new QVBoxLayout;
    if (above) left->addLayout(above);
    left->addWidget(grid_, 1);
    hint->setAlignment(Qt::AlignCenter);
    left->addWidget(hint);
    auto* right = new QVBoxLayout;
    right->addStretch();
    for (QPushButton* b : buttons) right->addWidget(b);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
}

}  // namespace navo
