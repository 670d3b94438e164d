/*
 * Asks which of six ruminant types to work with and returns its code, or 0 on cancel. Button ids
 * are the codes themselves, so the order of the captions decides what each code means to the
 * caller.
 */
#include "ui/nutrition/inra/inra_type_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/app/help.h"

namespace navo {

InraTypeDialog::InraTypeDialog(QWidget* owner)
    : FormDialog(owner, "Hayvan Tipi Seçimi", kHelpInraType, "COWCOW") {
    auto* group = new QGroupBox("Ruminat Tipleri", this);
    group->setStyleSheet("QGroupBox { background-color: #e8f0e0; }");
    auto* column = new QVBoxLayout(group);
    // Screen order is code order.
    const char* captions[] = {"Sütçü İnek",   "Etçi İnek", "Büyüyen/Besi Sığırı",
                              "Iskarta İnek", "Koyun",     "Keçi"};
    types_ = new QButtonGroup(this);
    // Ids run from 1 to 6: "Koyun" at index 4 gets code 5. Reordering the captions would change
    // the codes.
    for (int i = 0; i < 6; ++i) addChoice(types_, column, QString::fromUtf8(captions[i]), i + 1);
    button(6)->setToolTip("Keçi yetiştirme/besleme");
    button(1)->setChecked(true);
    QVBoxLayout* buttons = okCancelColumn(kTippedButtons);
    buttons->insertStretch(0);
    auto* row = new QHBoxLayout(this);
    row->addWidget(group);
    row->addLayout(buttons);
}

bool InraTypeDialog::accepting() {
    if (types_->checkedId() > 0) type_ = types_->checkedId();
    return true;
}

int chooseInraType(QWidget* owner) {
    // A cancelled dialog gives no value, which becomes 0 here.
    return confirmed<&InraTypeDialog::ITYPE>(owner).value_or(0);
}

}  // namespace navo
