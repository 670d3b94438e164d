// The base of the requirement models' animal dialogs: Enter moves on as Tab does, the down and up
// arrows to the next and the previous control, Esc cancels, and OK checks every enabled number field's
// range, naming the field and its range in a message and keeping the dialog open on the first refused one
// (a text that is no number, "1.2.3", is refused with the text as typed).
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "core/common/prompter.h"
#include "ui/nutrition/form_dialog.h"
#include "ui/nutrition/model_number_edit.h"

class QGridLayout;

namespace navo {

class ModelDialog : public FormDialog {
    Q_OBJECT
  public:
    ModelDialog(QWidget* owner, Prompter& prompter, const QString& title = {},
                const char* helpTopic = nullptr, const char* icon = nullptr);

  protected:
    // A labelled number field in `grid`, row `row`.
    ModelNumberEdit* addField(QGridLayout* grid, int row, const QString& label, NumberFieldRule rule);
    // The "&Tamam" and "&İptal" buttons in a column of their own.
    QWidget* buttonColumn();
    // The prompter the dialog's messages go to (also its own dialogs').
    Prompter& prompter() const { return prompter_; }
    // Shows a warning in the dialog's "Uyarı..." box and puts the focus on `field`.
    void warn(QWidget* field, const std::string& text);
    // True when every enabled field in `fields` holds a number in its range (or a blank its range
    // takes); otherwise warns about the first one and puts the focus in it.
    bool fieldsInRange(const std::vector<ModelNumberEdit*>& fields);
    bool accepting() override = 0;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    Prompter& prompter_;
};

}  // namespace navo
