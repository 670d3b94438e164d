#include "ui/nutrition/inra/inra_type_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app/help.h"
#include "ui/common/icons.h"

namespace navo {

InraTypeDialog::InraTypeDialog(QWidget* owner) : NavoDialog(owner) {
    setWindowTitle("Hayvan Tipi Seçimi");
    setHelpTopic(kHelpInraType);
    setWindowIcon(navoIcon("COWCOW"));
    auto* group = new QGroupBox("Ruminat Tipleri", this);
    group->setStyleSheet("QGroupBox { background-color: #e8f0e0; }");
    auto* column = new QVBoxLayout(group);
    // Screen order is code order.
    const char* captions[] = {"Sütçü İnek",   "Etçi İnek", "Büyüyen/Besi Sığırı",
                              "Iskarta İnek", "Koyun",     "Keçi"};
    auto* exclusive = new QButtonGroup(this);
    for (int i = 0; i < 6; ++i) {
        buttons_[i] = new QRadioButton(QString::fromUtf8(captions[i]), group);
        exclusive->addButton(buttons_[i], i + 1);
        column->addWidget(buttons_[i]);
    }
    buttons_[5]->setToolTip("Keçi yetiştirme/besleme");
    buttons_[0]->setChecked(true);
    ok_ = makeButton("Tamam");
    ok_->setToolTip("Tamam");
    ok_->setDefault(true);
    cancel_ = makeButton("İptal");
    cancel_->setToolTip("İptal");
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* row = new QHBoxLayout(this);
    row->addWidget(group);
    row->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, [this, exclusive] {
        if (exclusive->checkedId() > 0) type_ = exclusive->checkedId();
        accept();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        type_ = 0;
        reject();
    });
}

int chooseInraType(QWidget* owner) {
    InraTypeDialog dialog(owner);
    dialog.execCentred();
    return dialog.ITYPE();
}

}  // namespace navo
