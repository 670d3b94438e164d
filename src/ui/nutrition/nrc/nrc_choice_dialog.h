// `NRC_REPORT_DLG` "Tahmin Modeli Seçimi": the choice of one of the three NRC requirement models before
// it runs. Exactly one box is ticked; clicking the ticked one keeps it.
#pragma once

#include <QCheckBox>

#include "ui/nutrition/form_dialog.h"

namespace navo {

class NrcChoiceDialog : public FormDialog {
    Q_OBJECT
  public:
    explicit NrcChoiceDialog(QWidget* owner);
    // ISTYPE: 1 NRC 1989 dairy, 2 NRC 2001 dairy, 3 NRC 2000 beef; 0 cancelled.
    int ISTYPE() const { return choice_; }
    QCheckBox* box(int choice) const { return boxes_[choice - 1]; }

  protected:
    bool accepting() override;

  private:
    QCheckBox* boxes_[3] = {};
    int choice_ = 0;
};

// Shows the choice over `owner` and returns ISTYPE.
int chooseNrcModel(QWidget* owner);

}  // namespace navo
