// `SVEREN_INEK_DLG` "Sütçü İnek": the form of the INRA dairy cow. "Kaydet" keeps it open on the first
// blank field, or with a message on a weight, condition or milk outside its range, a pregnancy week past
// 41 or inputs that leave no intake capacity; closing it after a change asks whether to save, and "Evet"
// saves through the same check.
#pragma once

#include <QComboBox>
#include <QRadioButton>
#include <optional>
#include <vector>

#include "core/common/prompter.h"
#include "core/nutrition/inra/inra_dairy_cow.h"
#include "ui/nutrition/form_dialog.h"
#include "ui/nutrition/model_number_edit.h"

class QButtonGroup;
class QGridLayout;
class QGroupBox;

namespace navo {

class InraDairyCowDialog : public FormDialog {
    Q_OBJECT
  public:
    // The ten number fields, in the order of the save check.
    using Field = InraDairyCowField;

    InraDairyCowDialog(QWidget* owner, Prompter& prompter);
    // IRESULT: 1 after a save, 0 otherwise.
    int IRESULT() const { return result_; }
    // What the last save confirmed.
    const InraDairyCowInputs& inputs() const { return inputs_; }

    ModelNumberEdit* field(Field f) const { return fields_[static_cast<std::size_t>(f)]; }
    QRadioButton* lactatingButton() const { return lactating_; }
    QRadioButton* dryButton() const { return dry_; }
    QComboBox* parityBox() const { return parity_; }
    QComboBox* activityBox() const { return activity_; }
    QPushButton* saveButton() const { return okButton(); }

    // Esc, "İptal" and the close box: the closing question after a change.
    void reject() override;

  protected:
    bool accepting() override;  // ALLOK and DOKAYDET; false keeps the form open

  private:
    // The steps that build the form, in the order its controls are made (which is the tab order).
    QButtonGroup* makeChoices();
    void makeNumberFields();
    QGridLayout* choicesGrid();
    void arrange(QGridLayout* top, QGridLayout* animal, QGroupBox* lactation, QGroupBox* pregnancy);

    Prompter& prompter_;
    std::vector<ModelNumberEdit*> fields_;
    QRadioButton* lactating_ = nullptr;
    QRadioButton* dry_ = nullptr;
    QComboBox* parity_ = nullptr;
    QComboBox* activity_ = nullptr;
    InraDairyCowInputs inputs_;
    int result_ = 0;
    bool changed_ = false;  // lInputsChanged
};

// Shows the form over `owner`; the confirmed inputs, or nothing.
std::optional<InraDairyCowInputs> askInraDairyCow(QWidget* owner, Prompter& prompter);

}  // namespace navo
