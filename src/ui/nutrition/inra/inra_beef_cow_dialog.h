// `BEEF_COW_WIND` "Etçi İnek": the form of the INRA suckler cow. "Tamam" stays on the first blank number
// field; days of gestation or a condition score outside their ranges, a calf birth date that is no date
// or lies after today, or inputs that leave the cow no intake, are refused with a message and the form
// stays open on the field. An empty date means no suckling calf.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <optional>

#include "core/common/prompter.h"
#include "core/nutrition/inra/inra_beef_cow.h"
#include "ui/nutrition/form_dialog.h"
#include "ui/nutrition/model_number_edit.h"

namespace navo {

class InraBeefCowDialog : public FormDialog {
    Q_OBJECT
  public:
    // The six number fields, in the order of the blank check (the calf birth date is `dateField`).
    using Field = InraBeefCowField;

    // `today` is the day the calf's age is counted to.
    InraBeefCowDialog(QWidget* owner, Prompter& prompter, CalendarDay today);
    ModelNumberEdit* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    QLineEdit* dateField() const { return date_; }
    QComboBox* breedBox() const { return breed_; }
    QComboBox* parityBox() const { return parity_; }
    QComboBox* activityBox() const { return activity_; }
    // What "Tamam" confirmed.
    const InraBeefCowInputs& inputs() const { return inputs_; }

  protected:
    bool accepting() override;

  private:
    Prompter& prompter_;
    CalendarDay today_;
    std::vector<ModelNumberEdit*> fields_;
    QLineEdit* date_ = nullptr;
    QComboBox* breed_ = nullptr;
    QComboBox* parity_ = nullptr;
    QComboBox* activity_ = nullptr;
    InraBeefCowInputs inputs_;
};

// Shows the form over `owner` with today's date; the confirmed inputs, or nothing.
std::optional<InraBeefCowInputs> askInraBeefCow(QWidget* owner, Prompter& prompter);

}  // namespace navo
