// `INRA_TYPE_SELECT_DLG` "Hayvan Tipi Seçimi": the choice of the animal whose INRA 2018 requirements are
// computed, as one of six exclusive buttons; every opening starts at "Sütçü İnek".
#pragma once

#include <QButtonGroup>
#include <QRadioButton>

#include "ui/nutrition/form_dialog.h"

namespace navo {

class InraTypeDialog : public FormDialog {
    Q_OBJECT
  public:
    explicit InraTypeDialog(QWidget* owner);
    // ITYPE: 1 dairy cow, 2 suckler cow, 3 growing or finishing, 4 cull cow, 5 sheep, 6 goat; 0 cancelled.
    int ITYPE() const { return type_; }
    // The button of `code` (1 to 6, screen order).
    QRadioButton* button(int code) const { return qobject_cast<QRadioButton*>(types_->button(code)); }

  protected:
    bool accepting() override;

  private:
    QButtonGroup* types_ = nullptr;
    int type_ = 0;
};

// Shows the choice over `owner` and returns ITYPE.
int chooseInraType(QWidget* owner);

}  // namespace navo
