// The base of the requirement models' animal dialogs: Enter moves on as Tab does, the down and up
// arrows to the next and the previous control, Esc cancels, and OK checks every enabled number field's
// range, naming the field and its range in a message and keeping the dialog open on the first refused one.
#pragma once

#include <QString>
#include <vector>

#include "core/common/prompter.h"
#include "ui/common/dialog_base.h"
#include "ui/nutrition/model_number_edit.h"

class QGroupBox;
class QGridLayout;

namespace navo {

class ModelDialog : public NavoDialog {
    Q_OBJECT
  public:
    ModelDialog(QWidget* owner, Prompter& prompter);
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

  protected:
    // A labelled number field in `grid`, row `row`.
    ModelNumberEdit* addField(QGridLayout* grid, int row, const QString& label, NumberFieldRule rule);
    // The OK and Cancel buttons in a column; OK runs `accepting`.
    QWidget* buttonColumn();
    // Shows a warning in the dialog's "Uyarı..." box and puts the focus on `field`.
    void warn(QWidget* field, const std::string& text);
    // True when every enabled field in `fields` is in its range; otherwise warns about the first one.
    bool fieldsInRange(const std::vector<ModelNumberEdit*>& fields);
    // The OK button's check and collection; the dialog closes with result 1 only when it returns true.
    virtual bool accepting() = 0;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    Prompter& prompter_;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace navo
